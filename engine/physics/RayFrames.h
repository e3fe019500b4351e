// RayFrames: one ray cast's ray, carried into the own frames of the transforms it meets.
//
// A box is tested in its own space, so each collider needs the ray's origin and a second
// point (origin + direction) through every level of its parent chain. The parts of a step
// share their parents, so one cast keeps each parent's points the first time they are
// needed and every sibling and cousin after it starts from there. Each level is the same
// Transform::InverseTransformFromParent step that InverseTransformPoint takes, in the same
// order, so the points are bit for bit those of a walk from the root.
//
// The table is a fixed array on the caster's stack, cleared with each cast (transforms move
// between casts); once it is three-quarters full, further parents are worked out without
// being kept. Nothing is allocated.
#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Math.h"

namespace engine {

class Transform;

class RayFrames {
public:
    struct Points {
        Vector3 origin;  // the ray's origin in the frame
        Vector3 end;     // origin + direction, in the frame
        bool flat;       // this transform or one above it has a scale of (almost) 0 on an axis
    };

    explicit RayFrames(const Ray& ray) : world{ray.origin, ray.origin + ray.direction, false} {}

    // The points in t's own frame; the world's for null.
    Points Of(const Transform* t);
    // The points one level down from `parent`, in t's frame (t's parent gave `parent`).
    static Points Below(const Transform* t, const Points& parent);

private:
    static constexpr std::size_t kSlots = 128;  // a power of two
    static constexpr std::size_t kMaxKept = kSlots * 3 / 4;

    Points world;
    // Only the keys are cleared for a cast; a value (plain floats, left uninitialised) is
    // written with its key.
    struct Stored {
        float origin[3];
        float end[3];
        bool flat;
    };
    std::array<const Transform*, kSlots> keys{};
    std::array<Stored, kSlots> values;
    std::size_t kept = 0;
};

}  // namespace engine
