// SphereCollider: a sphere of `radius` around `center` in the object's local space. The
// centre follows the object's world transform; the radius grows with the largest absolute
// axis of the object's world scale, so the shape stays a sphere.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    BALLHOP_COMPONENT(SphereCollider)

    Vector3 center = Vector3::zero();
    float radius = 0.5f;

    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    Vector3 WorldCenter() const;
    float WorldRadius() const;
};

}  // namespace engine
