// GameObject: a named scene object with a Transform and components. Objects belong to the
// scene that is current when they are created and live until they are destroyed or the
// scene is unloaded. Destroying is deferred to the end of the frame, as the engine always
// has done, so that nothing in flight is pulled from under a running loop.
//
// Active in hierarchy means the object and every ancestor are active. Each object keeps that
// as a flag of its own, so the frame's passes read it without climbing the parent chain; it
// is brought up to date, for the object and its descendants, whenever it can change:
// SetActive, SetParent, and a parent going away (its children become roots).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), HooksOf<T>());
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component joins, and no two objects ever share one, so a caller that
    // kept it (with a component found on the object) can tell the list is still the same.
    std::uint64_t componentsStamp() const { return componentsStamp_; }

    // Creates an object in the current scene, under `parent` when given (local values kept).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Finds an active object of the current scene by name, or by a path from a root object
    // ("UI/StartPanel/Bg"). Null when there is none.
    static GameObject* Find(std::string_view nameOrPath);
    // Destroys the object and its children at the end of the frame.
    static void Destroy(GameObject* object);

    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component, ComponentHooks hooks);
    // Recomputes the active-in-hierarchy flag from the parent's and passes a change down.
    void RefreshActiveInHierarchy();

    Scene* scene_;
    Transform transform_;
    bool active_ = true;
    bool activeInHierarchy_ = true;  // active_ and every ancestor's, kept current
    bool destroyPending_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t componentsStamp_;
};

template <class T>
T* GameObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
        if (T* found = child->gameObject()->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

// The object at a child path under the component's object, or null with a warning naming
// the path: the scene lacks a part the component needs.
GameObject* FindChildOrWarn(const Component& owner, std::string_view path);

}  // namespace engine
