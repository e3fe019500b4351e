// ctest-own-process (the allocation count covers the whole process)
// The autoplay bot in the real scene "Game", headless, frame by frame: it hits what it aims
// at on a hard track at the last stage's speed (gliding steps, traps, gems, combo runs), it
// steers only through the input it hands the frame, deaths are routed as the game routes
// them with no ad SDK, a reloaded scene is played afresh, and a long stretch of steady autoplay
// allocates nothing and creates or destroys no object. Also the script's touch lines as the engine
// receives them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/AutoplayBot.h"
#include "apps/sim/SimScript.h"
#include "engine/app/Loop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/PlayerController.h"
#include "game/ball/SphereAnim.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/scene/GameScene.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "game/track/StepMoveAnim.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/UIManager.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// One stage at the last stage's speed and glide, with far more of everything on it than the
// shipped document has: a third of the steps glide, and of the others 40% carry a trap and
// half of the rest a gem.
constexpr const char* kHardStages = R"({"infoList": [{
  "comment0": "hard", "level": 0, "stepNum": 0, "speed": 2.8,
  "comment1": "", "stepMove_P": 0.33, "stepMove_D": 2.2, "stepMove_V": 2.4,
  "comment2": "",
  "step_P": [0.11, 0.1, 0.1, 0.11, 0.11, 0.11, 0.11, 0.09, 0.09, 0.07],
  "step_DisMin": [-0.3, -0.8, 0.3, -1.3, 0.8, -1.8, 1.3, -2.4, 1.8, -2.4],
  "step_DisMax": [0.3, -0.3, 0.8, -0.8, 1.3, -1.3, 1.8, -1.8, 2.4, 2.4],
  "comment3": "", "comboPoint_P": 0.08,
  "comment4": "", "trap_P": 0.4,
  "comment5": "", "jewel_P": 0.5}]})";

bool Shown(const engine::Transform* t) {
    return t && std::fabs(t->localPosition.x) < 100;
}

// What a landing on this step should hit when the player aims at what pays.
std::string PayingTag(const StepController* s) {
    if (Shown(s->flagPos)) return "Flag";
    if (Shown(s->comboPointPos)) return "ComboPoint";
    if (Shown(s->jewelPos)) return "Jewel";
    if (Shown(s->colorPointPos)) return "ColorPoint";
    return "Step";
}

class Autoplay : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        std::error_code ec;
        if (!overlay.empty()) fs::remove_all(overlay, ec);
    }

    // The scene up to the start screen, the mode chosen there as the simulator does.
    void Launch(GameStageType mode, AutoplayBot::Options options = {}, unsigned seed = 1) {
        GameHarness::Options o;
        o.overlay = overlay;
        o.seed = seed;
        game.reset();  // one scene at a time
        game = std::make_unique<GameHarness>(o);
        bot.emplace(options);
        for (int i = 0; i < 600 && Gm()->gameState != GameState::Start; ++i) Frame();
        ASSERT_EQ(Gm()->gameState, GameState::Start);
        Gm()->SetM_GameStageType(mode);
        Gm()->Init();
    }
    void UseStages(const char* document) {
        std::string templ = (fs::path(::testing::TempDir()) / "stages-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        overlay = templ;
        fs::create_directories(overlay / "Configure");
        std::ofstream(overlay / "Configure" / "StageConfigure.json") << document;
    }

    void Frame() {
        game->input.Clear();
        bot->Fill(game->input);
        engine::Loop::Tick(game->input);
    }
    // Frames until `done` holds (checked after each), at most `limit`; the frames run.
    template <class F>
    int Until(F done, int limit) {
        int n = 0;
        while (n < limit && !done()) {
            Frame();
            ++n;
        }
        return n;
    }

    static GameManager* Gm() { return GameManager::Instance(); }
    static PlayerInfo* Info() { return PlayerInfo::Instance(); }
    static GameState State() { return Gm()->gameState; }

    fs::path overlay;
    std::unique_ptr<GameHarness> game;
    std::optional<AutoplayBot> bot;
};

