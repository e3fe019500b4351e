#include "game/ball/PassEffectManager.h"

#include "engine/core/GameObject.h"

namespace {
PassEffectManager* gInstance = nullptr;
}

PassEffectManager* PassEffectManager::Instance() {
    if (!gInstance) {
        if (engine::GameObject* obj = engine::GameObject::Find("PassEffect"))
            gInstance = obj->GetComponent<PassEffectManager>();
    }
    return gInstance;
}

void PassEffectManager::OnDestroy() {
    if (gInstance == this) gInstance = nullptr;
}

void PassEffectManager::Init() {
    for (auto* p : particleList) p->Stop();
}

void PassEffectManager::Play_100() {
    if (particleList.empty()) return;
    particleList[0]->Stop();
    particleList[0]->Play();
}

engine::Routine PassEffectManager::Play_1000() {
    // Copy the list: the routine runs on the profile and may outlive a frame's changes.
    const std::vector<engine::ParticleSystem*> effects = particleList;
    for (auto* p : effects) {
        p->Stop();
        p->Play();
        co_await engine::Wait(0.5);
    }
}
