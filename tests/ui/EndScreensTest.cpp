// ctest-label: thread
// The screens that end a run, one behaviour at a time on the real scene: the game-over
// interstitial decision from the runs started, the game overs counted and the long-play flag;
// the scores and the new-best star on the game-over card and the revive offer; the video for
// gems, paid once per game-over screen, and its "still loading" answer; the gem revive; and a
// screen closed during its one-second wait that must not come up afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/device/AndroidToast.h"
#include "game/scene/EndScreensBuilder.h"
#include "tests/ui/EndScreensSupport.h"

namespace {

using endscreens::EndScreenScene;
using endscreens::Panels;
namespace paths = EndScreensBuilder;

constexpr int kEndScreenSecond = 60;
constexpr const char* kGameOverAd = "M-GameV1-GameFail-Inter-0004";

class EndScreens : public EndScreenScene {
protected:
    // An endless run straight to the game-over screen (no revive video loaded), up and
    // settled.
    void GameOver(int score = 0) {
        StartRun();
        if (score > 0) Info()->SetNowScore(score);
        Die();
        game->Frames(2 * kEndScreenSecond);
        ASSERT_TRUE(AgainPanel::Instance()->IsOnScreen());
    }
    void Again() {
        Tap(paths::kAgainButton);
        ASSERT_EQ(Gm()->gameState, GameState::Start);
    }
};

TEST_F(EndScreens, TheGameOverInterstitialFollowsRunsStartedGameOversAndLongPlay) {
    Launch(true);
    sdk->SetRewardAvailable(false);  // no revive offers: every death is a game over
    Mode(GameStageType::normall);
    struct Row {
        const char* name;
        int runsStarted;  // StartGameNum once the run has started
        int gameOversBefore;
        bool longPlay;
        std::vector<std::string> events;  // decision events, in order
        bool shown;
        int gameOversAfter;
    };
    const std::vector<Row> rows = {
        {"fewer runs than the threshold", 3, 0, false, {}, false, 0},
        {"fewer runs, long play", 3, 1, true, {}, false, 1},
        {"the threshold's run",
         4,
         1,
         false,
         {"0089 GameOver Num = 4 PlayIntersitial",
          std::string("0039 Video has been loaded:") + kGameOverAd},
         true,
         1},
        {"past it, first game over", 5, 0, false, {}, false, 1},
        {"past it, second game over",
         6,
         1,
         false,
         {"0090 PlayIntersitial", "0040 GameOver Num = 2 PlayIntersitial",
          std::string("0039 Video has been loaded:") + kGameOverAd},
         true,
         0},
        {"past it, long play",
         7,
         0,
         true,
         {"0090 PlayIntersitial", "0053 More than 2 minutes PlayIntersitial",
          std::string("0054 Video has been loaded:") + kGameOverAd},
         true,
         0},
    };
    const std::vector<std::string> decisionEvents = {
        "0089 GameOver Num = 4 PlayIntersitial",
        "0090 PlayIntersitial",
        "0040 GameOver Num = 2 PlayIntersitial",
        "0053 More than 2 minutes PlayIntersitial",
        std::string("0039 Video has been loaded:") + kGameOverAd,
        std::string("0054 Video has been loaded:") + kGameOverAd};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Info()->SetStartGameNum(row.runsStarted - 1);
        Info()->SetCurrentGameOverNum(row.gameOversBefore);
        sdk->ClearRecords();
        sdk->SetInterstitialAvailable(true);
        StartRun();
        ASSERT_EQ(Info()->StartGameNum(), row.runsStarted);
        Die();
        Info()->isPlayDiedAD = row.longPlay;
        game->Frames(kEndScreenSecond - 1);
        EXPECT_FALSE(sdk->Sent("0031 Game Over")) << "decided as the screen comes up";
        game->Frames(2);
        EXPECT_TRUE(sdk->Sent("0031 Game Over"));
        std::vector<std::string> sent;
        for (const std::string& e : sdk->Events())
            for (const std::string& d : decisionEvents)
                if (e == d) sent.push_back(e);
        EXPECT_EQ(sent, row.events);
        EXPECT_EQ(sdk->InterstitialShows(),
                  row.shown ? std::vector<std::string>{kGameOverAd} : std::vector<std::string>{});
        EXPECT_EQ(Info()->CurrentGameOverNum(), row.gameOversAfter);
        game->Frames(kEndScreenSecond);
        Again();
    }
    Info()->isPlayDiedAD = false;

