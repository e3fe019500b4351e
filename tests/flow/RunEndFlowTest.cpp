// ctest-label: thread
// How a run ends, played on the real scene headless with taps on the screens' buttons: an
// endless death without the SDK and the game-over screen's "again"; with the SDK double, the
// two revives of an endless run (video watched on the SDK's own thread, reward handed over to
// the main thread), the game-over screen after them, and a video closed early; a challenge
// level's one revive offer, declined or run out, with the failure counter and its level
// interstitial; and the level-cleared screen's return to the start, by itself or on its
// button, once. Then the autoplay bot going through all of these by their buttons for long
// stretches: in the scene with the SDK double (revives watched and declined), and as the
// simulator's process for sixty thousand frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "apps/common/AutoplayBot.h"
#include "backends/sqlite/SqliteStore.h"
#include "engine/core/Time.h"
#include "game/ads/ADManager.h"
#include "game/ball/SphereAnim.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/scene/EndScreensBuilder.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "tests/apps/SimProcessSupport.h"
#include "tests/ui/EndScreensSupport.h"

namespace {

using endscreens::EndScreenScene;
using endscreens::Panels;
namespace paths = EndScreensBuilder;
using testsdk::RewardOutcome;

constexpr int kRunEndSecond = 60;

class RunEndFlow : public EndScreenScene {};

TEST_F(RunEndFlow,
       WithoutTheSdkAnEndlessDeathShowsTheGameOverScreenAfterOneSecondAndAgainStartsAfresh) {
    Launch(false);
    Mode(GameStageType::normall);
    StartRun();
    Info()->SetNowScore(37);
    Die();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
    AgainPanel* over = AgainPanel::Instance();
    game->Frames(kRunEndSecond - 2);
    EXPECT_FALSE(over->IsOnScreen()) << "the game-over screen waits a second";
    EXPECT_EQ(PressTarget(paths::kAgainButton), nullptr) << "nothing to press while it waits";
    game->Frames(2);
    ASSERT_TRUE(over->IsOnScreen());
    EXPECT_EQ(UIManager::Instance()->NowUIPanelType(), UIPanelType::AgainPanel);
    EXPECT_EQ(over->nowScoreTxt->text, "37");
    EXPECT_EQ(over->bestScoreTxt->text, "37");

    game->Frames(kRunEndSecond);  // the card has popped
    const int gameOvers = Info()->GameOverNum();
    ASSERT_EQ(PressTarget(paths::kAgainButton), Ui(paths::kAgainButton));
    Tap(paths::kAgainButton);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::StartPanel});
    EXPECT_EQ(Info()->GameOverNum(), gameOvers + 1);
    EXPECT_EQ(AgainPanel::ShowNum(), 0);
    EXPECT_EQ(AdvertisementPanel::ShowNum(), 0);
    EXPECT_EQ(BuyRevivePanel::ShowNum(), 0);
    game->Frames(kRunEndSecond / 2);
    EXPECT_FALSE(over->IsOnScreen()) << "gone after its 0.4 s closing";

    // The next run starts clean and dies into the game-over screen again.
    EXPECT_EQ(Info()->NowScore(), 0);
    EXPECT_EQ(Info()->StepNum(), 0);
    EXPECT_EQ(SphereAnim::Instance()->_modelPos->localPosition, engine::Vector3::zero());
    StartRun();
    game->Frames(kRunEndSecond);
    EXPECT_EQ(Gm()->gameState, GameState::Play);
    EXPECT_GT(Info()->StepNum(), 0) << "the new run lands on its steps";
    Die();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
    game->Frames(kRunEndSecond + 1);
    EXPECT_TRUE(over->IsOnScreen());
}

// ---- with the SDK double -------------------------------------------------------------------

class RunEndFlowWithAds : public EndScreenScene {
protected:
    void SetUp() override { Launch(true); }

    // The offer up and its countdown under way.
    void WaitForOffer() { game->Frames(kRunEndSecond + 1); }
    void Watch(const char* button) {
        ASSERT_EQ(PressTarget(button), Ui(button))
            << button << " is not the button under the finger";
        Tap(button);
        DeliverAds();
    }
};

