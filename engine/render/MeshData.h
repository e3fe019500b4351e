// MeshData: the vertex data of a mesh, as the art generators make it and the renderer uploads
// it. Every per-vertex array is either empty or as long as `positions`; three indices make a
// triangle, wound counter-clockwise seen from outside. A blend shape holds one position delta
// per vertex; its weight runs on the 0..100 scale like SkinnedMeshRenderer's, so a weight of
// 100 adds the whole delta and larger weights push further.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct BlendShapeFrame {
    std::string name;
    std::vector<Vector3> deltas;  // one per vertex, added at weight 100
};

struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    std::vector<BlendShapeFrame> blendShapes;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Adds a vertex with all its attributes and gives its index.
    std::uint32_t AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv,
                            const Color& color);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Appends another mesh's vertices and triangles (blend shapes are not carried over).
    void Append(const MeshData& other);

    // Moves, scales (per axis) and then turns about the vertical axis every vertex; the normals
    // follow the scaling's inverse so that they stay perpendicular to the surface.
    void Transform(const Vector3& scale, float yawDegrees, const Vector3& offset);

    // The corners of the box around every vertex (zero for an empty mesh).
    Vector3 BoundsMin() const;
    Vector3 BoundsMax() const;

    // True when every array has the right length, the index count is a multiple of three,
    // every index names a vertex and every blend shape has one delta per vertex.
    bool IsValid() const;

    // The positions with the blend shapes applied at the given weights (0..100, one per shape;
    // missing weights count as 0).
    std::vector<Vector3> BlendedPositions(const std::vector<float>& weights) const;
};

}  // namespace engine
