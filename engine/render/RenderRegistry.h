// RenderRegistry: what each scene has to draw, kept as the components come and go. Cameras,
// mesh renderers (plain and skinned), sprites and particle systems join their scene's lists
// when they are awoken and leave them in OnDestroy, so a renderer walks only these short
// lists each frame instead of the whole scene, and never has to ask a component what it is.
// The lists are in the order the components were awoken (for a scene being built: creation
// order); whether a member is enabled, active or being destroyed is for the reader to check.
// A scene's entry goes with its last member.
#pragma once

#include <vector>

namespace engine {

class Camera;
class ParticleSystem;
class Renderer;
class Scene;
class SpriteRenderer;

struct SceneDrawables {
    std::vector<Camera*> cameras;
    std::vector<Renderer*> meshes;  // MeshRenderer and SkinnedMeshRenderer
    std::vector<SpriteRenderer*> sprites;
    std::vector<ParticleSystem*> particles;

    bool empty() const {
        return cameras.empty() && meshes.empty() && sprites.empty() && particles.empty();
    }
};

class RenderRegistry {
public:
    // The scene's lists, or null when nothing of it has joined.
    static const SceneDrawables* Of(const Scene* scene);

    static void Join(const Scene* scene, Camera* camera);
    static void Join(const Scene* scene, Renderer* mesh);
    static void Join(const Scene* scene, SpriteRenderer* sprite);
    static void Join(const Scene* scene, ParticleSystem* particles);
    // Leaves whichever list holds the component (nothing when it never joined).
    static void Leave(const Scene* scene, const void* component);
};

}  // namespace engine