TEST_F(RunEndFlowWithAds, AnEndlessRunOffersTwoRevivesThatResumeFromTheStartThenTheGameOverScreen) {
    Mode(GameStageType::normall);
    game->Frames(2);
    const engine::Vector3 startAt = Info()->transform()->position();
    const float firstStepZ = StepList::Instance()->stepList.front()->Pos().z;
    StartRun();
    game->Frames(3 * kRunEndSecond);
    Info()->SetNowScore(12);
    Die();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AdvertisementPanel});
    WaitForOffer();
    AdvertisementPanel* first = AdvertisementPanel::Instance();
    ASSERT_TRUE(first->IsOnScreen());
    EXPECT_EQ(first->nowScoreTxt->text, "12");
    EXPECT_TRUE(first->nowScoreObj->activeSelf());
    EXPECT_FALSE(first->challengLevelObj->activeSelf());

    Watch(paths::kReviveButton);
    EXPECT_EQ(sdk->RewardShows(), std::vector<std::string>{"M-GameV1-RevivePage-Reward-0002"});
    EXPECT_TRUE(sdk->Sent("0020 First ReviveButton Click"));
    EXPECT_TRUE(sdk->Sent("0023 (1) Reward AD Rewarded Revive"));
    EXPECT_FALSE(sdk->Sent("0024 (1) Reward AD Closed Revive"));
    EXPECT_EQ(Gm()->gameState, GameState::Revive);
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::PlayPanel});
    game->Frames(2);
    EXPECT_EQ(Info()->NowScore(), 12) << "a revive keeps the score";
    const engine::Vector3 revivedAt = Info()->transform()->position();
    EXPECT_NEAR(revivedAt.z, startAt.z, 0.01f) << "back at the start";
    EXPECT_NEAR(revivedAt.x, startAt.x, 0.01f);
    EXPECT_NEAR(StepList::Instance()->stepList.front()->Pos().z, firstStepZ, 0.01f);
    game->Frames(kRunEndSecond / 2);
    EXPECT_FALSE(first->IsOnScreen()) << "the offer closed when the play screen came";

    StartRun();
    game->Frames(kRunEndSecond);
    EXPECT_EQ(Gm()->gameState, GameState::Play) << "the revived run lands on its steps";
    Die();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::BuyRevivePanel});
    WaitForOffer();
    EXPECT_TRUE(BuyRevivePanel::Instance()->IsOnScreen());
    EXPECT_TRUE(sdk->Sent("0025 (2) Revive Show"));
    Watch(paths::kSecondReviveButton);
    EXPECT_TRUE(sdk->Sent("0029 (2) Reward AD Rewarded Revive"));
    EXPECT_EQ(Gm()->gameState, GameState::Revive);

    StartRun();
    Die();
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
    game->Frames(kRunEndSecond + 1);
    EXPECT_TRUE(AgainPanel::Instance()->IsOnScreen());
    EXPECT_GE(Info()->NowScore(), 12) << "the run's score was carried through both revives";
}

TEST_F(RunEndFlowWithAds, ARevivingVideoClosedEarlyLeadsToTheGameOverScreen) {
    sdk->SetRewardOutcome(RewardOutcome::CloseOnly);
    Mode(GameStageType::normall);
    StartRun();
    Die();
    WaitForOffer();
    TakeRaised();
    Watch(paths::kReviveButton);
    EXPECT_TRUE(sdk->Sent("0024 (1) Reward AD Closed Revive"));
    EXPECT_EQ(Gm()->gameState, GameState::Stop);
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
    EXPECT_EQ(AgainPanel::ShowNum(), 1);
    game->Frames(kRunEndSecond + 1);
    EXPECT_TRUE(AgainPanel::Instance()->IsOnScreen());
    EXPECT_FALSE(AdvertisementPanel::Instance()->IsOnScreen());
}

TEST_F(RunEndFlowWithAds, DecliningAfterTheLateDeclineButtonAppearsLeadsToTheGameOverScreen) {
    Mode(GameStageType::normall);
    StartRun();
    Die();
    WaitForOffer();
    TakeRaised();
    game->Frames(kRunEndSecond);  // a second of countdown
    EXPECT_EQ(PressTarget(paths::kReviveDecline), nullptr) << "no decline button for 1.5 s";
    game->Frames(kRunEndSecond / 2 + 2);
    ASSERT_EQ(PressTarget(paths::kReviveDecline), Ui(paths::kReviveDecline));
    Tap(paths::kReviveDecline);
    EXPECT_TRUE(sdk->Sent("0021 (1) NoThanksButton Click"));
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
    EXPECT_TRUE(sdk->RewardShows().empty());
}

