// ctest-label: thread
// When interstitials interrupt the flow, played through the real scene over the SDK double
// with the default remote thresholds: the game-over interstitial of endless mode over the runs
// of a fresh install (first at the 4th run, then every second game over, and at any game over
// of a run that lasted two minutes, which starts the count again), the count starting afresh
// with each launch, and the level interstitials of challenge mode after every second failure
// that reaches the check (whichever way it does) and every second cleared level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltConst.h"
#include "game/scene/GameReport.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/ChallengeAgainPanel.h"
#include "tests/ads/AdSceneSupport.h"
#include "tests/ball/BallTestSupport.h"

namespace {

using adtest::AdScene;
using balltest::LandOnFlag;
using Qelt::QeltConst;
using testsdk::TestAdSdk;

// What a game over asked for: the decision's events and the interstitial the SDK showed.
enum class Ad { None, First, Count, LongRun };

const char* Name(Ad ad) {
    switch (ad) {
        case Ad::None:
            return "none";
        case Ad::First:
            return "first";
        case Ad::Count:
            return "count";
        case Ad::LongRun:
            return "long run";
    }
    return "?";
}

class Schedule : public AdScene {
protected:
    void Configure(TestAdSdk& s) override {
        s.SetRewardAvailable(false);  // no revive offers: each death is a game over
        s.SetInterstitialAvailable(true);
    }
    void SetUp() override {
        AdScene::SetUp();
        Mode(GameStageType::normall);
    }

    bool interstitialsLoad = true;