    // Past the threshold with nothing loaded: the count still resets, only "loading" is sent.
    Info()->SetStartGameNum(9);
    Info()->SetCurrentGameOverNum(1);
    sdk->SetInterstitialAvailable(false);
    sdk->ClearRecords();
    GameOver();
    EXPECT_TRUE(sdk->Sent(std::string("0038 Video is loading:") + kGameOverAd));
    EXPECT_TRUE(sdk->InterstitialShows().empty());
    EXPECT_EQ(Info()->CurrentGameOverNum(), 0);
}

TEST_F(EndScreens, TheCardsShowTheScoresAndTheNewBestStarOnlyWhenTheRunSetIt) {
    Launch(true);
    sdk->SetRewardAvailable(false);
    Mode(GameStageType::normall);
    AgainPanel* over = AgainPanel::Instance();
    GameOver(40);
    EXPECT_EQ(over->nowScoreTxt->text, "40");
    EXPECT_EQ(over->bestScoreTxt->text, "40");
    EXPECT_TRUE(over->nowScoreImageObj->activeSelf()) << "a new best";
    game->Frames(kEndScreenSecond);
    Again();

    GameOver(25);
    EXPECT_EQ(over->nowScoreTxt->text, "25");
    EXPECT_EQ(over->bestScoreTxt->text, "40");
    EXPECT_FALSE(over->nowScoreImageObj->activeSelf()) << "short of the best";
    game->Frames(kEndScreenSecond);
    Again();

    // The revive offer: same texts and star, and its ring runs down with the countdown.
    sdk->SetRewardAvailable(true);
    StartRun();
    Info()->SetNowScore(55);
    Die();
    game->Frames(kEndScreenSecond + 1);
    AdvertisementPanel* offer = AdvertisementPanel::Instance();
    ASSERT_TRUE(offer->IsOnScreen());
    EXPECT_EQ(offer->nowScoreTxt->text, "55");
    EXPECT_EQ(offer->bestScoreTxt->text, "55");
    EXPECT_TRUE(offer->nowScoreImageObj->activeSelf());
    EXPECT_EQ(offer->rawImagePos->anchoredPosition, offer->rawImageNormalTargetPos);
    game->Frames(4 * kEndScreenSecond);
    EXPECT_NEAR(offer->progressBg1->fillAmount, 0.5f, 0.02f) << "half of eight seconds";
    EXPECT_FALSE(offer->continueButtonObj2->activeSelf()) << "the gem button is never shown";
}

TEST_F(EndScreens, TheVideoForGemsPaysOncePerGameOverScreenOrSaysItIsLoading) {
    Launch(true);
    sdk->SetRewardAvailable(false);
    sdk->SetRewardCached("M-GameV1-PropCollection-Reward-0003", true);
    Mode(GameStageType::normall);
    GameOver();
    const int coins = Info()->Coin();
    ASSERT_EQ(PressTarget(paths::kWatchButton), Ui(paths::kWatchButton));
    Tap(paths::kWatchButton);
    DeliverAds();
    EXPECT_EQ(sdk->RewardShows(), std::vector<std::string>{"M-GameV1-PropCollection-Reward-0003"});
    EXPECT_TRUE(sdk->Sent("0034 GameOverPanel Video has been loaded"));
    EXPECT_TRUE(sdk->Sent("0036 GameOverPanel Reward AD Rewarded Coin"));
    EXPECT_EQ(Info()->Coin(), coins + 100);
    EXPECT_FALSE(Ui(paths::kWatchButton)->activeSelf());
    EXPECT_EQ(PressTarget(paths::kWatchButton), nullptr) << "paid: the button is gone";

    Tap(paths::kShareButton);
    EXPECT_TRUE(sdk->Sent("0066 EndPage SharedButton Click "));
    Again();

    // The next game-over screen offers the video again; this time none is loaded.
    sdk->SetRewardAvailable(false);
    GameOver();
    EXPECT_TRUE(Ui(paths::kWatchButton)->activeSelf());
    AndroidToast::ClearShown();
    sdk->ClearRecords();
    Tap(paths::kWatchButton);
    DeliverAds();
    EXPECT_TRUE(sdk->Sent("0035 GameOverPanel Video is loading…."));
    EXPECT_EQ(AndroidToast::Shown(), std::vector<std::string>{"Video is loading…. "});
    EXPECT_TRUE(sdk->RewardShows().empty());
    EXPECT_EQ(Info()->Coin(), coins + 100);
}

