/*
 * Shows a number as a row of digit sprites under one root, whose scale shows or hides the whole
 * row. PlayEffect gives the digit objects their sprites and starts the widening tween, which ends
 * in EffectEnd; StopEffect hides the row early. Hiding leaves the sprites in place for the next
 * play to overwrite.
 */
#include "game/track/StepAddScoreEffect.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/track/StepList.h"

namespace {
constexpr int kDigitObjects = 5;
constexpr float kFirstDigitX = 0.5f;
constexpr float kDigitSpacing = 0.4f;
constexpr float kWidenTime = 0.8f;

// The sprite of a digit character, or none for a character that is not a digit or a digit
// the scene has no sprite for.
engine::SpritePtr DigitSprite(char c) {
    StepList* track = StepList::Instance();
    if (!track || c < '0' || c > '9') return nullptr;
    const auto index = static_cast<std::size_t>(c - '0');
    return index < track->scoreSpriteList.size() ? track->scoreSpriteList[index] : nullptr;
}
}  // namespace

void StepAddScoreEffect::Awake() {
    _transform = transform();
    scoreObjList.reserve(kDigitObjects);
    for (int i = 0; i < kDigitObjects; ++i) CreateText(std::to_string(i), i);
}

// Index 3 sits at x = 0.5 + 0.4 * 3 = 1.7. Calls must come in index order, since the object is
// appended to scoreObjList.
void StepAddScoreEffect::CreateText(const std::string& name, int index) {
    engine::GameObject* digit = engine::GameObject::Create(name, _transform);
    digit->transform()->localScale = engine::Vector3::zero();
    digit->transform()->localPosition = {kFirstDigitX + kDigitSpacing * static_cast<float>(index),
                                         0, 0};
    digit->AddComponent<engine::SpriteRenderer>();
    scoreObjList.push_back(digit);
}

void StepAddScoreEffect::PlayEffect(std::string_view value) {
    if (value.empty()) return;
    // EffectEnd and StopEffect leave the root at zero scale, so its full size must be back before
    // the tween widens it.
    _transform->localScale = startScale;
    for (std::size_t i = scoreObjList.size(); i < value.size(); ++i)
        CreateText(std::to_string(i), static_cast<int>(i));
    // Covers every object, not just the value's characters, so digits left from a longer number
    // are hidden.
    for (std::size_t i = 0; i < scoreObjList.size(); ++i) {
        engine::GameObject* digit = scoreObjList[i];
        engine::SpritePtr sprite = i < value.size() ? DigitSprite(value[i]) : nullptr;
        // The scale is chosen before the move below, which may empty `sprite`.
        digit->transform()->localScale = sprite ? engine::Vector3::one() : engine::Vector3::zero();
        if (auto* renderer = digit->GetComponent<engine::SpriteRenderer>())
            renderer->sprite = std::move(sprite);
    }
    engine::Tween::ScaleFrom(
        gameObject(), {.x = 0.0f, .time = kWidenTime, .onComplete = [this] { EffectEnd(); }});
}

void StepAddScoreEffect::EffectEnd() {
    _transform->localScale = engine::Vector3::zero();
}

void StepAddScoreEffect::StopEffect() {
    _transform->localScale = engine::Vector3::zero();
    engine::Tween::Stop(gameObject());
}
