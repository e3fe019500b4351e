// Scene: the objects of one loaded scene, their components and routines, and the frame.
//
// Frame order, one fixed tick of 1/60 s (the loop in engine/app/Loop.h drives it):
//   1. input          the backend's or the script's input for this tick is made current,
//                     finished web requests are handed over
//   2. Start          for components created since the last frame
//   3. Update         every enabled component of an active object, in creation order
//                     (the UI's EventSystem is one of them: taps and drags reach buttons,
//                     toggles, sliders and scroll views there; engine/ui/EventSystem.h)
//   4. routines       waiting routines whose wait is over resume, in start order
//   5. tweens         (systems registered at stage Tweens)
//   6. animators      (systems registered at stage Animators), with their events
//   7. LateUpdate     every enabled component of an active object, in creation order
//   8. end of frame   objects destroyed during the frame go; a requested scene load happens
//   9. render         the backend draws (nothing in the headless build)
//                     over a 2D list that Paint2D fills from the canvases (engine/app/Paint2D.h)
//
// The Update and LateUpdate passes go through lists of the components whose class overrides
// the hook (Component.h, HooksOf), so a frame costs what its work costs, not the size of the
// scene; whether a component is enabled and its object active is read at its turn, so a
// switch made earlier in the same pass counts.
//
// Building a scene: between BeginBuild and EndBuild, created components are not awoken at
// once; EndBuild awakes them all, in creation order, before anything starts. Afterwards a
// new component is awoken as soon as it is added.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine {

class Scene {
public:
    enum class Stage { Tweens, Animators };
    using System = std::function<void()>;

    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    // The scene new objects are created in and GameObject::Find searches.
    static Scene* Current();

    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    GameObject* Find(std::string_view nameOrPath) const;
    std::vector<GameObject*> Roots() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }

    void BeginBuild();
    void EndBuild();
    bool building() const { return building_; }

    // Steps 2 to 8 of the frame order above.
    void Frame();

    // Per-frame work of engine subsystems (tweens, animators), run at their stage.
    void AddSystem(Stage stage, System system);

    // Routines (used through Component).
    void AddRoutine(Component* owner, std::string name, Routine routine);
    void StopRoutines(Component* owner, std::string_view name, bool all);
    bool HasRoutine(const Component* owner, std::string_view name) const;
    std::size_t RoutineCount() const;

    // A readable tree of every object with its path, active flag and components.
    std::string Dump() const;

private:
    friend class GameObject;
    void OnComponentAdded(Component* c);
    // An object became active in hierarchy: a waiting component may start now.
    void OnActivated();
    void RunStarts();
    void RequestDestroy(GameObject* object);
    void DestroyNow(GameObject* object);
    void FlushDestroyed();
    void RunRoutines();

    struct RoutineEntry {
        Component* owner;
        std::string name;
        Routine routine;
        bool stopped = false;
    };

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;  // creation order
    // A component of a hook's list with its object (which never changes).
    struct Hooked {
        Component* component;
        const GameObject* owner;
    };
    // Calls the hook of every listed component that is started, not destroyed, enabled and on
    // an active object, in list order, up to the count the list had at the start.
    template <class Call>
    void RunHook(const std::vector<Hooked>& list, Call call);

    std::vector<Hooked> updaters_;          // those that override Update, creation order
    std::vector<Hooked> lateUpdaters_;      // those that override LateUpdate, creation order
    std::vector<Component*> pendingStart_;  // not started yet, in the order they are looked at
    std::vector<Component*> starting_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<RoutineEntry> routines_;
    std::vector<System> tweenSystems_, animatorSystems_;
    bool building_ = false;
    bool startCheckDue_ = false;  // something may start: the Start pass has work to look at
    bool inRoutinePass_ = false;
    Scene* previousCurrent_ = nullptr;
};

// Scenes by name. LoadScene during a frame takes effect at the end of that frame; the old
// scene is destroyed first (its components' OnDestroy run, singletons clear), then the
// builder of the new one runs.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(std::string name, Builder builder);
    static void LoadScene(std::string_view name);
    static Scene* Active();
    static void Unload();
    // Called by the loop at the end of a frame.
    static void ProcessPendingLoad();
    static bool LoadPending();
};

}  // namespace engine
