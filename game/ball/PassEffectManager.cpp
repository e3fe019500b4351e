#include "game/ball/PassEffectManager.h"

#include "engine/core/GameObject.h"

void PassEffectManager::OnDestroy() {
    ClearInstance();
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
    // By index over the list itself: no copy, so the routine allocates nothing per play.
    for (std::size_t i = 0; i < particleList.size(); ++i) {
        particleList[i]->Stop();
        particleList[i]->Play();
        co_await engine::Wait(0.5);
    }
}
