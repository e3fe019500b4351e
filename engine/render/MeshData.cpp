// MeshData: building helpers and the checks the renderer and the tests rely on.
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Grows all four attribute arrays together so they stay the same length; the index returned is the
// one to pass to AddTriangle.
std::uint32_t MeshData::AddVertex(const Vector3& position, const Vector3& normal, const Vector2& uv,
                                  const Color& color) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    colors.push_back(color);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

// The indices are not checked here; IsValid is what finds one that names no vertex.
void MeshData::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

// Both meshes should fill the same attribute arrays, or their lengths stop matching and IsValid
// fails. The other mesh must not be this one, since the inserts would read from arrays they are
// growing.
void MeshData::Append(const MeshData& other) {
    // Taken before positions grows: with 3 vertices already here, the other mesh's index 0 becomes
    // 3.
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    indices.reserve(indices.size() + other.indices.size());
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

void MeshData::Transform(const Vector3& scale, float yawDegrees, const Vector3& offset) {
    const float a = yawDegrees * 3.14159265f / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    // A positive yaw turns +z towards +x: at 90 degrees (0,0,1) becomes (1,0,0) and (1,0,0)
    // becomes (0,0,-1).
    auto yaw = [c, s](const Vector3& v) {
        return Vector3{c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
    };
    // The offset comes last, so it is neither scaled nor turned.
    for (Vector3& p : positions) p = yaw(Vector3::Scale(p, scale)) + offset;
    // Needs a non-zero scale on each axis. With scale (2,1,1) a normal along (1,1,0) becomes
    // (0.5,1,0) before it is made unit length again.
    const Vector3 inverse{1 / scale.x, 1 / scale.y, 1 / scale.z};
    for (Vector3& n : normals) n = yaw(Vector3::Scale(n, inverse)).Normalized();
}

Vector3 MeshData::BoundsMin() const {
    if (positions.empty()) return Vector3::zero();
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies wholly to one side of it.
    Vector3 m = positions.front();
    for (const Vector3& p : positions) m = Vector3::Min(m, p);
    return m;
}

Vector3 MeshData::BoundsMax() const {
    if (positions.empty()) return Vector3::zero();
    Vector3 m = positions.front();
    for (const Vector3& p : positions) m = Vector3::Max(m, p);
    return m;
}

bool MeshData::IsValid() const {
    const std::size_t n = positions.size();
    // Attributes are optional, so an empty array passes; blend shape deltas get no such allowance
    // below.
    auto fits = [n](std::size_t size) { return size == 0 || size == n; };
    if (!fits(normals.size()) || !fits(uvs.size()) || !fits(colors.size())) return false;
    if (indices.size() % 3 != 0) return false;
    if (std::any_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; }))
        return false;
    return std::all_of(blendShapes.begin(), blendShapes.end(),
                       [n](const BlendShapeFrame& f) { return f.deltas.size() == n; });
}

std::vector<Vector3> MeshData::BlendedPositions(const std::vector<float>& weights) const {
    std::vector<Vector3> out = positions;
    const std::size_t shapes = std::min(weights.size(), blendShapes.size());
    for (std::size_t s = 0; s < shapes; ++s) {
        // Shapes add up independently: a weight of 150 adds 1.5 times the delta. Weights beyond
        // the last shape are ignored.
        const float w = weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const auto& d = blendShapes[s].deltas;
        for (std::size_t v = 0; v < out.size() && v < d.size(); ++v) out[v] += d[v] * w;
    }
    return out;
}

}  // namespace engine
