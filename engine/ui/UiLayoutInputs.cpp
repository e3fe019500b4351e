// The layout's inputs along a transform's chain (see the header).
#include "engine/ui/UiLayoutInputs.h"

#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UiLayoutInputs::Values(const Transform* t, const RectTransform* rect,
                            std::array<float, kValues>& out) {
    const Vector3& p = t->localPosition;
    const Quaternion& q = t->localRotation;
    const Vector3& s = t->localScale;
    out = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z};
    if (rect == nullptr) return;  // the rest stays 0
    const Vector2 v[5] = {rect->anchorMin, rect->anchorMax, rect->pivot, rect->anchoredPosition,
                          rect->sizeDelta};
    for (int i = 0; i < 5; ++i) {
        out[static_cast<std::size_t>(10 + 2 * i)] = v[i].x;
        out[static_cast<std::size_t>(11 + 2 * i)] = v[i].y;
    }
}

namespace {

// A float's bits (the browser build's library has no std::bit_cast).
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

bool UiLayoutInputs::Holds(const Transform* t) const {
    for (int i = 0; i < levels; ++i) {
        if (chain[static_cast<std::size_t>(i)].transform == t) return true;
    }
    return false;
}

void UiLayoutInputs::Record(const Transform* t, Vector2 screenSize) {
    levels = 0;
    screen = screenSize;
    for (; t; t = t->parent()) {
        if (levels == kMaxLevels) {
            levels = -1;
            return;
        }
        Level& level = chain[static_cast<std::size_t>(levels++)];
        const GameObject* o = t->gameObject();
        level.transform = t;
        level.stamp = o->componentsStamp();
        level.rect = o->GetComponent<RectTransform>();
        Values(t, level.rect, level.values);
    }
}

bool UiLayoutInputs::Same(const Transform* t, Vector2 screenSize) const {
    if (levels < 0 || Bits(screen.x) != Bits(screenSize.x) || Bits(screen.y) != Bits(screenSize.y))
        return false;
    int i = 0;
    for (; t; t = t->parent(), ++i) {
        if (i == levels) return false;  // the chain grew
        const Level& level = chain[static_cast<std::size_t>(i)];
        // Same object and the same components: the RectTransform found then is still its own.
        if (level.transform != t || level.stamp != t->gameObject()->componentsStamp()) return false;
        // Compared where they are, in Values' order, without gathering them first: a view at
        // rest does this for every level of its chain each frame.
        const std::array<float, kValues>& v = level.values;
        const Vector3& p = t->localPosition;
        const Quaternion& q = t->localRotation;
        const Vector3& s = t->localScale;
        std::uint32_t differ = (Bits(p.x) ^ Bits(v[0])) | (Bits(p.y) ^ Bits(v[1])) |
                               (Bits(p.z) ^ Bits(v[2])) | (Bits(q.x) ^ Bits(v[3])) |
                               (Bits(q.y) ^ Bits(v[4])) | (Bits(q.z) ^ Bits(v[5])) |
                               (Bits(q.w) ^ Bits(v[6])) | (Bits(s.x) ^ Bits(v[7])) |
                               (Bits(s.y) ^ Bits(v[8])) | (Bits(s.z) ^ Bits(v[9]));
        if (const RectTransform* rect = level.rect) {
            const Vector2 r[5] = {rect->anchorMin, rect->anchorMax, rect->pivot,
                                  rect->anchoredPosition, rect->sizeDelta};
            for (std::size_t k = 0; k < 5; ++k) {
                differ |=
                    (Bits(r[k].x) ^ Bits(v[10 + 2 * k])) | (Bits(r[k].y) ^ Bits(v[11 + 2 * k]));
            }
        }
        if (differ != 0) return false;
    }
    return i == levels;
}

}  // namespace engine
