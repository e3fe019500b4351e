// The rewarded-video wrapper: each operation is one call on the Java ad object.
#include "game/ads/RewardAD.h"

#include "game/ads/QeltConst.h"

namespace Qelt {

// Puts a Java rewarded ad and its listener behind C++ calls. The proxy gets a table of listener
// methods with their argument counts, and SetActions passes its actions in the same order, so
// position ties them together: the fourth entry, onRewarded, runs the fourth action. RewardAD
// forwards each operation to Java and caches no answer.
jRewardADCallback::jRewardADCallback()
    : AdListenerProxy(QeltConst::package_ADRewardCallback, {{"onRewardAdClicked", 1},
                                                            {"onRewardAdImpression", 1},
                                                            {"onRewardAdClosed", 0},
                                                            {"onRewarded", 1}}) {}

void jRewardADCallback::SetActions(Action click, Action impression, Action close, Action rewarded) {
    AdListenerProxy::SetActions(
        {std::move(click), std::move(impression), std::move(close), std::move(rewarded)});
}

RewardAD::RewardAD(engine::java::Object obj) : obj(std::move(obj)) {}

bool RewardAD::isExpired() const {
    return obj.Call<bool>("isExpired");
}
bool RewardAD::isShown() const {
    return obj.Call<bool>("isShown");
}
bool RewardAD::isReady() const {
    return obj.Call<bool>("isReady");
}
bool RewardAD::destory() const {
    return obj.Call<bool>("destory");
}

std::string RewardAD::getCustomEventType() const {
    return obj.Call<engine::java::Object>("getCustomEventType").ToString();
}

void RewardAD::RegisterCallback(Action clickevent, Action impressionevent, Action closeevent,
                                Action rewardedevent) {
    // The actions go in first because the SDK may call from its own thread as soon as the ad has
    // the listener.
    listener.SetActions(std::move(clickevent), std::move(impressionevent), std::move(closeevent),
                        std::move(rewardedevent));
    obj.Call("setAdEventListener", listener.Listener());
}

void RewardAD::UnregisterCallback() {
    // Clearing first means an event that arrives before the ad lets go of the listener finds no
    // action.
    listener.ClearActions();
    obj.Call("setAdEventListener", engine::java::Object());
}

void RewardAD::show() const {
    obj.Call("show");
}

}  // namespace Qelt
