// SceneSingleton<T>: the one rule behind the game's Instance() accessors (the Service Locator
// of the scene's own components).
//
//   class StepList : public engine::Component, public engine::SceneSingleton<StepList> { ... };
//
// - Set when the component is created: the newest one constructed is the instance, so a
//   component is found from the moment it is added, even while its scene is still being
//   built and its Awake has not run yet.
// - Cleared when it is destroyed: the component calls ClearInstance() from its OnDestroy (the
//   scene keeps a destroyed object until the end of the frame, and nobody may reach it in
//   the meantime); the destructor clears as well, for a component that was never awoken.
//   Only the instance itself clears it: an older one going later leaves the newer in place.
//
// So a scene reload (deleting all data) finds nothing left from the old scene and starts
// every singleton from its construction defaults. Instance() is null while there is none.
#pragma once

namespace engine {

template <class T>
class SceneSingleton {
public:
    static T* Instance() { return instance ? static_cast<T*>(instance) : nullptr; }

    SceneSingleton(const SceneSingleton&) = delete;
    SceneSingleton& operator=(const SceneSingleton&) = delete;

protected:
    SceneSingleton() { instance = this; }
    ~SceneSingleton() { ClearInstance(); }

    void ClearInstance() {
        if (instance == this) instance = nullptr;
    }

private:
    // Kept as the base: T is still being constructed when it registers.
    static inline SceneSingleton* instance = nullptr;
};

}  // namespace engine
