#include "game/scene/CollectionListsBuilder.h"

#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "game/profile/Unlocks.h"
#include "game/scene/GameScene.h"
#include "game/ui/StairModelItem.h"
#include "game/ui/StairModelItemList.h"
#include "game/ui/dromSceneModelItem.h"
#include "game/ui/dromSceneModelItemList.h"

using engine::GameObject;
using GameScene::kStepSkins;

namespace CollectionListsBuilder {
namespace {

static_assert(std::size(kStepSkinUnlocks) == kStepSkins, "one unlock row per step skin");

GameObject* ListChild(const char* name, engine::Transform* parent) {
    return GameObject::Create(name, parent);
}

}  // namespace

void BuildStepSkins(const ListPage& list) {
    GameObject* stairs = list.page;
    auto* stairList = stairs->AddComponent<StairModelItemList>();
    stairList->tipImageObj = list.startBadge;
    stairList->stairsImageObj = list.tabBadge;
    for (int id = 0; id < kStepSkins; ++id) {
        GameObject* entry =
            ListChild(("StairItem (" + std::to_string(id) + ")").c_str(), stairs->transform());
        GameObject* bg = ListChild("Bg", entry->transform());
        ListChild("PriceImage", bg->transform());
        ListChild("GetImage", bg->transform())->SetActive(false);
        auto* item = entry->AddComponent<StairModelItem>();
        item->id = id;
        item->scoreCondition = kStepSkinUnlocks[id].score;
        item->levelCondition = kStepSkinUnlocks[id].level;
        item->coinCondition = kStepSkinUnlocks[id].coin;
        stairList->stairModelItemList.push_back(item);
    }
}

void BuildScenes(const ListPage& list) {
    GameObject* scenes = list.page;
    auto* sceneList = scenes->AddComponent<dromSceneModelItemList>();
    sceneList->tipImageObj = list.startBadge;
    sceneList->sceneImageObj = list.tabBadge;
    for (int id = 0; id < static_cast<int>(std::size(kSceneUnlocks)); ++id) {
        GameObject* entry =
            ListChild(("SceneItem (" + std::to_string(id) + ")").c_str(), scenes->transform());
        ListChild("BuyButton", entry->transform());
        GameObject* image = ListChild("ItemImage", entry->transform());
        ListChild("PriceImage", image->transform());
        auto* item = entry->AddComponent<dromSceneModelItem>();
        item->id = id;
        item->scoreCondition = kSceneUnlocks[id].score;
        item->levelCondition = kSceneUnlocks[id].level;
        item->coinCondition = kSceneUnlocks[id].coin;
        sceneList->sceneModelItemList.push_back(item);
    }
}

}  // namespace CollectionListsBuilder