// A challenge level: one offer; declining it or letting it run out both count the failure and
// apply the same level-interstitial test on the way back to the start screen.
TEST_F(RunEndFlowWithAds, AChallengeLevelOffersOneReviveAndLeavingItCountsAFailure) {
    struct Case {
        const char* name;
        bool decline;  // else the countdown runs out
        int failuresBefore;
        bool interstitial;
    };
    const Case cases[] = {
        {"declined, first failure", true, 0, false},
        {"declined, second failure", true, 1, true},
        {"ran out, first failure", false, 0, false},
        {"ran out, second failure", false, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(true);
        Mode(GameStageType::challenge);
        Info()->SetCurrentLevelGameOverNum(c.failuresBefore);
        StartRun();
        Die();
        EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AdvertisementPanel});
        WaitForOffer();
        AdvertisementPanel* offer = AdvertisementPanel::Instance();
        ASSERT_TRUE(offer->IsOnScreen());
        EXPECT_TRUE(offer->challengLevelObj->activeSelf());
        EXPECT_FALSE(offer->nowScoreObj->activeSelf());
        EXPECT_EQ(offer->currentTxt->text, std::to_string(Gm()->NowChallengLevelNum() + 1));
        EXPECT_EQ(offer->rawImagePos->anchoredPosition, offer->rawImageLevelTargetPos);
        EXPECT_TRUE(sdk->Sent("0096 (Level)First Revive Show"));
        if (c.decline) {
            game->Frames(2 * kRunEndSecond);
            Tap(paths::kReviveDecline);
            EXPECT_TRUE(sdk->Sent("0098 (Level)First NoThanksButton Click"));
        } else {
            for (int i = 0; i < 9 * kRunEndSecond && Gm()->gameState == GameState::Stop; ++i)
                game->Frames(1);
            EXPECT_TRUE(sdk->Sent("0099 (Level) Progress End"));
        }
        EXPECT_EQ(Gm()->gameState, GameState::Start);
        EXPECT_EQ(TakeRaised(), Panels{UIPanelType::StartPanel});
        EXPECT_EQ(AdvertisementPanel::ShowNum(), 0);
        EXPECT_EQ(Info()->CurrentLevelGameOverNum(), c.interstitial ? 0 : c.failuresBefore + 1);
        EXPECT_EQ(sdk->Sent("0102 Level Fail PlayIntersitial"), c.interstitial);
        const std::vector<std::string> shown = sdk->InterstitialShows();
        EXPECT_EQ(shown.size(), c.interstitial ? 1u : 0u);
        if (c.interstitial) {
            EXPECT_EQ(shown.front(), "M-GameV1-BreakThrough-Inter-0005");
            EXPECT_TRUE(sdk->Sent("0103 Video has been loaded:M-GameV1-BreakThrough-Inter-0005"));
        }
        EXPECT_TRUE(sdk->RewardShows().empty());
    }
}

TEST_F(RunEndFlowWithAds, AChallengeReviveResumesTheLevelAndAVideoClosedEarlyReturnsToTheStart) {
    Mode(GameStageType::challenge);
    StartRun();
    Die();
    WaitForOffer();
    Watch(paths::kReviveButton);
    EXPECT_EQ(sdk->RewardShows(), std::vector<std::string>{"M-GameV1-BreakThrFail-Reward-0007"});
    EXPECT_TRUE(sdk->Sent("0100 (Level) Reward AD Rewarded Revive"));
    EXPECT_EQ(Gm()->gameState, GameState::Revive);
    StartRun();
    Die();
    EXPECT_TRUE(TakeRaised().empty()) << "one offer per level";
    game->Frames(kRunEndSecond + 1);
    EXPECT_EQ(Gm()->gameState, GameState::Start);

    // The next level attempt: the video is closed before its end.
    sdk->SetRewardOutcome(RewardOutcome::CloseOnly);
    StartRun();
    Die();
    WaitForOffer();
    TakeRaised();
    Watch(paths::kReviveButton);
    EXPECT_TRUE(sdk->Sent("0101 (Level) Reward AD Closed Revive"));
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::StartPanel});
}

// ---- the level-cleared screen ---------------------------------------------------------------

