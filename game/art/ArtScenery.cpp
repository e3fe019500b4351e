// ArtScenery: each piece is a gridded ground sheet plus shapes scattered by a small local
// generator (its own, so that the art never touches the game's random stream). Low-poly cones
// with snow caps for the mountains, round trees and bushes for the forest, islands, rocks and
// buoys on gently coloured water for the sea.
#include "game/art/ArtScenery.h"

#include <cmath>
#include <cstdint>

#include "game/art/ArtGeometry.h"

using engine::Color;
using engine::MeshData;
using engine::Quaternion;
using engine::Vector3;

namespace ArtScenery {
namespace {

using namespace ArtGeometry;

// A small deterministic generator (xorshift), one per piece.
struct Scatter {
    std::uint32_t state;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) / static_cast<float>(1 << 24);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    // A spot beside the lane, on either side, far enough from the piece's ends that a thing
    // of that footprint stays inside it (neighbouring pieces never overlap).
    Vector3 Beside(float nearX, float farX, float y, float footprint) {
        const float side = Next() < 0.5f ? -1.0f : 1.0f;
        return {side * Range(nearX, farX), y, Range(footprint, kLength - footprint)};
    }
};

// The ground: a sheet of cells with colours by position (so it is not one flat tone).
MeshData Ground(float y, const std::function<Color(float x, float z)>& colour) {
    MeshData m;
    constexpr int kX = 12, kZ = 10;
    for (int j = 0; j <= kZ; ++j) {
        for (int i = 0; i <= kX; ++i) {
            const float x = -kHalfWidth + 2 * kHalfWidth * i / kX, z = kLength * j / kZ;
            m.AddVertex({x, y, z}, {0, 1, 0},
                        {static_cast<float>(i) / kX, static_cast<float>(j) / kZ}, colour(x, z));
        }
    }
    for (int j = 0; j < kZ; ++j) {
        for (int i = 0; i < kX; ++i) {
            const std::uint32_t a = j * (kX + 1) + i, b = a + kX + 1;
            m.AddTriangle(a, b, a + 1);
            m.AddTriangle(a + 1, b, b + 1);
        }
    }
    return m;
}

void Put(MeshData& piece, MeshData part, const Vector3& at, float scale = 1, float yaw = 0) {
    Place(part, Vector3::one() * scale, Quaternion::Euler(0, yaw, 0), at);
    piece.Append(part);
}

void Mountains(MeshData& m, Scatter& s) {
    m.Append(Ground(kGroundY, [](float x, float z) {
        const float t = 0.5f + 0.5f * std::sin(x * 0.2f + z * 0.15f);
        return Mix(Color{0.62f, 0.85f, 0.55f, 1}, Color{0.72f, 0.9f, 0.6f, 1}, t);
    }));
    for (int i = 0; i < 14; ++i) {
        const float r = s.Range(4, 8), h = s.Range(7, 15);
        // The foot stays out of the lane and inside the piece.
        const Vector3 at = s.Beside(kLane + r, kHalfWidth - r * 0.5f, kGroundY, r);
        const Color rock = Hsv(s.Range(0.68f, 0.78f), s.Range(0.25f, 0.4f), s.Range(0.75f, 0.9f));
        MeshData peak = Frustum(r, 0, h, 7, rock, Mix(rock, Color::white(), 0.3f));
        // The snow cap: the top third, a hair larger so it sits over the rock.
        MeshData cap =
            Frustum(r * 0.36f, 0, h * 0.34f, 7, Color{0.97f, 0.98f, 1, 1}, Color::white());
        Place(cap, Vector3::one() * 1.03f, Quaternion::identity(), {0, h * 0.66f - 0.05f, 0});
        peak.Append(cap);
        Put(m, peak, at, 1, s.Range(0, 360));
    }
}

void Forest(MeshData& m, Scatter& s) {
    m.Append(Ground(kGroundY, [](float x, float z) {
        const float t = 0.5f + 0.5f * std::sin(x * 0.3f) * std::cos(z * 0.2f);
        return Mix(Color{0.4f, 0.78f, 0.4f, 1}, Color{0.55f, 0.86f, 0.45f, 1}, t);
    }));
    for (int i = 0; i < 26; ++i) {
        const float size = s.Range(1.2f, 2.4f);
        const Vector3 at = s.Beside(kLane + 1.3f * size, kHalfWidth - 2, kGroundY, 1.3f * size);
        const Color leaf = Hsv(s.Range(0.26f, 0.38f), s.Range(0.5f, 0.7f), s.Range(0.6f, 0.85f));
        MeshData tree =
            Frustum(0.25f, 0.2f, 1.6f, 6, {0.55f, 0.38f, 0.25f, 1}, {0.6f, 0.42f, 0.28f, 1});
        if (i % 3 == 0) {
            MeshData crown = Sphere(1.2f, 6, 8, leaf);
            Place(crown, Vector3::one(), Quaternion::identity(), {0, 2.4f, 0});
            tree.Append(crown);
        } else {
            for (int tier = 0; tier < 2; ++tier) {
                MeshData cone =
                    Frustum(1.3f - 0.35f * tier, 0, 2.0f, 8, leaf, Mix(leaf, Color::white(), 0.2f));
                Place(cone, Vector3::one(), Quaternion::identity(), {0, 1.2f + 1.1f * tier, 0});
                tree.Append(cone);
            }
        }
        Put(m, tree, at, size, s.Range(0, 360));
    }
    for (int i = 0; i < 8; ++i) {
        MeshData bush = Sphere(1, 5, 8, Hsv(s.Range(0.25f, 0.35f), 0.55f, 0.8f));
        Place(bush, {1.2f, 0.7f, 1.0f}, Quaternion::identity(), Vector3::zero());
        const float size = s.Range(0.8f, 1.5f);
        Put(m, bush, s.Beside(kLane + 1.2f * size, kHalfWidth - 2, kGroundY + 0.2f, 1.2f * size),
            size);
    }
}

void Sea(MeshData& m, Scatter& s) {
    m.Append(Ground(kGroundY, [](float x, float z) {
        const float t = 0.5f + 0.5f * std::sin(x * 0.35f + std::sin(z * 0.3f) * 2);
        return Mix(Color{0.3f, 0.7f, 0.95f, 1}, Color{0.5f, 0.85f, 1.0f, 1}, t);
    }));
    for (int i = 0; i < 4; ++i) {
        const float r = s.Range(3, 6);
        const Vector3 at = s.Beside(kLane + r + 3, kHalfWidth - r, kGroundY, r);
        MeshData island = Sphere(1, 8, 12, [](const Vector3& d) {
            return d.y > 0.55f ? Color{0.5f, 0.85f, 0.45f, 1} : Color{1.0f, 0.9f, 0.65f, 1};
        });
        Place(island, {r, r * 0.3f, r * 0.8f}, Quaternion::identity(), Vector3::zero());
        // A palm: a leaning trunk and a tuft.
        MeshData palm =
            Frustum(0.2f, 0.14f, 3, 6, {0.7f, 0.52f, 0.32f, 1}, {0.75f, 0.58f, 0.36f, 1});
        MeshData tuft = Sphere(1, 4, 8, {0.3f, 0.75f, 0.35f, 1});
        Place(tuft, {1.6f, 0.4f, 1.6f}, Quaternion::identity(), {0, 3, 0});
        palm.Append(tuft);
        Place(palm, Vector3::one(), Quaternion::Euler(0, 0, s.Range(-15, 15)), {0, r * 0.25f, 0});
        island.Append(palm);
        Put(m, island, at, 1, s.Range(0, 360));
    }
    for (int i = 0; i < 10; ++i) {
        MeshData rock = Sphere(1, 4, 6, Hsv(0.6f, 0.1f, s.Range(0.6f, 0.8f)));
        Place(rock, {1, 0.7f, 0.9f}, Quaternion::identity(), Vector3::zero());
        const float size = s.Range(0.6f, 1.6f);
        Put(m, rock, s.Beside(kLane + size, kHalfWidth - 2, kGroundY, size), size, s.Range(0, 360));
    }
    for (int i = 0; i < 4; ++i) {
        MeshData buoy = Sphere(0.5f, 6, 10, [](const Vector3& d) {
            return std::abs(d.y) < 0.3f ? Color::white() : Color{1.0f, 0.4f, 0.35f, 1};
        });
        Put(m, buoy, s.Beside(kLane, kLane + 10, kGroundY + 0.2f, 0.5f));
    }
}

}  // namespace

MeshData Piece(Theme theme, int index) {
    MeshData m;
    Scatter s{0x9E3779B9u ^ (static_cast<std::uint32_t>(theme) * 7919u +
                             static_cast<std::uint32_t>(index) * 104729u + 1u)};
    switch (theme) {
        case Theme::Mountain:
            Mountains(m, s);
            break;
        case Theme::Forest:
            Forest(m, s);
            break;
        case Theme::Sea:
            Sea(m, s);
            break;
    }
    return m;
}

}  // namespace ArtScenery
