// StepEffectPlacement: the one placement rule the step's particle effects share: an effect
// goes to a lateral position given in world space and keeps the world height and depth the
// scene gave it on its step.
#pragma once

#include "engine/core/Transform.h"

namespace StepEffectPlacement {

inline void SetWorldX(engine::Transform* t, float worldX) {
    engine::Vector3 p = t->position();
    p.x = worldX;
    t->SetPosition(p);
}

}  // namespace StepEffectPlacement
