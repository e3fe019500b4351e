// RenderRegistry: one entry of lists per scene, found by the scene's address. Joining and
// leaving happen when objects are made and destroyed, never in steady play.
#include "engine/render/RenderRegistry.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

// A function-local static is built on first use, so the map exists whenever the first component
// joins.
std::unordered_map<const Scene*, SceneDrawables>& RegistryEntries() {
    static std::unordered_map<const Scene*, SceneDrawables> entries;
    return entries;
}

template <class T>
void JoinList(const Scene* scene, std::vector<T*> SceneDrawables::*list, T* member) {
    // Checked before operator[] below, which would otherwise create an entry for a null scene.
    if (!scene || !member) return;
    std::vector<T*>& v = RegistryEntries()[scene].*list;
    // Joining twice is harmless: a member is listed once, in the order it first joined.
    if (std::find(v.begin(), v.end(), member) == v.end()) v.push_back(member);
}

// Matches by address alone, so the caller must pass the same address that was stored. The
// remaining members keep their order.
template <class T>
bool LeaveList(std::vector<T*>& v, const void* member) {
    const auto it = std::find_if(
        v.begin(), v.end(), [member](const T* m) { return static_cast<const void*>(m) == member; });
    if (it == v.end()) return false;
    v.erase(it);
    return true;
}

}  // namespace

// Gives null for a scene with nothing joined. The pointer survives other scenes joining, but not
// the Leave that empties this scene's entry.
const SceneDrawables* RenderRegistry::Of(const Scene* scene) {
    const auto it = RegistryEntries().find(scene);
    return it == RegistryEntries().end() ? nullptr : &it->second;
}

void RenderRegistry::Join(const Scene* scene, Camera* camera) {
    JoinList(scene, &SceneDrawables::cameras, camera);
}
void RenderRegistry::Join(const Scene* scene, Renderer* mesh) {
    JoinList(scene, &SceneDrawables::meshes, mesh);
}
void RenderRegistry::Join(const Scene* scene, SpriteRenderer* sprite) {
    JoinList(scene, &SceneDrawables::sprites, sprite);
}
void RenderRegistry::Join(const Scene* scene, ParticleSystem* particles) {
    JoinList(scene, &SceneDrawables::particles, particles);
}

void RenderRegistry::Leave(const Scene* scene, const void* component) {
    const auto it = RegistryEntries().find(scene);
    if (it == RegistryEntries().end()) return;
    SceneDrawables& d = it->second;
    // The chain stops at the first list that held the component; one that never joined changes
    // nothing.
    LeaveList(d.cameras, component) || LeaveList(d.meshes, component) ||
        LeaveList(d.sprites, component) || LeaveList(d.particles, component);
    // Entries are keyed by address, so an emptied one is dropped rather than left behind for a
    // scene that may be gone. This ends the use of d.
    if (d.empty()) RegistryEntries().erase(it);
}

}  // namespace engine
