// The interstitial wrapper: each operation is one call on the Java ad object.
#include "game/ads/InterstitialAD.h"

#include "game/ads/QeltConst.h"

namespace Qelt {

// The number beside each name matches that method's count of Java arguments: click and show
// receive the ad, close receives nothing. The rows stand in the same order as the actions in
// SetActions, so keep the two lists in step.
jInterstitialCallback::jInterstitialCallback()
    : AdListenerProxy(QeltConst::package_ADIntersitialCallback, {{"onInterstitialAdClicked", 1},
                                                                 {"onInterstitialAdShow", 1},
                                                                 {"onInterstitialAdClosed", 0}}) {}

void jInterstitialCallback::SetActions(Action click, Action show, Action close) {
    // The class name is needed: this three-argument method hides the base one, so a plain call
    // would not find it.
    AdListenerProxy::SetActions({std::move(click), std::move(show), std::move(close)});
}

InterstitialAD::InterstitialAD(engine::java::Object obj) : obj(std::move(obj)) {}

bool InterstitialAD::isExpired() const {
    return obj.Call<bool>("isExpired");
}
bool InterstitialAD::isShown() const {
    return obj.Call<bool>("isShown");
}
bool InterstitialAD::isReady() const {
    return obj.Call<bool>("isReady");
}
bool InterstitialAD::destory() const {
    return obj.Call<bool>("destory");
}

void InterstitialAD::RegisterCallback(Action clickevent, Action showevent, Action closeevent) {
    // Filled before the ad learns of the listener, so an event reported at once already finds its
    // action.
    listener.SetActions(std::move(clickevent), std::move(showevent), std::move(closeevent));
    obj.Call("setAdEventListener", listener.Listener());
}

void InterstitialAD::UnregisterCallback() {
    listener.ClearActions();
    obj.Call("setAdEventListener", engine::java::Object());
}

void InterstitialAD::show() const {
    obj.Call("show");
}

}  // namespace Qelt
