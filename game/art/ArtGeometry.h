// ArtGeometry: the shapes every art generator builds from: smooth spheres, frustums, rounded
// boxes and flat-shaded triangles, plus the colour helpers. Shapes come out centred on the
// origin (a frustum stands on it), in metres; the generators move and scale them into place.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"
#include "game/art/ArtPaint.h"

namespace ArtGeometry {

using engine::Color;
using engine::MeshData;
using engine::Vector3;

using ArtPaint::kPi;

// Colour from hue (0..1, wraps), saturation and value.
Color Hsv(float hue, float saturation, float value);
using ArtPaint::Mix;

// A colour chosen from the outward unit direction of a vertex.
using DirectionColour = std::function<Color(const Vector3& direction)>;

// A sphere of rings x segments quads; the seam and the poles carry their own vertices so that
// the texture coordinates run 0..1 round and top to bottom.
MeshData Sphere(float radius, int rings, int segments, const DirectionColour& colour);
MeshData Sphere(float radius, int rings, int segments, const Color& colour);

// A frustum standing on the origin, bottom radius r0, top radius r1 (0 makes a cone), with a
// bottom cap and, when r1 > 0, a top cap.
MeshData Frustum(float r0, float r1, float height, int segments, const Color& bottom,
                 const Color& top);

// A box with rounded edges and corners, half sizes `half`, corner radius `radius`,
// `cells` quads across the flat of each face and three across each rounded band; the texture
// coordinates map x and z onto 0..1 (the top face reads the texture flat).
MeshData RoundedBox(
    const Vector3& half, float radius, int cells,
    const std::function<Color(const Vector3& position, const Vector3& normal)>& colour);

// Scales, turns and then moves every vertex (normals kept unit and perpendicular).
void Place(MeshData& mesh, const Vector3& scale, const engine::Quaternion& rotation,
           const Vector3& offset);

// A flat-shaded triangle (its own three vertices), wound a, b, c.
void FlatTriangle(MeshData& mesh, const Vector3& a, const Vector3& b, const Vector3& c,
                  const Color& colour);

}  // namespace ArtGeometry
