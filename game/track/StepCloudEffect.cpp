/*
 * Keeps the particle system stopped from creation until PlayAnim, which moves the effect before
 * starting it; without a particle system only the move happens.
 */
#include "game/track/StepCloudEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/StepEffectPlacement.h"

void StepCloudEffect::Awake() {
    _transform = transform();
    _particle = gameObject()->GetComponent<engine::ParticleSystem>();
    if (_particle) _particle->Stop();
}

void StepCloudEffect::PlayAnim(float setPosX) {
    StepEffectPlacement::SetWorldX(_transform, setPosX);
    if (_particle) _particle->Play();
}