class LevelCleared : public EndScreenScene {
protected:
    // What the finish flag does when the ball lands on it.
    void ClearLevel() {
        SphereAnim::Instance()->ClearLevel();
        ASSERT_EQ(Gm()->gameState, GameState::StageClear);
    }
};

TEST_F(LevelCleared, TheScreenReturnsToTheStartOnceByItselfOrOnItsButtonWithTheLevelInterstitial) {
    struct Case {
        const char* name;
        bool press;  // the button, else the five seconds
        int clearsBefore;
        bool interstitial;
    };
    const Case cases[] = {
        {"by itself, first clear", false, 0, false},
        {"by itself, second clear", false, 1, true},
        {"button, first clear", true, 0, false},
        {"button, second clear", true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(true);
        Mode(GameStageType::challenge);
        Info()->SetCurrentClearLevelNum(c.clearsBefore);
        StartRun();
        ClearLevel();
        EXPECT_EQ(TakeRaised(), Panels{UIPanelType::ChallengeAgainPanel});
        ChallengeAgainPanel* cleared = ChallengeAgainPanel::Instance();
        EXPECT_TRUE(cleared->IsOnScreen()) << "no wait, no animation";
        EXPECT_EQ(cleared->currentTxt->text, std::to_string(Gm()->NowChallengLevelNum() + 1));
        EXPECT_EQ(cleared->nextTxt->text, std::to_string(Gm()->nextChallengLevelNum + 1));
        if (c.press) {
            game->Frames(kRunEndSecond);
            ASSERT_EQ(PressTarget(paths::kLevelStartButton), Ui(paths::kLevelStartButton));
            Tap(paths::kLevelStartButton);
        } else {
            game->Frames(5 * kRunEndSecond - 1);
            EXPECT_EQ(Gm()->gameState, GameState::StageClear);
            game->Frames(1);
        }
        EXPECT_EQ(Gm()->gameState, GameState::Start);
        EXPECT_EQ(TakeRaised(), Panels{UIPanelType::StartPanel});
        EXPECT_FALSE(cleared->gameObject()->activeSelf());
        EXPECT_EQ(Info()->CurrentClearLevelNum(), c.interstitial ? 0 : c.clearsBefore + 1);
        EXPECT_EQ(sdk->Sent("0105 Level Succcess PlayIntersitial"), c.interstitial);
        EXPECT_EQ(sdk->InterstitialShows().size(), c.interstitial ? 1u : 0u);
        game->Frames(6 * kRunEndSecond);
        EXPECT_TRUE(TakeRaised().empty()) << "the return runs once";
        EXPECT_EQ(sdk->Count("0105 Level Succcess PlayIntersitial"), c.interstitial ? 1 : 0);
    }
}

// ---- the bot through the end screens ---------------------------------------------------------

class BotThroughTheEndScreens : public EndScreenScene {
protected:
    // Runs the bot for `frames` frames and returns the longest stretch, in frames, spent in
    // one state other than Play (a screen the bot could not get past would make it grow).
    int Play(AutoplayBot& bot, int frames) {
        GameState last = Gm()->gameState;
        int stretch = 0, longest = 0;
        for (int i = 0; i < frames; ++i) {
            game->input.Clear();
            bot.Fill(game->input);
            engine::Loop::Tick(game->input);
            if (sdk) sdk->WaitIdle();  // the SDK's thread answers as quickly as it can
            const GameState state = Gm()->gameState;
            stretch = state == last ? stretch + 1 : 0;
            last = state;
            if (state != GameState::Play) longest = std::max(longest, stretch);
        }
        return longest;
    }
};

TEST_F(BotThroughTheEndScreens,
       WithTheSdkDoubleTheBotWatchesAndDeclinesRevivesAndStartsRunAfterRun) {
    Launch(true);
    sdk->SetInterstitialAvailable(false);
    Mode(GameStageType::normall);
    AutoplayBot bot(AutoplayBot::Options{.missEvery = 6});
    const int longest = Play(bot, 24000);
    const ADManager::AdCounts& ads = ADManager::Instance()->Counts();
    EXPECT_GE(bot.RunsStarted(), 8);
    EXPECT_GE(bot.RevivesWatched(), 4);
    EXPECT_GE(bot.RevivesDeclined(), 4);
    EXPECT_EQ(ads.rewardedPaid, bot.RevivesWatched()) << "every video watched revived";
    EXPECT_GE(bot.AgainPressed(), bot.RunsStarted() - 1);
    EXPECT_EQ(Info()->GameOverNum(), bot.AgainPressed());
    EXPECT_EQ(Info()->StartGameNum(), bot.RunsStarted() + 1);  // Mode() counts an earlier run
    // The longest wait is a declined offer: a second until it shows, the decline's 1.5 s,
    // the bot's reaction, then the game-over screen's second and the bot's reaction again.
    EXPECT_LT(longest, 10 * kRunEndSecond) << "no screen held the bot";
}

TEST_F(BotThroughTheEndScreens, AReviveVideoThatNeverAnswersIsGivenUpAndTheOfferDeclined) {
    Launch(true);
    sdk->SetRewardOutcome(RewardOutcome::Manual);  // shown, and then nothing
    Mode(GameStageType::normall);
    AutoplayBot bot(AutoplayBot::Options{.missEvery = 5});
    const int longest = Play(bot, 9000);
    EXPECT_GE(bot.RevivesWatched(), 1);
    EXPECT_GE(bot.RevivesDeclined(), bot.RevivesWatched());
    EXPECT_GE(bot.AgainPressed(), 2);
    EXPECT_LT(longest, AutoplayBot::kVideoPatience + 10 * kRunEndSecond);
}

TEST_F(BotThroughTheEndScreens, InChallengeModeTheBotLeavesTheLevelClearedScreenByItsButton) {
    Launch(true);
    Mode(GameStageType::challenge);
    AutoplayBot bot(AutoplayBot::Options{.missEvery = 26});
    const int longest = Play(bot, 12000);
    EXPECT_GE(bot.LevelScreensLeft(), 1);
    EXPECT_GE(Gm()->NowChallengLevelNum(), bot.LevelScreensLeft());
    EXPECT_GE(bot.RevivesWatched() + bot.RevivesDeclined(), 2);
    EXPECT_LT(longest, 10 * kRunEndSecond);
}

// The simulator's own soak: no ad SDK there, so every endless death is the game-over screen
// and its "again" button; a challenge run clears the first level and leaves its screen by the
// button, then dies on later levels and goes back to the start by itself.
TEST(RunEndSoak, TheSimulatorPlaysSixtyThousandFramesThroughDeathsAndRestarts) {
    simtest::Sims sims;
    // Stores in the runs' own folder: a shared temporary folder may hold another checkout's
    // soak at the same moment.
    const std::string endless = sims.File("endless.db");
    const std::string challenge = sims.File("challenge.db");
    sims.Start("endless", {"--no-sdk", "--store", endless, "--autoplay-miss", "7", "--mode",
                           "normall", "--seed", "5", "--frames", "60000", "--report"});
    sims.Start("challenge", {"--no-sdk", "--store", challenge, "--autoplay-miss", "26", "--mode",
                             "challenge", "--seed", "5", "--frames", "60000", "--report"});

    const simtest::Result e = sims.Wait("endless");
    ASSERT_EQ(e.exitCode, 0) << e.err;
    const nlohmann::json er = e.Report();
    ASSERT_TRUE(er.is_object()) << e.out;
    const int deaths = er["deaths"].get<int>();
    EXPECT_GE(deaths, 60) << e.out;
    const bool inRun = er["gameState"] == "Play" || er["gameState"] == "Guid";
    EXPECT_EQ(er["startGameNum"].get<int>(), deaths + (inRun ? 1 : 0)) << e.out;
    std::string error;
    auto store = engine::SqliteStore::Open(endless, &error);
    ASSERT_TRUE(store) << error;
    // Every finished run went through "again", but the last death may still be on screen.
    const int gameOvers = store->GetInt(PlayerInfoKey::GameOverNumKey).value_or(0);
    EXPECT_GE(gameOvers, deaths - 1);
    EXPECT_LE(gameOvers, deaths);

    const simtest::Result c = sims.Wait("challenge");
    ASSERT_EQ(c.exitCode, 0) << c.err;
    const nlohmann::json cr = c.Report();
    ASSERT_TRUE(cr.is_object()) << c.out;
    EXPECT_GE(cr["nowChallengLevelNum"].get<int>(), 1) << c.out;
    EXPECT_GE(cr["challengeStartGameNum"].get<int>(), 20) << c.out;
}

}  // namespace
