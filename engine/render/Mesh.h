// Mesh: a shared geometry resource, known to the game by identity. Components hold meshes
// through std::shared_ptr and hand them to renderers; the renderer gives a mesh its vertex
// data and uploads it, so game code that only chooses between meshes (step skins, scenery)
// never touches the geometry itself. The vertex data is shared and read-only once made, so
// many objects (a pool of steps, every copy of a ball) draw one generated mesh.
//
// bounds() is the box around the geometry in the mesh's own space, for the renderer's
// culling: worked out once per geometry (again only when `data` is replaced), with how far
// each blend shape can move a vertex either way, so a bent face still fits its box.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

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

    struct Bounds {
        Vector3 min, max;  // the corners of the box around every vertex
        // Per blend shape, the least and the most any vertex moves along each axis at weight
        // 100.
        struct Reach {
            Vector3 low, high;
        };
        std::vector<Reach> shapes;
    };
    // The box of the current data (zero for a mesh without data).
    const Bounds& bounds() const;

private:
    mutable Bounds bounds_;
    mutable std::weak_ptr<const MeshData> boundsOf_;  // the data bounds_ was made from
    mutable bool boundsMade_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
