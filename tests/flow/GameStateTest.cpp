// The game-state hub: the per-run set-up behind its one-shot flag, the broadcast every
// frame, and the Back key routed by the panel in focus. The set-up and the Back-key table
// run in the real scene, headless; the broadcast with no other subscriber (and with none at
// all) runs in a small scene of just the hub, the panel router and the quit dialog.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include "engine/app/Loop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Memory.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/track/StepList.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/DailySignPanel.h"
#include "game/ui/EmptyAllDataPanel.h"
#include "game/ui/ExitePanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ShowModelPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnLockPanel.h"
#include "tests/support/GameHarness.h"

namespace {
GameManager* Gm() {
    return GameManager::Instance();
}
}  // namespace

// ---- the set-up of a run ---------------------------------------------------------------------

TEST(RunSetUp, RunsOnceWhileStartLastsAndAgainAfterPlay) {
    GameHarness h;
    h.Frames(1);
    ASSERT_EQ(Gm()->gameState, GameState::Start);  // the consent screen passed at once
    EXPECT_TRUE(Gm()->isInit);
    const int tracks = StepList::Instance()->InitCount();
    const std::size_t cleanUps = engine::Memory::CollectCount();
    EXPECT_GT(tracks, 0);

    // A run value the set-up resets; it must survive as long as Start lasts.
    PlayerInfo::Instance()->stepNum = 7;
    h.Frames(300);
    EXPECT_EQ(PlayerInfo::Instance()->stepNum, 7);
    EXPECT_EQ(StepList::Instance()->InitCount(), tracks);
    EXPECT_EQ(engine::Memory::CollectCount(), cleanUps);

    // Play re-arms the set-up (with one clean-up pass), once.
    Gm()->SetGameState(GameState::Play);
    h.Frames(1);
    EXPECT_FALSE(Gm()->isInit);
    EXPECT_EQ(engine::Memory::CollectCount(), cleanUps + 1);
    h.Frames(100);  // the ball plays on meanwhile
    EXPECT_EQ(engine::Memory::CollectCount(), cleanUps + 1);

    // Back to Start: the next run is set up on the first frame, and only then.
    Gm()->SetGameState(GameState::Start);
    h.Frames(1);
    EXPECT_TRUE(Gm()->isInit);
    EXPECT_EQ(PlayerInfo::Instance()->stepNum, 0);
    EXPECT_EQ(engine::Memory::CollectCount(), cleanUps + 2);
    const int secondTracks = StepList::Instance()->InitCount();
    EXPECT_GT(secondTracks, tracks);
    PlayerInfo::Instance()->stepNum = 3;
    h.Frames(200);
    EXPECT_EQ(PlayerInfo::Instance()->stepNum, 3);
    EXPECT_EQ(StepList::Instance()->InitCount(), secondTracks);
    EXPECT_EQ(engine::Memory::CollectCount(), cleanUps + 2);
}

namespace {
struct Between {
    GameState state;  // the state between two Start (or GDPR) states
    GameState back;
    bool setsUpAgain;
};
void PrintTo(const Between& b, std::ostream* os) {
    *os << ToString(b.state) << " then " << ToString(b.back);
}
}  // namespace

class RunSetUpBetween : public ::testing::TestWithParam<Between> {};

TEST_P(RunSetUpBetween, OnlyPlayReArmsTheSetUp) {
    const Between& c = GetParam();
    GameHarness h;
    h.Frames(1);
    ASSERT_TRUE(Gm()->isInit);
    const int tracks = StepList::Instance()->InitCount();
    PlayerInfo::Instance()->stepNum = 9;

    Gm()->SetGameState(c.state);
    h.Frames(5);
    Gm()->SetGameState(c.back);
    h.Frames(5);

    EXPECT_TRUE(Gm()->isInit);
    EXPECT_EQ(PlayerInfo::Instance()->stepNum, c.setsUpAgain ? 0 : 9);
    if (c.setsUpAgain) {
        EXPECT_GT(StepList::Instance()->InitCount(), tracks);
    } else {
        EXPECT_EQ(StepList::Instance()->InitCount(), tracks);
    }
}

