// Collider: the base of the shapes the ray cast can hit. A collider joins its scene's list
// when it is awoken and leaves it at OnDestroy; it takes part in ray casts while it is
// enabled and its object is active in the hierarchy. Tag and layer are its object's.
// Triggers are shapes like any other for the ray cast (hit by default, see Physics.h).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct RaycastHit;
class RayFrames;
class Scene;

class Collider : public Component {
public:
    bool isTrigger = false;

    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    // The nearest entry point of the ray into the shape within maxDistance; false when the
    // ray misses or starts inside the shape (a shape is not hit from within).
    // `ray.direction` is a unit vector.
    virtual bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // The same test within one cast over many shapes: `frames` holds the ray in the frames of
    // the parents met so far (RayFrames.h). Shapes that work in world space ignore it.
    virtual bool IntersectRayIn(const Ray& ray, float maxDistance, RaycastHit& hit,
                                RayFrames& frames) const {
        return IntersectRay(ray, maxDistance, hit);
    }

    void Awake() final;
    void OnDestroy() final;

    // The colliders that joined the scene (enabled or not), or null when it has none.
    static const std::vector<Collider*>* SceneColliders(const Scene* scene);

protected:
    // Shapes that need their own set-up override these instead of Awake/OnDestroy.
    virtual void OnColliderAwake() {}
    virtual void OnColliderDestroy() {}
};

}  // namespace engine
