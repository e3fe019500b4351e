// The colliders of each scene.
//
// Each scene with colliders has a list, kept in a map by scene; a collider joins at Awake
// and leaves at OnDestroy, and the list's entry goes with its last collider (every
// component hears OnDestroy when its scene goes), so nothing outlives the scene.
#include "engine/physics/Collider.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

std::unordered_map<const Scene*, std::vector<Collider*>>& Lists() {
    static std::unordered_map<const Scene*, std::vector<Collider*>> lists;
    return lists;
}

}  // namespace

const std::vector<Collider*>* Collider::SceneColliders(const Scene* scene) {
    auto it = Lists().find(scene);
    return it == Lists().end() ? nullptr : &it->second;
}

const std::string& Collider::tag() const {
    return gameObject()->tag;
}

void Collider::Awake() {
    if (Scene* scene = gameObject()->scene()) {
        auto& list = Lists()[scene];
        if (list.capacity() == 0) list.reserve(64);
        list.push_back(this);
    }
    OnColliderAwake();
}

void Collider::OnDestroy() {
    OnColliderDestroy();
    auto it = Lists().find(gameObject()->scene());
    if (it == Lists().end()) return;
    std::erase(it->second, this);
    if (it->second.empty()) Lists().erase(it);
}

}  // namespace engine
