// ctest-label: thread
// The analytics events of the game's main flows, as the SDK receives them, in order: the real
// scene headless over the SDK double (whose listener calls come on its own thread), driven by
// taps on the screens' buttons and frames. The first launch before and after consent, the
// silent launches, endless runs started on the 1st to 4th launch, deaths and the revive
// offers, the game-over screen and again, challenge levels started, failed and cleared, the
// settings screen's switches, and an SDK that is there only in part, which must hear nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/ClassRegistry.h"
#include "engine/java/Value.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Slider.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltConst.h"
#include "game/ball/SphereAnim.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/scene/EndScreensBuilder.h"
#include "game/scene/PlayScreensBuilder.h"
#include "tests/ads/AnalyticsEventsSupport.h"
#include "tests/ball/BallTestSupport.h"
#include "tests/support/TestAdSdk.h"
#include "tests/ui/HomeTestSupport.h"

namespace {

using Names = std::vector<std::string>;
namespace End = EndScreensBuilder;
namespace Play = PlayScreensBuilder;
using hometest::kSecond;

const std::string kCanvas = "UI/Canvas/";

std::shared_ptr<engine::MemoryStore> StoreWithAge(std::optional<int> age,
                                                  std::optional<int> personal = {}) {
    auto store = std::make_shared<engine::MemoryStore>();
    if (age) store->SetInt(PlayerInfoKey::PlayerAgeKey, *age);
    if (personal) store->SetInt(PlayerInfoKey::PersonalizedAdAgreeKey, *personal);
    return store;
}

class AnalyticsFlow : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        sdk.reset();
        engine::java::ClassRegistry::Clear();
    }

    // The SDK double first (the game asks for it once, when the scene is made), with videos
    // and interstitials loading at once; then the scene, run for a second. A null store is a
    // fresh one; a partial SDK's banner manager answers null.
    void Launch(bool europe, std::shared_ptr<engine::MemoryStore> withStore = nullptr,
                bool partialSdk = false) {
        game.reset();
        sdk.reset();
        engine::java::ClassRegistry::Clear();
        sdk = std::make_unique<testsdk::TestAdSdk>();
        sdk->SetEurope(europe);
        sdk->SetBannerManagerNull(partialSdk);
        sdk->SetRewardAvailable(true);
        sdk->SetInterstitialAvailable(true);
        store = withStore ? withStore : std::make_shared<engine::MemoryStore>();
        GameHarness::Options options;
        options.store = store;
        game = std::make_unique<hometest::HomeGame>(options);
        game->Launch();
        Settle();
    }
    void Relaunch() {
        game->Relaunch();
        game->Frames(kSecond);
        Settle();
    }

    // ---- driving ---------------------------------------------------------------------------
    void Tap(const std::string& path) {
        game->Tap(kCanvas + path);
        Settle();
    }
    void Wait(float seconds) {
        game->Frames(static_cast<int>(seconds * kSecond) + 1);
        Settle();
    }
    // The SDK thread has made its calls and the next frames have delivered them.
    void Settle() {
        sdk->WaitIdle();
        game->Frames(1);
        sdk->WaitIdle();
        game->Frames(1);
    }
    // The age on the consent screen's slider, then accept.
    void Accept(int age) {
        engine::GameObject* slider = Obj(Play::kConsentSlider);
        ASSERT_NE(slider, nullptr);
        slider->GetComponent<engine::Slider>()->SetValue(static_cast<float>(age));
        Tap(Play::kConsentAccept);
        ASSERT_EQ(Gm()->gameState, GameState::Start);
    }
    // The mode's tab on the start screen, its start button, and the tutorial when it comes.
    void StartRun(GameStageType mode) {
        ASSERT_EQ(Gm()->gameState, GameState::Start);
        Tap(mode == GameStageType::normall ? "StartPanel/SelectMode/NormalTab"
                                           : "StartPanel/SelectMode/LevelsTab");
        Tap("StartPanel/StartButton");
        if (Gm()->gameState == GameState::Guid) Tap(Play::kGuidButton);
        ASSERT_EQ(Gm()->gameState, GameState::Play);
    }
    // The ball far beside the track, judged at once: a miss.
    void Die() {
        ASSERT_EQ(Gm()->gameState, GameState::Play);
        PlayerInfo* info = PlayerInfo::Instance();
        info->transform()->SetPosition({500, 0, info->GetPlayerPos().z});
        SphereAnim::Instance()->GetTriggerTag();
        ASSERT_EQ(Gm()->gameState, GameState::Stop);
        Settle();
    }
    // The offer's card comes up a second after the death; its decline button 1.5 s later.
    void Offer() { Wait(1.0f); }
    void Decline(const char* button) {
        Wait(1.6f);
        Tap(button);
    }
    // The play screen's resume button after a revive, once the offer's card has faded out.
    void Resume() {
        ASSERT_EQ(Gm()->gameState, GameState::Revive);
        Wait(0.5f);
        Tap(Play::kResumeButton);
        ASSERT_EQ(Gm()->gameState, GameState::Play);
    }

    // ---- what the SDK heard ------------------------------------------------------------------
    void Mark() { mark = sdk->Analytics().size(); }
    Names Since() const {
        const std::vector<testsdk::AnalyticsEvent> all = sdk->Analytics();
        Names names;
        for (std::size_t i = mark; i < all.size(); ++i) names.push_back(all[i].Name());
        return names;
    }
    // The number of the last event of that name, or nothing.
    std::optional<int> Number(const std::string& name) const {
        std::optional<int> n;
        for (const testsdk::AnalyticsEvent& e : sdk->Analytics())
            if (e.Name() == name)
                for (const auto& [key, value] : e.params)
                    if (key == Qelt::QeltConst::QeltEX_CLICK_POSITION_X_INT) n = value.as<int>();
        return n;
    }
    // Every event is a click with its name first; the three sent before consent go by
    // logEventThenFlushBeforeAgree, all others by logEventThenFlush.
    void ExpectClicksByTheRightMethod() const {
        for (const testsdk::AnalyticsEvent& e : sdk->Analytics()) {
            SCOPED_TRACE(e.Name());
            EXPECT_EQ(e.kind, Qelt::QeltConst::QeltEX_CLICK);
            ASSERT_FALSE(e.params.empty());
            EXPECT_EQ(e.params[0].first, Qelt::QeltConst::QeltEX_CLICK_NAME_STRING);
            EXPECT_EQ(e.method, analyticsflow::SentBeforeConsent(e.Name())
                                    ? "logEventThenFlushBeforeAgree"
                                    : "logEventThenFlush");
        }
    }

    static engine::GameObject* Obj(const std::string& path) {
        return hometest::Obj(kCanvas + path);
    }
    static GameManager* Gm() { return GameManager::Instance(); }
    static PlayerInfo* Info() { return PlayerInfo::Instance(); }

    std::unique_ptr<testsdk::TestAdSdk> sdk;
    std::shared_ptr<engine::MemoryStore> store;
    std::unique_ptr<hometest::HomeGame> game;
    std::size_t mark = 0;
};

}  // namespace

