// ArtGeometry: the shared shape builders. Everything is generated on the CPU once at start-up
// and shared; the counts stay small (a ball is a few hundred vertices).
#include "game/art/ArtGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::Vector2;

namespace ArtGeometry {

// The floor wraps the hue, so -0.25 becomes 0.75. Each channel starts at full value and is pulled
// down by how far the hue lies from it on a six-step wheel. With hue 1/3 and full saturation, k is
// 1 for red, 5 for green and 3 for blue, so red and blue drop to 0 and green keeps the value.
Color Hsv(float hue, float saturation, float value) {
    hue -= std::floor(hue);
    auto channel = [&](float n) {
        const float k = std::fmod(n + hue * 6.0f, 6.0f);
        return value - value * saturation * std::max(0.0f, std::min({k, 4.0f - k, 1.0f}));
    };
    return {channel(5), channel(3), channel(1), 1};
}

// Row 0 is the +y pole and the last row the -y pole. The last column repeats the first one's
// positions with u = 1, so 8 rings of 12 segments take 9 x 13 = 117 vertices. Both counts must be
// at least 1.
MeshData Sphere(float radius, int rings, int segments, const DirectionColour& colour) {
    MeshData m;
    const std::size_t count = static_cast<std::size_t>(rings + 1) * (segments + 1);
    m.positions.reserve(count);
    m.normals.reserve(count);
    m.uvs.reserve(count);
    m.colors.reserve(count);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float polar = v * kPi;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float azimuth = u * 2 * kPi;
            const Vector3 n{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                            std::sin(polar) * std::sin(azimuth)};
            m.AddVertex(n * radius, n, {u, v}, colour(n));
        }
    }
    m.indices.reserve(static_cast<std::size_t>(rings) * segments * 6);
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // b is the vertex straight below a, one row on. With 12 segments, ring 2 and segment 3
            // give a = 2 * 13 + 3 = 29 and b = 42.
            const std::uint32_t a = static_cast<std::uint32_t>(r) * row + s;
            const std::uint32_t b = a + row;
            // Outward-facing, counter-clockwise.
            if (r != 0) m.AddTriangle(a, a + 1, b);
            // In the last row b and b + 1 both sit on the pole, so this triangle would have no
            // area. The first row drops its other triangle for the same reason.
            if (r != rings - 1) m.AddTriangle(a + 1, b + 1, b);
        }
    }
    return m;
}

MeshData Sphere(float radius, int rings, int segments, const Color& colour) {
    return Sphere(radius, rings, segments, [colour](const Vector3&) { return colour; });
}

MeshData Frustum(float r0, float r1, float height, int segments, const Color& bottom,
                 const Color& top) {
    MeshData m;
    // The side's normal leans by the slope, so cones shade smoothly.
    const float slope = (r0 - r1) / height;
    // Bottom and top vertices alternate, even and odd, which the index loop below relies on.
    for (int s = 0; s <= segments; ++s) {
        const float u = static_cast<float>(s) / segments;
        const float a = u * 2 * kPi;
        const float c = std::cos(a), sn = std::sin(a);
        const Vector3 n = Vector3{c, slope, sn}.Normalized();
        m.AddVertex({c * r0, 0, sn * r0}, n, {u, 0}, bottom);
        m.AddVertex({c * r1, height, sn * r1}, n, {u, 1}, top);
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = static_cast<std::uint32_t>(s * 2);
        m.AddTriangle(a, a + 1, a + 2);
        m.AddTriangle(a + 1, a + 3, a + 2);
    }
    // A cap gets its own rim vertices because its normal points straight along y. Sharing the
    // side's vertices would shade the rim as if it were round.
    auto cap = [&](float y, float r, const Vector3& n, const Color& c) {
        const std::uint32_t centre = m.AddVertex({0, y, 0}, n, {0.5f, 0.5f}, c);
        for (int s = 0; s <= segments; ++s) {
            const float a = static_cast<float>(s) / segments * 2 * kPi;
            m.AddVertex({std::cos(a) * r, y, std::sin(a) * r}, n,
                        {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, c);
        }
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = centre + 1 + s;
            // The angle grows from +x towards +z, and x cross z is -y, so centre, a, a + 1 faces
            // down. The top cap swaps the last two to face up.
            if (n.y > 0)
                m.AddTriangle(centre, a + 1, a);
            else
                m.AddTriangle(centre, a, a + 1);
        }
    };
    cap(0, r0, {0, -1, 0}, bottom);
    if (r1 > 0) cap(height, r1, {0, 1, 0}, top);
    return m;
}

