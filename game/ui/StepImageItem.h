// StepImageItem: one pictured step of the tutorial's demonstration. Its child "Bg" is the
// highlight, shown (alpha 1) while the pictured ball stands on the step and hidden (alpha 0)
// otherwise. It initialises itself once, when the scene starts or on the first ChangeBg,
// whichever comes first, so the tutorial may light a step before the step's own start.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class StepImageItem : public engine::Component {
public:
    BALLHOP_COMPONENT(StepImageItem)

    static constexpr const char* kBgPath = "Bg";

    engine::Transform* _transform = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::Image* bgImage = nullptr;  // the highlight
    bool isInit = false;

    // Highlight on (alpha 1) or off (alpha 0).
    void ChangeBg(bool isShowBg);
    // The step's anchored position: where the pictured ball lands on it.
    engine::Vector2 GetRectPos() const;

    void Start() override;

private:
    void Init();
};
