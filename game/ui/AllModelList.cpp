#include "game/ui/AllModelList.h"

#include "engine/core/GameObject.h"
#include "game/ball/EmojiCtrl.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"

void ModelItem::SelectModel() {
    AllModelList* list = AllModelList::Instance();
    ModelItem* previous = list ? list->SelectModelItem() : nullptr;
    if (previous != this) {
        if (previous) {
            previous->chosen = false;
            if (previous->modelInfo.emoji)
                previous->modelInfo.emoji->ChangeEmoji(emojiList::weixiao);
        }
        if (list) list->SetSelectModelItem(this);
        if (modelInfo.emoji) modelInfo.emoji->ChangeEmoji(emojiList::jingya, 100);
        chosen = true;
        if (PlayerInfo* info = PlayerInfo::Instance()) info->ChangeModel(modelInfo);
    } else if (modelInfo.emoji) {
        modelInfo.emoji->ChangeEmoji(emojiList::jingya, 100);
    }
}

void AllModelList::Awake() {
    for (std::size_t g = 0; g < allModelList.size(); ++g) {
        ModelItemList* group = allModelList[g];
        group->id = static_cast<int>(g);
        for (std::size_t i = 0; i < group->modelItemList.size(); ++i) {
            PlayerModelInfo& info = group->modelItemList[i]->modelInfo;
            info.mainID = group->id;
            info.subID = static_cast<int>(i);
            info.isGet = (g == 0 && i == 0) ? 1 : 0;
        }
    }
}

void AllModelList::Start() {
    handle =
        GameManager::Instance()->GameStateEvent.Add([this](GameState s) { GameStateEvent(s); });
    // The entry of the stored chosen ball mounts it on the player.
    PlayerInfo* info = PlayerInfo::Instance();
    if (!info) return;
    if (ModelItem* item = GetItem(info->NowModelInfo().mainID, info->NowModelInfo().subID)) {
        selectModelItem = item;
        item->chosen = true;
        info->InitModel(item->modelInfo);
    }
}

void AllModelList::OnDestroy() {
    if (GameManager* gm = GameManager::Instance()) gm->GameStateEvent.Remove(handle);
    ClearInstance();
}

void AllModelList::GameStateEvent(GameState state) {
    if (state == GameState::Start && !isInit) {
        isInit = true;
        Init(false);
    }
}

void AllModelList::Init(bool) {
    PlayerInfo* info = PlayerInfo::Instance();
    if (!info) return;
    for (ModelItemList* group : allModelList) {
        for (ModelItem* item : group->modelItemList) info->AddModel(item->modelInfo);
    }
    info->GetPlayerAllModelInfo();
    for (ModelItemList* group : allModelList) {
        group->getModelNum = 0;
        for (ModelItem* item : group->modelItemList) {
            const PlayerModelInfo stored =
                info->GetModel(item->modelInfo.mainID, item->modelInfo.subID);
            item->modelInfo.mainID = stored.mainID;
            item->modelInfo.subID = stored.subID;
            item->modelInfo.isGet = stored.isGet;
            if (item->modelInfo.isGet == 1) {
                group->getModelNum += 1;
                info->SetGetModelNum(info->GetModelNum() + 1);
            }
        }
        group->UpdateGetNum();
    }
}

void AllModelList::SetModelUIInfo(int mainId, int subId, int isGet) {
    if (mainId < 0 || static_cast<std::size_t>(mainId) >= allModelList.size()) return;
    ModelItemList* group = allModelList[static_cast<std::size_t>(mainId)];
    ModelItem* item = GetItem(mainId, subId);
    if (!item) return;
    item->modelInfo.isGet = isGet;
    if (isGet == 1) {
        group->getModelNum += 1;
        group->UpdateGetNum();
    }
}

ModelItem* AllModelList::GetItem(int mainId, int subId) const {
    if (mainId < 0 || static_cast<std::size_t>(mainId) >= allModelList.size()) return nullptr;
    const auto& items = allModelList[static_cast<std::size_t>(mainId)]->modelItemList;
    if (subId < 0 || static_cast<std::size_t>(subId) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(subId)];
}
