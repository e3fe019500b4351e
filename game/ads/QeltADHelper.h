// QeltADHelper: the game-side half of the maker's ad SDK. It decides once, when it is
// created, whether the SDK is usable at all (every ad, cache query and analytics event is
// skipped when it is not), wraps preloading, playing, cache queries and the banner, and hands
// the SDK's ad events over to the main thread. It lives on a scene object of its own,
// "QeltAsyncHelper", made by the first Instance() call of a scene.
//
// The hand-over. The SDK calls an ad's listener on a thread of its own. The listener's
// actions only take `locker`, set one of seven event flags and let go. Once per frame, on the
// main thread (Update), the helper takes the same lock for the whole pass and visits the
// flags in this fixed order:
//   rewarded showed, rewarded clicked, rewarded (reward earned), rewarded closed,
//   interstitial showed, interstitial clicked, interstitial closed.
// A set flag whose callback is there has its callback run, then is cleared; only the
// interstitial's close is cleared before its callback runs. A set flag without a callback
// stays set for a later pass. So a reward is delivered before the close of the same
// video when both arrive between two frames, and an event that arrives several times between
// two passes is delivered once. An event arriving during a pass waits for the lock and comes
// in the next frame. The SDK's thread only ever waits for a pass; the main thread only for
// the SDK's few instructions of setting a flag.
//
// The seven callbacks belong to the ad most recently played of each kind: a new play
// replaces them, so the later events of an ad still open go to the new callbacks. Callbacks
// run on the main thread only. A callback that throws ends the pass and the lock is released
// on the way out; its flag is not yet cleared (the interstitial's close apart), so it is
// delivered again in the next pass, and the flags after it wait for that pass too. Update
// writes the failure to the log; DeliverEvents lets it through.
//
// The lock is re-entrant, so a callback that calls into the SDK, which may report an event
// on the calling thread, cannot deadlock the frame. The flags and their lock sit in a block
// shared with the listeners, because the SDK may call a listener after the scene (and this
// helper) is gone.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "game/ads/AdListenerProxy.h"
#include "game/ads/InterstitialAD.h"
#include "game/ads/RewardAD.h"

class QeltADHelper : public engine::Component {
public:
    BALLHOP_COMPONENT(QeltADHelper)

    using Action = Qelt::Action;

    // The lock and the event flags the SDK's thread sets.
    struct EventFlags {
        std::recursive_mutex locker;
        bool adRewardclicked = false;
        bool adRewardshowed = false;
        bool adRewardclosed = false;
        bool adRewarded = false;
        bool adIntersitialclicked = false;
        bool adIntersitialshowed = false;
        bool adIntersitialclosed = false;
    };

    QeltADHelper();

    // Not an engine::SceneSingleton, on purpose: the helper is made on demand. Instance()
    // returns the helper of the current scene, creating its object on first use (nothing in
    // the scene builds one); only a helper made that way is the instance, so one made by hand
    // or one whose object is being destroyed never is. Without a scene (tools, tests of plain
    // classes) a detached helper serves; nothing runs its hand-over but DeliverEvents.
    static QeltADHelper* Instance();

    // Asks the SDK now: all three ad managers and the analytics class must be there.
    bool EnvReady();
    bool IsEnvReady() const { return env_ready; }

    void PreloadReward(std::string_view unit_id);
    void PreloadIntersitial(std::string_view unit_id);
    // Without the SDK: nothing, and no callback will ever run. Otherwise the callbacks replace
    // those of the earlier ad of the kind, the placement's ad is fetched (whether it is loaded
    // is the caller's question) and shown. An SDK that hands out no ad (null) is a warning.
    void PlayReward(std::string_view unitId, Action clickedCallback, Action showedCallback,
                    Action closedCallback, Action rewardedCallback);
    void PlayIntersitial(std::string_view unitId, Action clickedCallback, Action showedCallback,
                         Action closedCallback);
    bool IsRewardCached(std::string_view unitID);
    bool IsInterstitialCached(std::string_view unitID);
    // Any of placements 0001, 0003, 0002 (asked in that order).
    bool IsRewardCached();
    // Placement 0005 or 0004.
    bool IsInterstitialCached();
    bool IsBannerShown();
    void ShowBanner();
    void HideBanner();
    void RefreshBanner();

    // One pass of the hand-over (see above). A callback's exception propagates.
    void DeliverEvents();

    // The ads most recently played; none before the first play of each kind.
    const std::optional<Qelt::InterstitialAD>& IntersitialAD() const { return intersitialAD; }
    const std::optional<Qelt::RewardAD>& RewardAd() const { return rewardAD; }
    // The flags and their lock, shared with the listeners (tests read them).
    const std::shared_ptr<EventFlags>& Flags() const { return flags; }

    void Update() override;
    void OnDestroy() override;

private:
    std::optional<Qelt::InterstitialAD> intersitialAD;
    std::optional<Qelt::RewardAD> rewardAD;
    std::shared_ptr<EventFlags> flags = std::make_shared<EventFlags>();
    bool env_ready = false;
    Action adRewardClickedCallback;
    Action adRewardShowedCallback;
    Action adRewardClosedCallback;
    Action adRewardRewardedCallback;
    Action adIntersitialClickCallback;
    Action adIntersitialShowedCallback;
    Action adIntersitialClosedCallback;
};