TEST_F(Autoplay, HitsWhatPaysAndMissesTheTrapsOnAHardTrackAtTheLastSpeed) {
    UseStages(kHardStages);
    Launch(GameStageType::normall);
    ASSERT_GT(Until([] { return State() == GameState::Play; }, 300), 0);
    ASSERT_FLOAT_EQ(Gm()->Speed(), 2.8f);

    struct Tally {
        int landings = 0, gliding = 0, trapped = 0, gems = 0, combos = 0, colours = 0;
    } tally;
    // Long enough for the floors below whatever the start screen drew from the generator.
    while (tally.landings < 700) {
        game->input.Clear();
        bot->Fill(game->input);
        const StepController* aimed = bot->TargetStep();
        ASSERT_NE(aimed, nullptr);
        const std::string expected = PayingTag(aimed);
        const bool gliding = aimed->stepMoveAnim->isMove;
        const bool trapped = Shown(aimed->trapPos);
        const int steps = Info()->StepNum();
        engine::Loop::Tick(game->input);
        if (Info()->StepNum() == steps) continue;

        ++tally.landings;
        ASSERT_EQ(State(), GameState::Play)
            << "died at landing " << Info()->StepNum() << (gliding ? ", a gliding step" : "")
            << (trapped ? ", a trap step" : "") << ", aimed at " << bot->TargetX()
            << ", the step at " << aimed->Pos().x;
        EXPECT_EQ(StepList::Instance()->NowStep(), aimed) << "landing " << tally.landings;
        EXPECT_EQ(SphereAnim::Instance()->nowTag, expected) << "landing " << tally.landings;
        tally.gliding += gliding;
        tally.trapped += trapped;
        tally.gems += expected == "Jewel";
        tally.combos += expected == "ComboPoint";
        tally.colours += expected == "ColorPoint";
    }
    // The track really was hard: each kind came many times.
    EXPECT_GE(tally.gliding, 100);
    EXPECT_GE(tally.trapped, 80);
    EXPECT_GE(tally.gems, 60);
    EXPECT_GE(tally.combos, 20);
    EXPECT_GE(tally.colours, 20);
    EXPECT_EQ(Info()->Coin(), tally.gems);
    EXPECT_GE(Info()->Combo(), 1) << "a combo is never broken by landing beside its point";
}

TEST_F(Autoplay, SteersOnlyThroughTheInputItHandsTheFrame) {
    Launch(GameStageType::normall);
    // The bot presses the start button itself; after that its pointer events are dropped.
    ASSERT_GT(Until([] { return State() == GameState::Play; }, 300), 0);
    engine::InputFrame dropped;
    bool aimedAside = false;
    for (int i = 0; i < 60 * 10 && State() == GameState::Play; ++i) {
        dropped.Clear();
        bot->Fill(dropped);
        aimedAside |= std::fabs(bot->TargetX()) > 0.01f;
        game->input.Clear();
        engine::Loop::Tick(game->input);
        ASSERT_EQ(Info()->GetPlayerPos().x, 0.0f) << "frame " << i;
    }
    EXPECT_TRUE(aimedAside) << "the bot wanted to steer";
}

// With no SDK: an endless death raises the game-over screen at once and the game stays
// stopped until its "again" is pressed, once the screen has shown itself a second later; a
// challenge death goes back to the start state one second after the death.
TEST_F(Autoplay, DeathsWithNoSdkAreRoutedAsTheGameRoutesThem) {
    Launch(GameStageType::normall, {.missEvery = 6});
    ASSERT_LT(Until([] { return State() == GameState::Stop; }, 60 * 60), 60 * 60);
    EXPECT_EQ(Info()->StepNum(), 6);
    EXPECT_EQ(UIManager::Instance()->LastRaised(), UIPanelType::AgainPanel);
    EXPECT_EQ(AdvertisementPanel::ShowNum(), 1);
    EXPECT_EQ(BuyRevivePanel::ShowNum(), 1);
    EXPECT_EQ(AgainPanel::ShowNum(), 1);
    EXPECT_EQ(bot->MissesAimed(), 1);
    const int stopped = Until([] { return State() != GameState::Stop; }, 60 * 10);
    EXPECT_EQ(State(), GameState::Start);
    EXPECT_GE(stopped, 60) << "the game-over screen shows itself a second after it is raised";
    EXPECT_EQ(bot->AgainPressed(), 1);
    EXPECT_EQ(AgainPanel::ShowNum(), 0) << "again clears the offer counters";
    // The next run starts and ends the same way.
    ASSERT_LT(Until([] { return State() == GameState::Stop; }, 60 * 60), 60 * 60);
    EXPECT_EQ(Info()->StartGameNum(), 2);
    EXPECT_EQ(UIManager::Instance()->LastRaised(), UIPanelType::AgainPanel);

    Launch(GameStageType::challenge, {.missEvery = 6});
    ASSERT_LT(Until([] { return State() == GameState::Stop; }, 60 * 60), 60 * 60);
    EXPECT_EQ(Info()->StepNum(), 6);
    EXPECT_EQ(AgainPanel::ShowNum(), 0);
    const int waited = Until([] { return State() != GameState::Stop; }, 60 * 10);
    EXPECT_EQ(State(), GameState::Start);
    EXPECT_EQ(waited, 60) << "one second at 60 frames a second";
    EXPECT_EQ(UIManager::Instance()->LastRaised(), UIPanelType::StartPanel);
    EXPECT_EQ(Info()->CurrentLevelGameOverNum(), 1);
    EXPECT_EQ(AdvertisementPanel::ShowNum(), 0) << "back at the start the offer counter is cleared";
    ASSERT_LT(Until([] { return State() == GameState::Play; }, 60), 60) << "the next run starts";
    EXPECT_EQ(Info()->ChallengeStartGameNum(), 2);
}

