#include "game/ads/QeltADHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/ads/QeltADManager.h"
#include "game/ads/QeltConst.h"
#include "game/ads/QeltEnv.h"

namespace {
QeltADHelper* gInstance = nullptr;
std::unique_ptr<QeltADHelper>& Detached() {
    static std::unique_ptr<QeltADHelper> detached;
    return detached;
}
}  // namespace

// Readiness is decided as the component comes into being, before anything can ask.
QeltADHelper::QeltADHelper() : env_ready(Qelt::ProbeSdkEnvironment()) {}

QeltADHelper* QeltADHelper::Instance() {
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
    if (gInstance == this) gInstance = nullptr;
}

bool QeltADHelper::EnvReady() {
    return Qelt::ProbeSdkEnvironment();
}

void QeltADHelper::PreloadReward(std::string_view unit_id) {
    if (env_ready) Qelt::QeltADManager::requestRewardADAsync(unit_id);
}

void QeltADHelper::PreloadIntersitial(std::string_view unit_id) {
    if (env_ready) Qelt::QeltADManager::requestInterstitialADAsync(unit_id);
}

bool QeltADHelper::IsRewardCached(std::string_view unitID) {
    return env_ready && Qelt::QeltADManager::isRewardCachedAd(unitID);
}

bool QeltADHelper::IsInterstitialCached(std::string_view unitID) {
    return env_ready && Qelt::QeltADManager::isInterstitialCacheddAD(unitID);
}

bool QeltADHelper::IsRewardCached() {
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
    if (env_ready) Qelt::QeltADManager::LoadBanner();
}
