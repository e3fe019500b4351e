// Mesh: the cached box around the geometry.
#include "engine/render/Mesh.h"

namespace engine {

const Mesh::Bounds& Mesh::bounds() const {
    // The same data (the same owner, not just the same address) keeps its box.
    const bool same = boundsMade_ && !boundsOf_.owner_before(data) && !data.owner_before(boundsOf_);
    if (same) return bounds_;
    boundsMade_ = true;
    boundsOf_ = data;
    bounds_ = {};
    if (!data || data->positions.empty()) return bounds_;
    bounds_.min = data->BoundsMin();
    bounds_.max = data->BoundsMax();
    bounds_.shapes.reserve(data->blendShapes.size());
    for (const BlendShapeFrame& shape : data->blendShapes) {
        Bounds::Reach reach{Vector3::zero(), Vector3::zero()};
        if (!shape.deltas.empty()) reach = {shape.deltas.front(), shape.deltas.front()};
        for (const Vector3& d : shape.deltas) {
            reach.low = Vector3::Min(reach.low, d);
            reach.high = Vector3::Max(reach.high, d);
        }
        bounds_.shapes.push_back(reach);
    }
    return bounds_;
}

}  // namespace engine
