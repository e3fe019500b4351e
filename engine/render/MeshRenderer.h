// MeshRenderer: draws a mesh with its material at its object's world transform.
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    BALLHOP_COMPONENT(MeshRenderer)

    MeshRenderer() : Renderer(Kind::Mesh) {}

    MeshPtr mesh;
};

}  // namespace engine
