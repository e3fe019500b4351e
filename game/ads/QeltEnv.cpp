// The SDK probe: fetch each manager and the analytics class in turn, stop at the first that is
// missing, and log why so a developer can see which part of the SDK is off.
#include "game/ads/QeltEnv.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/java/JavaException.h"
#include "game/ads/QeltADManager.h"
#include "game/ads/QeltAnalytics.h"
#include "game/ads/QeltConst.h"

namespace Qelt {

bool ProbeSdkEnvironment() {
    try {
        struct Manager {
            std::string_view className;
            engine::java::Object (*fetch)();
        };
        const Manager managers[] = {
            {QeltConst::package_ADRewardManager, &QeltADManager::RewardADManager},
            {QeltConst::package_ADInterstitialManager, &QeltADManager::InterstitialManager},
            {QeltConst::package_BannerManager, &QeltADManager::BannerManager},
        };
        for (const Manager& manager : managers) {
            if (manager.fetch().IsNull()) {
                engine::Log::Warning(std::string(manager.className) +
                                     ".getInstance() gave null: ads are off");
                return false;
            }
        }
        // Throws when the analytics class is absent.
        return static_cast<bool>(QeltAnalytics::Instance());
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
        return false;
    }
}

}  // namespace Qelt
