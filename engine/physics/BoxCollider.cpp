// Ray against an oriented box: the slab test in the box's own space.
#include "engine/physics/BoxCollider.h"

#include <algorithm>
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

double Length(const Vector3& v) {
    return std::sqrt(double{v.x} * v.x + double{v.y} * v.y + double{v.z} * v.z);
}

// Whether the box lies far off the ray's line, seen from its parent's frame (where the cast
// already has the ray): a sphere about the box's position that holds the box through any
// rotation and its scale is passed by a wide margin, so the exact test in the box's own space
// cannot hit it either. Worked in double with slack far beyond the float test's rounding; a
// box it cannot judge (a ray squashed to nothing, numbers out of range) is never far. It
// keeps the boxes parked thousands of units off the track out of the exact test.
bool FarFromRay(const Transform* t, const Vector3& center, const Vector3& size,
                const RayFrames::Points& ray) {
    const Vector3& s = t->localScale;
    const Quaternion& q = t->localRotation;
    // |q * v| <= (1 + 2|w||u| + 2|u|^2) |v| for any quaternion (u, w), unit or not.
    const double u = std::sqrt(double{q.x} * q.x + double{q.y} * q.y + double{q.z} * q.z);
    const double turn = 1 + 2 * std::fabs(double{q.w}) * u + 2 * u * u;
    const double scale =
        std::max({std::fabs(double{s.x}), std::fabs(double{s.y}), std::fabs(double{s.z})});
    const double reach = turn * scale * (Length(center) + 0.5 * Length(size));
    const Vector3& c = t->localPosition;
    const double w[3] = {double{c.x} - ray.origin.x, double{c.y} - ray.origin.y,
                         double{c.z} - ray.origin.z};
    const double d[3] = {double{ray.end.x} - ray.origin.x, double{ray.end.y} - ray.origin.y,
                         double{ray.end.z} - ray.origin.z};
    const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    if (!(dd > 1e-30)) return false;
    const double wd = w[0] * d[0] + w[1] * d[1] + w[2] * d[2];
    const double ww = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
    const double lineDistance2 = ww - wd * wd / dd;
    const double slack = 1.5 * reach + 1.0 + 1e-3 * std::sqrt(ww);
    return lineDistance2 > slack * slack;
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
    const Transform* t = transform();
    const RayFrames::Points parent = frames.Of(t->parent());
    if (FarFromRay(t, center, size, parent)) return false;
    const RayFrames::Points local = RayFrames::Below(t, parent);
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
