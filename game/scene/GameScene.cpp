#include "game/scene/GameScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/json/JsonUtility.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/ads/GDPRPanel.h"
#include "game/ads/QeltADHelper.h"
#include "game/art/ArtEffects.h"
#include "game/art/ArtScenery.h"
#include "game/art/ArtSky.h"
#include "game/art/ArtStep.h"
#include "game/ball/DestructionAnim.h"
#include "game/ball/EmojiCtrl.h"
#include "game/ball/PassEffectManager.h"
#include "game/device/AndroidToast.h"
#include "game/flow/GameManager.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/StepModelManager.h"
#include "game/profile/Unlocks.h"
#include "game/profile/tarvScenceManager.h"
#include "game/scene/BallBuilder.h"
#include "game/scene/EndScreensBuilder.h"
#include "game/scene/GameSettings.h"
#include "game/scene/HomeScreensBuilder.h"
#include "game/scene/MotionBuilder.h"
#include "game/scene/PlayScreensBuilder.h"
#include "game/scene/TrackBuilder.h"
#include "game/track/StepList.h"
#include "game/ui/AllModelList.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/DailySignPanel.h"
#include "game/ui/EmptyAllDataPanel.h"
#include "game/ui/ExitePanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ShowModelPanel.h"
#include "game/ui/StairModelItemList.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnLockPanel.h"
#include "game/ui/dromSceneModelItemList.h"

using engine::GameObject;
using engine::Transform;

GameSettings GameSettings::Load() {
    GameSettings settings;
    if (auto text = engine::Resources::LoadText("Configure/GameSettings"))
        engine::JsonUtility::FromJson(*text, settings, "Configure/GameSettings");
    return settings;
}