// The scripted first launch of a European player, start to again.
TEST_F(AnalyticsFlow, AEuropeanFirstLaunchSendsItsEventsInOrder) {
    Launch(true);
    ASSERT_EQ(Gm()->gameState, GameState::GDPR);
    EXPECT_EQ(sdk->Events(), analyticsflow::LaunchBeforeConsentEvents());
    Accept(20);
    StartRun(GameStageType::normall);
    Die();
    const int secondsToDeath = Gm()->dieTimer2;
    Offer();
    Tap(End::kReviveButton);  // the video, watched to the end
    Resume();
    Die();
    Offer();
    Decline(End::kSecondReviveDecline);
    Wait(1.0f);  // the game-over screen reports itself a second after it opens
    Tap(End::kAgainButton);
    Wait(0.5f);

    EXPECT_EQ(analyticsflow::WithoutRunEvents(sdk->Events()), analyticsflow::FirstLaunchEvents());
    ExpectClicksByTheRightMethod();
    EXPECT_EQ(Number("0079 Player Age "), 20);
    EXPECT_EQ(Number("0018 Game Over Timer"), secondsToDeath);
    EXPECT_TRUE(Number("0076 GameOverPanel Timer").has_value());
    EXPECT_EQ(Number("0088 PlayerCurrentScore"), Info()->NowScore());
    EXPECT_EQ(sdk->ConsentAgreeCalls(), 1);
}

