// The parent-frame table of one ray cast (see the header).
#include "engine/physics/RayFrames.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Transform.h"

namespace engine {

RayFrames::Points RayFrames::Below(const Transform* t, const Points& parent) {
    const Vector3& s = t->localScale;
    const bool flat = std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f || std::fabs(s.z) < 1e-6f;
    return {t->InverseTransformFromParent(parent.origin), t->InverseTransformFromParent(parent.end),
            parent.flat || flat};
}

RayFrames::Points RayFrames::Of(const Transform* t) {
    if (t == nullptr) return world;
    // Fibonacci hashing of the address; transforms are at least 8 bytes apart.
    std::size_t i = static_cast<std::size_t>(
        (reinterpret_cast<std::uintptr_t>(t) >> 3) * 0x9E3779B97F4A7C15ull >> 57);
    for (;; i = (i + 1) & (kSlots - 1)) {
        if (keys[i] == t) {
            const Stored& v = values[i];
            return {
                {v.origin[0], v.origin[1], v.origin[2]}, {v.end[0], v.end[1], v.end[2]}, v.flat};
        }
        if (keys[i] == nullptr) break;
    }
    const Points points = Below(t, Of(t->parent()));
    // The slot found free above may have been taken by an ancestor meanwhile: probe again.
    if (kept < kMaxKept) {
        while (keys[i] != nullptr) i = (i + 1) & (kSlots - 1);
        keys[i] = t;
        values[i] = {{points.origin.x, points.origin.y, points.origin.z},
                     {points.end.x, points.end.y, points.end.z},
                     points.flat};
        ++kept;
    }
    return points;
}

}  // namespace engine
