// Ease: the named easing curves of the game's tweens. Each curve maps the progress of a tween,
// 0..1, to the share of the way from the start value to the end value. Every curve returns
// exactly 0 at 0 and exactly 1 at 1 (the exponential ones would otherwise stop a hair short);
// Back, Elastic and Spring overshoot in between. The curves themselves are tweeny's, apart
// from Spring, which tweeny does not have.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    Spring,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The eased share for progress t (clamped to 0..1).
float EaseValue(Ease ease, float t);

// The curve for a name as the game's data writes it: "linear", "spring", "easeOutBack",
// "easeInOutExpo"... (case-sensitive); nothing for an unknown name.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

}  // namespace engine
