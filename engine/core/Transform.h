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
    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