TEST_F(Autoplay, AnAimedMissFallsBesideTheStep) {
    Launch(GameStageType::normall, {.missEvery = 8});
    ASSERT_LT(Until([] { return Info()->StepNum() == 7; }, 60 * 60), 60 * 60);
    const std::string lastTag = SphereAnim::Instance()->nowTag;
    ASSERT_LT(Until([] { return State() == GameState::Stop; }, 60 * 5), 60 * 5);
    EXPECT_EQ(Info()->StepNum(), 8);
    const StepController* step = bot->TargetStep();
    ASSERT_NE(step, nullptr);
    EXPECT_GT(std::fabs(Info()->GetPlayerPos().x - step->Pos().x), 3.0f);
    EXPECT_EQ(SphereAnim::Instance()->nowTag, lastTag) << "the ray met nothing at all";
}

// Deleting all data mid-run loads a fresh scene: the bot lets go of what it kept of the old
// one (the player's controller, the step parts' colliders) and plays the new scene's run.
TEST_F(Autoplay, AfterASceneReloadTheBotPlaysTheNewScene) {
    Launch(GameStageType::normall);
    ASSERT_LT(Until([] { return Info()->StepNum() >= 5; }, 60 * 60), 60 * 60);
    // Objects of the new scene may take the old ones' addresses; their stamps are new.
    const std::uint64_t oldPlayer = Info()->gameObject()->componentsStamp();
    engine::SceneManager::LoadScene(GameScene::kName);
    const auto reloaded = [&] {
        return Info() && Info()->gameObject()->componentsStamp() != oldPlayer &&
               State() == GameState::Play;
    };
    ASSERT_LT(Until(reloaded, 60 * 60), 60 * 60);
    // The new scene's run (in the mode the profile left) lands step after step.
    ASSERT_LT(Until([] { return Info()->StepNum() >= 10; }, 60 * 60), 60 * 60);
    ASSERT_EQ(State(), GameState::Play);
    const auto& pool = StepList::Instance()->stepList;
    EXPECT_NE(std::find(pool.begin(), pool.end(), bot->TargetStep()), pool.end())
        << "the bot aims at a step of the new scene";
}

