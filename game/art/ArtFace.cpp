// ArtFace: the face decals. A point of a decal is given in the face's plane (metres right and
// up from the middle of the face) and projected onto a sphere a little larger than the ball,
// so the decals hug the ball and never sink into it.
#include "game/art/ArtFace.h"

#include <cmath>
#include <functional>

#include "game/art/ArtBall.h"
#include "game/art/ArtGeometry.h"

using engine::Color;
using engine::MeshData;
using engine::Vector2;
using engine::Vector3;

namespace ArtFace {
namespace {

using ArtGeometry::kPi;

constexpr int kStrip = 16;  // quads along an eye or the mouth
constexpr float kLift = 0.006f;
const Vector3 kRight{1, 0, 0};
const Vector3 kUp{0, 1, 0};

Vector3 Direction(const Vector2& p) {
    const float r = ArtBall::kRadius;
    return (ArtBall::kFront + kRight * (p.x / r) + kUp * (p.y / r)).Normalized();
}
Vector3 OnBall(const Vector2& p, float lift) {
    return Direction(p) * (ArtBall::kRadius + lift);
}

// A bend of a strip: for u in 0..1 along it, the top and bottom points in the strip's own
// units (a round eye spans -1..1).
struct Edge {
    Vector2 top, bottom;
};
using Bend = std::function<Edge(float u)>;

Edge Round(float u, float scale) {
    const float t = -std::cos(kPi * u), h = std::sin(kPi * u);
    return {{t * scale, h * scale}, {t * scale, -h * scale}};
}

// Adds a strip's vertices (top and bottom per step) and its quads.
std::uint32_t AddStrip(MeshData& m, const Bend& base, const Vector2& centre, const Vector2& size,
                       float lift, const Color& colour) {
    const auto first = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i <= kStrip; ++i) {
        const float u = static_cast<float>(i) / kStrip;
        const Edge e = base(u);
        for (const Vector2& q : {e.top, e.bottom}) {
            const Vector2 p{centre.x + q.x * size.x, centre.y + q.y * size.y};
            m.AddVertex(OnBall(p, lift), Direction(p), {u, q.y * 0.5f + 0.5f}, colour);
        }
    }
    for (std::uint32_t i = 0; i < kStrip; ++i) {
        const std::uint32_t t0 = first + 2 * i, b0 = t0 + 1, t1 = t0 + 2, b1 = t0 + 3;
        // Seen from the front (the camera along kFront's opposite), counter-clockwise.
        m.AddTriangle(t0, t1, b0);
        m.AddTriangle(t1, b1, b0);
    }
    return first;
}

// Deltas that carry a strip from its base bend to another.
void BendDeltas(std::vector<Vector3>& deltas, const MeshData& m, std::uint32_t first,
                const Bend& to, const Vector2& centre, const Vector2& size, float lift) {
    for (int i = 0; i <= kStrip; ++i) {
        const Edge e = to(static_cast<float>(i) / kStrip);
        const Vector2 qs[] = {e.top, e.bottom};
        for (int k = 0; k < 2; ++k) {
            const std::uint32_t v = first + 2 * i + k;
            const Vector2 p{centre.x + qs[k].x * size.x, centre.y + qs[k].y * size.y};
            deltas[v] = OnBall(p, lift) - m.positions[v];
        }
    }
}

// A small disc (fan) for glints and blush.
std::uint32_t AddDisc(MeshData& m, const Vector2& centre, const Vector2& radius, float lift,
                      const Color& colour, int segments) {
    const auto first = m.AddVertex(OnBall(centre, lift), Direction(centre), {0.5f, 0.5f}, colour);
    for (int s = 0; s < segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / segments;
        const Vector2 p{centre.x + std::cos(a) * radius.x, centre.y + std::sin(a) * radius.y};
        m.AddVertex(OnBall(p, lift), Direction(p),
                    {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}, colour);
    }
    for (int s = 0; s < segments; ++s)
        m.AddTriangle(first, first + 1 + (s + 1) % segments, first + 1 + s);
    return first;
}

// ---- eyes --------------------------------------------------------------------------------

constexpr float kEyeX = 0.16f, kEyeY = 0.07f;
const Vector2 kEyeSize{0.062f, 0.078f};
constexpr int kGlintSegments = 8;
const Color kEyeColour{0.16f, 0.12f, 0.22f, 1};

// The eye bends; `side` is -1 for the eye on the left, so "inwards" is -side.
Bend EyeBend(int shape, float side) {
    switch (shape) {
        case 0:  // squeezed: a chevron pointing to the nose
            return [side](float u) {
                const float t = 2 * u - 1;
                const float x = -side * (0.7f - 1.5f * std::abs(t));
                // The strip turns a quarter clockwise here, so its top edge is on the right.
                return Edge{{x + 0.22f, -t * 0.8f}, {x - 0.22f, -t * 0.8f}};
            };
        case 1:  // half shut, flat lid
            return [](float u) {
                const float t = -std::cos(kPi * u), h = std::sin(kPi * u);
                return Edge{{t * 1.1f, 0.05f}, {t * 1.1f, 0.05f - 0.8f * h}};
            };
        case 2:  // smiling arch
            return [](float u) {
                const float t = 2 * u - 1;
                const float c = 0.6f * (1 - t * t) - 0.2f;
                return Edge{{t * 1.15f, c + 0.2f}, {t * 1.15f, c - 0.2f}};
            };
        case 3:  // wide open
            return [](float u) { return Round(u, 1.3f); };
        default:  // 4, closed: a soft downward curve
            return [](float u) {
                const float t = 2 * u - 1;
                const float c = -0.35f * (1 - t * t) - 0.05f;
                return Edge{{t * 1.1f, c + 0.12f}, {t * 1.1f, c - 0.12f}};
            };
    }
}

// Where the glint goes in each shape (it shrinks to a point in all but the wide eyes).
constexpr float kGlintScale[] = {0, 0, 0, 1.3f, 0};

// ---- mouth -------------------------------------------------------------------------------

const Vector2 kMouthCentre{0, -0.13f};
const Vector2 kMouthSize{0.11f, 0.11f};
const Color kMouthColour{0.6f, 0.16f, 0.24f, 1};

Bend MouthBend(int shape) {
    switch (shape) {
        case 0:  // pout: a frown
            return [](float u) {
                const float t = 2 * u - 1;
                const float c = 0.25f * (1 - t * t) - 0.15f;
                return Edge{{t * 0.55f, c + 0.07f}, {t * 0.55f, c - 0.07f}};
            };
        case 1:  // flat
            return [](float u) {
                const float t = 2 * u - 1;
                return Edge{{t * 0.75f, 0.07f}, {t * 0.75f, -0.07f}};
            };
        case 2:  // round "O"; close to the base's width, so weights past 100 open it further
            return [](float u) {
                const float t = -std::cos(kPi * u), h = std::sin(kPi * u);
                return Edge{{t * 0.7f, 0.75f * h - 0.1f}, {t * 0.7f, -0.75f * h - 0.1f}};
            };
        case 3:  // wide open laugh
            return [](float u) {
                const float t = -std::cos(kPi * u), h = std::sin(kPi * u);
                const float top = 0.15f + 0.15f * t * t;
                return Edge{{t * 1.15f, top}, {t * 1.15f, top - 0.85f * h}};
            };
        case 4:  // small closed smile
            return [](float u) {
                const float t = 2 * u - 1;
                const float c = 0.35f * t * t - 0.1f;
                return Edge{{t * 0.75f, c + 0.07f}, {t * 0.75f, c - 0.07f}};
            };
        default:  // the base: an open smile
            return [](float u) {
                const float t = -std::cos(kPi * u), h = std::sin(kPi * u);
                const float top = 0.35f * t * t - 0.05f;
                return Edge{{t * 0.9f, top}, {t * 0.9f, top - 0.5f * h}};
            };
    }
}

}  // namespace

