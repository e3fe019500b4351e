// UiLayoutInputs: what the layout of one UI transform was worked out from, so that a caller
// who keeps a result (the scroll view's measure of its viewport and content) can tell
// whether working it out again would give the very same numbers.
//
// RectTransform::Layout reads, for the transform and each parent up to the root: which
// transform it is, whether it carries a Canvas or a RectTransform, its local position,
// rotation and scale, the RectTransform's anchors, pivot, anchored position and size delta;
// and the screen size. Record() keeps all of those; Same() walks the chain again and compares
// them bit for bit (so a -0 for a 0 or a NaN counts as a change). The components are known by
// the object's componentsStamp(), so no component is looked up while nothing joined; a
// component list that changed, or a chain deeper than kMaxLevels, is always a change.
// Comparing is a few dozen loads per level against the layout's lookups and products.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Transform;
class RectTransform;

class UiLayoutInputs {
public:
    static constexpr int kMaxLevels = 16;

    // Whether t's chain and the screen are exactly as at the last Record (false before one).
    bool Same(const Transform* t, Vector2 screen) const;
    void Record(const Transform* t, Vector2 screen);
    void Forget() { levels = -1; }
    // Whether t was in the recorded chain: then, while Same() holds for the chain, it holds
    // for t's own chain too (a suffix of it).
    bool Holds(const Transform* t) const;

private:
    // The numbers of one level, in the order they are compared.
    static constexpr int kValues = 3 + 4 + 3 + 5 * 2;
    struct Level {
        const Transform* transform;
        std::uint64_t stamp;
        const RectTransform* rect;  // its RectTransform, found at Record (null: none)
        std::array<float, kValues> values;
    };
    static void Values(const Transform* t, const RectTransform* rect,
                       std::array<float, kValues>& out);

    std::array<Level, kMaxLevels> chain{};
    int levels = -1;  // -1: nothing recorded, or the chain was too deep
    Vector2 screen{0, 0};
};

}  // namespace engine
