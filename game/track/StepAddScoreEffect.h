// StepAddScoreEffect: the digits of the points just scored, shown above the step the ball
// landed on. Lives on the step's "AddScoreEffect" object. Five digit objects (sprite
// renderers, 0.4 units apart) are made at creation and reused; a score with more digits adds
// the missing ones once, and they stay for later scores. Playing shows one digit object per
// character with the digit sprites of StepList and widens the number from nothing to full
// width in 0.8 seconds (a screen-time effect, not paced by the game speed); then it hides.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class StepAddScoreEffect : public engine::Component {
public:
    BALLHOP_COMPONENT(StepAddScoreEffect)

    engine::Transform* _transform = nullptr;
    engine::Vector3 startScale{1.5f, 1.5f, 1.5f};
    std::vector<engine::GameObject*> scoreObjList;  // digit objects, left to right

    void Awake() override;

    // Shows `value` (decimal digits); an empty value shows nothing.
    void PlayEffect(std::string_view value);
    void StopEffect();
    void EffectEnd();
    // A new digit object named `name` at position `index`, hidden until used.
    void CreateText(const std::string& name, int index);
};