MeshData Eyes() {
    MeshData m;
    struct One {
        float side;
        std::uint32_t strip, glint;
        Vector2 centre, glintCentre;
    };
    One eyes[2];
    for (int k = 0; k < 2; ++k) {
        One& e = eyes[k];
        e.side = k == 0 ? -1.0f : 1.0f;
        e.centre = {e.side * kEyeX, kEyeY};
        e.strip = AddStrip(
            m, [](float u) { return Round(u, 1); }, e.centre, kEyeSize, kLift, kEyeColour);
        e.glintCentre = {e.centre.x + 0.3f * kEyeSize.x, e.centre.y + 0.35f * kEyeSize.y};
        e.glint = AddDisc(m, e.glintCentre, kEyeSize * 0.3f, kLift * 1.8f, Color::white(),
                          kGlintSegments);
    }
    for (int shape = 0; shape < kEyeShapes; ++shape) {
        engine::BlendShapeFrame frame{"Eye" + std::to_string(shape),
                                      std::vector<Vector3>(m.VertexCount())};
        for (const One& e : eyes) {
            BendDeltas(frame.deltas, m, e.strip, EyeBend(shape, e.side), e.centre, kEyeSize, kLift);
            // The glint scales about the eye's centre, to nothing where the eye is not round.
            for (int v = 0; v <= kGlintSegments; ++v) {
                const std::uint32_t i = e.glint + v;
                const Vector3 dir = m.positions[i].Normalized();
                const Vector2 p{dir.x / -dir.z * ArtBall::kRadius,
                                dir.y / -dir.z * ArtBall::kRadius};
                const Vector2 scaled = e.centre + (p - e.centre) * kGlintScale[shape];
                frame.deltas[i] = OnBall(scaled, kLift * 1.8f) - m.positions[i];
            }
        }
        m.blendShapes.push_back(std::move(frame));
    }
    return m;
}

