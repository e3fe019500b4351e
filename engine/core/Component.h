// Component: the base of everything the game attaches to a scene object (the Component and
// Update Method patterns). The scene calls, in this order over the object's life:
//   Awake      when the component is created (for a scene being built: after the whole
//              scene exists, for every component before any Start),
//   Start      once, before the first Update the component takes part in,
//   Update     every frame while the component is enabled and its object active,
//   LateUpdate every frame after routines, tweens and animators,
//   OnDestroy  when the object or the component is destroyed, or the scene is unloaded.
// Components are updated in creation order; one whose class does not override Update (or
// LateUpdate) is not visited in that pass at all. Routines started by a component end with it.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Scene;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    GameObject* gameObject() const { return owner; }
    Transform* transform() const;

    bool enabled = true;

    // Starts a routine under a name; it runs at once up to its first wait.
    void StartRoutine(std::string name, Routine routine);
    void StartRoutine(Routine routine) { StartRoutine(std::string(), std::move(routine)); }
    // Ends every routine of this component started under that name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // A readable type name for scene dumps; components override it with their class name.
    virtual std::string_view TypeName() const { return "Component"; }

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner = nullptr;
    bool awoken = false;
    bool started = false;
    bool destroyed = false;
    // Which frame hooks the component's class overrides (see HooksOf below): the scene's
    // Update and LateUpdate passes visit only the components that have work there.
    bool hasStart = true;
    bool hasUpdate = true;
    bool hasLateUpdate = true;
};

// Which of Start, Update and LateUpdate a component class overrides, read from its type when
// the component is added, so no frame asks at run time. A class that inherits the hook from
// Component has nothing to do there: taking its address names Component's own. An override
// must be public for this to compile, which keeps a hidden Update from being missed.
struct ComponentHooks {
    bool start;
    bool update;
    bool lateUpdate;
};

template <class T>
constexpr ComponentHooks HooksOf() {
    using Hook = void (Component::*)();
    return {!std::is_same_v<decltype(&T::Start), Hook>, !std::is_same_v<decltype(&T::Update), Hook>,
            !std::is_same_v<decltype(&T::LateUpdate), Hook>};
}

// Declares TypeName() for a component class.
#define BALLHOP_COMPONENT(ClassName)             \
    std::string_view TypeName() const override { \
        return #ClassName;                       \
    }

}  // namespace engine