    // One endless run from the start screen to the game-over screen and back with "again":
    // held still for `seconds` of play, then a miss. What the game over asked for.
    Ad Run(float seconds) {
        sdk->ClearRecords();
        StartRun();
        if (seconds > 0) {
            Gm()->m_speed = 0;  // the ball bounces on the spot; only the clock runs
            Wait(seconds);
        }
        Die();
        Wait(1.5f);  // the game-over screen decides one second after it opens
        EXPECT_EQ(LastRaised(), UIPanelType::AgainPanel);
        Settle();  // the interstitial the SDK played reports its close
        const std::vector<std::string> shows = sdk->InterstitialShows();
        const bool first = sdk->Sent("0089 GameOver Num = 4 PlayIntersitial");
        const bool count = sdk->Sent("0040 GameOver Num = 2 PlayIntersitial");
        const bool longRun = sdk->Sent("0053 More than 2 minutes PlayIntersitial");
        EXPECT_EQ(sdk->Sent("0090 PlayIntersitial"), count || longRun);
        EXPECT_LE(first + count + longRun, 1);
        Ad ad = first ? Ad::First : count ? Ad::Count : longRun ? Ad::LongRun : Ad::None;
        if (ad == Ad::None || !interstitialsLoad) {
            EXPECT_TRUE(shows.empty());
        } else {
            EXPECT_EQ(shows,
                      std::vector<std::string>{std::string(QeltConst::interstitial_lose_unit_id)});
            const std::string loaded = ad == Ad::LongRun ? "0054" : "0039";
            EXPECT_TRUE(sdk->Sent(loaded + " Video has been loaded:M-GameV1-GameFail-Inter-0004"))
                << Name(ad);
        }
        AgainPanel::Instance()->OnAgainButtonClick();
        game->Frames(2);
        EXPECT_EQ(Gm()->gameState, GameState::Start);
        return ad;
    }
};

TEST_F(Schedule, AFreshInstallWithTheDefaultThresholds) {
    // Past the remote two minutes, counted down a second at a time (each second a frame late).
    constexpr float kLong = 130;
    struct Step {
        float seconds;  // held in play before the miss
        Ad expected;
        int countAfter;  // CurrentGameOverNum after the game over
    };
    const Step steps[] = {
        {0, Ad::None, 0},         // run 1
        {kLong, Ad::None, 0},     // run 2: a long run before the 4th start shows nothing
        {0, Ad::None, 0},         // run 3
        {0, Ad::First, 0},        // run 4: the first interstitial, the count untouched
        {0, Ad::None, 1},         // run 5
        {0, Ad::Count, 0},        // run 6: the second game over since
        {kLong, Ad::LongRun, 0},  // run 7: one game over into the count, a long run plays
        {0, Ad::None, 1},         // run 8: the count started again; the flag went with the run
        {0, Ad::Count, 0},        // run 9
        {0, Ad::None, 1},         // run 10
        {0, Ad::Count, 0},        // run 11
        {0, Ad::None, 1},         // run 12
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        EXPECT_STREQ(Name(Run(steps[i].seconds)), Name(steps[i].expected));
        EXPECT_EQ(Info()->StartGameNum(), static_cast<int>(i + 1));
        EXPECT_EQ(Info()->CurrentGameOverNum(), steps[i].countAfter);
    }
    const ADManager::AdCounts& n = Ads()->Counts();
    EXPECT_EQ(n.gameOverInterstitialAsked, 5);
    EXPECT_EQ(n.gameOverInterstitialShown, 5);
    // The simulator's report carries the same figures.
    const nlohmann::json report = nlohmann::json::parse(GameReport::Make(0));
    EXPECT_EQ(report["gameOverNum"], 12);
    EXPECT_EQ(report["startGameNum"], 12);
    EXPECT_EQ(report["currentGameOverNum"], 1);
    EXPECT_EQ(report["gameOverInterstitialAsked"], 5);
    EXPECT_EQ(report["gameOverInterstitialShown"], 5);
    EXPECT_EQ(report["adsReady"], true);
    for (const char* key :
         {"currentLevelGameOverNum", "currentClearLevelNum", "isPlayDiedAD",
          "levelInterstitialAsked", "levelInterstitialShown", "rewardedPlayed", "rewardedPaid",
          "rewardedClosed", "advertisementShowNum", "buyReviveShowNum", "againShowNum"})
        EXPECT_TRUE(report.contains(key)) << key;
}

TEST_F(Schedule, TheCountOfGameOversStartsAgainWithEachLaunch) {
    for (int run = 1; run <= 5; ++run) Run(0);
    ASSERT_EQ(Info()->CurrentGameOverNum(), 1);
    Relaunch();
    Mode(GameStageType::normall);
    EXPECT_EQ(Info()->StartGameNum(), 5) << "kept in the store";
    EXPECT_EQ(Info()->CurrentGameOverNum(), 0);
    EXPECT_STREQ(Name(Run(0)), Name(Ad::None)) << "run 6 is the first game over of this launch";
    EXPECT_STREQ(Name(Run(0)), Name(Ad::Count));
}

TEST_F(Schedule, AnInterstitialStillLoadingIsOnlyReportedAndTheCountStillResets) {
    sdk->SetInterstitialAvailable(false);
    interstitialsLoad = false;
    for (int run = 1; run <= 3; ++run) Run(0);
    sdk->ClearRecords();
    EXPECT_STREQ(Name(Run(0)), Name(Ad::First));
    EXPECT_TRUE(sdk->Sent("0038 Video is loading:M-GameV1-GameFail-Inter-0004"));
    Run(0);
    EXPECT_STREQ(Name(Run(0)), Name(Ad::Count));
    EXPECT_EQ(Info()->CurrentGameOverNum(), 0);
    EXPECT_EQ(Ads()->Counts().gameOverInterstitialShown, 0);
}

// Thresholds from the SDK's remote configuration replace the defaults.
class RemoteSchedule : public Schedule {
protected:
    void Configure(TestAdSdk& s) override {
        Schedule::Configure(s);
        s.SetRemoteValues({.startGameCount = 2, .failGameCount = 3});
    }
};

TEST_F(RemoteSchedule, TheRemoteThresholdsSetTheSchedule) {
    EXPECT_EQ(Info()->CloudGameStartNum, 2);
    EXPECT_EQ(Info()->CloudGameOverNum, 3);
    const Ad expected[] = {Ad::None, Ad::First, Ad::None, Ad::None, Ad::Count, Ad::None};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        EXPECT_STREQ(Name(Run(0)), Name(expected[i]));
    }
}

// Without the SDK the game-over screen still counts and resets; it only shows nothing.
class ScheduleWithoutSdk : public AdScene {
protected:
    void SetUp() override {
        engine::java::ClassRegistry::Clear();
        Launch();
        Mode(GameStageType::normall);
    }
};