TEST_F(AnalyticsFlow, QuittingTheConsentScreenSendsCancelBeforeConsent) {
    Launch(true);
    Tap(Play::kConsentClose);
    Names expected = analyticsflow::LaunchBeforeConsentEvents();
    expected.push_back("0059 CancelGDPR");
    EXPECT_EQ(sdk->Events(), expected);
    ExpectClicksByTheRightMethod();
    EXPECT_EQ(sdk->ConsentAgreeCalls(), 0);
}

// Players the consent screen does not wait for.
TEST_F(AnalyticsFlow, SilentLaunchesSendConsentAgeAndPreloadInOrder) {
    struct Case {
        const char* what;
        bool europe;
        std::optional<int> age, personal;
        Names events;
        int ageSent;
    };
    const Case cases[] = {
        {"outside the EU, first launch",
         false,
         {},
         {},
         {"0058 Lanch Game", "0004 StartPanel Show", "0080 QeltConfig.setPersonalizedAdAgree(true)",
          "0060 AgreeGDPR", "0079 Player Age ", "0122 PreloadAD"},
         0},
        // The banner comes with the start screen once an age of 16 or more is stored.
        {"outside the EU, a later launch",
         false,
         18,
         {},
         {"0058 Lanch Game", "0004 StartPanel Show", "Load Banner",
          "0080 QeltConfig.setPersonalizedAdAgree(true)", "0060 AgreeGDPR", "0079 Player Age ",
          "0122 PreloadAD"},
         0},
        {"in the EU, consent given earlier with personalised ads off",
         true,
         30,
         0,
         {"0058 Lanch Game", "0004 StartPanel Show", "Load Banner",
          "QeltConfig.setPersonalizedAdAgree(false)", "0122 PreloadAD", "0060 AgreeGDPR",
          "0079 Player Age ", "Load Banner"},
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch(c.europe, StoreWithAge(c.age, c.personal));
        EXPECT_EQ(Gm()->gameState, GameState::Start);
        EXPECT_EQ(sdk->Events(), c.events);
        EXPECT_EQ(Number("0079 Player Age "), c.ageSent);
        ExpectClicksByTheRightMethod();
    }
}

// An endless run started from the start screen, by the launch it is started in.
TEST_F(AnalyticsFlow, EndlessStartsCountTheFirstThreeLaunches) {
    struct Case {
        int launch;
        Names events;  // from the start button to the play screen
    };
    const Case cases[] = {
        // The first run ever shows the tutorial; its button raises the play screen.
        {1,
         {"0122 PreloadAD", "0002 Start Game", "0085 Start Game(1)", "0075 StartPanel Timer",
          "0005 PlayPanel Show"}},
        {2,
         {"0122 PreloadAD", "0002 Start Game", "0086 Start Game(2)", "0075 StartPanel Timer",
          "0005 PlayPanel Show"}},
        {3,
         {"0122 PreloadAD", "0002 Start Game", "0087 Start Game(3)", "0075 StartPanel Timer",
          "0005 PlayPanel Show"}},
        {4, {"0122 PreloadAD", "0002 Start Game", "0075 StartPanel Timer", "0005 PlayPanel Show"}},
    };
    Launch(false, StoreWithAge(18));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.launch);
        if (c.launch > 1) Relaunch();
        ASSERT_EQ(Info()->LanchGameNum(), c.launch);
        Tap("StartPanel/SelectMode/NormalTab");
        Mark();
        StartRun(GameStageType::normall);
        EXPECT_EQ(Since(), c.events);
    }
    ExpectClicksByTheRightMethod();
}

