// PassEffectManager: the effects that play around the ball when the score passes 100, 200,
// 300 and 500 (the small effect, particle system 0) and every thousand (all effects, one
// after another, half a second apart). The profile decides when.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/ParticleSystem.h"

class PassEffectManager : public engine::Component,
                          public engine::SceneSingleton<PassEffectManager> {
public:
    BALLHOP_COMPONENT(PassEffectManager)

    std::vector<engine::ParticleSystem*> particleList;

    void Init();
    void Play_100();
    engine::Routine Play_1000();

    void Awake() override { Init(); }
    void OnDestroy() override;
};
