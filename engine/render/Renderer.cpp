/*
 * Puts a renderer on its scene's draw lists when it wakes and takes it off when it is destroyed,
 * and works out which material and mesh it draws with. The kind given at construction picks the
 * static casts, so it must match the concrete class.
 */
#include "engine/render/Renderer.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

Material* Renderer::material() {
    if (!ownsMaterial_) {
        sharedMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                        : std::make_shared<Material>();
        ownsMaterial_ = true;
    }
    return sharedMaterial.get();
}

const Mesh* Renderer::drawnMesh() const {
    switch (kind_) {
        case Kind::Mesh:
            return static_cast<const MeshRenderer*>(this)->mesh.get();
        case Kind::SkinnedMesh:
            return static_cast<const SkinnedMeshRenderer*>(this)->sharedMesh.get();
        case Kind::Sprite:
            break;
    }
    return nullptr;
}

void Renderer::Awake() {
    // The cast picks the Join overload for sprites; passing plain `this` would choose the one for
    // meshes.
    if (kind_ == Kind::Sprite)
        RenderRegistry::Join(gameObject()->scene(), static_cast<SpriteRenderer*>(this));
    else
        RenderRegistry::Join(gameObject()->scene(), this);
}

void Renderer::OnDestroy() {
    RenderRegistry::Leave(gameObject()->scene(), this);
}

}  // namespace engine
