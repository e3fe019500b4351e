// Mesh: a shared geometry resource, known to the game by identity. Components hold meshes
// through std::shared_ptr and hand them to renderers; the renderer gives a mesh its vertex
// data and uploads it, so game code that only chooses between meshes (step skins, scenery)
// never touches the geometry itself.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace engine {

class Mesh {
public:
    Mesh() = default;
    explicit Mesh(std::string name_) : name(std::move(name_)) {}

    // The name the art generator gives the mesh; for logs and scene dumps.
    std::string name;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
