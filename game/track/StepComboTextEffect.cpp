/*
 * Shows a combo word by swapping the sprite on one renderer and widening the object, with zero
 * scale as the hidden state. The sprite is looked up first, so an unknown word or an absent
 * StepList leaves the effect exactly as it was.
 */
#include "game/track/StepComboTextEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/track/StepList.h"

namespace {
constexpr float kComboWidenTime = 0.8f;
}

void StepComboTextEffect::Start() {
    comboTextSprite = gameObject()->GetComponent<engine::SpriteRenderer>();
}

void StepComboTextEffect::PlayEffect(std::string_view name) {
    StepList* track = StepList::Instance();
    if (!track) return;
    const auto word = track->comboSpriteDic.find(name);
    if (word == track->comboSpriteDic.end()) return;
    // Restores the size that EffectEnd or StopEffect set to zero, which the tween then widens to.
    _transform->localScale = startScale;
    if (comboTextSprite) comboTextSprite->sprite = word->second;
    engine::Tween::ScaleFrom(
        gameObject(), {.x = 0.0f, .time = kComboWidenTime, .onComplete = [this] { EffectEnd(); }});
}

void StepComboTextEffect::EffectEnd() {
    _transform->localScale = engine::Vector3::zero();
}

void StepComboTextEffect::StopEffect() {
    _transform->localScale = engine::Vector3::zero();
    engine::Tween::Stop(gameObject());
}
