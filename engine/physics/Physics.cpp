// The ray cast over the current scene's colliders: the nearest hit wins. Each shape is asked
// only for hits nearer than the best so far, with the ray in the frames of the parents that
// earlier shapes of the cast met (RayFrames.h), so shared parents are walked once.
#include "engine/physics/Physics.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RayFrames.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    if (ray.direction == Vector3::zero() || !(maxDistance >= 0)) return false;
    const std::vector<Collider*>* colliders = Collider::SceneColliders(Scene::Current());
    if (!colliders) return false;
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    RayFrames frames(ray);
    RaycastHit best;
    bool found = false;
    float limit = maxDistance;
    for (Collider* c : *colliders) {
        if (!c->enabled || (c->isTrigger && !hitTriggers)) continue;
        const GameObject* o = c->gameObject();
        if (o->destroyPending() || !((1u << (o->layer & 31)) & static_cast<unsigned>(layerMask)))
            continue;
        if (!o->activeInHierarchy()) continue;
        RaycastHit candidate;
        if (c->IntersectRayIn(ray, limit, candidate, frames) &&
            (!found || candidate.distance < best.distance)) {
            best = candidate;
            limit = candidate.distance;
            found = true;
        }
    }
    if (found) hit = best;
    return found;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    if (direction == Vector3::zero()) return false;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

int Physics::ColliderCount(const Scene* scene) {
    const std::vector<Collider*>* colliders = Collider::SceneColliders(scene);
    return colliders ? static_cast<int>(colliders->size()) : 0;
}

}  // namespace engine
