/*
 * Silences the particle system at creation, then on each PlayAnim places the effect first, so the
 * burst starts at the new x.
 */
#include "game/track/StepConfettiEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/StepEffectPlacement.h"

void StepConfettiEffect::Awake() {
    _transform = transform();
    _particle = gameObject()->GetComponent<engine::ParticleSystem>();
    if (_particle) _particle->Stop();
}

void StepConfettiEffect::PlayAnim(float setPosX) {
    StepEffectPlacement::SetWorldX(_transform, setPosX);
    if (_particle) _particle->Play();
}