TEST_F(EndScreens, TheGemReviveCostsOneHundredGemsAndNeedsThem) {
    Launch(false);
    Mode(GameStageType::normall);
    StartRun();
    Die();
    struct Case {
        int coins;
        bool revives;
    };
    for (const Case c : {Case{99, false}, Case{150, true}}) {
        SCOPED_TRACE(c.coins);
        Info()->SetCoin(c.coins);
        TakeRaised();
        AdvertisementPanel::Instance()->OnReviveButton2Click();
        EXPECT_EQ(Info()->Coin(), c.revives ? c.coins - 100 : c.coins);
        EXPECT_EQ(Gm()->gameState, c.revives ? GameState::Revive : GameState::Stop);
        EXPECT_EQ(TakeRaised(), c.revives ? Panels{UIPanelType::PlayPanel} : Panels{});
    }
}

TEST_F(EndScreens, AScreenClosedDuringItsWaitDoesNotComeUpAfterwards) {
    Launch(false);
    Mode(GameStageType::normall);
    for (UIPanelType type :
         {UIPanelType::AgainPanel, UIPanelType::AdvertisementPanel, UIPanelType::BuyRevivePanel}) {
        SCOPED_TRACE(static_cast<int>(type));
        UIManager::Instance()->UIStateEvent.Invoke(type);
        game->Frames(kEndScreenSecond / 2);
        UIManager::Instance()->UIStateEvent.Invoke(UIPanelType::StartPanel);
        game->Frames(2 * kEndScreenSecond);
        EXPECT_FALSE(AgainPanel::Instance()->IsOnScreen());
        EXPECT_FALSE(AdvertisementPanel::Instance()->IsOnScreen());
        EXPECT_FALSE(BuyRevivePanel::Instance()->IsOnScreen());
        EXPECT_EQ(UIManager::Instance()->NowUIPanelType(), UIPanelType::StartPanel);
    }
}

// A revive video longer than the countdown: the bar holds while it plays, so the offer is
// still there when the reward comes and the run goes on; a reward that comes after the
// player left the offer (declined while it was loading) revives nothing.
TEST_F(EndScreens, TheCountdownHoldsWhileTheOffersVideoPlays) {
    Launch(true);
    sdk->SetRewardOutcome(testsdk::RewardOutcome::Manual);
    Mode(GameStageType::normall);
    StartRun();
    Die();
    game->Frames(kEndScreenSecond + 1);
    AdvertisementPanel* offer = AdvertisementPanel::Instance();
    Tap(paths::kReviveButton);
    DeliverAds();
    const float fill = offer->progressFill;
    game->Frames(10 * kEndScreenSecond);
    EXPECT_FLOAT_EQ(offer->progressFill, fill) << "held while the video plays";
    EXPECT_TRUE(offer->noThanksShown);
    EXPECT_EQ(Gm()->gameState, GameState::Stop);
    sdk->FireReward(testsdk::AdEvent::Rewarded);
    sdk->FireReward(testsdk::AdEvent::Closed);
    DeliverAds();
    EXPECT_EQ(Gm()->gameState, GameState::Revive);

    // The second offer: the player taps the video, then declines before it answers.
    StartRun();
    Die();
    game->Frames(kEndScreenSecond + 1);
    TakeRaised();
    Tap(paths::kSecondReviveButton);
    DeliverAds();
    game->Frames(2 * kEndScreenSecond);
    Tap(paths::kSecondReviveDecline);
    EXPECT_EQ(TakeRaised(), Panels{UIPanelType::AgainPanel});
    sdk->FireReward(testsdk::AdEvent::Rewarded);
    sdk->FireReward(testsdk::AdEvent::Closed);
    DeliverAds();
    game->Frames(2);
    EXPECT_EQ(Gm()->gameState, GameState::Stop) << "the late reward revives nothing";
    EXPECT_TRUE(TakeRaised().empty());
    game->Frames(kEndScreenSecond);
    EXPECT_TRUE(AgainPanel::Instance()->IsOnScreen());
}

}  // namespace
