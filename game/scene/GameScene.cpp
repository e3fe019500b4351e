/*
 * Builds the scene "Game" entirely in code and registers that builder with the scene manager.
 * Build reads the settings, makes the GameManager, then the canvas and its screens, the
 * collection, the dialogs, the player, the track with its scenery, and last the achievements. The
 * order matters: later steps find earlier objects by path ("UI/Canvas", "Player"), and a screen
 * added later to the canvas lies over the earlier ones. The badge of the collection button passes
 * from BuildUI through Build to CollectionBuilder.
 */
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
#include "game/scene/CollectionBuilder.h"
#include "game/scene/DailySignBuilder.h"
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
#include "game/ui/StairModelItemList.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/dromSceneModelItemList.h"

using engine::GameObject;
using engine::Transform;

// Starts from the defaults of the struct and lets the document write over them. The text is parsed
// anew at each call, so the caller gets its own copy; the settings screen calls this separately
// for its privacy addresses.
GameSettings GameSettings::Load() {
    GameSettings settings;
    if (auto text = engine::Resources::LoadText("Configure/GameSettings"))
        engine::JsonUtility::FromJson(*text, settings, "Configure/GameSettings");
    return settings;
}

namespace GameScene {
namespace {

constexpr float kScenePieceLength = 60.0f;
// The position in this array is also the index into the conveyor's lists and the value cast to
// ArtScenery::Theme below, so all three must stay in the same order.
constexpr const char* kThemes[] = {"Mountain", "Forest", "Sea"};

GameObject* Child(const char* name, Transform* parent) {
    return GameObject::Create(name, parent);
}

// Hands the collection button's badge back through tipImage, because the collection that needs it
// is built later, outside this function.
void BuildUI(engine::Scene& scene, GameObject*& tipImage) {
    GameObject* ui = scene.CreateObject("UI");
    ui->AddComponent<UIManager>();
    // The touches become UI events here, early in the frame's Update (after GameManager).
    ui->AddComponent<engine::EventSystem>();
    GameObject* canvas = Child("Canvas", ui->transform());
    canvas->AddComponent<engine::Canvas>();

    // The home screens go in first and so lie beneath the play, end and sign-in screens added
    // after them.
    tipImage = HomeScreensBuilder::BuildScreens(canvas->transform());

    PlayScreensBuilder::BuildPlay(canvas->transform());
    EndScreensBuilder::Build(canvas->transform());
    DailySignBuilder::Build(canvas->transform());
}

// Makes the player's bare objects and its PlayerInfo; BallBuilder and MotionBuilder are given the
// same object afterwards, so this has to run before them.
void BuildPlayer(engine::Scene& scene, const GameSettings& settings) {
    GameObject* player = scene.CreateObject("Player");
    GameObject* sphere = Child("Sphere", player->transform());
    GameObject* model = Child("Model", sphere->transform());
    Child("Camera3", model->transform())->SetActive(false);
    auto* info = player->AddComponent<PlayerInfo>();
    info->timeServiceHost = settings.timeServiceHost;
    info->developerKeyEnabled = settings.developerKey;

    GameObject* pass = scene.CreateObject("PassEffect");
    // Passing false keeps the local transform instead of the world one, so the effect sits at the
    // player's origin and moves with it.
    pass->transform()->SetParent(player->transform(), false);
    auto* fx = pass->AddComponent<PassEffectManager>();
    const char* names[] = {"Pass100", "Pass1000 (1)", "Pass1000 (2)"};
    // The first system gets the Pass100 look and the other two the Pass1000 look with their index,
    // 1 or 2. They enter particleList in this order, so an index there means the same as here.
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
    // Mesh and texture of a skin are pushed in the same pass, so index v names the same skin in
    // both lists. With kStepSkins at 6 each list ends with 6 entries.
    for (int v = 0; v < kStepSkins; ++v) {
        set->meshFilterList.push_back(std::make_shared<engine::Mesh>(
            "StepSkin" + std::to_string(v),
            std::make_shared<const engine::MeshData>(ArtStep::Mesh(v))));
        set->textureList.push_back(std::make_shared<engine::Texture>(
            "StepSkin" + std::to_string(v),
            std::make_shared<const engine::TextureData>(ArtStep::Texture(v))));
    }
    // Handed over only after the loop, so the manager receives a set that is already filled.
    skins->AddComponent<StepModelManager>()->allStepModelList = {set};

    GameObject* scenery = scene.CreateObject("Scenery");
    auto* conveyor = scenery->AddComponent<tarvScenceManager>();
    conveyor->setDistance_Z = kScenePieceLength;
    // Pointers to the conveyor's own lists, so that one loop can fill the three of them; lists[t]
    // belongs to kThemes[t].
    tarvScenceManager::PieceList* lists[] = {&conveyor->mountainList, &conveyor->forestList,
                                             &conveyor->seaList};
    for (int t = 0; t < 3; ++t) {
        GameObject* theme = Child(kThemes[t], scenery->transform());
        for (int p = 0; p < tarvScenceManager::kPiecesPerTheme; ++p) {
            GameObject* piece =
                Child((std::string(kThemes[t]) + " (" + std::to_string(p) + ")").c_str(),
                      theme->transform());
            // Parks the piece far from the road, so that one not yet placed is out of sight. Its
            // name carries theme and number, such as "Forest (2)".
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

// Each step relies on what stands above it. The ball templates are registered before the
// collection is built, the bar and dialogs need the canvas, and the ball and motion builders need
// the "Player" object. The ownership stores come with the track and scenery, after the collection
// lists they mark.
void Build(engine::Scene& scene) {
    const GameSettings settings = GameSettings::Load();
    // First: the GameManager is the first subscriber of the state broadcast.
    scene.CreateObject("GameManager")->AddComponent<GameManager>()->isRead = true;

    GameObject* tipImage = nullptr;
    BuildUI(scene, tipImage);
    BallBuilder::RegisterTemplates();
    CollectionBuilder::Build(scene, tipImage);
    HomeScreensBuilder::BuildBarAndDialogs(scene.Find("UI/Canvas")->transform());
    // The consent screen lies over every other screen, the bar and the dialogs.
    PlayScreensBuilder::BuildConsent(scene.Find("UI/Canvas")->transform());
    BuildPlayer(scene, settings);
    BallBuilder::Build(scene, scene.Find("Player"));
    MotionBuilder::Build(scene, scene.Find("Player"));
    BuildTrackAndScenery(scene);

    // The achievements reach the rest of the game only through these four callbacks. Each one
    // looks up its singleton when it is called and captures nothing, so no pointer is kept from
    // build time. Gems are dropped when there is no PlayerInfo, and the effect is skipped when
    // there is no bar.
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
