// ctest-label: thread
// The ad bridge's hand-over against the SDK stand-in's own listener thread, in the real scene:
// 100000 listener events fired from another thread while the main thread runs frames. Every
// pass delivers in the fixed order (rewarded showed, clicked, reward, closed, then
// interstitial showed, clicked, closed) and each callback at most once; every kind fired is
// delivered; once the firing stops, the next frames leave no flag behind. Run under
// ThreadSanitizer with the thread label.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "apps/common/GameSession.h"
#include "engine/java/ClassRegistry.h"
#include "engine/store/MemoryStore.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltConst.h"
#include "platform/sdk/SdkStandIn.h"

namespace {

using Qelt::QeltConst;

struct Fireable {
    platform::sdk::AdKind kind;
    const char* method;
};
// In the order a pass visits their flags.
const Fireable kEvents[] = {
    {platform::sdk::AdKind::Rewarded, "onRewardAdImpression"},
    {platform::sdk::AdKind::Rewarded, "onRewardAdClicked"},
    {platform::sdk::AdKind::Rewarded, "onRewarded"},
    {platform::sdk::AdKind::Rewarded, "onRewardAdClosed"},
    {platform::sdk::AdKind::Interstitial, "onInterstitialAdShow"},
    {platform::sdk::AdKind::Interstitial, "onInterstitialAdClicked"},
    {platform::sdk::AdKind::Interstitial, "onInterstitialAdClosed"},
};

TEST(AdBridgeStandIn, HundredThousandEventsFromTheSdksThreadWhileTheSceneRunsFrames) {
    engine::java::ClassRegistry::Clear();
    apps::GameSession session({
        .store = std::make_shared<engine::MemoryStore>(),
        .assets = std::string(BALLHOP_ASSETS_DIR),
        .log = apps::LogLines::None,
        .sdk = platform::sdk::Options{},
        .clearLeftovers = true,
    });
    ASSERT_TRUE(session.ok());
    engine::InputFrame input;
    auto frame = [&] {
        input.Clear();
        session.Tick(input);
    };
    for (int i = 0; i < 3; ++i) frame();
    QeltADHelper* helper = QeltADHelper::Instance();
    ASSERT_TRUE(helper->IsEnvReady());

    // Nothing is loaded yet, so the plays show no card; their ads keep the bridge's listeners.
    std::vector<std::pair<long long, int>> delivered;  // (frame, index in kEvents)
    long long frameNo = 0;
    auto note = [&](int index) { return [&, index] { delivered.emplace_back(frameNo, index); }; };
    helper->PlayReward(QeltConst::reward_revive_unit_id, note(1), note(0), note(3), note(2));
    helper->PlayIntersitial(QeltConst::interstitial_lose_unit_id, note(5), note(4), note(6));

    // The network's thread: batches of events, each batch after the main thread has finished
    // another frame, so that the events spread over many frames and land during passes too.
    constexpr int kEventsFired = 100000, kPerBatch = 100;
    std::array<int, 7> fired{};
    std::atomic<long long> framesDone{0};
    std::atomic<bool> done{false};
    std::atomic<int> refused{0};
    std::thread network([&] {
        std::mt19937 rng(11);
        for (int sent = 0; sent < kEventsFired;) {
            const long long seen = framesDone.load();
            for (int i = 0; i < kPerBatch; ++i, ++sent) {
                const int k = static_cast<int>(rng() % 7);
                if (platform::sdk::FireListener(kEvents[k].kind, kEvents[k].method))
                    ++fired[static_cast<std::size_t>(k)];
                else
                    ++refused;
            }
            while (framesDone.load() == seen) std::this_thread::yield();
        }
        done = true;
    });
    // No bound on the frames: ctest's guard ends a run that really hangs.
    while (!done.load()) {
        ++frameNo;
        frame();
        framesDone.store(frameNo);
        std::this_thread::yield();
    }
    network.join();
    for (int i = 0; i < 2; ++i) {
        ++frameNo;
        frame();  // the calls of the last batch are made, then delivered
    }
    EXPECT_EQ(refused.load(), 0);

    std::set<long long> frames;
    std::array<int, 7> got{};
    for (std::size_t i = 0; i < delivered.size(); ++i) {
        frames.insert(delivered[i].first);
        ++got[static_cast<std::size_t>(delivered[i].second)];
        if (i > 0 && delivered[i - 1].first == delivered[i].first) {
            ASSERT_LT(delivered[i - 1].second, delivered[i].second)
                << "frame " << delivered[i].first << ": out of order, or twice in one pass";
        }
    }
    EXPECT_GE(frames.size(), static_cast<std::size_t>(kEventsFired / kPerBatch / 2))
        << "the events were spread over the frames";
    for (std::size_t k = 0; k < 7; ++k) {
        SCOPED_TRACE(kEvents[k].method);
        EXPECT_GE(fired[k], 1);
        EXPECT_GE(got[k], 1);
        EXPECT_LE(got[k], fired[k]);
    }
    std::lock_guard lock(helper->Flags()->locker);
    const QeltADHelper::EventFlags& f = *helper->Flags();
    EXPECT_FALSE(f.adRewardclicked || f.adRewardshowed || f.adRewardclosed || f.adRewarded ||
                 f.adIntersitialclicked || f.adIntersitialshowed || f.adIntersitialclosed)
        << "an event was left behind";
}

}  // namespace
