// The ad helper: readiness, the SDK calls behind the readiness test, and the hand-over of the
// SDK's events (see the header for the threading rules).
#include "game/ads/QeltADHelper.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/ads/QeltADManager.h"
#include "game/ads/QeltConst.h"
#include "game/ads/QeltEnv.h"

namespace {
// Not owned. It is set only in Instance(), to a component that sits on a scene object, and
// OnDestroy clears it.
QeltADHelper* gInstance = nullptr;
// Built on first use and kept until the program ends. It has its own flags and callbacks, so
// nothing set on it carries over to a helper made later in a scene.
std::unique_ptr<QeltADHelper>& Detached() {
    static std::unique_ptr<QeltADHelper> detached;
    return detached;
}
}  // namespace

// Readiness is decided as the component comes into being, before anything can ask.
QeltADHelper::QeltADHelper() : env_ready(Qelt::ProbeSdkEnvironment()) {}

QeltADHelper* QeltADHelper::Instance() {
    // A helper whose object is already marked for destruction is passed over, so a new one can
    // replace it here while the old one still exists.
    if (gInstance && gInstance->gameObject() && !gInstance->gameObject()->destroyPending())
        return gInstance;
    if (engine::Scene* scene = engine::Scene::Current()) {
        engine::GameObject* object = scene->CreateObject("QeltAsyncHelper");
        gInstance = object->AddComponent<QeltADHelper>();
        return gInstance;
    }
    if (!Detached()) Detached() = std::make_unique<QeltADHelper>();
    return Detached().get();
}

void QeltADHelper::OnDestroy() {
    // The comparison matters when a successor was made before this helper is destroyed: the late
    // OnDestroy must not wipe the pointer to the new one.
    if (gInstance == this) gInstance = nullptr;
}

namespace {
using Flags = QeltADHelper::EventFlags;

// A listener action: sets one flag under the lock. It keeps the flags alive, not the helper.
Qelt::Action SetFlag(const std::shared_ptr<Flags>& flags, bool Flags::*flag) {
    return [flags, flag] {
        std::lock_guard lock(flags->locker);
        (*flags).*flag = true;
    };
}

// One flag of the pass: taken only when there is a callback for it, and cleared once the
// callback has run, so a callback that throws leaves its flag set for the next pass.
void Deliver(bool& flag, const Qelt::Action& callback) {
    if (!flag || !callback) return;
    // DeliverEvents still holds the lock here, so no other thread can set the flag between the
    // callback and the line that clears it.
    callback();
    flag = false;
}

// The interstitial's close: cleared before its callback runs.
void DeliverClearingFirst(bool& flag, const Qelt::Action& callback) {
    if (!flag || !callback) return;
    // Clearing first means that a callback that throws is not run again for the same close, and
    // that a close reported on this thread during the callback stays set for the next pass.
    flag = false;
    callback();
}
}  // namespace

void QeltADHelper::PlayReward(std::string_view unitId, Action clickedCallback,
                              Action showedCallback, Action closedCallback,
                              Action rewardedCallback) {
    // Leaves before anything is replaced, so the earlier callbacks and ad stay as they were.
    if (!env_ready) return;
    adRewardClickedCallback = std::move(clickedCallback);
    adRewardShowedCallback = std::move(showedCallback);
    adRewardClosedCallback = std::move(closedCallback);
    adRewardRewardedCallback = std::move(rewardedCallback);
    rewardAD = Qelt::QeltADManager::getRewardAd(unitId);
    // The optional is filled even when the SDK hands out nothing, so the test looks at the Java
    // object inside it. The new callbacks are already stored by then and stay in place.
    if (rewardAD->obj.IsNull()) {
        engine::Log::Warning("no rewarded ad handed out for " + std::string(unitId));
        return;
    }
    // Each action captures the shared flags and not this helper. Registering comes before show(),
    // so the events of this showing have a listener from the start.
    rewardAD->RegisterCallback(
        SetFlag(flags, &Flags::adRewardclicked), SetFlag(flags, &Flags::adRewardshowed),
        SetFlag(flags, &Flags::adRewardclosed), SetFlag(flags, &Flags::adRewarded));
    rewardAD->show();
}

