// Ray against an oriented box: the slab test in the box's own space.
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RayFrames.h"

namespace engine {
namespace {

// The transform's world scale with every axis usable: a box squashed flat on any axis (the
// combo point shrunk to nothing) has no inside to hit.
bool Degenerate(const Transform* t) {
    for (; t; t = t->parent()) {
        const Vector3& s = t->localScale;
        if (std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f || std::fabs(s.z) < 1e-6f) return true;
    }
    return false;
}

// A local face normal to world space: through each level's rotation and inverse scale (the
// inverse transpose of rotate * scale), so it stays square to stretched faces.
Vector3 NormalToWorld(const Transform* t, Vector3 n) {
    for (; t; t = t->parent()) {
        const Vector3& s = t->localScale;
        n = t->localRotation * Vector3{n.x / s.x, n.y / s.y, n.z / s.z};
    }
    return n.Normalized();
}

}  // namespace

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Transform* t = transform();
    if (Degenerate(t)) return false;
    return IntersectLocal(ray, t->InverseTransformPoint(ray.origin),
                          t->InverseTransformPoint(ray.origin + ray.direction), maxDistance, hit);
}

bool BoxCollider::IntersectRayIn(const Ray& ray, float maxDistance, RaycastHit& hit,
                                 RayFrames& frames) const {
    const RayFrames::Points local = RayFrames::Below(transform(), frames.Of(transform()->parent()));
    if (local.flat) return false;
    return IntersectLocal(ray, local.origin, local.end, maxDistance, hit);
}

bool BoxCollider::IntersectLocal(const Ray& ray, const Vector3& o, const Vector3& end,
                                 float maxDistance, RaycastHit& hit) const {
    const Transform* t = transform();
    // In the box's own space it is axis-aligned; the ray's parameter is the same in both
    // spaces because the map is affine, so the local t is the world distance.
    const Vector3 d = end - o;
    const Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float tNear = -Mathf::Infinity, tFar = Mathf::Infinity;
    int nearAxis = -1;
    float nearSign = 0;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        float sign = -1;  // entering through the low face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = i;
            nearSign = sign;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // Starting inside (or on the far side) is no hit.
    if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) return false;
    Vector3 localNormal;
    localNormal[nearAxis] = nearSign;
    hit.collider = const_cast<BoxCollider*>(this);
    hit.transform = transform();
    hit.distance = tNear;
    hit.point = ray.GetPoint(tNear);
    hit.normal = NormalToWorld(t, localNormal);
    return true;
}

}  // namespace engine