// What follows a death in an endless run, offer by offer and answer by answer.
TEST_F(AnalyticsFlow, DeathsAndReviveOffersSendWhatThePlayerDid) {
    enum class Answer { Watch, CloseEarly, Decline, RunOut };
    struct Case {
        const char* what;
        bool videoCached;
        bool second;  // the second offer (the first one watched before)
        Answer answer;
        Names events;  // from the death on
    };
    const Case cases[] = {
        {"no video: straight to the game over",
         false,
         false,
         Answer::Decline,
         {"0018 Game Over Timer", "0122 PreloadAD", "0031 Game Over"}},
        {"first offer watched",
         true,
         false,
         Answer::Watch,
         {"0018 Game Over Timer", "0019 (1) Revive Show", "0020 First ReviveButton Click",
          "0023 (1) Reward AD Rewarded Revive", "0005 PlayPanel Show", "0122 PreloadAD"}},
        {"first offer's video closed early",
         true,
         false,
         Answer::CloseEarly,
         {"0018 Game Over Timer", "0019 (1) Revive Show", "0020 First ReviveButton Click",
          "0122 PreloadAD", "0024 (1) Reward AD Closed Revive", "0122 PreloadAD",
          "0031 Game Over"}},
        {"first offer declined",
         true,
         false,
         Answer::Decline,
         {"0018 Game Over Timer", "0019 (1) Revive Show", "0021 (1) NoThanksButton Click",
          "0122 PreloadAD", "0031 Game Over"}},
        {"first offer's count-down ran out",
         true,
         false,
         Answer::RunOut,
         {"0018 Game Over Timer", "0019 (1) Revive Show", "0022 (1) Progress End", "0122 PreloadAD",
          "0031 Game Over"}},
        {"second offer watched",
         true,
         true,
         Answer::Watch,
         {"0025 (2) Revive Show", "0026 Second ReviveButton Click",
          "0029 (2) Reward AD Rewarded Revive", "0005 PlayPanel Show", "0122 PreloadAD"}},
        {"second offer's video closed early",
         true,
         true,
         Answer::CloseEarly,
         {"0025 (2) Revive Show", "0026 Second ReviveButton Click", "0122 PreloadAD",
          "0030 (2) Reward AD Closed Revive", "0122 PreloadAD", "0031 Game Over"}},
        {"second offer's count-down ran out",
         true,
         true,
         Answer::RunOut,
         {"0025 (2) Revive Show", "0028 (2) Progress End", "0122 PreloadAD", "0031 Game Over"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch(false, StoreWithAge(18));
        StartRun(GameStageType::normall);
        if (c.second) {
            Die();
            Offer();
            Tap(End::kReviveButton);
            Resume();
        }
        sdk->SetRewardAvailable(c.videoCached);
        sdk->SetRewardOutcome(c.answer == Answer::CloseEarly
                                  ? testsdk::RewardOutcome::CloseOnly
                                  : testsdk::RewardOutcome::RewardThenClose);
        Mark();
        Die();
        if (c.videoCached) {
            Offer();
            const char* panel = c.second ? "BuyRevivePanel" : "AdvertisementPanel";
            switch (c.answer) {
                case Answer::Watch:
                case Answer::CloseEarly:
                    Tap(std::string(panel) + "/Bg/ContinueButton");
                    break;
                case Answer::Decline:
                    Decline(c.second ? End::kSecondReviveDecline : End::kReviveDecline);
                    break;
                case Answer::RunOut:
                    Wait(8.5f);
                    break;
            }
        }
        Wait(1.0f);
        EXPECT_EQ(Since(), c.events);
        ExpectClicksByTheRightMethod();
    }
}

// The game-over screen: the gem video, the interstitial of the 4th run, again.
TEST_F(AnalyticsFlow, TheGameOverScreenReportsItsVideoInterstitialAndStay) {
    struct Case {
        const char* what;
        int runsBefore;  // endless runs started on earlier launches
        bool videoCached, interstitialCached;
        Names events;  // from the watch button to again (after the share button)
    };
    const Case cases[] = {
        {"gem video watched",
         0,
         true,
         false,
         {"0033 GameOverPanel WatchButtonClick", "0034 GameOverPanel Video has been loaded",
          "0036 GameOverPanel Reward AD Rewarded Coin", "0122 PreloadAD", "0032 AgainButton Click",
          "0004 StartPanel Show", "Load Banner", "0076 GameOverPanel Timer",
          "0088 PlayerCurrentScore"}},
        {"gem video still loading",
         0,
         false,
         false,
         {"0033 GameOverPanel WatchButtonClick", "0035 GameOverPanel Video is loading….",
          "0032 AgainButton Click", "0004 StartPanel Show", "Load Banner",
          "0076 GameOverPanel Timer", "0088 PlayerCurrentScore"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch(false, StoreWithAge(18));
        sdk->SetRewardAvailable(false);  // no revive offer: the death goes to the game over
        StartRun(GameStageType::normall);
        Die();
        Wait(1.5f);
        sdk->SetRewardAvailable(c.videoCached);
        Mark();
        Tap(End::kShareButton);
        Tap(End::kWatchButton);
        Tap(End::kAgainButton);
        Wait(0.5f);
        Names expected = {"0066 EndPage SharedButton Click "};
        expected.insert(expected.end(), c.events.begin(), c.events.end());
        EXPECT_EQ(Since(), expected);
    }

    // The 4th endless run ever: the interstitial after "0031 Game Over", loaded or not.
    for (const bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "interstitial loaded" : "interstitial loading");
        auto played = StoreWithAge(18);
        played->SetInt(PlayerInfoKey::StartGameNumKey, 3);
        Launch(false, played);
        sdk->SetRewardAvailable(false);
        sdk->SetInterstitialAvailable(cached);
        StartRun(GameStageType::normall);
        Mark();
        Die();
        Wait(1.5f);
        const Names expected = {"0018 Game Over Timer", "0122 PreloadAD", "0031 Game Over",
                                "0089 GameOver Num = 4 PlayIntersitial",
                                cached ? "0039 Video has been loaded:M-GameV1-GameFail-Inter-0004"
                                       : "0038 Video is loading:M-GameV1-GameFail-Inter-0004"};
        Names events = Since();
        // A shown interstitial preloads again when it closes.
        if (cached) {
            ASSERT_FALSE(events.empty());
            EXPECT_EQ(events.back(), "0122 PreloadAD");
            events.pop_back();
        }
        EXPECT_EQ(events, expected);
    }
    ExpectClicksByTheRightMethod();
}

// A challenge level: started, failed twice (the second failure shows the level interstitial),
// cleared twice (the second clear shows it on leaving the level-cleared screen).
TEST_F(AnalyticsFlow, ChallengeLevelsReportStartsFailuresAndClears) {
    Launch(false, StoreWithAge(18));
    Mark();
    StartRun(GameStageType::challenge);
    // The level tab; the first level started shows the tutorial; the challenge play screen
    // sends nothing.
    EXPECT_EQ(Since(),
              (Names{"0108 LevelButtonClick", "0110 Levels Start Game", "0075 StartPanel Timer"}));

    Mark();
    Die();
    Offer();
    Decline(End::kReviveDecline);
    Wait(0.5f);
    EXPECT_EQ(Since(), (Names{"0109 Levels Game Over Timer", "0096 (Level)First Revive Show",
                              "0098 (Level)First NoThanksButton Click", "0004 StartPanel Show",
                              "Load Banner"}));

    // The second failure: the offer's count-down runs out this time.
    Mark();
    StartRun(GameStageType::challenge);
    Die();
    Offer();
    Wait(8.5f);
    EXPECT_EQ(Since(),
              (Names{"0108 LevelButtonClick", "0110 Levels Start Game", "0075 StartPanel Timer",
                     "0109 Levels Game Over Timer", "0096 (Level)First Revive Show",
                     "0099 (Level) Progress End", "0102 Level Fail PlayIntersitial",
                     "0103 Video has been loaded:M-GameV1-BreakThrough-Inter-0005",
                     "0004 StartPanel Show", "Load Banner", "0122 PreloadAD"}));

    // Without a revive video a failure goes back to the start a second later.
    sdk->SetRewardAvailable(false);
    Mark();
    StartRun(GameStageType::challenge);
    Die();
    Wait(1.5f);
    EXPECT_EQ(Since(),
              (Names{"0108 LevelButtonClick", "0110 Levels Start Game", "0075 StartPanel Timer",
                     "0109 Levels Game Over Timer", "0004 StartPanel Show", "Load Banner"}));
    // The next such failure is the second since the last level interstitial: it shows one
    // before the start screen comes back.
    Mark();
    StartRun(GameStageType::challenge);
    Die();
    Wait(1.5f);
    EXPECT_EQ(Since(),
              (Names{"0108 LevelButtonClick", "0110 Levels Start Game", "0075 StartPanel Timer",
                     "0109 Levels Game Over Timer", "0102 Level Fail PlayIntersitial",
                     "0103 Video has been loaded:M-GameV1-BreakThrough-Inter-0005",
                     "0004 StartPanel Show", "Load Banner", "0122 PreloadAD"}));

    for (int clear = 1; clear <= 2; ++clear) {
        SCOPED_TRACE(clear);
        Mark();
        StartRun(GameStageType::challenge);
        const int reached = Gm()->NowChallengLevelNum() + 1;
        balltest::LandOnFlag();
        Settle();
        ASSERT_EQ(Gm()->gameState, GameState::StageClear);
        Tap(End::kLevelStartButton);
        Wait(0.5f);
        Names expected = {"0108 LevelButtonClick", "0110 Levels Start Game",
                          "0075 StartPanel Timer", "0900 Player Levels:"};
        if (clear == 2) {
            expected.push_back("0105 Level Succcess PlayIntersitial");
            expected.push_back("0106 Video has been loaded:M-GameV1-BreakThrough-Inter-0005");
        }
        expected.push_back("0004 StartPanel Show");
        expected.push_back("Load Banner");
        if (clear == 2) expected.push_back("0122 PreloadAD");  // the interstitial closed
        EXPECT_EQ(Since(), expected);
        EXPECT_EQ(Number("0900 Player Levels:"), reached);
    }
    ExpectClicksByTheRightMethod();
}

// Each button of the start screen, tapped on a fresh start screen.
TEST_F(AnalyticsFlow, TheStartScreensButtonsReportThemselves) {
    struct Case {
        const char* button;
        Names events;
    };
    const Case cases[] = {
        {"Buttons/RankingListButton", {"0064 Click RankingListButton"}},
        // The collection and the settings take the start screen's place, which reports its stay.
        {"Buttons/CollectButton",
         {"0003 CollectButton Click", "0075 StartPanel Timer", "Load Banner"}},
        {"Buttons/SettingButton",
         {"0006 SettingButton Click", "0075 StartPanel Timer", "Load Banner"}},
        {"Buttons/ShareButton", {"0065 HomePage SharedButton Click "}},
        {"Side/AchievementButton", {"0063 AchievementButton Click"}},
        {"Side/GameCenterButton", {"0120 GameCenterButtonClick"}},
        {"SelectMode/LevelsTab", {"0108 LevelButtonClick"}},
        {"SelectMode/NormalTab", {}},
        {"Gift/GiftButton", {"0001 GiftButton Click", "0014 Gift Video has been loaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Launch(false, StoreWithAge(18));
        GameManager::Instance()->StartLiftTimer(0);  // the gift is due
        Wait(1.0f);
        Mark();
        Tap(std::string("StartPanel/") + c.button);
        Wait(0.5f);
        EXPECT_EQ(Since(), c.events);
    }
    // The cross-promotion list closed by the Back key.
    Launch(false, StoreWithAge(18));
    Tap("StartPanel/Side/GameCenterButton");
    Wait(0.5f);
    Mark();
    game->Press(engine::KeyCode::Escape);
    Settle();
    EXPECT_EQ(Since(), Names{"0121 GameCenterCloseButtonClick"});
    ExpectClicksByTheRightMethod();
}

// The settings screen: its opening, the switches (only personalised ads are reported), the
// credits and its stay.
TEST_F(AnalyticsFlow, TheSettingsScreenReportsPersonalAdsCreditsAndItsStay) {
    Launch(true, StoreWithAge(30, 1));
    const std::string bg = "SettingPanel/Bg1/";
    Mark();
    Tap("StartPanel/Buttons/SettingButton");
    Wait(1.0f);
    Tap(bg + "Sound/Off");
    Tap(bg + "Sound/On");
    Tap(bg + "Vibrate/Off");
    Tap(bg + "Vibrate/On");
    Tap(bg + "PersonAD/Off");
    Tap(bg + "PersonAD/On");
    Tap(bg + "CreditsButton");
    Tap("CreditsPanel/Card/BackButton");
    Wait(1.0f);
    Tap(bg + "CloseButton");
    Wait(1.0f);
    EXPECT_EQ(Number("0078 SettingPanel Timer"), 2) << "about 2.4 s open";
    EXPECT_EQ(Since(),
              (Names{"0006 SettingButton Click", "0075 StartPanel Timer", "Load Banner",
                     "QeltConfig.setPersonalizedAdAgree(false)",
                     "0080 QeltConfig.setPersonalizedAdAgree(true)", "0062 Click CreditsButton",
                     // Closing: the start screen shows before the settings report their stay.
                     "0004 StartPanel Show", "Load Banner", "0078 SettingPanel Timer"}));
    EXPECT_EQ(sdk->PersonalizedAdAgree(), std::optional<bool>(true));
    ExpectClicksByTheRightMethod();
}

// An SDK that is there only in part is not ready: the whole flow sends not one event, though
// the analytics class would take them.
TEST_F(AnalyticsFlow, AnSdkNotReadyHearsNoEventAlongTheWholeFlow) {
    for (const bool europe : {false, true}) {
        SCOPED_TRACE(europe ? "European answer" : "outside the EU");
        Launch(europe, nullptr, true);
        ASSERT_EQ(Gm()->gameState, GameState::Start) << "the consent screen is skipped";
        StartRun(GameStageType::normall);
        Die();
        Wait(1.5f);
        Tap(End::kWatchButton);
        Tap(End::kAgainButton);
        Wait(1.0f);
        StartRun(GameStageType::challenge);
        Die();
        Wait(1.5f);
        Tap("StartPanel/Buttons/SettingButton");
        Wait(1.0f);
        Tap("SettingPanel/Bg2/CreditsButton");
        Tap("CreditsPanel/Card/BackButton");
        Tap("SettingPanel/Bg2/CloseButton");
        Wait(1.0f);
        EXPECT_EQ(sdk->Events(), Names{});
        EXPECT_EQ(sdk->ConsentAgreeCalls(), 0);
        EXPECT_EQ(sdk->BannerLoads(), 0);
        EXPECT_TRUE(sdk->RewardPreloads().empty());
    }
}
