// Ray against an oriented box: the slab test in the box's own space.
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

// Transform's world matrix: parent chain of translate * rotate * scale.
Matrix4x4 WorldMatrix(const Transform* t) {
    Matrix4x4 m = Matrix4x4::TRS(t->localPosition, t->localRotation, t->localScale);
    for (const Transform* p = t->parent(); p; p = p->parent()) {
        m = Matrix4x4::TRS(p->localPosition, p->localRotation, p->localScale) * m;
    }
    return m;
}

}  // namespace

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Into the box's own space, where it is axis-aligned; the ray's parameter is the same in
    // both spaces because the map is affine, so the local t is the world distance.
    const Matrix4x4 world = WorldMatrix(transform());
    const Matrix4x4 inverse = world.Inverse();
    const Vector3 o = inverse.MultiplyPoint3x4(ray.origin);
    const Vector3 d = inverse.MultiplyVector(ray.direction);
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
    // Starting inside (or on the far side) is no hit; a degenerate box has no axis.
    if (nearAxis < 0 || tNear < 0 || tNear > maxDistance) return false;
    Vector3 localNormal;
    localNormal[nearAxis] = nearSign;
    // Normals go through the inverse transpose so that they stay square to stretched faces.
    const Vector3 n = inverse.Transpose().MultiplyVector(localNormal).Normalized();
    hit.collider = const_cast<BoxCollider*>(this);
    hit.transform = transform();
    hit.distance = tNear;
    hit.point = ray.GetPoint(tNear);
    hit.normal = n;
    return true;
}

}  // namespace engine
