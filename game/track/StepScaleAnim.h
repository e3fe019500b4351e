// StepScaleAnim: brings a step's model back to its full size after a re-skin (the wave that
// runs over the track when the ball takes a colour point). Lives on the step's "Step" object
// and animates its child "Model" ("Step/Model"), whose scale otherwise shrinks a little with
// every landing of the run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class StepScaleAnim : public engine::Component {
public:
    BALLHOP_COMPONENT(StepScaleAnim)

    engine::GameObject* _modelObj = nullptr;  // "Step/Model"
    engine::Vector3 _targetVector3;           // the model's scale as the scene built it
    float time = 0;

    void Awake() override;
    void Start() override;

    // Stops the scale-back and puts the model at its starting scale.
    void Init();
    // Scales the model back to its starting scale over 0.5 / Speed seconds.
    void PlayAnim();
};
