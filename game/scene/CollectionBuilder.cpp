#include "game/scene/CollectionBuilder.h"

#include <iterator>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/resources/Templates.h"
#include "game/ball/DestructionAnim.h"
#include "game/ball/EmojiCtrl.h"
#include "game/scene/BallBuilder.h"
#include "game/scene/CollectionListsBuilder.h"
#include "game/scene/GameScene.h"
#include "game/ui/AllModelList.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/ModelItem.h"
#include "game/ui/ModelItemList.h"

using engine::GameObject;
using GameScene::kGroupSizes;

namespace CollectionBuilder {
namespace {

GameObject* CollectionChild(const char* name, engine::Transform* parent) {
    return GameObject::Create(name, parent);
}

}  // namespace

void Build(engine::Scene& scene, GameObject* tipImage) {
    GameObject* collect = GameObject::Find("UI/Canvas");
    GameObject* panel = CollectionChild("CollectPanel", collect->transform());
    panel->AddComponent<CollectPanel>();

    GameObject* models = scene.CreateObject("SphereModelObjList");
    GameObject* balls = CollectionChild("Characters", panel->transform());
    GameObject* listObj = CollectionChild("AllModelList", balls->transform());
    std::vector<ModelItemList*> groups;
    for (int g = 0; g < static_cast<int>(std::size(kGroupSizes)); ++g) {
        const std::string gName = "(" + std::to_string(g) + ")";
        GameObject* groupObj = CollectionChild(("Group " + gName).c_str(), listObj->transform());
        auto* group = groupObj->AddComponent<ModelItemList>();
        GameObject* groupModels = CollectionChild(gName.c_str(), models->transform());
        for (int i = 0; i < kGroupSizes[g]; ++i) {
            const std::string iName = "(" + std::to_string(i) + ")";
            auto* item = CollectionChild(("Item " + iName).c_str(), groupObj->transform())
                             ->AddComponent<ModelItem>();
            item->isSignSphere = g == 1;  // the calendar's mystery balls
            item->modelCoin = g == 0 ? 200 * (i + 1) : 400 + 150 * i;
            GameObject* model = engine::Templates::Instantiate(BallBuilder::ModelPath(g, i),
                                                               groupModels->transform());
            if (!model)
                model = CollectionChild(iName.c_str(),
                                        groupModels->transform());  // logged by Templates
            model->transform()->localPosition = {99999, 99999, 99999};
            item->modelInfo.modelObj = model;
            item->modelInfo.emoji = model->GetComponent<EmojiCtrl>();
            item->modelInfo.destructionAnim = model->GetComponent<DestructionAnim>();
            group->modelItemList.push_back(item);
        }
        groups.push_back(group);
    }
    listObj->AddComponent<AllModelList>()->allModelList = groups;

    GameObject* stairs = CollectionChild("Stairs", panel->transform());
    GameObject* stairsBadge = CollectionChild("Image", stairs->transform());
    stairsBadge->SetActive(false);
    CollectionListsBuilder::BuildStepSkins(
        {.page = stairs, .tabBadge = stairsBadge, .startBadge = tipImage});

    GameObject* scenes = CollectionChild("Scenes", panel->transform());
    GameObject* sceneBadge = CollectionChild("Image", scenes->transform());
    sceneBadge->SetActive(false);
    CollectionListsBuilder::BuildScenes(
        {.page = scenes, .tabBadge = sceneBadge, .startBadge = tipImage});
}

}  // namespace CollectionBuilder
