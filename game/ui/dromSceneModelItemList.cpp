/*
 * Keeps the start screen badge lit while a won skin still waits.
 */
#include "game/ui/dromSceneModelItemList.h"

#include "game/ui/StairModelItemList.h"

bool dromSceneModelItemList::OtherTabWaiting() {
    const StairModelItemList* skins = StairModelItemList::Instance();
    return skins && skins->isPlayAnim;
}