namespace GameScene {
namespace {

constexpr float kScenePieceLength = 60.0f;
constexpr const char* kThemes[] = {"Mountain", "Forest", "Sea"};
static_assert(std::size(kStepSkinUnlocks) == kStepSkins, "one unlock row per step skin");

GameObject* Child(const char* name, Transform* parent) {
    return GameObject::Create(name, parent);
}

void BuildUI(engine::Scene& scene, GameObject*& tipImage) {
    GameObject* ui = scene.CreateObject("UI");
    ui->AddComponent<UIManager>();
    // The touches become UI events here, early in the frame's Update (after GameManager).
    ui->AddComponent<engine::EventSystem>();
    GameObject* canvas = Child("Canvas", ui->transform());
    canvas->AddComponent<engine::Canvas>();

    tipImage = HomeScreensBuilder::BuildScreens(canvas->transform());

    PlayScreensBuilder::BuildPlay(canvas->transform());
    EndScreensBuilder::Build(canvas->transform());
    Child("DailySignPanel", canvas->transform())->AddComponent<DailySignPanel>();
    Child("UnLockPanel", canvas->transform())->AddComponent<UnLockPanel>();
    Child("ShowModelPanel", canvas->transform())->AddComponent<ShowModelPanel>();
}

// The collection: the ball groups with their model copies, the step-skin and scene lists.
void BuildCollection(engine::Scene& scene, GameObject* tipImage) {
    GameObject* collect = GameObject::Find("UI/Canvas");
    GameObject* panel = Child("CollectPanel", collect->transform());
    panel->AddComponent<CollectPanel>();

    GameObject* models = scene.CreateObject("SphereModelObjList");
    GameObject* balls = Child("Characters", panel->transform());
    GameObject* listObj = Child("AllModelList", balls->transform());
    std::vector<ModelItemList*> groups;
    for (int g = 0; g < static_cast<int>(std::size(kGroupSizes)); ++g) {
        const std::string gName = "(" + std::to_string(g) + ")";
        GameObject* groupObj = Child(("Group " + gName).c_str(), listObj->transform());
        auto* group = groupObj->AddComponent<ModelItemList>();
        GameObject* groupModels = Child(gName.c_str(), models->transform());
        for (int i = 0; i < kGroupSizes[g]; ++i) {
            const std::string iName = "(" + std::to_string(i) + ")";
            auto* item =
                Child(("Item " + iName).c_str(), groupObj->transform())->AddComponent<ModelItem>();
            item->isSignSphere = g == 1;  // the calendar's mystery balls
            item->modelCoin = g == 0 ? 200 * (i + 1) : 400 + 150 * i;
            GameObject* model = engine::Templates::Instantiate(BallBuilder::ModelPath(g, i),
                                                               groupModels->transform());
            if (!model)
                model = Child(iName.c_str(), groupModels->transform());  // logged by Templates
            model->transform()->localPosition = {99999, 99999, 99999};
            item->modelInfo.modelObj = model;
            item->modelInfo.emoji = model->GetComponent<EmojiCtrl>();
            item->modelInfo.destructionAnim = model->GetComponent<DestructionAnim>();
            group->modelItemList.push_back(item);
        }
        groups.push_back(group);
    }
    listObj->AddComponent<AllModelList>()->allModelList = groups;

    GameObject* stairs = Child("Stairs", panel->transform());
    GameObject* stairsBadge = Child("Image", stairs->transform());
    stairsBadge->SetActive(false);
    auto* stairList = stairs->AddComponent<StairModelItemList>();
    stairList->tipImageObj = tipImage;
    stairList->stairsImageObj = stairsBadge;
    for (int id = 0; id < kStepSkins; ++id) {
        GameObject* entry =
            Child(("StairItem (" + std::to_string(id) + ")").c_str(), stairs->transform());
        GameObject* bg = Child("Bg", entry->transform());
        Child("PriceImage", bg->transform());
        Child("GetImage", bg->transform())->SetActive(false);
        auto* item = entry->AddComponent<StairModelItem>();
        item->id = id;
        item->scoreCondition = kStepSkinUnlocks[id].score;
        item->levelCondition = kStepSkinUnlocks[id].level;
        item->coinCondition = kStepSkinUnlocks[id].coin;
        stairList->stairModelItemList.push_back(item);
    }

    GameObject* scenes = Child("Scenes", panel->transform());
    GameObject* sceneBadge = Child("Image", scenes->transform());
    sceneBadge->SetActive(false);
    auto* sceneList = scenes->AddComponent<dromSceneModelItemList>();
    sceneList->tipImageObj = tipImage;
    sceneList->sceneImageObj = sceneBadge;
    for (int id = 0; id < static_cast<int>(std::size(kSceneUnlocks)); ++id) {
        GameObject* entry =
            Child(("SceneItem (" + std::to_string(id) + ")").c_str(), scenes->transform());
        Child("BuyButton", entry->transform());
        GameObject* image = Child("ItemImage", entry->transform());
        Child("PriceImage", image->transform());
        auto* item = entry->AddComponent<dromSceneModelItem>();
        item->id = id;
        item->scoreCondition = kSceneUnlocks[id].score;
        item->levelCondition = kSceneUnlocks[id].level;
        item->coinCondition = kSceneUnlocks[id].coin;
        sceneList->sceneModelItemList.push_back(item);
    }
}

void BuildPlayer(engine::Scene& scene, const GameSettings& settings) {
    GameObject* player = scene.CreateObject("Player");
    GameObject* sphere = Child("Sphere", player->transform());
    GameObject* model = Child("Model", sphere->transform());
    Child("Camera3", model->transform())->SetActive(false);
    auto* info = player->AddComponent<PlayerInfo>();
    info->timeServiceHost = settings.timeServiceHost;
    info->developerKeyEnabled = settings.developerKey;

    GameObject* pass = scene.CreateObject("PassEffect");
    pass->transform()->SetParent(player->transform(), false);
    auto* fx = pass->AddComponent<PassEffectManager>();
    const char* names[] = {"Pass100", "Pass1000 (1)", "Pass1000 (2)"};
    for (int i = 0; i < 3; ++i) {
        auto* ps = Child(names[i], pass->transform())->AddComponent<engine::ParticleSystem>();
        if (i == 0)
            ArtEffects::Pass100(*ps);
        else
            ArtEffects::Pass1000(*ps, i);
        fx->particleList.push_back(ps);
    }
}

void BuildTrackAndScenery(engine::Scene& scene) {
    GameObject* skins = scene.CreateObject("StepModelManager");
    auto* set = Child("StepModelInfo", skins->transform())->AddComponent<StepModelInfo>();
    for (int v = 0; v < kStepSkins; ++v) {
        set->meshFilterList.push_back(std::make_shared<engine::Mesh>(
            "StepSkin" + std::to_string(v),
            std::make_shared<const engine::MeshData>(ArtStep::Mesh(v))));
        set->textureList.push_back(std::make_shared<engine::Texture>(
            "StepSkin" + std::to_string(v),
            std::make_shared<const engine::TextureData>(ArtStep::Texture(v))));
    }
    skins->AddComponent<StepModelManager>()->allStepModelList = {set};

    GameObject* scenery = scene.CreateObject("Scenery");
    auto* conveyor = scenery->AddComponent<tarvScenceManager>();
    conveyor->setDistance_Z = kScenePieceLength;
    tarvScenceManager::PieceList* lists[] = {&conveyor->mountainList, &conveyor->forestList,
                                             &conveyor->seaList};
    for (int t = 0; t < 3; ++t) {
        GameObject* theme = Child(kThemes[t], scenery->transform());
        for (int p = 0; p < tarvScenceManager::kPiecesPerTheme; ++p) {
            GameObject* piece =
                Child((std::string(kThemes[t]) + " (" + std::to_string(p) + ")").c_str(),
                      theme->transform());
            piece->transform()->localPosition = {-9999, -9999, -9999};
            piece->AddComponent<engine::MeshRenderer>()->mesh = std::make_shared<engine::Mesh>(
                piece->name, std::make_shared<const engine::MeshData>(
                                 ArtScenery::Piece(static_cast<ArtScenery::Theme>(t), p)));
            lists[t]->push_back(piece->transform());
        }
    }

    // The sky: a dome in the gradient, drawn unlit round the camera.
    auto* sky = scene.CreateObject("Sky")->AddComponent<engine::MeshRenderer>();
    sky->mesh = std::make_shared<engine::Mesh>(
        "SkyDome", std::make_shared<const engine::MeshData>(ArtSky::Dome()));
    sky->material()->shader = "Sky";
    sky->material()->mainTexture = std::make_shared<engine::Texture>(
        "SkyGradient", std::make_shared<const engine::TextureData>(ArtSky::Gradient()));

    TrackBuilder::Build(scene);
}

}  // namespace

void Build(engine::Scene& scene) {
    const GameSettings settings = GameSettings::Load();
    // First: the GameManager is the first subscriber of the state broadcast.
    scene.CreateObject("GameManager")->AddComponent<GameManager>()->isRead = true;

    GameObject* tipImage = nullptr;
    BuildUI(scene, tipImage);
    BallBuilder::RegisterTemplates();
    BuildCollection(scene, tipImage);
    HomeScreensBuilder::BuildBarAndDialogs(scene.Find("UI/Canvas")->transform());
    // The consent screen lies over every other screen, the bar and the dialogs.
    PlayScreensBuilder::BuildConsent(scene.Find("UI/Canvas")->transform());
    BuildPlayer(scene, settings);
    BallBuilder::Build(scene, scene.Find("Player"));
    MotionBuilder::Build(scene, scene.Find("Player"));
    BuildTrackAndScenery(scene);

    auto* achievements =
        scene.CreateObject("AchievementManager")->AddComponent<AchievementManager>();
    achievements->isSignedIn = [] { return GameManager::Instance()->IsConnect(); };
    achievements->addGems = [](int gems) {
        if (PlayerInfo* info = PlayerInfo::Instance()) info->AddCoin(gems);
    };
    achievements->isSdkReady = [] { return QeltADHelper::Instance()->IsEnvReady(); };
    achievements->playDiamondEffect = [] {
        if (CommonPanel* bar = CommonPanel::Instance()) bar->PlayDiamondEffect();
    };
}

void Register() {
    engine::SceneManager::Register(std::string(kName), Build);
}

}  // namespace GameScene
