/*
 * Places an object in a tree of transforms and converts points, rotations and scales between local
 * and world space. Only local values are stored; world values are worked out on demand by
 * recursing up the parent chain, so moving a parent moves its whole subtree with no update step.
 * World setters go the other way, turning the world value into the parent's space before storing
 * it. The searches by name walk down the child lists, which reparenting keeps in step with the
 * parent pointers.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <deque>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    for (Transform* p = newParent; p; p = p->parent_) {
        if (p == this) return;
    }
    // World values are derived through parent_, so they must be read before the link changes.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    // The active state depends on the ancestors, so it is refreshed once the new link is in place.
    gameObject_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        // Divides out the new parent's scale per axis: world scale 6 under a parent scale of 2
        // gives local 3. A zero parent axis gives 0 instead of a division by zero.
        localScale = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                      ps.z != 0 ? worldScale.z / ps.z : 0};
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 p = localRotation * Vector3::Scale(local, localScale) + localPosition;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // The outermost ancestor is undone first, the reverse of TransformPoint.
    return InverseTransformFromParent(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Vector3 Transform::InverseTransformFromParent(const Vector3& inParent) const {
    // Undoes translation, then rotation, then scale. Unrotated, with position 10 and scale 2, 16
    // goes back to 3.
    const Vector3 unrotated = localRotation.Inverse() * (inParent - localPosition);
    return {localScale.x != 0 ? unrotated.x / localScale.x : 0,
            localScale.y != 0 ? unrotated.y / localScale.y : 0,
            localScale.z != 0 ? unrotated.z / localScale.z : 0};
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    localRotation = parent_ ? parent_->rotation().Inverse() * world : world;
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale) : localScale;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with a matching name wins; a later namesake is not tried if the rest of
        // the path fails.
        for (Transform* child : current->children_) {
            if (child->gameObject_->name == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    // An empty path matches nothing, not this transform.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

Transform* Transform::FindDeep(std::string_view name) const {
    // Breadth first, so the shallowest match wins; this transform itself is not tested.
    std::deque<const Transform*> queue(children_.begin(), children_.end());
    while (!queue.empty()) {
        const Transform* t = queue.front();
        queue.pop_front();
        if (t->gameObject_->name == name) return const_cast<Transform*>(t);
        queue.insert(queue.end(), t->children_.begin(), t->children_.end());
    }
    return nullptr;
}

std::string Transform::Path() const {
    std::string path = gameObject_->name;
    for (const Transform* p = parent_; p; p = p->parent_) path = p->gameObject_->name + "/" + path;
    return path;
}

}  // namespace engine
