// ArtPickups: small flat-shaded or smooth shapes in vertex colours; nothing here needs a
// texture, so all of them draw with the plain material.
#include "game/art/ArtPickups.h"

#include <cmath>

#include "game/art/ArtGeometry.h"
#include "game/scene/TrackBuilder.h"

using engine::Color;
using engine::MeshData;
using engine::Quaternion;
using engine::Vector3;

namespace ArtPickups {
namespace {

using namespace ArtGeometry;

// Builds each pickup from scratch as one mesh and hands it back by value, keeping no state between
// calls. The gem, the star and the banner are laid triangle by triangle from computed corners,
// while the ball, plate, spikes and poles start as ready solids. Those solids are moved into place
// before being appended, because moving a mesh shifts whatever it already holds.
Vector3 Ring(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

}  // namespace

MeshData Gem() {
    MeshData m;
    constexpr int kSides = 8;
    constexpr float kGirdle = 0.17f, kTable = 0.09f;
    constexpr float kGirdleY = 0.05f, kTableY = 0.14f, kTipY = -0.14f;
    const Color light{0.55f, 0.95f, 1.0f, 1}, deep{0.2f, 0.6f, 1.0f, 1};
    const Vector3 top{0, kTableY, 0}, tip{0, kTipY, 0};
    for (int i = 0; i < kSides; ++i) {
        const float a0 = 2 * kPi * i / kSides, a1 = 2 * kPi * (i + 1) / kSides;
        const Vector3 g0 = Ring(kGirdle, a0, kGirdleY), g1 = Ring(kGirdle, a1, kGirdleY);
        const Vector3 t0 = Ring(kTable, a0, kTableY), t1 = Ring(kTable, a1, kTableY);
        // Facets alternate light and deep so the gem sparkles as it turns.
        const Color c = i % 2 ? light : Mix(light, deep, 0.4f);
        // Corner order matters: in all four calls (b - a) x (c - a) points out of the gem, so
        // swapping two corners turns that facet inwards. Each of the 8 sides adds one table, two
        // crown and one lower triangle, 32 in all.
        FlatTriangle(m, top, t1, t0, Mix(light, Color::white(), 0.4f));
        FlatTriangle(m, t0, t1, g0, c);
        FlatTriangle(m, t1, g1, g0, c);
        FlatTriangle(m, g0, g1, tip, i % 2 ? deep : Mix(deep, light, 0.3f));
    }
    return m;
}

MeshData ComboPoint() {
    MeshData m;
    constexpr int kPoints = 5;
    constexpr float kOuter = 0.18f, kInner = 0.08f, kHalfDepth = 0.04f;
    const Color gold{1.0f, 0.82f, 0.2f, 1}, bright{1.0f, 0.95f, 0.55f, 1};
    // A star in the x-y plane, puffed in z towards its middle on both faces.
    auto rim = [&](int k) {
        // Starts straight up and steps 36 degrees, even k on a tip and odd k in a notch. k = 10
        // comes round to the tip of k = 0, which closes the star.
        const float a = kPi / 2 + kPi * k / kPoints;
        const float r = k % 2 ? kInner : kOuter;
        return Vector3{r * std::cos(a), r * std::sin(a), 0};
    };
    const Vector3 front{0, 0, -kHalfDepth * 2}, back{0, 0, kHalfDepth * 2};
    for (int k = 0; k < 2 * kPoints; ++k) {
        const Vector3 p0 = rim(k), p1 = rim(k + 1);
        // The front apex lies at negative z, so its rim corners run in the opposite order to the
        // back's to face outwards.
        FlatTriangle(m, front, p1, p0, k % 2 ? gold : bright);
        FlatTriangle(m, back, p0, p1, gold);
    }
    return m;
}

MeshData ColorPoint() {
    MeshData m = Sphere(0.14f, 12, 18, [](const Vector3& d) {
        // The hue depends only on the direction around y, giving upright bands. It runs from -0.5
        // to 0.5, so Hsv has to accept negative hues.
        return Hsv(std::atan2(d.z, d.x) / (2 * kPi), 0.6f, 1.0f);
    });
    return m;
}

MeshData Trap() {
    MeshData m = RoundedBox({0.32f, 0.03f, 0.26f}, 0.03f, 3, [](const Vector3&, const Vector3& n) {
        return n.y > 0.5f ? Color{0.45f, 0.38f, 0.55f, 1} : Color{0.32f, 0.27f, 0.4f, 1};
    });
    Place(m, Vector3::one(), Quaternion::identity(), {0, -kGround + 0.03f, 0});
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            MeshData spike =
                Frustum(0.07f, 0, 0.2f, 10, {0.8f, 0.82f, 0.9f, 1}, {1.0f, 0.35f, 0.35f, 1});
            // Spikes start at -0.15 + 0.06 = -0.09, twice the plate's 0.03 lift above the ground,
            // in columns at x -0.2, 0 and 0.2.
            Place(spike, Vector3::one(), Quaternion::identity(),
                  {-0.2f + 0.2f * col, -kGround + 0.06f, -0.1f + 0.2f * row});
            m.Append(spike);
        }
    }
    return m;
}

MeshData Flag() {
    MeshData m;
    // The inset equals the knob's radius, so the knobs end exactly at the step's edges.
    constexpr float kPoleX = TrackBuilder::kStepWidth / 2 - 0.06f;
    constexpr float kPoleHeight = 1.4f;
    constexpr float kBannerBottom = 0.95f, kBannerTop = 1.3f;
    for (float side : {-1.0f, 1.0f}) {
        MeshData pole = Frustum(0.035f, 0.03f, kPoleHeight, 10, {0.95f, 0.95f, 1, 1}, {1, 1, 1, 1});
        MeshData knob = Sphere(0.06f, 6, 10, {1.0f, 0.82f, 0.2f, 1});
        Place(knob, Vector3::one(), Quaternion::identity(), {0, kPoleHeight, 0});
        pole.Append(knob);
        Place(pole, Vector3::one(), Quaternion::identity(), {side * kPoleX, -kGround, 0});
        m.Append(pole);
    }
    // The banner: a check of flat cells on both faces.
    constexpr int kCols = 12, kRows = 2;
    const float y0 = -kGround + kBannerBottom, y1 = -kGround + kBannerTop;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kCols; ++c) {
            const float xa = -kPoleX + 2 * kPoleX * c / kCols,
                        xb = -kPoleX + 2 * kPoleX * (c + 1) / kCols;
            const float ya = y0 + (y1 - y0) * r / kRows, yb = y0 + (y1 - y0) * (r + 1) / kRows;
            const Color colour = (r + c) % 2 ? Color{0.2f, 0.2f, 0.3f, 1} : Color::white();
            const Vector3 a{xa, ya, 0}, b{xb, ya, 0}, cc{xb, yb, 0}, d{xa, yb, 0};
            // Two triangles face negative z and two repeat the cell in reverse order for positive
            // z.
            FlatTriangle(m, a, d, cc, colour);
            FlatTriangle(m, a, cc, b, colour);
            FlatTriangle(m, a, b, cc, colour);
            FlatTriangle(m, a, cc, d, colour);
        }
    }
    return m;
}

}  // namespace ArtPickups