INSTANTIATE_TEST_SUITE_P(States, RunSetUpBetween,
                         ::testing::Values(Between{GameState::Play, GameState::Start, true},
                                           Between{GameState::Play, GameState::GDPR, true},
                                           Between{GameState::Guid, GameState::Start, false},
                                           Between{GameState::Stop, GameState::Start, false},
                                           Between{GameState::Revive, GameState::Start, false},
                                           Between{GameState::StageClear, GameState::Start, false},
                                           Between{GameState::GDPR, GameState::Start, false}));

// ---- the hub on its own ------------------------------------------------------------------------

namespace {
constexpr const char* kHubScene = "FlowHubOnly";

// Just the hub, the panel router and the quit dialog.
class HubOnly : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerPrefs::SetBackend(std::make_shared<engine::MemoryStore>());
        engine::Resources::ClearRoots();
        engine::Resources::AddRoot(std::string(BALLHOP_ASSETS_DIR) + "/Resources");
        engine::Time::Reset();
        engine::Input::Reset();
        engine::SceneManager::Register(kHubScene, [](engine::Scene& scene) {
            scene.CreateObject("GameManager")->AddComponent<GameManager>();
            engine::GameObject* ui = scene.CreateObject("UI");
            ui->AddComponent<UIManager>();
            scene.CreateObject("ExitePanel", ui->transform())->AddComponent<ExitePanel>();
        });
        engine::SceneManager::LoadScene(kHubScene);
    }
    void TearDown() override {
        engine::SceneManager::Unload();
        engine::PlayerPrefs::SetBackend(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.Clear();
            engine::Loop::Tick(input);
        }
    }
    void PressBack() {
        input.Clear();
        input.keysDown.push_back(engine::KeyCode::Escape);
        engine::Loop::Tick(input);
        input.Clear();
        input.keysUp.push_back(engine::KeyCode::Escape);
        engine::Loop::Tick(input);
    }
    engine::InputFrame input;
};
}  // namespace

TEST_F(HubOnly, BroadcastsEveryFrameAndRoutesTheBackKeyWithOnlyItselfSubscribed) {
    Frames(1);
    ASSERT_EQ(Gm()->GameStateEvent.Count(), 1u);
    ASSERT_NE(ExitePanel::Instance(), nullptr);

    // The hub's own reaction is the only trace of the broadcast: alternate Start and Play
    // frame by frame and it must follow every one.
    for (int frame = 0; frame < 40; ++frame) {
        const bool start = frame % 2 == 1;  // the launch left it set up: Play comes first
        const std::size_t cleanUps = engine::Memory::CollectCount();
        Gm()->SetGameState(start ? GameState::Start : GameState::Play);
        Frames(1);
        ASSERT_EQ(Gm()->isInit, start) << "frame " << frame;
        ASSERT_EQ(engine::Memory::CollectCount(), cleanUps + 1) << "frame " << frame;
    }

    UIManager::Instance()->SetNowUIPanelType(UIPanelType::StartPanel);
    EXPECT_FALSE(ExitePanel::Instance()->IsOnScreen());
    PressBack();
    EXPECT_TRUE(ExitePanel::Instance()->IsOnScreen());
}

TEST_F(HubOnly, WithNoSubscriberTheBackKeyIsIgnoredButTheTimersRun) {
    Frames(1);
    Gm()->GameStateEvent.Clear();
    ASSERT_FALSE(Gm()->GameStateEvent.HasListeners());
    Gm()->isInit = false;
    Gm()->SetGameState(GameState::Start);
    const std::size_t cleanUps = engine::Memory::CollectCount();
    const float gift = Gm()->giftTimer;

    UIManager::Instance()->SetNowUIPanelType(UIPanelType::StartPanel);
    PressBack();
    Frames(70);
    EXPECT_FALSE(ExitePanel::Instance()->IsOnScreen());
    EXPECT_EQ(UIManager::Instance()->NowUIPanelType(), UIPanelType::StartPanel);
    // Nobody was told about Start.
    EXPECT_FALSE(Gm()->isInit);
    EXPECT_EQ(engine::Memory::CollectCount(), cleanUps);
    // The timers advance first thing every frame, subscribers or not.
    EXPECT_LT(Gm()->giftTimer, gift);
}