namespace {

// Grid lines along one axis of a rounded box, as fractions of the half size: a few across
// each rounded band (evenly by angle, so the edge curves smoothly) and `cells` across the flat.
std::vector<float> RoundedAxis(float half, float radius, int cells) {
    constexpr int kBand = 3;
    const float inner = std::max(half - radius, 0.0f);
    std::vector<float> side;  // from the edge inwards, positive
    // Runs from 45 degrees, where the tangent is 1 and the line falls on the edge, to 0, where the
    // flat starts. With half 1 and radius 0.3 the lines are 1, 0.873, 0.780 and 0.7.
    for (int k = kBand; k >= 0; --k)
        side.push_back(inner + radius * std::tan(static_cast<float>(k) / kBand * kPi / 4));
    std::vector<float> out;
    for (float c : side) out.push_back(-c / half);
    // Only the lines between the two ends of the flat: an inner of 0.7 with 4 cells gives -0.35, 0
    // and 0.35 before the division.
    if (inner > 1e-4f)
        for (int i = 1; i < cells; ++i) out.push_back((-inner + 2 * inner * i / cells) / half);
    // Without a flat, -inner and inner are the same line, and writing both would make a column of
    // quads with no width. The loop below skips inner for that reason.
    if (inner > 1e-4f) out.push_back(inner / half);
    for (auto it = side.rbegin() + 1; it != side.rend(); ++it) out.push_back(*it / half);
    return out;
}

// Expects a unit axis of either sign. The sign can be dropped because the grid lines are symmetric
// about 0.
int AxisOf(const Vector3& v) {
    return std::abs(v.x) > 0.5f ? 0 : (std::abs(v.y) > 0.5f ? 1 : 2);
}

}  // namespace

MeshData RoundedBox(const Vector3& half, float radius, int cells,
                    const std::function<Color(const Vector3&, const Vector3&)>& colour) {
    MeshData m;
    // Keeps the inner box from turning inside out: a box 0.2 thin on one half axis limits a radius
    // of 0.5 to 0.2.
    radius = std::min({radius, half.x, half.y, half.z});
    const Vector3 inner{half.x - radius, half.y - radius, half.z - radius};
    const std::vector<float> axes[3] = {RoundedAxis(half.x, radius, cells),
                                        RoundedAxis(half.y, radius, cells),
                                        RoundedAxis(half.z, radius, cells)};
    // Each face of a unit cube, gridded; every grid point is pushed out to the rounded surface
    // around the inner box. u x v is the face's outward normal.
    struct Face {
        Vector3 normal, u, v;
    };
    static constexpr Face kFaces[] = {
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : kFaces) {
        // Faces share no vertices, so each one's indices count from its own first vertex.
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        const std::vector<float>& us = axes[AxisOf(f.u)];
        const std::vector<float>& vs = axes[AxisOf(f.v)];
        for (float b : vs) {
            for (float a : us) {
                const Vector3 cube = f.normal + f.u * a + f.v * b;
                const Vector3 onBox = Vector3::Scale(cube, half);
                // The core is the point of the inner box nearest the cube's surface point, and the
                // normal runs from it outwards. With half 1 and radius 0.3, (1, 0.873, 0) has core
                // (0.7, 0.7, 0) and normal (0.87, 0.5, 0), and lands at (0.96, 0.85, 0).
                const Vector3 core = Vector3::Min(Vector3::Max(onBox, -inner), inner);
                Vector3 n = (onBox - core).Normalized();
                // With radius 0 the core is the surface point itself and gives no direction. The
                // face's normal then keeps the edges hard.
                if (n == Vector3::zero()) n = f.normal;
                const Vector3 p = core + n * radius;
                const Vector2 uv{0.5f + 0.5f * p.x / half.x, 0.5f - 0.5f * p.z / half.z};
                m.AddVertex(p, n, uv, colour(p, n));
            }
        }
        const auto row = static_cast<std::uint32_t>(us.size());
        for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (std::uint32_t i = 0; i + 1 < row; ++i) {
                const std::uint32_t a = base + j * row + i;
                m.AddTriangle(a, a + 1, a + row);
                m.AddTriangle(a + 1, a + row + 1, a + row);
            }
        }
    }
    return m;
}

void Place(MeshData& mesh, const Vector3& scale, const engine::Quaternion& rotation,
           const Vector3& offset) {
    for (Vector3& p : mesh.positions) p = rotation * Vector3::Scale(p, scale) + offset;
    // Normals take the inverse scale to stay perpendicular: stretching x by 2 turns a 45 degree
    // normal towards y, to about (0.45, 0.89, 0). No factor may be 0.
    const Vector3 inverse{1 / scale.x, 1 / scale.y, 1 / scale.z};
    for (Vector3& n : mesh.normals) n = (rotation * Vector3::Scale(n, inverse)).Normalized();
}

void FlatTriangle(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c,
                  const Color& colour) {
    // The normal follows the winding, so a, b, c must run counter-clockwise as seen from the side
    // that should be lit.
    const Vector3 n = Vector3::Cross(b - a, c - a).Normalized();
    const std::uint32_t i = mesh.AddVertex(a, n, {0, 0}, colour);
    mesh.AddVertex(b, n, {1, 0}, colour);
    mesh.AddVertex(c, n, {0, 1}, colour);
    mesh.AddTriangle(i, i + 1, i + 2);
}

}  // namespace ArtGeometry
