// StepConfettiEffect: the burst of confetti where the ball takes a gem. Lives on the step's
// "ConfettiEffect" object with its particle system; played at the gem's lateral position.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class StepConfettiEffect : public engine::Component {
public:
    BALLHOP_COMPONENT(StepConfettiEffect)

    engine::Transform* _transform = nullptr;
    engine::ParticleSystem* _particle = nullptr;

    void Awake() override;
    // Moves the effect to world x = setPosX and plays it.
    void PlayAnim(float setPosX);
};
