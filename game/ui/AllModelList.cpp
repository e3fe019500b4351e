/*
 * Links the scene's ball entries with the ownership kept in the profile. Awake numbers the entries
 * by position, the first Start state then runs EnsureChosen and Init once, and later changes reach
 * single entries through SetModelUIInfo. The pair of group and position is the key used
 * throughout, both for GetItem and for the profile's models.
 */
#include "game/ui/AllModelList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ball/EmojiCtrl.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"

void AllModelList::Awake() {
    for (std::size_t g = 0; g < allModelList.size(); ++g) {
        ModelItemList* group = allModelList[g];
        group->id = static_cast<int>(g);
        for (std::size_t i = 0; i < group->modelItemList.size(); ++i) {
            PlayerModelInfo& info = group->modelItemList[i]->modelInfo;
            // The ids are list positions and also the keys for stored ownership, so reordering
            // groups or balls changes which stored record each one reads.
            info.mainID = group->id;
            info.subID = static_cast<int>(i);
            // Only the very first ball begins as owned; Init later overwrites this default with
            // what the profile returns.
            info.isGet = (g == 0 && i == 0) ? 1 : 0;
        }
    }
}

void AllModelList::Start() {
    handle =
        GameManager::Instance()->GameStateEvent.Add([this](GameState s) { GameStateEvent(s); });
    // The entry of the stored chosen ball mounts it on the player (ModelItem::Start).
}

void AllModelList::EnsureChosen() {
    // Stored ids that name no ball of the catalogue (a ball taken out, a damaged value)
    // would leave the player without a ball: the first ball is chosen and stored instead.
    PlayerInfo* info = PlayerInfo::Instance();
    // A pointer that is set means an entry has already claimed the choice, so nothing is replaced.
    if (!info || selectModelItem) return;
    ModelItem* first = GetItem(0, 0);
    if (!first) return;
    engine::Log::Warning("collection: the stored ball (" +
                         std::to_string(info->NowModelInfo().mainID) + ", " +
                         std::to_string(info->NowModelInfo().subID) +
                         ") is not in the catalogue; the first ball is chosen");
    selectModelItem = first;
    first->chosen = true;
    first->SetChooseImage(engine::Color::white());
    info->ChangeModel(first->modelInfo);
}

void AllModelList::OnDestroy() {
    // The handler captures this, so it must not stay subscribed after the list is gone.
    if (GameManager* gm = GameManager::Instance()) gm->GameStateEvent.Remove(handle);
    ClearInstance();
}

void AllModelList::GameStateEvent(GameState state) {
    if (state == GameState::Start && !isInit) {
        // Init adds to the profile's owned total without resetting it, so a second run would count
        // the same balls twice. The sign-in calendar checks and sets this flag too.
        isInit = true;
        EnsureChosen();
        Init(false);
    }
}

void AllModelList::Init(bool) {
    PlayerInfo* info = PlayerInfo::Instance();
    if (!info) return;
    for (ModelItemList* group : allModelList) {
        // The whole catalogue is registered before the stored data is loaded, and only then is
        // each entry read back.
        for (ModelItem* item : group->modelItemList) info->AddModel(item->modelInfo);
    }
    info->GetPlayerAllModelInfo();
    for (ModelItemList* group : allModelList) {
        // The group's count restarts at 0 while the profile's total only grows: groups with 1 and
        // 2 owned balls add 3 to it.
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
            item->ShowOwned(item->modelInfo.isGet == 1);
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
        // The count rises at each call with isGet 1, with no look at the earlier state, so call
        // this once per newly owned ball. The profile is not changed here.
        group->getModelNum += 1;
        group->UpdateGetNum();
    }
    item->ShowOwned(isGet == 1);
}

ModelItem* AllModelList::GetItem(int mainId, int subId) const {
    if (mainId < 0 || static_cast<std::size_t>(mainId) >= allModelList.size()) return nullptr;
    const auto& items = allModelList[static_cast<std::size_t>(mainId)]->modelItemList;
    // In a group of four balls the valid sub ids are 0 to 3, so 4 or a negative id gives nullptr.
    if (subId < 0 || static_cast<std::size_t>(subId) >= items.size()) return nullptr;
    return items[static_cast<std::size_t>(subId)];
}
