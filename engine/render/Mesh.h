// Mesh: a shared geometry resource, known to the game by identity. Components hold meshes
// through std::shared_ptr and hand them to renderers; the renderer gives a mesh its vertex
// data and uploads it, so game code that only chooses between meshes (step skins, scenery)
// never touches the geometry itself. The vertex data is shared and read-only once made, so
// many objects (a pool of steps, every copy of a ball) draw one generated mesh.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/render/MeshData.h"

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}
    Mesh(std::string name_, std::shared_ptr<const MeshData> data_)
        : name(std::move(name_)), data(std::move(data_)) {}

    // The name the art generator gives the mesh; for logs and scene dumps.
    std::string name;
    // The geometry; empty for a mesh that has none yet (headless tests may use such).
    std::shared_ptr<const MeshData> data;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
