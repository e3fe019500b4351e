// The maker's ad, analytics and remote-configuration SDK on the desktop, in the browser and
// headless: a working stand-in of its Java side, registered in the Java bridge under the
// names the game calls.
//
//   com.tovarin.reward.RewardManager            getInstance(); preLoadAd(activity, unit),
//                                               isCachedRewardAd(unit), getRewardAd(activity,
//                                               unit), getBreakThroughFailCount(activity)
//   com.tovarin.interstitial.InterstitialManager getInstance(); preLoadAd(activity, unit),
//                                               isCachedInterstitialAd(unit),
//                                               getInterstitialAd(unit), getStartGameCount,
//                                               getPlayGameTime, getFailGameCount,
//                                               getBreakThroughSuccessCount,
//                                               getBreakThroughFailCount (each (activity))
//   com.tovarin.banner.BannerAdManager          getInstance(); loadBannerAd(),
//                                               setBannerAdShow(bool), isBannerAdShow(),
//                                               isGameBannerShow(activity)
//   org.nimbo.quell.reward.RewardAd,            the ad objects: setAdEventListener(listener),
//   org.nimbo.quell.interstitial.InterstitialAd show(), isReady(), isShown(), isExpired(),
//                                               destory(); getCustomEventType() (rewarded)
//   com.tovarin.AnalyticsUtil                   logEvent, logEventThenFlush,
//                                               logEventBeforeAgree,
//                                               logEventThenFlushBeforeAgree, each (kind) or
//                                               (kind, bundle): one line in the analytics log
//   com.tovarin.LibConfig                       isEurope(), onConsentAgree(),
//                                               setPersonalizedAdAgree(bool)
//   com.tovarin.Utils                           getCloudFileContent(fileName)
//   android.os.Bundle                           putString, putInt (when nothing else has it)
//
// How it behaves, deterministically, on the game clock (engine::Time):
// - preLoadAd starts loading a placement that is neither loaded nor loading; the load ends
//   loadSeconds later, with an ad or, at the fill rate's odds, without one (drawn from the
//   game's seed by a generator of the stand-in's own, so the game's random numbers are not
//   touched). isCached... is true once an ad is loaded; without fill the next preLoadAd tries
//   again.
// - show() on an ad whose placement is loaded uses the placement up and puts the card up
//   (AdCardOverlay) for the kind's length; the listener then hears, in a real SDK's order:
//   the impression (onRewardAdImpression / onInterstitialAdShow) at once, a click
//   (onRewardAdClicked / onInterstitialAdClicked) each time the card's body is tapped, and
//   when the card is closed: a rewarded video watched to the end onRewarded, then
//   onRewardAdClosed; closed early only onRewardAdClosed; an interstitial
//   onInterstitialAdClosed. show() with nothing loaded, on an ad shown or destroyed, or while
//   another card is up shows nothing and calls nothing (one log line).
// - The listener calls are made on the stand-in's own thread (ListenerThread.h says how it
//   meets the main loop): those a frame caused (show(), a tap, a close) at the start of the
//   next frame, those FireListener sends as soon as the thread gets to them; BeginFrame()
//   must run once per frame before the frame.
// - loadBannerAd shows the strip at the bottom of the screen; setBannerAdShow hides or shows
//   a loaded banner; isBannerAdShow says whether it is up.
// - The remote values, isEurope and the cloud files come from the configuration document
//   (SdkConfig.h); --eu makes isEurope true whatever the document says. getCloudFileContent
//   answers the text of Resources/sdk/<fileName> for the names the document lists, null for
//   any other (so no name can reach outside that folder).
//
// Main thread only, apart from what the Java side may call from any thread (the managers'
// queries, the analytics class) and the listener thread's own calls.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/AdCardOverlay.h"
#include "platform/sdk/SdkConfig.h"

namespace platform::sdk {

struct Options {
    // The configuration document: a file (--sdk-config), else Resources "sdk/sdk-config".
    std::optional<std::string> configFile = {};
    // isEurope answers true (--eu), whatever the document says.
    bool europe = false;
    // The seed the fill rate's draws start from (the game's seed).
    std::uint32_t seed = 1;
    // The analytics log: a file, "-" for standard output, empty for none.
    std::string analyticsLog = {};
};

// What the stand-in did since it was registered, for the report.
struct Figures {
    int rewardedShown = 0;       // rewarded cards put up
    int interstitialsShown = 0;  // interstitial cards put up
    bool bannerShown = false;    // the banner strip is up now
    int bannerLoads = 0;         // loadBannerAd calls
    int analyticsEvents = 0;     // AnalyticsUtil calls
    int loads = 0;               // preloads started
    int noFills = 0;             // loads that ended without an ad
    int failedShows = 0;         // show() calls that showed nothing
    int listenerErrors = 0;      // listener calls that threw
};

enum class AdKind { Rewarded, Interstitial };

// Registers the classes (again, if they were) and puts the card overlay among the overlays.
void Register(Options options = {});
// Unregisters them, takes the card and the banner off the screen and stops the listener
// thread once it has made the calls still queued.
void Unregister();
bool IsRegistered();

// Once per frame, before the frame runs: waits for the listener calls posted so far.
void BeginFrame();

// The card overlay; null while not registered.
AdCardOverlay* Cards();
// The configuration in force (the defaults while not registered).
SdkConfig Config();
Figures GetFigures();
// The analytics log's latest lines.
std::vector<std::string> AnalyticsLines();

// Calls `method` (e.g. "onRewardAdClicked") of the listener of the ad of that kind handed out
// last, on the listener thread, as the network would for an event of its own; the ad is passed
// to the methods that take it. False when there is no such ad or it has no listener. Any
// thread.
bool FireListener(AdKind kind, std::string_view method);

}  // namespace platform::sdk
