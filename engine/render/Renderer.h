// Renderer: the base of the components that draw something on their object (mesh, skinned
// mesh, sprite). It holds the material: `sharedMaterial` may be shared between renderers;
// material() gives this renderer a copy of its own on first use (later changes touch no
// other renderer), as game code that tints or re-textures one object expects. The renderer
// draws while it is enabled and its object is active; headless, nothing is drawn.
//
// Each kind of renderer says what it is when it is made, and joins its scene's draw lists
// (RenderRegistry) when awoken, so the drawing side finds it without walking the scene or
// asking at run time.
#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class Mesh;

class Renderer : public Component {
public:
    enum class Kind : unsigned char { Mesh, SkinnedMesh, Sprite };

    explicit Renderer(Kind kind) : kind_(kind) {}

    Kind kind() const { return kind_; }
    // The mesh drawn (MeshRenderer::mesh, SkinnedMeshRenderer::sharedMesh); null for sprites.
    const Mesh* drawnMesh() const;

    void Awake() override;
    void OnDestroy() override;

    MaterialPtr sharedMaterial;
    int sortingOrder = 0;

    // This renderer's own material (copied from sharedMaterial, or a new default one, the
    // first time); it becomes the sharedMaterial too.
    Material* material();
    bool HasOwnMaterial() const { return ownsMaterial_; }

private:
    Kind kind_;
    bool ownsMaterial_ = false;
};

}  // namespace engine
