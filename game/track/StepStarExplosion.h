// StepStarExplosion: a red star burst made of three particle systems: its own, the debris
// ("StarBurstDebris") and the burst ("StarBurst"). Lives on the step's "StarExplosion (Red)"
// object. The step can play it at the combo point; the run itself does not use it yet.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class ParticleSystem;
}

class StepStarExplosion : public engine::Component {
public:
    BALLHOP_COMPONENT(StepStarExplosion)

    engine::Transform* _transform = nullptr;
    engine::ParticleSystem* _particle0 = nullptr;  // its own
    engine::ParticleSystem* _particle1 = nullptr;  // "StarBurstDebris"
    engine::ParticleSystem* _particle2 = nullptr;  // "StarBurst"

    void Awake() override;
    // Moves the effect to world x = setPosX and plays all three systems.
    void PlayAnim(float setPosX);
};
