#include "game/ui/StairModelItemList.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ui/dromSceneModelItemList.h"

void StairModelItemList::Awake() {}

void StairModelItemList::OnDestroy() {
    ClearInstance();
}

void StairModelItemList::SetItemGetById(int itemId) {
    for (StairModelItem* item : stairModelItemList) {
        if (item && item->id == itemId) item->SetGetInfo();
    }
}

void StairModelItemList::SetItemAndPlayAnimGetById(int itemId) {
    for (StairModelItem* item : stairModelItemList) {
        if (!item || item->id != itemId) continue;
        item->SetGetInfo();
        playAnimList.push_back(item);
        isPlayAnim = true;
        if (stairsImageObj) stairsImageObj->SetActive(true);
        if (tipImageObj) tipImageObj->SetActive(true);
        return;
    }
    engine::Log::Warning("StairModelItemList: no entry for step skin " + std::to_string(itemId));
}

void StairModelItemList::PlayAnim() {
    if (!isPlayAnim) return;
    isPlayAnim = false;
    for (StairModelItem* item : playAnimList) item->PlayGetModelAnim(1.2f);
    playAnimList.clear();
    const dromSceneModelItemList* scenes = dromSceneModelItemList::Instance();
    const bool sceneWaiting = scenes && scenes->isPlayAnim;
    if (tipImageObj && !sceneWaiting) tipImageObj->SetActive(false);
}
