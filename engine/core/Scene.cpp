#include "engine/core/Scene.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
Scene*& CurrentScene() {
    static Scene* current = nullptr;
    return current;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)) {
    previousCurrent_ = CurrentScene();
    CurrentScene() = this;
    objects_.reserve(512);
    components_.reserve(1024);
    updaters_.reserve(256);
    lateUpdaters_.reserve(64);
    routines_.reserve(64);
}

Scene::~Scene() {
    // Every component hears OnDestroy (singletons clear themselves there), then routines end
    // before any component memory goes, so a routine's locals never outlive their owner.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c->destroyed) {
            c->destroyed = true;
            c->OnDestroy();
        }
    }
    routines_.clear();
    pendingStart_.clear();
    pendingDestroy_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    components_.clear();
    objects_.clear();
    if (CurrentScene() == this) CurrentScene() = previousCurrent_;
}

Scene* Scene::Current() {
    return CurrentScene();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(std::move(name), this));
    GameObject* object = objects_.back().get();
    if (parent) object->transform()->SetParent(parent, false);
    return object;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& o : objects_) {
            if (o->destroyPending_ || o->transform()->parent() || o->name != rootName) continue;
            if (Transform* t = o->transform()->Find(nameOrPath.substr(slash + 1))) {
                if (t->gameObject()->activeInHierarchy()) return t->gameObject();
            }
        }
        return nullptr;
    }
    for (const auto& o : objects_) {
        if (!o->destroyPending_ && o->name == nameOrPath && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (!o->transform()->parent()) roots.push_back(o.get());
    }
    return roots;
}

void Scene::BeginBuild() {
    building_ = true;
}

void Scene::EndBuild() {
    building_ = false;
    startCheckDue_ = true;
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c->awoken || c->destroyed) continue;
        c->awoken = true;
        c->Awake();
    }
}

void Scene::OnComponentAdded(Component* c) {
    components_.push_back(c);
    if (c->hasUpdate) updaters_.push_back({c, c->owner});
    if (c->hasLateUpdate) lateUpdaters_.push_back({c, c->owner});
    // A component with none of the three hooks has nothing to wait for: nothing would tell
    // whether it started.
    if (c->hasStart || c->hasUpdate || c->hasLateUpdate) {
        pendingStart_.push_back(c);
        startCheckDue_ = true;
    }
    if (!building_) {
        c->awoken = true;
        c->Awake();
    }
}

void Scene::OnActivated() {
    startCheckDue_ = true;
}

void Scene::RunStarts() {
    // Two lists swapped back and forth, so that waiting components (on inactive objects)
    // cost no allocation frame after frame. A waiting component keeps its place among the
    // others, and one created during a Start joins behind those looked at so far.
    startCheckDue_ = false;
    starting_.clear();
    starting_.swap(pendingStart_);
    for (Component* c : starting_) {
        if (c->destroyed || c->started) continue;
        if (!c->awoken || !c->enabled || !c->owner->activeInHierarchy()) {
            // Held back by its object, it waits for an object to be switched on or moved;
            // held back by its own flag (a plain field), it is looked at every frame.
            if (c->owner->activeInHierarchy()) startCheckDue_ = true;
            pendingStart_.push_back(c);
            continue;
        }
        c->started = true;
        c->Start();
    }
}

template <class Call>
void Scene::RunHook(const std::vector<Hooked>& list, Call call) {
    // Only components whose class overrides the hook are in these lists, in creation order;
    // the count is taken first, so components created during the pass wait for the next (the
    // list may grow meanwhile, so each entry is read from it at its turn).
    // Each entry carries its object, so the object's flag is read alongside the component's
    // rather than after it.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Hooked& h = list[i];
        Component* c = h.component;
        if (c->started && !c->destroyed && c->enabled && h.owner->activeInHierarchy_) call(c);
    }
}

void Scene::Frame() {
    // Start: components created since the last frame, once their object is active. While
    // nothing has been added or switched on since the last look, no waiting one can start.
    if (startCheckDue_ && !pendingStart_.empty()) RunStarts();

    RunHook(updaters_, [](Component* c) { c->Update(); });

    RunRoutines();
    for (auto& s : tweenSystems_) s();
    for (auto& s : animatorSystems_) s();

    RunHook(lateUpdaters_, [](Component* c) { c->LateUpdate(); });

    FlushDestroyed();
}

void Scene::AddSystem(Stage stage, System system) {
    (stage == Stage::Tweens ? tweenSystems_ : animatorSystems_).push_back(std::move(system));
}

void Scene::AddRoutine(Component* owner, std::string name, Routine routine) {
    if (!routine.valid()) return;
    bool running = false;
    try {
        running = routine.Step();
    } catch (const std::exception& e) {
        Log::Error("routine '" + name + "' failed: " + e.what());
    } catch (...) {
        Log::Error("routine '" + name + "' failed");
    }
    if (running) routines_.push_back(RoutineEntry{owner, std::move(name), std::move(routine)});
}

