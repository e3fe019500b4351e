// Static wrappers of the SDK's three ad managers (rewarded video, interstitial, banner) and of
// its remote ad values.
//
// Each manager's class handle is looked up on first use and kept; the manager object itself is
// fetched anew through the class's getInstance() on every call. Calls that the SDK wants an
// activity for pass engine::java::CurrentActivity(). Nothing is caught here: a missing class
// (ClassNotFoundException), a null manager (NullPointerException) or a failing call surfaces as
// engine::java::JavaException in the caller, which is why callers check
// QeltADHelper::IsEnvReady() first.
#pragma once

#include <string_view>

#include "engine/java/Object.h"
#include "game/ads/InterstitialAD.h"
#include "game/ads/RewardAD.h"

namespace Qelt {

class QeltADManager {
public:
    // The manager objects; a null Object when getInstance() gives null.
    static engine::java::Object RewardADManager();
    static engine::java::Object InterstitialManager();
    static engine::java::Object BannerManager();

    static void requestRewardADAsync(std::string_view unit_id);
    static void requestInterstitialADAsync(std::string_view unit_id);
    static bool isRewardCachedAd(std::string_view unit_id);
    static bool isInterstitialCacheddAD(std::string_view unit_id);
    static RewardAD getRewardAd(std::string_view unit_id);
    static InterstitialAD getInterstitialAd(std::string_view unit_id);

    // Loads and shows the banner.
    static void LoadBanner();
    static void ShowBanner();
    static void HideBanner();
    static bool IsBannerShown();

    // The remotely configured ad values.
    class QeltADCloudControl {
    public:
        static int getInterstitialStartGameCount();
        // Minutes.
        static int getInterstitialPlayGameTime();
        static int getInterstitialFailGameCount();
        static int getInterstitialBreakThroughSucccessCount();
        static int getInterstitialBreakThroughFailCount();
        static int getRewardBreakThroughFailCount();
        // Whether the banner may show on the play screen.
        static bool getBannerShouldShow();
    };
};

}  // namespace Qelt
