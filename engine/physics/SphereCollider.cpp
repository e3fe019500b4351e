// Ray against a sphere, in world space.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine {

// Finds where a ray enters a sphere, in world space, from the centre and radius that the two
// helpers derive from the object's transform. `hit` is written only when the test succeeds.
Vector3 SphereCollider::WorldCenter() const {
    return transform()->TransformPoint(center);
}

float SphereCollider::WorldRadius() const {
    const Vector3 s = transform()->lossyScale();
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Vector3 c = WorldCenter();
    const float r = WorldRadius();
    if (!(r > 0)) return false;  // shrunk to nothing
    const Vector3 oc = ray.origin - c;
    const float cc = Vector3::Dot(oc, oc) - r * r;
    if (cc <= 0) return false;  // starts inside
    const float b = Vector3::Dot(oc, ray.direction);
    if (b >= 0) return false;  // pointing away
    // The entry distance is the smaller root of t*t + 2*b*t + cc = 0, which holds only for a
    // unit-length direction. Radius 1 centred 5 ahead gives b = -5, cc = 24, disc = 1, t = 4.
    const float disc = b * b - cc;
    if (disc < 0) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return false;
    hit.collider = const_cast<SphereCollider*>(this);
    hit.transform = transform();
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = (hit.point - c).Normalized();
    return true;
}

}  // namespace engine
