// Transform: position, rotation and scale of a scene object, relative to its parent, and the
// parent-child hierarchy. World values are composed through the parent chain on request.
// Find("Bg/NowScore/NowScoreText") looks a descendant up by a path of child names;
// FindDeep(name) searches all descendants, breadth first.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    GameObject* gameObject() const { return gameObject_; }

    Vector3 localPosition = Vector3::zero();
    Quaternion localRotation = Quaternion::identity();
    Vector3 localScale = Vector3::one();

    Transform* parent() const { return parent_; }
    // Re-parents this transform. With worldPositionStays the world position, rotation and
    // scale are kept (as far as a uniform, unrotated parent scale allows); otherwise the local
    // values are kept. A null parent puts the object at the root of its scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;

    Vector3 position() const;
    void SetPosition(const Vector3& world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 lossyScale() const;

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    // One level of InverseTransformPoint: a point in the parent's frame (the world for a
    // root) into this transform's own. InverseTransformPoint is this step applied from the
    // root down, so a caller that keeps a parent's result gets the very same values.
    Vector3 InverseTransformFromParent(const Vector3& inParent) const;

    Transform* Find(std::string_view path) const;
    Transform* FindDeep(std::string_view name) const;

    // The path from the scene root, for logs and scene dumps.
    std::string Path() const;

private:
    friend class GameObject;
    // This transform and its ancestors up to the root, for the values composed from the root
    // down; -1 when the chain is deeper than kChain (those recurse one level at a time).
    static constexpr int kChain = 16;
    int Chain(const Transform* (&chain)[kChain]) const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

// Defined here so that callers get their values back in registers: these run for every object
// a frame looks at. Values composed from the root down (rotation, scale, a world point into the
// local frame) go level by level from the root, as a call per level would.
inline int Transform::Chain(const Transform* (&chain)[kChain]) const {
    int n = 0;
    for (const Transform* t = this; t; t = t->parent_) {
        if (n == kChain) return -1;
        chain[n++] = t;
    }
    return n;
}

inline Quaternion Transform::rotation() const {
    const Transform* chain[kChain];
    const int n = Chain(chain);
    if (n < 0) return parent_->rotation() * localRotation;
    Quaternion q = chain[n - 1]->localRotation;
    for (int i = n - 2; i >= 0; --i) q = q * chain[i]->localRotation;
    return q;
}

inline Vector3 Transform::lossyScale() const {
    const Transform* chain[kChain];
    const int n = Chain(chain);
    if (n < 0) return Vector3::Scale(parent_->lossyScale(), localScale);
    Vector3 s = chain[n - 1]->localScale;
    for (int i = n - 2; i >= 0; --i) s = Vector3::Scale(s, chain[i]->localScale);
    return s;
}

inline Vector3 Transform::InverseTransformFromParent(const Vector3& inParent) const {
    const Vector3 unrotated = localRotation.Inverse() * (inParent - localPosition);
    return {localScale.x != 0 ? unrotated.x / localScale.x : 0,
            localScale.y != 0 ? unrotated.y / localScale.y : 0,
            localScale.z != 0 ? unrotated.z / localScale.z : 0};
}

inline Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Transform* chain[kChain];
    const int n = Chain(chain);
    if (n < 0) return InverseTransformFromParent(parent_->InverseTransformPoint(world));
    Vector3 p = world;
    for (int i = n - 1; i >= 0; --i) p = chain[i]->InverseTransformFromParent(p);
    return p;
}

inline Vector3 Transform::TransformPoint(const Vector3& local) const {
    // Level by level up to the root, each the same step as ever (scale, rotate, translate).
    Vector3 p = local;
    for (const Transform* t = this; t; t = t->parent_)
        p = t->localRotation * Vector3::Scale(p, t->localScale) + t->localPosition;
    return p;
}

inline Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

}  // namespace engine
