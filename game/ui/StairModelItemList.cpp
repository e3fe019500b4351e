/*
 * Reports the scene list's isPlayAnim flag, or false when there is no such list.
 */
#include "game/ui/StairModelItemList.h"

#include "game/ui/dromSceneModelItemList.h"

bool StairModelItemList::OtherTabWaiting() {
    const dromSceneModelItemList* scenes = dromSceneModelItemList::Instance();
    return scenes && scenes->isPlayAnim;
}
