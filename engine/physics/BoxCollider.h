// BoxCollider: a box of `size` around `center`, both in the object's local space, so the
// box turns and stretches with the object's world rotation and scale (an oriented box).
// A box whose object (or a parent) has a scale of 0 on any axis cannot be hit.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BALLHOP_COMPONENT(BoxCollider)

    Vector3 center = Vector3::zero();
    Vector3 size = Vector3::one();

    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    bool IntersectRayIn(const Ray& ray, float maxDistance, RaycastHit& hit,
                        RayFrames& frames) const override;

private:
    // The slab test with the ray's origin and origin + direction in the box's own space.
    bool IntersectLocal(const Ray& ray, const Vector3& o, const Vector3& end, float maxDistance,
                        RaycastHit& hit) const;
};

}  // namespace engine