void QeltADHelper::PlayIntersitial(std::string_view unitId, Action clickedCallback,
                                   Action showedCallback, Action closedCallback) {
    if (!env_ready) return;
    adIntersitialClickCallback = std::move(clickedCallback);
    adIntersitialShowedCallback = std::move(showedCallback);
    adIntersitialClosedCallback = std::move(closedCallback);
    // Replaces the wrapper of the interstitial played before; a listener of that ad still sets the
    // same shared flags.
    intersitialAD = Qelt::QeltADManager::getInterstitialAd(unitId);
    if (intersitialAD->obj.IsNull()) {
        engine::Log::Warning("no interstitial ad handed out for " + std::string(unitId));
        return;
    }
    intersitialAD->RegisterCallback(SetFlag(flags, &Flags::adIntersitialclicked),
                                    SetFlag(flags, &Flags::adIntersitialshowed),
                                    SetFlag(flags, &Flags::adIntersitialclosed));
    intersitialAD->show();
}

void QeltADHelper::DeliverEvents() {
    std::lock_guard lock(flags->locker);
    // Example: showed and clicked are both set and the clicked callback throws. Showed is already
    // cleared, clicked stays set and the lines below are skipped; the next pass starts again with
    // clicked, then goes on to the rest.
    Deliver(flags->adRewardshowed, adRewardShowedCallback);
    Deliver(flags->adRewardclicked, adRewardClickedCallback);
    Deliver(flags->adRewarded, adRewardRewardedCallback);
    Deliver(flags->adRewardclosed, adRewardClosedCallback);
    Deliver(flags->adIntersitialshowed, adIntersitialShowedCallback);
    Deliver(flags->adIntersitialclicked, adIntersitialClickCallback);
    DeliverClearingFirst(flags->adIntersitialclosed, adIntersitialClosedCallback);
}

void QeltADHelper::Update() {
    try {
        // By the time the handler below runs, the lock guard inside DeliverEvents has released the
        // lock, so the SDK's thread is not held up by the logging.
        DeliverEvents();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ad event callback failed: ") + e.what());
    }
}

bool QeltADHelper::EnvReady() {
    // The answer is not stored: env_ready keeps its value from construction, so the guards in the
    // other methods do not follow a later change.
    return Qelt::ProbeSdkEnvironment();
}

void QeltADHelper::PreloadReward(std::string_view unit_id) {
    // The guard covers only an SDK that was not ready at creation; a Java call that fails still
    // throws to the caller.
    if (env_ready) Qelt::QeltADManager::requestRewardADAsync(unit_id);
}

void QeltADHelper::PreloadIntersitial(std::string_view unit_id) {
    if (env_ready) Qelt::QeltADManager::requestInterstitialADAsync(unit_id);
}

bool QeltADHelper::IsRewardCached(std::string_view unitID) {
    // The short circuit answers false without touching Java when the SDK is not ready.
    return env_ready && Qelt::QeltADManager::isRewardCachedAd(unitID);
}

bool QeltADHelper::IsInterstitialCached(std::string_view unitID) {
    return env_ready && Qelt::QeltADManager::isInterstitialCacheddAD(unitID);
}

bool QeltADHelper::IsRewardCached() {
    // Stops at the first cached placement, so only a complete miss costs three Java queries.
    return IsRewardCached(Qelt::QeltConst::reward_dead_unit_id) ||
           IsRewardCached(Qelt::QeltConst::reward_collection_unit_id) ||
           IsRewardCached(Qelt::QeltConst::reward_revive_unit_id);
}

bool QeltADHelper::IsInterstitialCached() {
    return IsInterstitialCached(Qelt::QeltConst::interstitial_level_unit_id) ||
           IsInterstitialCached(Qelt::QeltConst::interstitial_lose_unit_id);
}

bool QeltADHelper::IsBannerShown() {
    return env_ready && Qelt::QeltADManager::IsBannerShown();
}

void QeltADHelper::ShowBanner() {
    if (env_ready) Qelt::QeltADManager::ShowBanner();
}

void QeltADHelper::HideBanner() {
    if (env_ready) Qelt::QeltADManager::HideBanner();
}

void QeltADHelper::RefreshBanner() {
    // Goes through the load call, whereas ShowBanner and HideBanner only switch visibility.
    if (env_ready) Qelt::QeltADManager::LoadBanner();
}
