// StepComboTextEffect: a combo word ("great", "perfect", ...) above the step, drawn with one
// of the combo-word sprites StepList loaded, widened from nothing in 0.8 seconds and then
// hidden. Lives on the step's "ComboTextEffect" object. The step stops it whenever it is
// cleared; the run itself does not show combo words yet.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class SpriteRenderer;
}

class StepComboTextEffect : public engine::Component {
public:
    BALLHOP_COMPONENT(StepComboTextEffect)

    engine::Transform* _transform = nullptr;
    engine::Vector3 startScale{1.5f, 1.5f, 1.5f};
    engine::SpriteRenderer* comboTextSprite = nullptr;

    void Awake() override { _transform = transform(); }
    void Start() override;

    // Shows the combo word `name`; a name StepList has no sprite for shows nothing.
    void PlayEffect(std::string_view name);
    void StopEffect();
    void EffectEnd();
};
