// An interstitial handed out by the SDK's interstitial manager, with its listener.
//
// `obj` is the Java ad object; `listener` is the proxy of the SDK's interstitial listener
// interface: onInterstitialAdClicked(ad) runs click, onInterstitialAdShow(ad) show and
// onInterstitialAdClosed() close, on the SDK's own thread (see AdListenerProxy.h).
//
// Copies refer to the same Java ad and the same listener. Nothing is caught here: a failing
// Java call (a null ad included) is a JavaException for the caller.
#pragma once

#include "engine/java/Object.h"
#include "game/ads/AdListenerProxy.h"

namespace Qelt {

// The listener proxy of an interstitial; holds the actions click, show, close.
class jInterstitialCallback : public AdListenerProxy {
public:
    jInterstitialCallback();
    void SetActions(Action click, Action show, Action close);
};

class InterstitialAD {
public:
    explicit InterstitialAD(engine::java::Object obj);

    bool isExpired() const;
    bool isShown() const;
    bool isReady() const;
    bool destory() const;
    // Stores the three actions in the listener, then hands the listener to the ad.
    void RegisterCallback(Action clickevent, Action showevent, Action closeevent);
    // Clears the actions, then sets a null listener on the ad.
    void UnregisterCallback();
    void show() const;

    engine::java::Object obj;
    jInterstitialCallback listener;
};

}  // namespace Qelt
