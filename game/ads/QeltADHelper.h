// QeltADHelper: the game-side half of the maker's ad SDK. It decides once, when it is
// created, whether the SDK is usable at all (every ad, cache query and analytics event is
// skipped when it is not), and wraps preloading, cache queries and the banner. It lives on a
// scene object of its own, "QeltAsyncHelper", made by the first Instance() call of a scene.
// Playing ads and handing the SDK's events over to the main thread come with the ad screens.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Component.h"

class QeltADHelper : public engine::Component {
public:
    BALLHOP_COMPONENT(QeltADHelper)

    QeltADHelper();

    // The helper of the current scene, made on first use. Without a scene (tools, tests of
    // plain classes) a detached helper serves.
    static QeltADHelper* Instance();

    // Asks the SDK now: all three ad managers and the analytics class must be there.
    bool EnvReady();
    bool IsEnvReady() const { return env_ready; }

    void PreloadReward(std::string_view unit_id);
    void PreloadIntersitial(std::string_view unit_id);
    bool IsRewardCached(std::string_view unitID);
    bool IsInterstitialCached(std::string_view unitID);
    bool IsRewardCached();
    bool IsInterstitialCached();
    bool IsBannerShown();
    void ShowBanner();
    void HideBanner();
    void RefreshBanner();

    void OnDestroy() override;

private:
    bool env_ready = false;
};