TEST_F(ScheduleWithoutSdk, TheCountStillRunsAndResets) {
    ASSERT_FALSE(QeltADHelper::Instance()->IsEnvReady());
    const int countAfter[] = {0, 0, 0, 0, 1, 0, 1, 0};
    for (std::size_t i = 0; i < std::size(countAfter); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        StartRun();
        Die();
        Wait(1.5f);
        EXPECT_EQ(Info()->CurrentGameOverNum(), countAfter[i]);
        AgainPanel::Instance()->OnAgainButtonClick();
        game->Frames(2);
    }
    EXPECT_EQ(Ads()->Counts().gameOverInterstitialAsked, 3) << "runs 4, 6 and 8";
    EXPECT_EQ(Ads()->Counts().gameOverInterstitialShown, 0);
}

// Challenge mode: failures reach the interstitial check by three ways, all counted together.
class LevelSchedule : public AdScene {
protected:
    void Configure(TestAdSdk& s) override {
        s.SetRewardAvailable(false);
        s.SetInterstitialAvailable(true);
    }
    void SetUp() override {
        AdScene::SetUp();
        Mode(GameStageType::challenge);
    }

    enum class Way { NoOffer, Decline, Expire, Clear };

    // One level played to its end; whether the level interstitial was shown.
    bool Level(Way way) {
        sdk->SetRewardAvailable(QeltConst::reward_breakThrFail_unit_id,
                                way == Way::Decline || way == Way::Expire);
        sdk->ClearRecords();
        StartRun();
        if (way == Way::Clear) {
            LandOnFlag();
            EXPECT_EQ(LastRaised(), UIPanelType::ChallengeAgainPanel);
            Wait(5.5f);  // the level-cleared screen returns by itself
        } else {
            Die();
            Wait(1.5f);
            if (way != Way::NoOffer) {
                EXPECT_EQ(LastRaised(), UIPanelType::AdvertisementPanel);
                if (way == Way::Decline)
                    AdvertisementPanel::Instance()->OnCloseButtonClick();
                else
                    Wait(8.5f);  // the countdown runs out
            }
        }
        EXPECT_EQ(Gm()->gameState, GameState::Start);
        EXPECT_EQ(LastRaised(), UIPanelType::StartPanel);
        Settle();
        const bool shown = !sdk->InterstitialShows().empty();
        const bool fail = sdk->Sent("0102 Level Fail PlayIntersitial");
        const bool clear = sdk->Sent("0105 Level Succcess PlayIntersitial");
        EXPECT_EQ(shown, fail || clear);
        if (fail) {
            EXPECT_TRUE(sdk->Sent("0103 Video has been loaded:M-GameV1-BreakThrough-Inter-0005"));
        }
        if (clear) {
            EXPECT_TRUE(sdk->Sent("0106 Video has been loaded:M-GameV1-BreakThrough-Inter-0005"));
        }
        EXPECT_FALSE(fail && way == Way::Clear);
        EXPECT_FALSE(clear && way != Way::Clear);
        game->Frames(2);
        return shown;
    }
};

TEST_F(LevelSchedule, EverySecondFailureThatReachesTheCheckAndEverySecondClear) {
    struct Step {
        Way way;
        bool shown;
        int failures;  // CurrentLevelGameOverNum after
        int clears;    // CurrentClearLevelNum after
    };
    const Step steps[] = {
        {Way::NoOffer, false, 1, 0}, {Way::Decline, true, 0, 0}, {Way::Expire, false, 1, 0},
        {Way::NoOffer, true, 0, 0},  {Way::Clear, false, 0, 1},  {Way::Expire, false, 1, 1},
        {Way::Clear, true, 1, 0},    {Way::Decline, true, 0, 0}, {Way::Clear, false, 0, 1},
        {Way::Clear, true, 0, 0},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE("level end " + std::to_string(i + 1));
        EXPECT_EQ(Level(steps[i].way), steps[i].shown);
        EXPECT_EQ(Info()->CurrentLevelGameOverNum(), steps[i].failures);
        EXPECT_EQ(Info()->CurrentClearLevelNum(), steps[i].clears);
    }
    EXPECT_EQ(Ads()->Counts().levelInterstitialShown, 5);
}

}  // namespace
