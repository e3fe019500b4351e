// StepCloudEffect: the puff of cloud under the ball when it lands on a step. Lives on the
// step's "CloudEffect" object with its particle system; the puff is played at the ball's
// lateral position, keeping the height and depth the scene gave the effect.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class StepCloudEffect : public engine::Component {
public:
    BALLHOP_COMPONENT(StepCloudEffect)

    engine::Transform* _transform = nullptr;
    engine::ParticleSystem* _particle = nullptr;

    void Awake() override;
    // Moves the effect to world x = setPosX and plays it.
    void PlayAnim(float setPosX);
};