MeshData Mouth() {
    MeshData m;
    const std::uint32_t strip =
        AddStrip(m, MouthBend(-1), kMouthCentre, kMouthSize, kLift, kMouthColour);
    for (int shape = 0; shape < kMouthShapes; ++shape) {
        engine::BlendShapeFrame frame{"Mouth" + std::to_string(shape),
                                      std::vector<Vector3>(m.VertexCount())};
        BendDeltas(frame.deltas, m, strip, MouthBend(shape), kMouthCentre, kMouthSize, kLift);
        m.blendShapes.push_back(std::move(frame));
    }
    return m;
}

MeshData Blush() {
    MeshData m;
    for (float side : {-1.0f, 1.0f})
        AddDisc(m, {side * 0.27f, -0.06f}, {0.07f, 0.042f}, kLift * 0.6f, {1, 0.55f, 0.65f, 1}, 16);
    return m;
}

MeshData Tear(float side) {
    MeshData m = ArtGeometry::Sphere(1, 6, 10, Color{0.55f, 0.82f, 1, 1});
    const Vector2 at{side * (kEyeX + 0.05f), kEyeY - 0.1f};
    ArtGeometry::Place(m, {0.025f, 0.04f, 0.015f}, engine::Quaternion::identity(),
                       OnBall(at, 0.01f));
    return m;
}

MeshData PoutLips() {
    MeshData m;
    const Color lips{0.95f, 0.38f, 0.48f, 1};
    for (float dy : {0.028f, -0.028f}) {
        MeshData lip = ArtGeometry::Sphere(1, 8, 12, lips);
        const Vector2 at{kMouthCentre.x, kMouthCentre.y + 0.02f + dy};
        ArtGeometry::Place(lip, {0.06f, 0.03f, 0.04f}, engine::Quaternion::identity(),
                           OnBall(at, 0.015f));
        m.Append(lip);
    }
    return m;
}

}  // namespace ArtFace
