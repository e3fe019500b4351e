// ADManager: preloading and the level interstitial, through the bridge's readiness.
#include "game/ads/ADManager.h"

#include "engine/core/Log.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/ads/QeltConst.h"

using Qelt::QeltConst;

namespace {
void Event(const std::string& name) {
    Qelt::QeltAnalytics::Click(name, Qelt::AnalyticsType::logEventThenFlush);
}
}  // namespace

void ADManager::PreloadAD() {
    QeltADHelper* helper = QeltADHelper::Instance();
    if (!helper->IsEnvReady()) return;  // every preload below is a no-op without the SDK
    Event("0122 PreloadAD");
    helper->PreloadReward(QeltConst::reward_collection_unit_id);
    helper->PreloadReward(QeltConst::reward_revive_unit_id);
    helper->PreloadReward(QeltConst::reward_breakThrFail_unit_id);
    helper->PreloadIntersitial(QeltConst::interstitial_lose_unit_id);
    helper->PreloadIntersitial(QeltConst::interstitial_level_unit_id);
}

void ADManager::PlayLevelInterstitial(std::string_view str1, std::string_view str2) {
    QeltADHelper* helper = QeltADHelper::Instance();
    const std::string placement(QeltConst::interstitial_level_unit_id);
    if (helper->IsInterstitialCached(placement)) {
        Event(std::string(str2) + " Video has been loaded:" + placement);
        // The bridge cannot play an interstitial yet (its main-thread hand-over of the ad's
        // events comes with the ad screens); until then the loaded ad stays for later.
        engine::Log::Warning(
            "level interstitial loaded but not shown: the ad bridge cannot play ads yet");
    } else if (helper->IsEnvReady()) {
        Event(std::string(str1) + " Video is loading:" + placement);
    }
}
