#include "game/ui/ScaleOverTime.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"

namespace {

float EaseOutExpo(float t) {
    return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

void Apply(const std::vector<ScaleStep>& steps, float eased) {
    for (const ScaleStep& s : steps) {
        if (s.target) s.target->localScale = engine::Vector3::Lerp(s.from, s.to, eased);
    }
}

}  // namespace

engine::Routine ScaleOverTime(std::vector<ScaleStep> steps, float seconds) {
    // Less than a tenth of a frame: the clock counts whole ticks, so a time of n ticks ends
    // on the n-th frame whatever the rounding of the seconds.
    constexpr double kTolerance = 1e-4;
    Apply(steps, 0.0f);
    const double start = engine::Time::time();
    for (;;) {
        const double elapsed = engine::Time::time() - start;
        if (elapsed + kTolerance >= seconds) break;
        if (elapsed > 0) Apply(steps, EaseOutExpo(static_cast<float>(elapsed / seconds)));
        co_await engine::NextFrame();
    }
    Apply(steps, 1.0f);
}

engine::Routine ScaleOverTime(engine::Transform* target, engine::Vector3 from, engine::Vector3 to,
                              float seconds) {
    return ScaleOverTime(std::vector<ScaleStep>{{target, from, to}}, seconds);
}
