// StepDestroyAnim: the sink of a step after the ball has landed on it. Lives on the step's
// "Step" object: the step first rises a little (linear, 0.6 / Speed seconds), then drops four
// units out of sight (1.0 / Speed seconds) and stays down until the track lays it again,
// when Init stops the tweens and puts "Step" back where the scene placed it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class StepDestroyAnim : public engine::Component {
public:
    BALLHOP_COMPONENT(StepDestroyAnim)

    engine::GameObject* _obj = nullptr;
    engine::Transform* _transform = nullptr;
    engine::Vector3 startPos;  // local position of "Step" as the scene placed it
    float dis = 0;             // height of the rise
    float time = 0;            // base time of the rise, already divided by the speed

    void Awake() override;
    void Start() override;

    // Stops the sink and puts "Step" back at its starting position.
    void Init();
    void PlayAnim();
    // Second half of the sink: the drop, over `time` seconds.
    void AnimEnd(float time);
};
