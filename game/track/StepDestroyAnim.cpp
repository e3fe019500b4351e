#include "game/track/StepDestroyAnim.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameManager.h"

namespace {
constexpr float kRise = 0.5f;
constexpr float kRiseTime = 0.5f;
constexpr float kDrop = -4.0f;
}  // namespace

void StepDestroyAnim::Awake() {
    _obj = gameObject();
    _transform = transform();
}

void StepDestroyAnim::Start() {
    startPos = _transform->localPosition;
}

void StepDestroyAnim::Init() {
    engine::Tween::Stop(_obj);
    _transform->localPosition = startPos;
}

void StepDestroyAnim::PlayAnim() {
    dis = kRise;
    time = kRiseTime / GameManager::Instance()->Speed();
    // The drop takes twice the base time; it is read from `time` when the rise ends, which
    // is the value this call set (a later PlayAnim restarts both halves anyway).
    engine::Tween::MoveBy(_obj, {.y = dis,
                                 .time = time * 1.2f,
                                 .ease = engine::Ease::Linear,
                                 .isLocal = true,
                                 .onComplete = [this] { AnimEnd(time * 2.0f); }});
}

void StepDestroyAnim::AnimEnd(float t) {
    engine::Tween::MoveBy(_obj, {.y = kDrop, .time = t, .isLocal = true});
}
