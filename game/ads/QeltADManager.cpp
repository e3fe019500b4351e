// The manager wrappers: one Java call each, on the manager object of the moment.
#include "game/ads/QeltADManager.h"

#include "engine/core/Log.h"
#include "engine/java/Activity.h"
#include "engine/java/Class.h"
#include "game/ads/QeltConst.h"

namespace Qelt {
namespace java = engine::java;

namespace {
// The kept handle of a manager class (RewardManagerClz and its two siblings). A lookup that
// finds nothing is not kept, so a class registered later is still found.
java::Class& KeptClass(java::Class& kept, std::string_view name) {
    // Works on the caller's own static through the reference, so one function serves the three
    // managers while each keeps a separate handle.
    if (!kept) kept = java::Class::ForName(name);
    return kept;
}

java::Class& RewardManagerClz() {
    static java::Class kept;
    return KeptClass(kept, QeltConst::package_ADRewardManager);
}
java::Class& InterstitialManagerClz() {
    static java::Class kept;
    return KeptClass(kept, QeltConst::package_ADInterstitialManager);
}
java::Class& BannerManagerClz() {
    static java::Class kept;
    return KeptClass(kept, QeltConst::package_BannerManager);
}
}  // namespace

java::Object QeltADManager::RewardADManager() {
    // Only the class handle is kept. Asking for the object again means no wrapper here holds on to
    // a manager that getInstance() no longer returns.
    return RewardManagerClz().CallStatic<java::Object>("getInstance");
}

java::Object QeltADManager::InterstitialManager() {
    return InterstitialManagerClz().CallStatic<java::Object>("getInstance");
}

java::Object QeltADManager::BannerManager() {
    return BannerManagerClz().CallStatic<java::Object>("getInstance");
}

void QeltADManager::requestRewardADAsync(std::string_view unit_id) {
    engine::Log::Info("Going to request Reward AD");
    // Gives no result back. Whether an ad has arrived is asked later, through isRewardCachedAd
    // with the same unit id.
    RewardADManager().Call("preLoadAd", java::CurrentActivity(), unit_id);
}

void QeltADManager::requestInterstitialADAsync(std::string_view unit_id) {
    engine::Log::Info("Going to request interstitial AD");
    // The matching question afterwards is isInterstitialCacheddAD.
    InterstitialManager().Call("preLoadAd", java::CurrentActivity(), unit_id);
}

bool QeltADManager::isRewardCachedAd(std::string_view unit_id) {
    return RewardADManager().Call<bool>("isCachedRewardAd", unit_id);
}

bool QeltADManager::isInterstitialCacheddAD(std::string_view unit_id) {
    return InterstitialManager().Call<bool>("isCachedInterstitialAd", unit_id);
}

RewardAD QeltADManager::getRewardAd(std::string_view unit_id) {
    // A null answer is wrapped as it is, without an error here; PlayReward tests obj before it
    // registers or shows anything.
    return RewardAD(
        RewardADManager().Call<java::Object>("getRewardAd", java::CurrentActivity(), unit_id));
}

InterstitialAD QeltADManager::getInterstitialAd(std::string_view unit_id) {
    // Unlike getRewardAd, this Java method is called without an activity. The argument list has to
    // fit the Java method, so the two calls cannot simply be made alike.
    return InterstitialAD(InterstitialManager().Call<java::Object>("getInterstitialAd", unit_id));
}

void QeltADManager::LoadBanner() {
    BannerManager().Call("loadBannerAd");
}
void QeltADManager::ShowBanner() {
    // Showing and hiding are one Java method told apart by its boolean; neither of them loads a
    // banner.
    BannerManager().Call("setBannerAdShow", true);
}
void QeltADManager::HideBanner() {
    BannerManager().Call("setBannerAdShow", false);
}
bool QeltADManager::IsBannerShown() {
    return BannerManager().Call<bool>("isBannerAdShow");
}

int QeltADManager::QeltADCloudControl::getInterstitialStartGameCount() {
    // Like the other remote values below, this is read from the SDK at each call and not kept
    // here, so a caller that needs a stable number must store it.
    return InterstitialManager().Call<int>("getStartGameCount", java::CurrentActivity());
}

int QeltADManager::QeltADCloudControl::getInterstitialPlayGameTime() {
    return InterstitialManager().Call<int>("getPlayGameTime", java::CurrentActivity());
}

int QeltADManager::QeltADCloudControl::getInterstitialFailGameCount() {
    return InterstitialManager().Call<int>("getFailGameCount", java::CurrentActivity());
}

int QeltADManager::QeltADCloudControl::getInterstitialBreakThroughSucccessCount() {
    // The Java name is spelt differently from the C++ one. The string is what the call looks up,
    // so renaming the C++ method must leave it alone.
    return InterstitialManager().Call<int>("getBreakThroughSuccessCount", java::CurrentActivity());
}

int QeltADManager::QeltADCloudControl::getInterstitialBreakThroughFailCount() {
    return InterstitialManager().Call<int>("getBreakThroughFailCount", java::CurrentActivity());
}

int QeltADManager::QeltADCloudControl::getRewardBreakThroughFailCount() {
    // The same Java method name as in the interstitial getter above, but asked of the reward
    // manager, so each ad kind has its own value.
    return RewardADManager().Call<int>("getBreakThroughFailCount", java::CurrentActivity());
}

bool QeltADManager::QeltADCloudControl::getBannerShouldShow() {
    // Tells whether the banner may show, while IsBannerShown asks for its present state.
    return BannerManager().Call<bool>("isGameBannerShow", java::CurrentActivity());
}

}  // namespace Qelt
