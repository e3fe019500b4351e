// StepMoveAnim: the side-to-side glide of a step. Lives on the step's root. While `isMove`
// is set, the root moves along its own x axis at the stage's glide speed (stepMove_V units a
// second) and turns when a frame begins at or beyond the stage's bound (+/- stepMove_D), so a
// gliding step may pass the bound by one frame's travel before it comes back.
#pragma once

#include "engine/core/Component.h"

class StepMoveAnim : public engine::Component {
public:
    BALLHOP_COMPONENT(StepMoveAnim)

    engine::Transform* _transform = nullptr;
    bool isLeft = false;  // heading towards -x
    bool isMove = false;  // gliding

    void Awake() override { _transform = transform(); }
    void Update() override;

    void PlayAnim() { isMove = true; }
    void StopAnim() { isMove = false; }
};