// The whole scene over 12,000 frames of steady endless autoplay (stage changes and the
// speed ramp included): no heap allocation, and the same objects from the first frame to
// the last.
TEST_F(Autoplay, SteadyAutoplayAllocatesNothingAndKeepsItsObjects) {
    Launch(GameStageType::normall, {}, 7);
    // Warm up until nothing is left that happens for the first time: every step of the pool
    // has had a combo point taken (each object makes its tween host the first time it is
    // tweened) and the score is past the last step skin and scene won by score (3000).
    std::vector<bool> comboTaken(StepList::Instance()->stepList.size(), false);
    auto warm = [&] {
        if (SphereAnim::Instance()->nowTag == "ComboPoint" && StepList::Instance()->NowStep())
            comboTaken[static_cast<std::size_t>(StepList::Instance()->NowStep()->ID())] = true;
        return Info()->NowScore() > 3000 &&
               std::all_of(comboTaken.begin(), comboTaken.end(), [](bool b) { return b; });
    };
    ASSERT_LT(Until(warm, 60 * 60 * 10), 60 * 60 * 10);
    ASSERT_EQ(State(), GameState::Play);
    const engine::Scene* scene = engine::SceneManager::Active();
    std::vector<const engine::GameObject*> before;
    for (const auto& o : scene->Objects()) before.push_back(o.get());
    const int steps = Info()->StepNum();
    const int level = Gm()->NowLevel();

    std::size_t allocations = 0;
    int changedAt = -1;
    {
        AllocationCounter counter;
        for (int f = 0; f < 12000; ++f) {
            Frame();
            if (changedAt < 0 &&
                (scene->Objects().size() != before.size() || State() != GameState::Play))
                changedAt = f;
        }
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(changedAt, -1) << "an object came or went, or the run ended";
    std::vector<const engine::GameObject*> after;
    for (const auto& o : scene->Objects()) after.push_back(o.get());
    EXPECT_EQ(after, before);
    EXPECT_GE(Info()->StepNum(), steps + 300);
    EXPECT_GT(Gm()->NowLevel(), level) << "the stretch went through stage changes";
}

// ---- the script's touch lines --------------------------------------------------------------

TEST(SimScriptTouches, PointsTurnFromTopLeftPixelsIntoTheEnginesScreen) {
    std::string error;
    const auto script = SimScript::Parse(
        "# corners and the middle\n"
        "2 down 0 0\n"
        "2 move 720 1280\n"
        "3 move 360 640\n"
        "4 up\n"
        "4 key A\n"
        "9 down 100.5 200.25\n",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_TRUE(script->HasTouches());
    using K = engine::PointerEvent::Kind;
    struct Expect {
        long long frame;
        std::vector<std::pair<K, engine::Vector2>> events;
    };
    const Expect table[] = {
        {1, {}},
        {2, {{K::Down, {0, 1280}}, {K::Move, {720, 0}}}},  // in line order within a frame
        {3, {{K::Move, {360, 640}}}},
        {4, {{K::Up, {360, 640}}}},  // lifted where it was
        {5, {}},
        {9, {{K::Down, {100.5f, 1079.75f}}}},
    };
    engine::InputFrame input;
    for (const Expect& e : table) {
        SCOPED_TRACE(e.frame);
        input.Clear();
        script->Fill(e.frame, input);
        ASSERT_EQ(input.pointers.size(), e.events.size());
        for (std::size_t i = 0; i < e.events.size(); ++i) {
            EXPECT_EQ(input.pointers[i].kind, e.events[i].first);
            EXPECT_EQ(input.pointers[i].id, SimScript::kFingerId);
            EXPECT_FLOAT_EQ(input.pointers[i].position.x, e.events[i].second.x);
            EXPECT_FLOAT_EQ(input.pointers[i].position.y, e.events[i].second.y);
        }
    }
    input.Clear();
    script->Fill(4, input);
    EXPECT_EQ(input.keysDown.size(), 1u) << "keys still work beside touches";

    // On another screen size the same script points land on the same spots of the picture.
    const int w = engine::Screen::width, h = engine::Screen::height;
    engine::Screen::width = 1080;
    engine::Screen::height = 1920;
    const engine::Vector2 p = SimScript::ToScreen(360, 320);
    engine::Screen::width = w;
    engine::Screen::height = h;
    EXPECT_FLOAT_EQ(p.x, 540);
    EXPECT_FLOAT_EQ(p.y, 1440);
}

// A drag written in the script moves the ball as the engine's steering does with the
// converted points: by 1.25 x the world distance plus a quarter of the reference's x.
TEST(SimScriptTouches, ADragInTheScriptSteersTheBall) {
    GameHarness game;
    for (int i = 0; i < 600 && GameManager::Instance()->gameState != GameState::Start; ++i)
        game.Frames(1);
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Start);
    auto* controller = PlayerInfo::Instance()->gameObject()->GetComponent<PlayerController>();
    controller->OnStartGameButtonClick();
    if (GameManager::Instance()->gameState == GameState::Guid) controller->OnGuidButtonClick();
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Play);
    // Held still: no forward motion, no bounce, a camera that follows nothing sideways.
    GameManager::Instance()->m_speed = 0;
    engine::Camera* camera = engine::Camera::main();
    camera->gameObject()->GetComponent<CameraFollow>()->_dis = 0;

    std::string error;
    const auto script = SimScript::Parse("1 down 200 900\n2 move 500 700\n4 up\n", error);
    ASSERT_TRUE(script) << error;
    for (long long frame = 1; frame <= 5; ++frame) {
        game.input.Clear();
        script->Fill(frame, game.input);
        engine::Loop::Tick(game.input);
    }
    auto worldX = [&](engine::Vector2 s) { return camera->ScreenToWorldPoint({s.x, s.y, 10}).x; };
    const float a = worldX(SimScript::ToScreen(200, 900)),
                b = worldX(SimScript::ToScreen(500, 700));
    EXPECT_GT(b - a, 1.0f) << "the drag went right on the screen";
    EXPECT_NEAR(PlayerInfo::Instance()->GetPlayerPos().x, 1.25f * (b - a) + 0.25f * a, 1e-4f);
}

}  // namespace
