// Physics: ray casts against the colliders of the current scene. The nearest hit along the
// ray wins, among enabled colliders of active objects whose layer is in the mask. A ray does
// not hit a shape it starts inside. Trigger colliders are hit unless the query says
// otherwise (queriesHitTriggers, true by default, decides for UseGlobal). Casting allocates
// nothing.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Transform;
class Scene;

struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's object
    Vector3 point;
    Vector3 normal;  // the surface normal at the point, unit length, world space
    float distance = 0;
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
    static inline bool queriesHitTriggers = true;

    // Direction need not be unit length; a zero direction hits nothing. On a miss `hit` is
    // left as it was.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Whether anything is hit, without the details.
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);

    // The colliders registered with a scene (for tests and scene dumps).
    static int ColliderCount(const Scene* scene);
};

}  // namespace engine
