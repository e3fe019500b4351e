// ctest-label: thread
// The ad bridge against the SDK double: the SDK's listener calls come from the double's own
// thread and reach the game's callbacks only in the main thread's per-frame pass, in the fixed
// order (rewarded showed, clicked, reward, closed, then interstitial showed, clicked, closed),
// each set flag once per pass; the callbacks follow the latest play; without the SDK nothing
// is called at all. The last test runs the real scene's frames while the SDK thread fires
// thousands of events, for ThreadSanitizer's eyes.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/java/ClassRegistry.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltConst.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestAdSdk.h"

namespace {

using Qelt::QeltConst;
using testsdk::AdEvent;
using testsdk::RewardOutcome;
using testsdk::TestAdSdk;

constexpr std::string_view kRevive = QeltConst::reward_revive_unit_id;
constexpr std::string_view kLose = QeltConst::interstitial_lose_unit_id;

// The seven callbacks' names, in the order a pass visits them.
const std::vector<std::string> kPassOrder = {"r.showed", "r.clicked", "r.rewarded", "r.closed",
                                             "i.showed", "i.clicked", "i.closed"};

class LogLines {
public:
    LogLines() {
        old = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.emplace_back(level, std::string(text));
        });
    }
    ~LogLines() { engine::Log::SetSink(std::move(old)); }
    bool Has(engine::LogLevel level, std::string_view part) const {
        for (const auto& [l, text] : lines)
            if (l == level && text.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::Log::Sink old;
};

// A helper of its own (no scene) over the SDK double, with callbacks that write their names.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::java::ClassRegistry::Clear();
        sdk = std::make_unique<TestAdSdk>();
        sdk->SetRewardAvailable(true);
        sdk->SetInterstitialAvailable(true);
        sdk->SetRewardOutcome(RewardOutcome::Manual);
        sdk->SetInterstitialManual(true);
        helper = std::make_unique<QeltADHelper>();
        ASSERT_TRUE(helper->IsEnvReady());
    }
    void TearDown() override {
        helper.reset();
        sdk.reset();
        engine::java::ClassRegistry::Clear();
    }

    QeltADHelper::Action Note(std::string name) {
        return [this, name] { got.push_back(name); };
    }
    void PlayBoth() {
        helper->PlayReward(kRevive, Note("r.clicked"), Note("r.showed"), Note("r.closed"),
                           Note("r.rewarded"));
        helper->PlayIntersitial(kLose, Note("i.clicked"), Note("i.showed"), Note("i.closed"));
    }
    // The SDK thread makes the calls, then one pass runs; what it delivered.
    std::vector<std::string> Pass() {
        sdk->WaitIdle();
        got.clear();
        helper->DeliverEvents();
        return got;
    }

    std::unique_ptr<TestAdSdk> sdk;
    std::unique_ptr<QeltADHelper> helper;
    std::vector<std::string> got;
};

struct Fired {
    bool reward;
    AdEvent event;
};

