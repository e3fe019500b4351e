// ctest-label: thread
// The ad placements in the real scene, over the SDK double whose listeners run on its own
// thread: what each rewarded video grants or undoes depending on how it ends (reward and
// close in one frame, close only, close a frame before the reward), the events its caller
// named, the preloads, the interstitial plays, and the SDK missing or breaking.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltConst.h"
#include "game/ball/DiamondEffect2.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "tests/ads/AdSceneSupport.h"

namespace {

using adtest::AdScene;
using Qelt::QeltConst;
using testsdk::AdEvent;
using testsdk::RewardOutcome;
using testsdk::TestAdSdk;

// Two string_view pointers cannot become std::string elements, so the braces pick vector's range
// constructor, which builds an owned string from each view. The result can then be compared
// directly with the lists the double records.
std::vector<std::string> Units(std::initializer_list<std::string_view> units) {
    return {units.begin(), units.end()};
}

class AdPlacements : public AdScene {
protected:
    // The baseline is that both kinds of ad are ready to show, so a test about a missing ad has to
    // switch it off itself.
    void Configure(TestAdSdk& s) override {
        s.SetRewardAvailable(true);
        s.SetInterstitialAvailable(true);
    }
};

TEST_F(AdPlacements, PreloadAsksForEveryPlacementInOrder) {
    // The checks below compare whole lists, so anything recorded before this call would make them
    // fail. For the same reason an extra, missing or reordered preload is caught too.
    sdk->ClearRecords();
    Ads()->PreloadAD();
    EXPECT_EQ(sdk->Events(), std::vector<std::string>{"0122 PreloadAD"});
    EXPECT_EQ(sdk->RewardPreloads(),
              Units({QeltConst::reward_collection_unit_id, QeltConst::reward_revive_unit_id,
                     QeltConst::reward_breakThrFail_unit_id}));
    EXPECT_EQ(sdk->InterstitialPreloads(),
              Units({QeltConst::interstitial_lose_unit_id, QeltConst::interstitial_level_unit_id}));
}

// Every rewarded placement, by how its video ends. The SDK reports everything between two
// frames; the bridge then delivers the reward first, so exactly one of the two handlers acts.
TEST_F(AdPlacements, ARewardedVideoGrantsOrUndoesByHowItEnds) {
    // Selects the ADManager call that plays the video, and with it the stage mode and the panel
    // the death must raise first.
    enum class Op { Coin, Revive, LevelRevive };
    struct Case {
        const char* name;
        Op op;
        RewardOutcome outcome;
        std::string sent;     // the one outcome event
        std::string notSent;  // the other one
        int coins;            // gems added
        GameState state;      // afterwards
        UIPanelType panel;    // the last panel raised
        int preloads;         // the close's, and the game-over screen's when it opens
    };
    // Preloads are counted from the moment the video is played. The gem rows expect 1 because
    // AgainPanel was already up by then, leaving only the close's preload. The endless revive
    // closed early expects 2: one for the close and one for the AgainPanel that it opens.
    const Case cases[] = {
        {"gems, watched", Op::Coin, RewardOutcome::RewardThenClose,
         "0036 GameOverPanel Reward AD Rewarded Coin", "0037 GameOverPanel Reward AD Closed Coin",
         100, GameState::Stop, UIPanelType::AgainPanel, 1},
        {"gems, close reported first in the same frame", Op::Coin, RewardOutcome::CloseThenReward,
         "0036 GameOverPanel Reward AD Rewarded Coin", "0037 GameOverPanel Reward AD Closed Coin",
         100, GameState::Stop, UIPanelType::AgainPanel, 1},
        {"gems, closed early", Op::Coin, RewardOutcome::CloseOnly,
         "0037 GameOverPanel Reward AD Closed Coin", "0036 GameOverPanel Reward AD Rewarded Coin",
         0, GameState::Stop, UIPanelType::AgainPanel, 1},
        {"endless revive, watched", Op::Revive, RewardOutcome::RewardThenClose,
         "0023 (1) Reward AD Rewarded Revive", "0024 (1) Reward AD Closed Revive", 0,
         GameState::Revive, UIPanelType::PlayPanel, 1},
        {"endless revive, closed early", Op::Revive, RewardOutcome::CloseOnly,
         "0024 (1) Reward AD Closed Revive", "0023 (1) Reward AD Rewarded Revive", 0,
         GameState::Stop, UIPanelType::AgainPanel, 2},
        {"level revive, watched", Op::LevelRevive, RewardOutcome::RewardThenClose,
         "0100 (Level) Reward AD Rewarded Revive", "0101 (Level) Reward AD Closed Revive", 0,
         GameState::Revive, UIPanelType::PlayPanel, 1},
        {"level revive, closed early", Op::LevelRevive, RewardOutcome::CloseOnly,
         "0101 (Level) Reward AD Closed Revive", "0100 (Level) Reward AD Rewarded Revive", 0,
         GameState::Start, UIPanelType::StartPanel, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row runs in a newly launched game, and the previous one is released first so that
        // the two do not overlap.
        game.reset();
        Launch();
        Mode(c.op == Op::LevelRevive ? GameStageType::challenge : GameStageType::normall);
        // The setting for all rewarded units comes before the one for a single unit, so that the
        // exception made for the gem rows has the last word.
        sdk->SetRewardAvailable(true);
        // The game-over screen's video: no revive video, so the death goes there.
        if (c.op == Op::Coin) sdk->SetRewardAvailable(QeltConst::reward_revive_unit_id, false);
        StartRun();
        Die();
        Wait(1.5f);
        // A row makes sense only from the right starting panel. A failure here ends the whole
        // test, not just this row.
        ASSERT_EQ(LastRaised(),
                  c.op == Op::Coin ? UIPanelType::AgainPanel : UIPanelType::AdvertisementPanel);
        // The baselines are taken after the death and its panel, so gems or screens from the run
        // itself do not count towards the video's result.
        const int coin = Info()->Coin();
        const int againShown = AgainPanel::ShowNum();
        // The outcome has to be chosen before the play call below starts the video. Clearing the
        // records last keeps the launch and the run out of the event counts.
        sdk->SetRewardOutcome(c.outcome);
        sdk->ClearRecords();
        switch (c.op) {
            case Op::Coin:
                // The prefix for the closed event comes first and the one for the rewarded event
                // second. ADManager appends the rest: "0036 GameOverPanel" becomes "0036
                // GameOverPanel Reward AD Rewarded Coin" when the video is watched. Swapping the
                // two would fail both event counts.
                Ads()->PlayForGetCoin(100, "0037 GameOverPanel", "0036 GameOverPanel");
                break;
            case Op::Revive:
                Ads()->PlayAndRevive("0024 (1)", "0023 (1)");
                break;
            case Op::LevelRevive:
                Ads()->PlayForLevelRevive("0101 (Level)", "0100 (Level)");
                break;
        }
        Settle();
        EXPECT_EQ(sdk->Count(c.sent), 1);
        EXPECT_EQ(sdk->Count(c.notSent), 0);
        EXPECT_EQ(Info()->Coin(), coin + c.coins);
        EXPECT_EQ(Gm()->gameState, c.state);
        EXPECT_EQ(LastRaised(), c.panel);
        // A video that ends, either way, clears the noted placement. One that never showed leaves
        // it set, as AVideoThatIsNotLoadedShowsNothingAndRunsNoCallback checks.
        EXPECT_TRUE(Ads()->currentADID.empty());
        if (c.op == Op::Revive && c.outcome == RewardOutcome::CloseOnly) {
            EXPECT_EQ(AgainPanel::ShowNum(), againShown + 1) << "BackAgainPanel counts the screen";
        }
        if (c.op == Op::LevelRevive && c.outcome == RewardOutcome::CloseOnly) {
            EXPECT_EQ(AdvertisementPanel::ShowNum(), 0) << "LevelBackStartPanel clears the offer";
        }
        // Every close loads the next videos.
        EXPECT_EQ(sdk->Count("0122 PreloadAD"), c.preloads);
        // Another second of frames gives a repeated delivery time to show up in the gem count.
        Wait(1.0f);
        EXPECT_EQ(Info()->Coin(), coin + c.coins) << "nothing is paid twice";
    }
}

TEST_F(AdPlacements, TheGemVideoPaysOnceHidesTheScreensButtonAndFlashesTheBar) {
    engine::GameObject* effect = engine::GameObject::Find("DiamondEffect2");
    ASSERT_NE(effect, nullptr);
    DiamondEffect2* burst = effect->GetComponent<DiamondEffect2>();
    ASSERT_NE(burst, nullptr);
    // With no revive video to offer, the death leads straight to AgainPanel, which holds the
    // button under test.
    sdk->SetRewardAvailable(QeltConst::reward_revive_unit_id, false);
    StartRun();
    Die();
    Wait(1.5f);
    AgainPanel* again = AgainPanel::Instance();
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->watchADButton, nullptr);
    // The button has to be visible beforehand, or finding it hidden after the reward would prove
    // nothing.
    ASSERT_TRUE(again->watchADButton->activeSelf());
    const int coin = Info()->Coin();
    Ads()->PlayForGetCoin(100, "0037 GameOverPanel", "0036 GameOverPanel");
    Settle();
    EXPECT_EQ(Info()->Coin(), coin + 100);
    EXPECT_FALSE(again->watchADButton->activeSelf());
    game->Frames(1);  // the burst takes its request in its own update
    EXPECT_TRUE(burst->isPlaying);
    // The shop's pack names no events: the prefixes are empty, the gems are its own amount.
    Ads()->PlayForGetCoin(50, "", "");
    Settle();
    // The baseline predates both videos, so the total is 100 from the first plus 50 from this one.
    EXPECT_EQ(Info()->Coin(), coin + 150);
    // An empty prefix leaves only the appended part, which is why the expected event starts with a
    // space.
    EXPECT_TRUE(sdk->Sent(" Reward AD Rewarded Coin"));
}

TEST_F(AdPlacements, ACloseAFrameBeforeTheRewardLeavesTheRunEndedAndTheRewardIgnored) {
    StartRun();
    Die();
    Wait(1.5f);
    ASSERT_EQ(LastRaised(), UIPanelType::AdvertisementPanel);
    // With a manual outcome the test fires each event itself and so decides which frame it falls
    // in.
    sdk->SetRewardOutcome(RewardOutcome::Manual);
    sdk->ClearRecords();
    Ads()->PlayAndRevive("0024 (1)", "0023 (1)");
    sdk->FireReward(AdEvent::Shown);
    sdk->FireReward(AdEvent::Closed);
    // Settling here delivers the close on its own. Without it the close and the reward would wait
    // for the same pass, where the reward goes first, and the run would be revived as in the
    // watched rows above.
    Settle();
    EXPECT_EQ(LastRaised(), UIPanelType::AgainPanel);
    sdk->FireReward(AdEvent::Rewarded);
    Settle();
    EXPECT_EQ(Gm()->gameState, GameState::Stop) << "no revive after the close";
    EXPECT_EQ(LastRaised(), UIPanelType::AgainPanel);
    EXPECT_TRUE(sdk->Sent("0024 (1) Reward AD Closed Revive"));
    EXPECT_FALSE(sdk->Sent("0023 (1) Reward AD Rewarded Revive"));
}

TEST_F(AdPlacements, AVideoThatIsNotLoadedShowsNothingAndRunsNoCallback) {
    sdk->SetRewardAvailable(false);
    const int coin = Info()->Coin();
    Ads()->PlayForGetCoin(100, "0051 UnLockPanel", "0050 UnLockPanel");
    Settle();
    Wait(1.0f);
    EXPECT_EQ(sdk->FailedShows(), 1);
    EXPECT_EQ(Info()->Coin(), coin);
    EXPECT_FALSE(sdk->Sent("0051 UnLockPanel Reward AD Closed Coin"));
    // The placement is noted when the play is asked for, and no callback ran to clear it.
    EXPECT_EQ(Ads()->currentADID, QeltConst::reward_collection_unit_id);
}

TEST_F(AdPlacements, AnInterstitialShowsWhenLoadedAndOtherwiseOnlySaysItIsLoading) {
    struct Case {
        bool cached;
        bool level;
        std::string event;
        std::vector<std::string> shows;
    };
    const Case cases[] = {
        {true, false, "0039 Video has been loaded:M-GameV1-GameFail-Inter-0004",
         Units({QeltConst::interstitial_lose_unit_id})},
        {false, false, "0038 Video is loading:M-GameV1-GameFail-Inter-0004", {}},
        {true, true, "0039 Video has been loaded:M-GameV1-BreakThrough-Inter-0005",
         Units({QeltConst::interstitial_level_unit_id})},
        {false, true, "0038 Video is loading:M-GameV1-BreakThrough-Inter-0005", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        sdk->SetInterstitialAvailable(c.cached);
        sdk->ClearRecords();
        // The first argument is the prefix for an ad still loading, the second for one that is
        // loaded, so "0038" is expected when nothing is cached and "0039" when something is.
        c.level ? Ads()->PlayLevelInterstitial("0038", "0039") : Ads()->PlayAndDeid("0038", "0039");
        // This has to be checked before Settle, because the close of a shown ad adds "0122
        // PreloadAD" to the same list.
        EXPECT_EQ(sdk->Events(), std::vector<std::string>{c.event});
        EXPECT_EQ(sdk->InterstitialShows(), c.shows);
        Settle();
        // Its close preloads everything again; nothing else happens to the game.
        EXPECT_EQ(sdk->Count("0122 PreloadAD"), c.cached ? 1 : 0);
        EXPECT_EQ(Gm()->gameState, GameState::Start);
    }
    // The game is not relaunched between rows, so the counts add up over all four. Each placement
    // was asked for twice, once cached and once not, which gives 2 asked and 1 shown.
    const ADManager::AdCounts& n = Ads()->Counts();
    EXPECT_EQ(n.gameOverInterstitialAsked, 2);
    EXPECT_EQ(n.gameOverInterstitialShown, 1);
    EXPECT_EQ(n.levelInterstitialAsked, 2);
    EXPECT_EQ(n.levelInterstitialShown, 1);
}

TEST_F(AdPlacements, AnSdkThatBreaksWhileTheGameRunsCostsTheAdNotTheGame) {
    std::vector<std::string> errors;
    // Only errors are kept, since the checks below count failure messages. Each is copied into a
    // string of its own, independent of the logger's text.
    engine::Log::Sink old = engine::Log::SetSink([&](engine::LogLevel level, std::string_view t) {
        if (level == engine::LogLevel::Error) errors.emplace_back(t);
    });
    // Ready at launch, then the managers vanish.
    engine::java::ClassRegistry::Unregister(QeltConst::package_ADRewardManager);
    engine::java::ClassRegistry::Unregister(QeltConst::package_ADInterstitialManager);
    // Readiness was settled at launch and outlives the managers. The calls below therefore really
    // reach for the missing classes instead of stopping early, as they do in NoSdk.
    ASSERT_TRUE(QeltADHelper::Instance()->IsEnvReady());
    EXPECT_NO_THROW(Ads()->PlayForGetCoin(100, "0046 CollectPanel", "0045 CollectPanel"));
    EXPECT_NO_THROW(Ads()->PlayAndDeid("0038", "0039"));
    EXPECT_NO_THROW(Ads()->PreloadAD());
    EXPECT_NO_THROW(game->Frames(5));
    engine::Log::SetSink(std::move(old));
    for (std::string_view part :
         {"ADManager: PlayReward M-GameV1-PropCollection-Reward-0003 failed",
          "ADManager: interstitial M-GameV1-GameFail-Inter-0004 failed",
          "ADManager: PreloadAD failed"}) {
        int n = 0;
        // Each comparison adds 0 or 1, so n is the number of error lines containing the part.
        // Exactly 1 means the failure was reported, and was not repeated in the five frames that
        // followed.
        for (const std::string& e : errors) n += e.find(part) != std::string::npos;
        EXPECT_EQ(n, 1) << part;
    }
}

class NoSdk : public AdScene {
protected:
    void SetUp() override {
        // The registry is emptied before the launch, so the helper never finds the SDK at all.
        // This is the opposite order to the test above, where the classes vanish from a running
        // game.
        engine::java::ClassRegistry::Clear();
        Launch();
    }
};

TEST_F(NoSdk, EveryPlacementIsANoOpButTheVideoInProgressIsNoted) {
    ASSERT_FALSE(QeltADHelper::Instance()->IsEnvReady());
    const int coin = Info()->Coin();
    Ads()->PreloadAD();
    Ads()->PlayForGetCoin(100, "0046 CollectPanel", "0045 CollectPanel");
    // The placement and the gem amount are stored even though no video can start.
    EXPECT_EQ(Ads()->currentADID, QeltConst::reward_collection_unit_id);
    EXPECT_EQ(Ads()->coinNum, 100);
    Ads()->PlayAndRevive("0024 (1)", "0023 (1)");
    EXPECT_EQ(Ads()->currentADID, QeltConst::reward_revive_unit_id)
        << "the next play overwrites it";
    Ads()->PlayAndDeid("0038", "0039");
    Ads()->PlayLevelInterstitial("0104", "0103");
    Wait(2.0f);
    EXPECT_EQ(Info()->Coin(), coin);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    // Two rewarded videos were asked for above, yet none counts as played, because this figure
    // leaves out requests that could not reach an SDK.
    EXPECT_EQ(Ads()->Counts().rewardedPlayed, 0);
    EXPECT_EQ(Ads()->Counts().gameOverInterstitialShown, 0);
}

}  // namespace
