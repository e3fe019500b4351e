/*
 * Gathers up to three particle systems, stops them at creation and replays them together at a
 * given world x; one that is not found stays null and is skipped.
 */
#include "game/track/StepStarExplosion.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/StepEffectPlacement.h"

namespace {
engine::ParticleSystem* ChildParticle(engine::Transform* parent, const char* name) {
    engine::Transform* child = parent->Find(name);
    return child ? child->gameObject()->GetComponent<engine::ParticleSystem>() : nullptr;
}
}  // namespace

void StepStarExplosion::Awake() {
    _transform = transform();
    _particle0 = gameObject()->GetComponent<engine::ParticleSystem>();
    _particle1 = ChildParticle(_transform, "StarBurstDebris");
    _particle2 = ChildParticle(_transform, "StarBurst");
    for (engine::ParticleSystem* p : {_particle0, _particle1, _particle2}) {
        if (p) p->Stop();
    }
}

// The object is moved before anything plays, so the burst starts at the new place; the two child
// systems move with it.
void StepStarExplosion::PlayAnim(float setPosX) {
    StepEffectPlacement::SetWorldX(_transform, setPosX);
    for (engine::ParticleSystem* p : {_particle0, _particle1, _particle2}) {
        if (p) p->Play();
    }
}