TEST_F(BridgeTest, EventsBetweenTwoFramesAreDeliveredOnceInTheFixedOrder) {
    const AdEvent S = AdEvent::Shown, C = AdEvent::Clicked, R = AdEvent::Rewarded,
                  X = AdEvent::Closed;
    struct Case {
        const char* name;
        std::vector<Fired> fired;
        std::vector<std::string> delivered;
    };
    const Case cases[] = {
        {"reward, then close", {{true, R}, {true, X}}, {"r.rewarded", "r.closed"}},
        {"close, then reward: the reward still comes first",
         {{true, X}, {true, R}},
         {"r.rewarded", "r.closed"}},
        {"everything backwards",
         {{false, X}, {false, C}, {false, S}, {true, X}, {true, R}, {true, C}, {true, S}},
         kPassOrder},
        {"repeats come once",
         {{true, C}, {true, C}, {true, C}, {false, X}, {false, X}},
         {"r.clicked", "i.closed"}},
        {"a click on a rewarded video is that video's click only", {{true, C}}, {"r.clicked"}},
        {"a click on an interstitial is the interstitial's only", {{false, C}}, {"i.clicked"}},
        {"a reward on an interstitial does not exist", {{false, R}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayBoth();
        for (const Fired& f : c.fired)
            f.reward ? sdk->FireReward(f.event) : sdk->FireInterstitial(f.event);
        EXPECT_EQ(Pass(), c.delivered);
        EXPECT_TRUE(Pass().empty()) << "a delivered event is gone";
    }
}

TEST_F(BridgeTest, EventsOfLaterFramesComeInTheirOwnPass) {
    PlayBoth();
    EXPECT_TRUE(Pass().empty()) << "nothing before the SDK reports";
    sdk->FireReward(AdEvent::Closed);
    EXPECT_EQ(Pass(), std::vector<std::string>{"r.closed"});
    sdk->FireReward(AdEvent::Rewarded);
    EXPECT_EQ(Pass(), std::vector<std::string>{"r.rewarded"}) << "one frame after the close";
}

TEST_F(BridgeTest, ASecondPlayTakesOverTheEarlierAdsLaterEvents) {
    helper->PlayReward(kRevive, Note("first.clicked"), Note("first.showed"), Note("first.closed"),
                       Note("first.rewarded"));
    helper->PlayReward(QeltConst::reward_collection_unit_id, Note("second.clicked"),
                       Note("second.showed"), Note("second.closed"), Note("second.rewarded"));
    sdk->FireReward(AdEvent::Rewarded, 0);  // the first ad, still open
    sdk->FireReward(AdEvent::Closed, 0);
    EXPECT_EQ(Pass(), (std::vector<std::string>{"second.rewarded", "second.closed"}));
    EXPECT_EQ(sdk->RewardShows(),
              (std::vector<std::string>{std::string(kRevive),
                                        std::string(QeltConst::reward_collection_unit_id)}));
}

TEST_F(BridgeTest, AFlagWithoutCallbackWaitsForOne) {
    helper->PlayReward(kRevive, Note("r.clicked"), Note("r.showed"), Note("r.closed"), nullptr);
    sdk->FireReward(AdEvent::Rewarded);
    sdk->FireReward(AdEvent::Closed);
    EXPECT_EQ(Pass(), std::vector<std::string>{"r.closed"});
    {
        std::lock_guard lock(helper->Flags()->locker);
        EXPECT_TRUE(helper->Flags()->adRewarded) << "kept for a callback to come";
    }
    helper->PlayReward(kRevive, nullptr, nullptr, nullptr, Note("r.rewarded"));
    EXPECT_EQ(Pass(), std::vector<std::string>{"r.rewarded"});
}

// A callback that throws: the pass ends there and lets the lock go. Every flag but the
// interstitial's close is cleared only after its callback has run, so the failed event is
// delivered again in the next pass; the interstitial's close was cleared first and is not.
TEST_F(BridgeTest, ACallbackThatThrowsEndsThePassAndReleasesTheLock) {
    struct Case {
        const char* name;
        bool reward;     // the throwing callback is the rewarded video's reward, else the
                         // interstitial's close
        int runsAfter2;  // how often it has run after two passes
        std::vector<std::string> secondPass;
    };
    const Case cases[] = {
        {"reward earned: kept, delivered again", true, 2, {"r.clicked", "r.rewarded", "r.closed"}},
        {"interstitial closed: cleared first, not again", false, 1, {"r.clicked"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogLines log;
        int runs = 0;
        auto throwsOnce = [this, &runs, name = std::string(c.reward ? "r.rewarded" : "i.closed")] {
            if (++runs == 1) throw std::runtime_error("no profile");
            got.push_back(name);
        };
        if (c.reward) {
            helper->PlayReward(kRevive, Note("r.clicked"), Note("r.showed"), Note("r.closed"),
                               throwsOnce);
            helper->PlayIntersitial(kLose, Note("i.clicked"), Note("i.showed"), Note("i.closed"));
            sdk->FireReward(AdEvent::Rewarded);
            sdk->FireReward(AdEvent::Closed);
        } else {
            helper->PlayReward(kRevive, Note("r.clicked"), Note("r.showed"), Note("r.closed"),
                               Note("r.rewarded"));
            helper->PlayIntersitial(kLose, Note("i.clicked"), Note("i.showed"), throwsOnce);
            sdk->FireInterstitial(AdEvent::Closed);
        }
        sdk->WaitIdle();
        got.clear();
        helper->Update();  // the frame's pass, as the scene runs it
        EXPECT_TRUE(log.Has(engine::LogLevel::Error, "ad event callback failed: no profile"));
        EXPECT_TRUE(got.empty()) << "the pass ended at the failure";

        // The lock is free: the SDK thread can report again while the main thread waits.
        sdk->FireReward(AdEvent::Clicked);
        sdk->WaitIdle();
        got.clear();
        helper->Update();
        EXPECT_EQ(runs, c.runsAfter2);
        EXPECT_EQ(got, c.secondPass) << "in the pass's fixed order";
        EXPECT_TRUE(Pass().empty());
    }
}

TEST_F(BridgeTest, PlayingShowsTheAdOfThePlacementAndCacheQueriesAskTheSdk) {
    sdk->SetRewardAvailable(false);
    sdk->SetInterstitialAvailable(false);
    EXPECT_FALSE(helper->IsRewardCached());
    EXPECT_FALSE(helper->IsInterstitialCached());
    // Each placement that answers for "any rewarded video": 0001 counts, 0007 does not.
    for (std::string_view unit :
         {QeltConst::reward_dead_unit_id, QeltConst::reward_collection_unit_id,
          QeltConst::reward_revive_unit_id}) {
        sdk->SetRewardCached(unit, true);
        EXPECT_TRUE(helper->IsRewardCached()) << unit;
        EXPECT_TRUE(helper->IsRewardCached(unit));
        sdk->SetRewardCached(unit, false);
    }
    sdk->SetRewardCached(QeltConst::reward_breakThrFail_unit_id, true);
    EXPECT_FALSE(helper->IsRewardCached());
    for (std::string_view unit :
         {QeltConst::interstitial_lose_unit_id, QeltConst::interstitial_level_unit_id}) {
        sdk->SetInterstitialCached(unit, true);
        EXPECT_TRUE(helper->IsInterstitialCached()) << unit;
        sdk->SetInterstitialCached(unit, false);
    }

    helper->PreloadReward(kRevive);
    helper->PreloadIntersitial(kLose);
    EXPECT_EQ(sdk->RewardPreloads(), std::vector<std::string>{std::string(kRevive)});
    EXPECT_EQ(sdk->InterstitialPreloads(), std::vector<std::string>{std::string(kLose)});
    sdk->SetInterstitialCached(kLose, true);
    helper->PlayIntersitial(kLose, nullptr, nullptr, nullptr);
    EXPECT_EQ(sdk->InterstitialShows(), std::vector<std::string>{std::string(kLose)});
    EXPECT_FALSE(helper->IsInterstitialCached(kLose)) << "a shown ad is used up";

    helper->ShowBanner();
    EXPECT_TRUE(helper->IsBannerShown());
    helper->HideBanner();
    EXPECT_FALSE(helper->IsBannerShown());
    helper->RefreshBanner();
    EXPECT_EQ(sdk->BannerLoads(), 1);
}

TEST(BridgeWithoutSdk, EveryOperationIsANoOpAndMakesNoJavaCall) {
    engine::java::ClassRegistry::Clear();
    {
        // No class at all: the helper of the scene is there, not ready, and says why.
        LogLines log;
        GameHarness game;
        game.Frames(3);
        QeltADHelper* helper = QeltADHelper::Instance();
        ASSERT_NE(helper, nullptr);
        EXPECT_FALSE(helper->IsEnvReady());
        EXPECT_TRUE(log.Has(engine::LogLevel::Warning, QeltConst::package_ADRewardManager));
        bool ran = false;
        helper->PlayReward(
            kRevive, [&] { ran = true; }, [&] { ran = true; }, [&] { ran = true; },
            [&] { ran = true; });
        game.Frames(3);
        EXPECT_FALSE(ran);
        EXPECT_FALSE(helper->IsRewardCached());
        EXPECT_FALSE(helper->IsBannerShown());
    }
    {
        // Everything but the analytics class: still off, and nothing more reaches the SDK.
        TestAdSdk sdk;
        sdk.SetRewardAvailable(true);
        sdk.SetInterstitialAvailable(true);
        engine::java::ClassRegistry::Unregister(QeltConst::package_QeltAnalyticsUtil);
        QeltADHelper helper;
        EXPECT_FALSE(helper.IsEnvReady());
        const int calls = sdk.CallCount();
        helper.PreloadReward(kRevive);
        helper.PreloadIntersitial(kLose);
        helper.PlayReward(kRevive, nullptr, nullptr, nullptr, nullptr);
        helper.PlayIntersitial(kLose, nullptr, nullptr, nullptr);
        EXPECT_FALSE(helper.IsRewardCached(kRevive));
        EXPECT_FALSE(helper.IsInterstitialCached());
        helper.ShowBanner();
        helper.HideBanner();
        helper.RefreshBanner();
        EXPECT_FALSE(helper.IsBannerShown());
        helper.DeliverEvents();
        EXPECT_EQ(sdk.CallCount(), calls);
        EXPECT_TRUE(sdk.RewardShows().empty());
    }
    engine::java::ClassRegistry::Clear();
}

TEST(BridgeNullAd, AnSdkThatHandsOutNoAdIsAWarningNotAFailure) {
    LogLines log;
    TestAdSdk sdk;
    sdk.SetHandOutAds(false);  // getRewardAd and getInterstitialAd answer null
    QeltADHelper helper;
    ASSERT_TRUE(helper.IsEnvReady());
    EXPECT_NO_THROW(helper.PlayReward(kRevive, nullptr, nullptr, nullptr, nullptr));
    EXPECT_NO_THROW(helper.PlayIntersitial(kLose, nullptr, nullptr, nullptr));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no rewarded ad handed out for"));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, "no interstitial ad handed out for"));
}

// The SDK thread fires thousands of events while the main thread runs the real scene's frames.
// Each pass must deliver in the fixed order and at most once per flag; every fired kind is
// delivered; nothing is left once the SDK is quiet.
TEST(BridgeThreads, ManyEventsFromTheSdkThreadWhileTheGameRunsFrames) {
    engine::java::ClassRegistry::Clear();
    TestAdSdk sdk;
    sdk.SetRewardAvailable(true);
    sdk.SetInterstitialAvailable(true);
    sdk.SetRewardOutcome(RewardOutcome::Manual);
    sdk.SetInterstitialManual(true);
    {
        GameHarness game;
        game.Frames(3);
        QeltADHelper* helper = QeltADHelper::Instance();
        ASSERT_TRUE(helper->IsEnvReady());

        std::vector<std::pair<long long, int>> delivered;  // (frame, index in kPassOrder)
        long long frame = 0;
        auto note = [&](int index) { return [&, index] { delivered.emplace_back(frame, index); }; };
        helper->PlayReward(kRevive, note(1), note(0), note(3), note(2));
        helper->PlayIntersitial(kLose, note(5), note(4), note(6));

        // Batches of events, each followed by a wait for the main thread to finish a frame, so
        // the SDK thread keeps firing while frames run, over hundreds of frames.
        constexpr int kBatches = 300, kPerBatch = 20;
        std::array<int, 7> fired{};
        std::mt19937 rng(7);
        const AdEvent rewardEvents[] = {AdEvent::Shown, AdEvent::Clicked, AdEvent::Rewarded,
                                        AdEvent::Closed};
        const AdEvent interstitialEvents[] = {AdEvent::Shown, AdEvent::Clicked, AdEvent::Closed};
        std::atomic<long long> framesDone{0};
        std::atomic<bool> quiet{false};
        for (int batch = 0; batch < kBatches; ++batch) {
            for (int i = 0; i < kPerBatch; ++i) {
                if (rng() % 2 == 0) {
                    const int k = static_cast<int>(rng() % 4);
                    sdk.FireReward(rewardEvents[k]);
                    ++fired[static_cast<std::size_t>(k)];
                } else {
                    const int k = static_cast<int>(rng() % 3);
                    sdk.FireInterstitial(interstitialEvents[k]);
                    ++fired[static_cast<std::size_t>(4 + k)];
                }
            }
            sdk.Post([&framesDone] {
                const long long seen = framesDone.load();
                while (framesDone.load() == seen) std::this_thread::yield();
            });
        }
        sdk.Post([&quiet] { quiet = true; });
        // No bound on the frames: a frame costs microseconds, and on a loaded machine the SDK
        // thread may wait long for its turn; ctest's guard ends a run that really hangs. The
        // yield gives the SDK thread its turn sooner.
        while (!quiet.load()) {
            ++frame;
            game.Frames(1);
            framesDone.store(frame);
            std::this_thread::yield();
        }
        ++frame;
        game.Frames(1);  // whatever came during the last pass

        std::set<long long> deliveryFrames;
        for (const auto& d : delivered) deliveryFrames.insert(d.first);
        EXPECT_GE(deliveryFrames.size(), static_cast<std::size_t>(kBatches / 2))
            << "the events were spread over the frames";
        std::array<int, 7> got{};
        for (std::size_t i = 0; i < delivered.size(); ++i) {
            ++got[static_cast<std::size_t>(delivered[i].second)];
            if (i > 0 && delivered[i - 1].first == delivered[i].first) {
                ASSERT_LT(delivered[i - 1].second, delivered[i].second)
                    << "frame " << delivered[i].first << ": out of order or twice in one pass";
            }
        }
        for (std::size_t k = 0; k < 7; ++k) {
            SCOPED_TRACE(kPassOrder[k]);
            EXPECT_LE(got[k], fired[k]);
            if (fired[k] > 0) {
                EXPECT_GE(got[k], 1);
            }
        }
        std::lock_guard lock(helper->Flags()->locker);
        const QeltADHelper::EventFlags& f = *helper->Flags();
        EXPECT_FALSE(f.adRewardclicked || f.adRewardshowed || f.adRewardclosed || f.adRewarded ||
                     f.adIntersitialclicked || f.adIntersitialshowed || f.adIntersitialclosed)
            << "an event was left behind";
    }
    engine::java::ClassRegistry::Clear();
}

}  // namespace
