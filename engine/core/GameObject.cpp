/*
 * Connects components, objects and their scene. Component's routine calls are passed on to the
 * owner's scene, and so are creating, finding and destroying objects; without a scene they do
 * nothing or return null. What the object manages itself is its component list, its place in the
 * hierarchy and a cached flag saying whether it and all its ancestors are active.
 */
#include "engine/core/GameObject.h"

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// The source of componentsStamp(): one count for every object of every scene (tests build
// scenes on more than one thread).
std::uint64_t NextComponentsStamp() {
    static std::atomic<std::uint64_t> last{0};
    // Relaxed order is enough because the stamps only have to differ; no other data is published
    // through them. The first one is 1.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

Transform* Component::transform() const {
    return owner ? owner->transform() : nullptr;
}

void Component::StartRoutine(std::string name, Routine routine) {
    // The routine is dropped without a message if the component is unattached or already
    // destroyed.
    if (!owner || !owner->scene() || destroyed) return;
    owner->scene()->AddRoutine(this, std::move(name), std::move(routine));
}

void Component::StopRoutine(std::string_view name) {
    if (owner && owner->scene()) owner->scene()->StopRoutines(this, name, false);
}

void Component::StopAllRoutines() {
    if (owner && owner->scene()) owner->scene()->StopRoutines(this, {}, true);
}

bool Component::IsRoutineRunning(std::string_view name) const {
    return owner && owner->scene() && owner->scene()->HasRoutine(this, name);
}

GameObject::GameObject(std::string n, Scene* scene)
    : name(std::move(n)),
      scene_(scene),
      transform_(this),
      componentsStamp_(NextComponentsStamp()) {}

GameObject::~GameObject() {
    // Detach from the hierarchy; the scene destroys children separately. A child still here
    // is a root from now on, active as far as its own flag says.
    if (transform_.parent_) std::erase(transform_.parent_->children_, &transform_);
    for (Transform* child : transform_.children_) {
        // The link must be cleared before the refresh, which would otherwise still read the dying
        // parent's flag.
        child->parent_ = nullptr;
        child->gameObject_->RefreshActiveInHierarchy();
    }
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent_;
    const bool now = active_ && (!parent || parent->gameObject_->activeInHierarchy_);
    // Descendants depend only on this flag and their own: unchanged here, unchanged below.
    if (now == activeInHierarchy_) return;
    // Stored before the recursion, since each child reads its parent's flag. When a parent is
    // switched on, a child whose own flag is off stays inactive and the walk goes no deeper there.
    activeInHierarchy_ = now;
    if (now && scene_) scene_->OnActivated();
    for (Transform* child : transform_.children_) child->gameObject_->RefreshActiveInHierarchy();
}

// Takes ownership. The owner and hook flags are filled in before the scene is told of the
// component, so it never sees them half set.
void GameObject::Attach(std::unique_ptr<Component> component, ComponentHooks hooks) {
    component->owner = this;
    component->hasStart = hooks.start;
    component->hasUpdate = hooks.update;
    component->hasLateUpdate = hooks.lateUpdate;
    // Taken before the move, which leaves the unique_ptr empty.
    Component* raw = component.get();
    components_.push_back(std::move(component));
    // A fresh stamp for every addition lets a holder of the old value notice that the list has
    // changed.
    componentsStamp_ = NextComponentsStamp();
    if (scene_) scene_->OnComponentAdded(raw);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* scene = Scene::Current();
    if (!scene) {
        Log::Error("GameObject::Create without a current scene: " + name);
        return nullptr;
    }
    return scene->CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Scene* scene = Scene::Current();
    return scene ? scene->Find(nameOrPath) : nullptr;
}

GameObject* FindChildOrWarn(const Component& owner, std::string_view path) {
    Transform* t = owner.transform() ? owner.transform()->Find(path) : nullptr;
    if (!t) {
        // An owner with no transform gets null without a warning, as there is no path to report.
        if (owner.transform())
            Log::Warning(owner.transform()->Path() + ": no child \"" + std::string(path) + "\"");
        return nullptr;
    }
    return t->gameObject();
}

void GameObject::Destroy(GameObject* object) {
    // Only files a request with the scene; a null object, or one without a scene, is ignored.
    if (object && object->scene_) object->scene_->RequestDestroy(object);
}

}  // namespace engine
