/*
 * Records the scale of "Model" in Start as the one target that Init snaps to and PlayAnim tweens
 * to; without that child, these calls return early.
 */
#include "game/track/StepScaleAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameManager.h"

namespace {
constexpr float kScaleTime = 0.5f;
}

void StepScaleAnim::Awake() {
    engine::Transform* model = transform()->Find("Model");
    _modelObj = model ? model->gameObject() : nullptr;
    if (!_modelObj)
        engine::Log::Error(transform()->Path() + ": StepScaleAnim has no child \"Model\"");
}

void StepScaleAnim::Start() {
    if (_modelObj) _targetVector3 = _modelObj->transform()->localScale;
}

// The tween is stopped first, or its next update would overwrite the scale set here.
void StepScaleAnim::Init() {
    if (!_modelObj) return;
    engine::Tween::Stop(_modelObj);
    _modelObj->transform()->localScale = _targetVector3;
}

void StepScaleAnim::PlayAnim() {
    if (!_modelObj) return;
    // At a Speed of 2 the scaling takes 0.25 seconds.
    time = kScaleTime / GameManager::Instance()->Speed();
    engine::Tween::ScaleTo(_modelObj, {.scale = _targetVector3, .time = time, .isLocal = true});
}
