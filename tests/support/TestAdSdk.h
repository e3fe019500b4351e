// TestAdSdk: a working double of the maker's ad SDK for game tests. It registers, in the Java
// bridge, the classes the game reaches by name:
//   com.tovarin.reward.RewardManager, com.tovarin.interstitial.InterstitialManager,
//   com.tovarin.banner.BannerAdManager (each through getInstance()), the ad objects they hand
//   out (org.nimbo.quell.reward.RewardAd, org.nimbo.quell.interstitial.InterstitialAd),
//   com.tovarin.AnalyticsUtil, com.tovarin.LibConfig, com.tovarin.Utils, android.os.Bundle and
//   the activity class com.ballhop.app.GameActivity (whose activity hands out a quiet
//   vibrator).
// Make it before the scene is loaded: the ad bridge decides once, when it is created, whether
// the SDK is there. Its destructor stops its thread and unregisters those classes.
//
// Loading. Each ad kind has a fill switch (is there an ad to load?), which one placement may
// override. With fill, preLoadAd
// loads its placement at once and the placement is cached; SetRewardAvailable(true) also
// caches every rewarded placement straight away (likewise for interstitials). Showing an ad
// uses its placement up: it is cached again only after the next preLoadAd (the game preloads
// after every close). SetRewardCached(unit, ...) sets one placement by hand.
//
// Playing. show() on an ad whose placement is cached counts as shown and, ON THE SDK'S OWN
// THREAD (as the real SDK calls its listeners), calls the ad's listener in the order the
// outcome says: a rewarded video onRewardAdImpression, then onRewardAdClicked when clicks are
// on, then per RewardOutcome; an interstitial onInterstitialAdShow, [onInterstitialAdClicked],
// onInterstitialAdClosed. With the Manual outcome nothing is called by itself; the test fires
// each event with FireReward / FireInterstitial. show() on an ad that is not cached does
// nothing but count a failed show. Listener errors are counted, never thrown back.
//
// Events reach the game only through the bridge's per-frame hand-over, so a test does:
//     sdk.WaitIdle();      // the SDK thread has made every call queued so far
//     game.Frames(1);      // the main thread delivers them
//
// Records (analytics events, preloads, cache queries, shows, banner and consent calls) are
// kept for the test to read. Every member may be called from any thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/java/Java.h"

namespace testsdk {

namespace java = engine::java;

// The listener events of a rewarded video or an interstitial. For an interstitial, Shown is
// onInterstitialAdShow and Rewarded does not exist.
enum class AdEvent { Shown, Clicked, Rewarded, Closed };

// What a rewarded video does once shown.
enum class RewardOutcome {
    RewardThenClose,  // the player watched it: onRewarded, then onRewardAdClosed
    CloseThenReward,  // the SDK reports the close first, the reward after it
    CloseOnly,        // closed early: no reward
    Manual,           // nothing by itself; the test fires the events
};

// The remote values the SDK answers (the game's defaults).
struct RemoteValues {
    int startGameCount = 4;               // InterstitialManager.getStartGameCount
    int playGameTime = 2;                 // getPlayGameTime, minutes
    int failGameCount = 2;                // getFailGameCount
    int breakThroughSuccessCount = 2;     // getBreakThroughSuccessCount
    int breakThroughFailCount = 2;        // getBreakThroughFailCount
    int rewardBreakThroughFailCount = 2;  // RewardManager.getBreakThroughFailCount
    bool gameBannerShow = false;          // BannerAdManager.isGameBannerShow
};

// One analytics call: the AnalyticsUtil method, the event kind and the bundle's entries in
// the order they were put ("name_s" holds the event name).
struct AnalyticsEvent {
    std::string method;
    int kind = 0;
    std::vector<std::pair<std::string, java::Value>> params;
    // The "name_s" text, or "" when there is none.
    std::string Name() const;
};

class TestAdSdk {
public:
    TestAdSdk();
    ~TestAdSdk();
    TestAdSdk(const TestAdSdk&) = delete;
    TestAdSdk& operator=(const TestAdSdk&) = delete;

    // ---- configuration ------------------------------------------------------------------------
    // Fill for rewarded videos; also caches (true) or drops (false) every rewarded placement.
    void SetRewardAvailable(bool available);
    void SetInterstitialAvailable(bool available);
    // Fill for one placement, ahead of its kind's switch (until that is set again); also
    // caches or drops it.
    void SetRewardAvailable(std::string_view unit, bool available);
    void SetInterstitialAvailable(std::string_view unit, bool available);
    // One placement's cached state, by hand.
    void SetRewardCached(std::string_view unit, bool cached);
    void SetInterstitialCached(std::string_view unit, bool cached);
    void SetRewardOutcome(RewardOutcome outcome);
    // Manual: interstitials call nothing by themselves either.
    void SetInterstitialManual(bool manual);
    // Whether a shown ad is clicked (after its impression, before its close or reward).
    void SetClickOnShow(bool click);
    // false: getRewardAd and getInterstitialAd answer null, as an SDK with nothing to hand out.
    void SetHandOutAds(bool handOut);
    // true: BannerAdManager.getInstance() answers null, an SDK that is there only in part. The
    // game then finds it not ready, while every other class (analytics too) still answers
    // and records. Set it before the scene is made.
    void SetBannerManagerNull(bool null);
    void SetRemoteValues(const RemoteValues& values);
    void SetEurope(bool europe);
    // The text of the remote file "plimby.prop"; nullopt: the SDK has no such file (null).
    void SetCloudFile(std::optional<std::string> text);

    // ---- driving ------------------------------------------------------------------------------
    // Calls the listener of a rewarded video (or interstitial) on the SDK thread. `ad` counts
    // the ads handed out by getRewardAd (getInterstitialAd) from 0; -1 is the latest one.
    // Nothing happens when there is no such ad or it has no listener.
    void FireReward(AdEvent event, int ad = -1);
    void FireInterstitial(AdEvent event, int ad = -1);
    // Runs `task` on the SDK thread, after everything queued before it.
    void Post(std::function<void()> task);
    // Waits until the SDK thread has run everything queued so far.
    void WaitIdle();

    // ---- records ------------------------------------------------------------------------------
    std::vector<AnalyticsEvent> Analytics() const;
    // The event names sent, in order.
    std::vector<std::string> Events() const;
    bool Sent(std::string_view name) const;
    int Count(std::string_view name) const;
    void ClearRecords();
    // Placements asked for by preLoadAd, in order.
    std::vector<std::string> RewardPreloads() const;
    std::vector<std::string> InterstitialPreloads() const;
    // Placements whose ad was shown (cached at show()), in order.
    std::vector<std::string> RewardShows() const;
    std::vector<std::string> InterstitialShows() const;
    // Placements asked about by isCachedRewardAd (isCachedInterstitialAd), in order.
    std::vector<std::string> RewardCacheChecks() const;
    std::vector<std::string> InterstitialCacheChecks() const;
    int FailedShows() const;
    // Listener calls made on the SDK thread that threw.
    int ListenerErrors() const;
    bool IsRewardCached(std::string_view unit) const;
    bool IsInterstitialCached(std::string_view unit) const;
    int BannerLoads() const;
    bool BannerShown() const;
    int ConsentAgreeCalls() const;
    std::optional<bool> PersonalizedAdAgree() const;
    // Whether any Java call reached the SDK's classes at all.
    int CallCount() const;

private:
    struct State;

    void RegisterClasses();

    std::shared_ptr<State> state;  // shared with the registered classes and the SDK thread
    std::vector<std::string> registered;
    std::thread worker;  // the SDK's own thread
};

}  // namespace testsdk