void Scene::RunRoutines() {
    inRoutinePass_ = true;
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (routines_[i].stopped) continue;
        bool running = false;
        try {
            running = routines_[i].routine.Step();
        } catch (const std::exception& e) {
            Log::Error("routine '" + routines_[i].name + "' failed: " + e.what());
        } catch (...) {
            Log::Error("routine '" + routines_[i].name + "' failed");
        }
        if (!running) routines_[i].stopped = true;
    }
    inRoutinePass_ = false;
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
}

void Scene::StopRoutines(Component* owner, std::string_view name, bool all) {
    for (auto& e : routines_) {
        if (e.owner == owner && (all || e.name == name)) e.stopped = true;
    }
    // Stopped routines are never resumed; their frames go at the end of the next routine
    // pass or of the frame, because a routine may be stopping itself from its own body.
}

bool Scene::HasRoutine(const Component* owner, std::string_view name) const {
    for (const auto& e : routines_) {
        if (e.owner == owner && !e.stopped && e.name == name) return true;
    }
    return false;
}

std::size_t Scene::RoutineCount() const {
    std::size_t n = 0;
    for (const auto& e : routines_) n += e.stopped ? 0 : 1;
    return n;
}

void Scene::RequestDestroy(GameObject* object) {
    if (object->destroyPending_) return;
    object->destroyPending_ = true;
    pendingDestroy_.push_back(object);
    for (Transform* child : object->transform()->children()) RequestDestroy(child->gameObject());
}

void Scene::FlushDestroyed() {
    if (pendingDestroy_.empty()) return;
    std::vector<GameObject*> doomed;
    doomed.swap(pendingDestroy_);
    for (GameObject* o : doomed) {
        for (auto& c : o->components_) {
            if (c->destroyed) continue;
            c->destroyed = true;
            c->OnDestroy();
            StopRoutines(c.get(), {}, true);
        }
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped; });
    const auto gone = [](Component* c) { return c->destroyed; };
    const auto goneHooked = [](const Hooked& h) { return h.component->destroyed; };
    std::erase_if(components_, gone);
    std::erase_if(updaters_, goneHooked);
    std::erase_if(lateUpdaters_, goneHooked);
    std::erase_if(pendingStart_, gone);
    // Each object unhooks itself from its parent and children as it goes.
    std::erase_if(objects_,
                  [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
}

void Scene::DestroyNow(GameObject* object) {
    RequestDestroy(object);
    FlushDestroyed();
}

std::string Scene::Dump() const {
    std::ostringstream out;
    std::function<void(const Transform*)> visit = [&](const Transform* t) {
        const GameObject* o = t->gameObject();
        out << t->Path() << (o->activeSelf() ? "" : " (inactive)");
        const Vector3 p = t->position();
        out << " pos=(" << p.x << "," << p.y << "," << p.z << ")";
        if (o->tag != "Untagged") out << " tag=" << o->tag;
        out << " [";
        bool first = true;
        for (const auto& c : o->components()) {
            if (c->destroyed) continue;
            out << (first ? "" : ", ") << c->TypeName();
            first = false;
        }
        out << "]\n";
        for (const Transform* child : t->children()) visit(child);
    };
    for (const auto& o : objects_) {
        if (!o->transform()->parent()) visit(o->transform());
    }
    return out.str();
}

// ---- SceneManager ---------------------------------------------------------------------

namespace {
struct SceneManagerState {
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::unique_ptr<Scene> active;
    std::string pending;
    bool hasPending = false;
};
SceneManagerState& Sm() {
    static SceneManagerState s;
    return s;
}
void LoadNow(const std::string& name) {
    auto& s = Sm();
    s.active.reset();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Log::Error("no scene named '" + name + "'");
        return;
    }
    s.active = std::make_unique<Scene>(name);
    s.active->BeginBuild();
    it->second(*s.active);
    s.active->EndBuild();
}
}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
    Sm().builders[std::move(name)] = std::move(builder);
}

void SceneManager::LoadScene(std::string_view name) {
    auto& s = Sm();
    s.pending = std::string(name);
    s.hasPending = true;
    // Outside a frame (start-up), load at once.
    if (!s.active) ProcessPendingLoad();
}

Scene* SceneManager::Active() {
    return Sm().active.get();
}

void SceneManager::Unload() {
    Sm().active.reset();
    Sm().hasPending = false;
}

void SceneManager::ProcessPendingLoad() {
    auto& s = Sm();
    if (!s.hasPending) return;
    s.hasPending = false;
    const std::string name = s.pending;
    LoadNow(name);
}

bool SceneManager::LoadPending() {
    return Sm().hasPending;
}

}  // namespace engine
