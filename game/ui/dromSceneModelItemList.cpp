#include "game/ui/dromSceneModelItemList.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ui/StairModelItemList.h"

void dromSceneModelItemList::Awake() {}

void dromSceneModelItemList::OnDestroy() {
    ClearInstance();
}

void dromSceneModelItemList::SetItemGetById(int itemId) {
    for (dromSceneModelItem* item : sceneModelItemList) {
        if (item && item->id == itemId) item->SetGetInfo();
    }
}

void dromSceneModelItemList::SetItemAndPlayAnimGetById(int itemId) {
    for (dromSceneModelItem* item : sceneModelItemList) {
        if (!item || item->id != itemId) continue;
        playAnimList.push_back(item);
        isPlayAnim = true;
        if (tipImageObj) tipImageObj->SetActive(true);
        if (sceneImageObj) sceneImageObj->SetActive(true);
        return;
    }
    engine::Log::Warning("dromSceneModelItemList: no entry for scene " + std::to_string(itemId));
}

void dromSceneModelItemList::PlayAnim() {
    if (!isPlayAnim) return;
    isPlayAnim = false;
    for (dromSceneModelItem* item : playAnimList) item->PlayGetModelAnim(0.4f);
    playAnimList.clear();
    const StairModelItemList* skins = StairModelItemList::Instance();
    const bool skinWaiting = skins && skins->isPlayAnim;
    if (tipImageObj && !skinWaiting) tipImageObj->SetActive(false);
}
