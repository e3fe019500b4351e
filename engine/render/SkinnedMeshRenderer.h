// SkinnedMeshRenderer: a mesh with blend shapes (the ball's eyes and mouth). Each blend shape
// has a weight on the 0..100 scale (100 is the full shape); weights are not clamped, since
// the face may push a shape past full. The art code sets how many shapes the mesh has;
// an index outside them logs an error and is ignored (Get gives 0).
#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
public:
    BALLHOP_COMPONENT(SkinnedMeshRenderer)

    SkinnedMeshRenderer() : Renderer(Kind::SkinnedMesh) {}

    MeshPtr sharedMesh;

    // Sets the number of blend shapes; new ones start at weight 0.
    void SetBlendShapeCount(int count);
    int blendShapeCount() const { return static_cast<int>(weights_.size()); }
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

private:
    std::vector<float> weights_;
};

}  // namespace engine
