#include "game/track/StepMoveAnim.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"

void StepMoveAnim::Update() {
    if (!isMove) return;
    const GameStage& stage = GameManager::Instance()->nowGameStage;
    const float x = _transform->localPosition.x;
    const float travel = engine::Time::deltaTime() * stage.stepMove_V * (isLeft ? -1.0f : 1.0f);
    // Along the step's own x axis, which is the track's x while the step is not turned.
    _transform->localPosition += _transform->localRotation * engine::Vector3{travel, 0, 0};
    if (x >= stage.stepMove_D) isLeft = true;
    if (x <= -stage.stepMove_D) isLeft = false;
}
