// The named easing curves, on tweeny's formulas (plus our own Spring), with the ends pinned
// to exactly 0 and 1.
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>

#include <cmath>

namespace engine {
namespace {

// A curve that shoots past its end and settles there, like a released spring: a cosine
// swing of one and a quarter turns, damped by the square of the remaining way.
float SpringCurve(float t) {
    // The damping factor is 1 at t = 0 and 0 at t = 1, so the curve starts at 0 and ends at 1. At
    // t = 0.4 the angle is pi and the cosine -1, giving 1 + 0.36 = 1.36, the overshoot; at t = 0.8
    // the cosine is 1, giving 1 - 0.04 = 0.96.
    const float rest = 1.0f - t;
    return 1.0f - rest * rest * std::cos(t * 2.5f * 3.14159265f);
}

// The unnamed argument serves only to deduce the curve's type, whose static run does the work.
// Running it from 0 to 1 makes the result the share itself.
template <class E>
float Run(const E&, float t) {
    return E::template run<float>(t, 0.0f, 1.0f);
}

struct Named {
    Ease ease;
    const char* name;
};

// Both lookups below scan this table by value, so the order of rows does not matter. A new curve
// needs a row here as well as a case in EaseValue; without the row its name is unknown and
// EaseName answers "linear".
constexpr Named kNames[] = {
    {Ease::Linear, "linear"},
    {Ease::Spring, "spring"},
    {Ease::InQuad, "easeInQuad"},
    {Ease::OutQuad, "easeOutQuad"},
    {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"},
    {Ease::OutCubic, "easeOutCubic"},
    {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"},
    {Ease::OutQuart, "easeOutQuart"},
    {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"},
    {Ease::OutQuint, "easeOutQuint"},
    {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"},
    {Ease::OutSine, "easeOutSine"},
    {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"},
    {Ease::OutExpo, "easeOutExpo"},
    {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"},
    {Ease::OutCirc, "easeOutCirc"},
    {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBounce, "easeInBounce"},
    {Ease::OutBounce, "easeOutBounce"},
    {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::InBack, "easeInBack"},
    {Ease::OutBack, "easeOutBack"},
    {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"},
    {Ease::OutElastic, "easeOutElastic"},
    {Ease::InOutElastic, "easeInOutElastic"},
};

}  // namespace

float EaseValue(Ease ease, float t) {
    // The negated test is what catches NaN: t <= 0 would be false for it and let it through to the
    // curves.
    if (!(t > 0.0f)) return 0.0f;  // also NaN
    // Past this line t lies strictly between 0 and 1, so the formulas below are not run outside
    // their range or at its ends.
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    // There is no default case, so a compiler that checks enum switches can point out a curve that
    // was added without one.
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Spring:
            return SpringCurve(t);
        case Ease::InQuad:
            // The four power families differ in the exponent, 2 to 5. At t = 0.5 InQuad gives 0.25
            // and InCubic 0.125, while the Out forms mirror them with 0.75 and 0.875.
            return Run(E::quadraticIn, t);
        case Ease::OutQuad:
            return Run(E::quadraticOut, t);
        case Ease::InOutQuad:
            return Run(E::quadraticInOut, t);
        case Ease::InCubic:
            return Run(E::cubicIn, t);
        case Ease::OutCubic:
            return Run(E::cubicOut, t);
        case Ease::InOutCubic:
            return Run(E::cubicInOut, t);
        case Ease::InQuart:
            return Run(E::quarticIn, t);
        case Ease::OutQuart:
            return Run(E::quarticOut, t);
        case Ease::InOutQuart:
            return Run(E::quarticInOut, t);
        case Ease::InQuint:
            return Run(E::quinticIn, t);
        case Ease::OutQuint:
            return Run(E::quinticOut, t);
        case Ease::InOutQuint:
            return Run(E::quinticInOut, t);
        case Ease::InSine:
            return Run(E::sinusoidalIn, t);
        case Ease::OutSine:
            return Run(E::sinusoidalOut, t);
        case Ease::InOutSine:
            return Run(E::sinusoidalInOut, t);
        case Ease::InExpo:
            return Run(E::exponentialIn, t);
        case Ease::OutExpo:
            return Run(E::exponentialOut, t);
        case Ease::InOutExpo:
            return Run(E::exponentialInOut, t);
        case Ease::InCirc:
            return Run(E::circularIn, t);
        case Ease::OutCirc:
            return Run(E::circularOut, t);
        case Ease::InOutCirc:
            return Run(E::circularInOut, t);
        case Ease::InBounce:
            return Run(E::bounceIn, t);
        case Ease::OutBounce:
            return Run(E::bounceOut, t);
        case Ease::InOutBounce:
            return Run(E::bounceInOut, t);
        case Ease::InBack:
            // Back can leave 0..1 at either end: the In form first dips below 0, the Out form
            // rises above 1 before settling. Code using the share must not assume it stays in
            // range.
            return Run(E::backIn, t);
        case Ease::OutBack:
            return Run(E::backOut, t);
        case Ease::InOutBack:
            return Run(E::backInOut, t);
        case Ease::InElastic:
            return Run(E::elasticIn, t);
        case Ease::OutElastic:
            return Run(E::elasticOut, t);
        case Ease::InOutElastic:
            return Run(E::elasticInOut, t);
    }
    // Reached only by a value that is no enumerator, such as a cast integer; it then moves
    // linearly.
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const Named& n : kNames) {
        // This compares the characters, not the pointers, and the whole name must match:
        // "EaseOutBack" or an empty name finds nothing.
        if (name == n.name) return n.ease;
    }
    return std::nullopt;
}

const char* EaseName(Ease ease) {
    for (const Named& n : kNames) {
        if (n.ease == ease) return n.name;
    }
    // The fallback agrees with EaseValue, which also treats an unlisted value as linear. The names
    // are string literals, so the caller may keep the pointer and must not free it.
    return "linear";
}

}  // namespace engine
