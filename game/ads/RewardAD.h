// A rewarded video handed out by the SDK's reward manager, with its listener.
//
// `obj` is the Java ad object; `listener` is the proxy of the SDK's reward listener interface,
// made with the wrapper: onRewardAdClicked(ad) runs click, onRewardAdImpression(ad)
// impression, onRewardAdClosed() close, and onRewarded(rewardTerm) rewarded, which means the
// reward is earned. The SDK calls these on its own thread (see AdListenerProxy.h).
//
// Copies refer to the same Java ad and the same listener. Nothing is caught here: a failing
// Java call (a null ad included) is a JavaException for the caller.
#pragma once

#include <string>

#include "engine/java/Object.h"
#include "game/ads/AdListenerProxy.h"

namespace Qelt {

// The listener proxy of a rewarded video; holds the actions click, impression, close, rewarded.
class jRewardADCallback : public AdListenerProxy {
public:
    jRewardADCallback();
    void SetActions(Action click, Action impression, Action close, Action rewarded);
};

class RewardAD {
public:
    explicit RewardAD(engine::java::Object obj);

    bool isExpired() const;
    bool isShown() const;
    bool isReady() const;
    bool destory() const;
    // The text of the Java getCustomEventType() result.
    std::string getCustomEventType() const;
    // Stores the four actions in the listener, then hands the listener to the ad.
    void RegisterCallback(Action clickevent, Action impressionevent, Action closeevent,
                          Action rewardedevent);
    // Clears the actions, then sets a null listener on the ad.
    void UnregisterCallback();
    void show() const;

    engine::java::Object obj;
    jRewardADCallback listener;
};

}  // namespace Qelt
