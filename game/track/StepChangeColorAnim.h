// StepChangeColorAnim: a colour tween of a step's model material, from its colour now to a
// target colour over half a second (in-out exponential). Lives on an object whose
// "Model/Model" child draws the model (the step's "Step" object). Nothing in the run plays it
// yet; it is kept with the other step effects.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

class StepChangeColorAnim : public engine::Component {
public:
    BALLHOP_COMPONENT(StepChangeColorAnim)

    engine::GameObject* _obj = nullptr;
    engine::Material* mat = nullptr;  // the material of "Model/Model"
    engine::Color startColor;
    float dis_r = 0, dis_g = 0, dis_b = 0;

    void Awake() override;
    void Start() override;

    // The tween always lasts 0.5 seconds; `time` is accepted and not used.
    void PlayAnim(engine::Color targetColor, float time);
    void AnimationUpdata(float process);
};