// ---- the Back key --------------------------------------------------------------------------

namespace {

// What the Back key may change: the focus, the last screen raised, which panels are on
// screen and whether the cross-promotion list is open.
struct Screens {
    UIPanelType focus = UIPanelType::None;
    UIPanelType raised = UIPanelType::None;
    std::map<std::string, bool> onScreen;
    bool nuvikOpen = false;
    bool operator==(const Screens&) const = default;
};
void PrintTo(const Screens& s, std::ostream* os) {
    *os << "focus " << ToString(s.focus) << ", last raised " << ToString(s.raised) << ", nuvik "
        << s.nuvikOpen << ", on screen:";
    for (const auto& [name, on] : s.onScreen)
        if (on) *os << " " << name;
}

Screens StateLook() {
    Screens s;
    s.focus = UIManager::Instance()->NowUIPanelType();
    s.raised = UIManager::Instance()->LastRaised();
    s.onScreen["StartPanel"] = StartPanel::Instance()->IsOnScreen();
    s.onScreen["PlayPanel"] = PlayPanel::Instance()->IsOnScreen();
    s.onScreen["SettingPanel"] = SettingPanel::Instance()->IsOnScreen();
    s.onScreen["CreditsPanel"] = CreditsPanel::Instance()->IsOnScreen();
    s.onScreen["EmptyAllDataPanel"] = EmptyAllDataPanel::Instance()->IsOnScreen();
    s.onScreen["ExitePanel"] = ExitePanel::Instance()->IsOnScreen();
    s.onScreen["DailySignPanel"] = DailySignPanel::Instance()->IsOnScreen();
    s.onScreen["UnLockPanel"] = UnLockPanel::Instance()->IsOnScreen();
    s.onScreen["ShowModelPanel"] = ShowModelPanel::Instance()->IsOnScreen();
    s.onScreen["CollectPanel"] = CollectPanel::Instance()->IsOnScreen();
    s.nuvikOpen = StartPanel::Instance()->Nuvik->activeSelf();
    return s;
}

void Raise(UIPanelType t) {
    UIManager::Instance()->UIStateEvent.Invoke(t);
}
void Focus(UIPanelType t) {
    UIManager::Instance()->SetNowUIPanelType(t);
}

struct BackCase {
    const char* name;
    UIPanelType focus;
    std::function<void()> arrange;                 // leaves `focus` in focus
    std::function<void(Screens&)> expect;          // what Back changes; null: nothing
    std::function<void()> afterOpening = nullptr;  // once the screens' openings are over
};

void PrintTo(const BackCase& c, std::ostream* os) {
    *os << c.name;
}

void BackToStart(Screens& s) {
    s.raised = UIPanelType::StartPanel;
    s.focus = UIPanelType::StartPanel;
    s.onScreen["StartPanel"] = true;
    s.onScreen["SettingPanel"] = false;
    s.onScreen["CollectPanel"] = false;
}

std::vector<BackCase> BackCases() {
    std::vector<BackCase> cases = {
        {"StartPanel", UIPanelType::StartPanel, [] {},
         [](Screens& s) {
             s.onScreen["ExitePanel"] = true;  // the home screen keeps the focus
         }},
        {"SettingPanelIdle", UIPanelType::SettingPanel, [] { Raise(UIPanelType::SettingPanel); },
         BackToStart},
        {"SettingPanelAnimating", UIPanelType::SettingPanel,
         [] { Raise(UIPanelType::SettingPanel); }, nullptr,
         [] { SettingPanel::Instance()->isPlaying = true; }},
        {"CollectPanelIdle", UIPanelType::CollectPanel, [] { Raise(UIPanelType::CollectPanel); },
         BackToStart},
        {"CollectPanelAnimating", UIPanelType::CollectPanel,
         [] { Raise(UIPanelType::CollectPanel); }, nullptr,
         [] { CollectPanel::Instance()->isPlaying = true; }},
        {"CreditsPanel", UIPanelType::CreditsPanel, [] { Raise(UIPanelType::SettingPanel); },
         [](Screens& s) {
             s.onScreen["CreditsPanel"] = false;
             s.focus = UIPanelType::SettingPanel;
         },
         [] { CreditsPanel::Instance()->Show(); }},
        {"UnLockPanel", UIPanelType::UnLockPanel, [] { Raise(UIPanelType::CollectPanel); },
         [](Screens& s) {
             s.onScreen["UnLockPanel"] = false;
             s.focus = UIPanelType::CollectPanel;
         },
         [] { UnLockPanel::Instance()->Show(); }},
        {"EmptyAllDataPanel", UIPanelType::EmptyAllDataPanel,
         [] { Raise(UIPanelType::SettingPanel); },
         [](Screens& s) {
             s.onScreen["EmptyAllDataPanel"] = false;
             s.focus = UIPanelType::SettingPanel;
         },
         [] { EmptyAllDataPanel::Instance()->Show(); }},
        {"NuvikPanel", UIPanelType::NuvikPanel,
         [] { StartPanel::Instance()->OnGameCenterButtonClick(); },
         [](Screens& s) {
             s.nuvikOpen = false;
             s.focus = UIPanelType::StartPanel;
         }},
        {"PlayPanel", UIPanelType::PlayPanel, [] { Raise(UIPanelType::PlayPanel); }, nullptr},
        {"ShowModelPanel", UIPanelType::ShowModelPanel, [] { Raise(UIPanelType::CollectPanel); },
         nullptr, [] { ShowModelPanel::Instance()->Show(); }},
        {"DailySignPanel", UIPanelType::DailySignPanel, [] { DailySignPanel::Instance()->Show(); },
         nullptr},
    };
    // The screens of a run and the dialogs the Back key leaves to their own buttons.
    const std::pair<const char*, UIPanelType> untouched[] = {
        {"None", UIPanelType::None},
        {"GuidPanel", UIPanelType::GuidPanel},
        {"AdvertisementPanel", UIPanelType::AdvertisementPanel},
        {"StopPanel", UIPanelType::StopPanel},
        {"BuyRevivePanel", UIPanelType::BuyRevivePanel},
        {"ShopPanel", UIPanelType::ShopPanel},
        {"AgainPanel", UIPanelType::AgainPanel},
        {"AgreenMentPanel", UIPanelType::AgreenMentPanel},
        {"ChallengeAgainPanel", UIPanelType::ChallengeAgainPanel},
    };
    for (const auto& [name, type] : untouched)
        cases.push_back({name, type, [type = type] { Focus(type); }, nullptr});
    return cases;
}

}  // namespace

class BackKey : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKey, RoutedByThePanelInFocus) {
    const BackCase& c = GetParam();
    GameHarness h;
    h.Frames(2);
    ASSERT_EQ(UIManager::Instance()->NowUIPanelType(), UIPanelType::StartPanel);
    // The screens open and close with animations: a second lets them finish.
    c.arrange();
    h.Frames(60);
    if (c.afterOpening) c.afterOpening();
    h.Frames(1);
    ASSERT_EQ(UIManager::Instance()->NowUIPanelType(), c.focus);

    Screens expected = StateLook();
    if (c.expect) c.expect(expected);
    h.Press(engine::KeyCode::Escape);
    h.Frames(60);
    EXPECT_EQ(StateLook(), expected);

    // Nothing more happens on the frames after the key.
    h.Frames(10);
    EXPECT_EQ(StateLook(), expected);
}

INSTANTIATE_TEST_SUITE_P(Panels, BackKey, ::testing::ValuesIn(BackCases()),
                         [](const ::testing::TestParamInfo<BackCase>& i) {
                             return std::string(i.param.name);
                         });
