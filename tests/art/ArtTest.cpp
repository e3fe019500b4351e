// The generated art: every mesh well formed (attributes per vertex, indices in range, unit
// normals, faces wound outwards), sized for the place the scene puts it, the balls of the
// catalogue told apart, the face's blend shapes moving the right vertices, the textures
// painted; and the real scene handing that art to its renderers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/art/ArtBall.h"
#include "game/art/ArtFace.h"
#include "game/art/ArtPickups.h"
#include "game/art/ArtScenery.h"
#include "game/art/ArtSky.h"
#include "game/art/ArtStep.h"
#include "game/profile/StepModelManager.h"
#include "game/scene/BallBuilder.h"
#include "game/scene/GameScene.h"
#include "game/scene/TrackBuilder.h"
#include "tests/support/GameHarness.h"

using engine::Color;
using engine::MeshData;
using engine::Vector3;

namespace {

// One row of the mesh table that ArtMesh runs through. The two boxes bracket the mesh's bounds on
// each axis: the low bound must lie between boxMin and reachMin, the high bound between reachMax
// and boxMax. A mesh that is too small fails as surely as one that is too big.
struct Case {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    std::string name;
    // Kept as a call, not a finished mesh, so that each mesh is built inside its own test and not
    // while the table is being filled.
    std::function<MeshData()> make;
    // Both ends are allowed values.
    std::size_t minVertices, maxVertices;
    Vector3 boxMin, boxMax;      // the mesh must lie inside this box
    Vector3 reachMin, reachMax;  // and reach out at least this far
};

constexpr float kR = ArtBall::kRadius;

// Builds the whole table. The sizes come from the constants of the track and the art, so a change
// to a step's width or the ball's radius moves the limits with it. Each row is filled by position
// and must keep the order of the fields in Case.
std::vector<Case> Cases() {
    // Half sizes, since the step and what stands on it are measured from a centre at x = z = 0.
    const float w = TrackBuilder::kStepWidth / 2, d = TrackBuilder::kStepDepth / 2;
    const float t = TrackBuilder::kStepThickness;
    // Pickups have their origin above the surface they belong to: y = -g is the lowest level their
    // boxes allow.
    const float cw = TrackBuilder::kCarriedWidth / 2, g = ArtPickups::kGround;
    std::vector<Case> cases;
    for (int group = 0; group < static_cast<int>(std::size(GameScene::kGroupSizes)); ++group)
        for (int ball = 0; ball < GameScene::kGroupSizes[group]; ++ball)
            cases.push_back({"Ball" + std::to_string(group) + "_" + std::to_string(ball),
                             [group, ball] { return ArtBall::Body(group, ball); },
                             300,
                             3000,
                             {-kR - 0.05f, -kR - 0.01f, -kR - 0.05f},
                             {kR + 0.05f, kR + 0.35f, kR + 0.05f},
                             {-kR + 0.01f, -kR + 0.01f, -kR + 0.01f},
                             {kR - 0.01f, kR - 0.01f, kR - 0.01f}});
    cases.push_back({"BallPiece",
                     ArtBall::Piece,
                     6,
                     100,
                     {-0.6f, -0.6f, -0.6f},
                     {0.6f, 0.6f, 0.6f},
                     {-0.3f, -0.3f, -0.3f},
                     {0.3f, 0.3f, 0.3f}});
    // The face lies on the front of the ball, just outside it.
    const Vector3 faceMin{-kR, -kR, -kR - 0.05f}, faceMax{kR, kR, -0.2f};
    // The front of the ball is towards -z, so the reach in z asks for a vertex at -0.45 or further
    // forward, while faceMax keeps the whole mesh in front of z = -0.2.
    cases.push_back(
        {"Eyes", ArtFace::Eyes, 40, 400, faceMin, faceMax, {-0.2f, 0, -0.45f}, {0.2f, 0.1f, -kR}});
    cases.push_back({"Mouth",
                     ArtFace::Mouth,
                     20,
                     200,
                     faceMin,
                     faceMax,
                     {-0.08f, -0.17f, -0.45f},
                     {0.08f, -0.12f, -kR}});
    cases.push_back({"Blush",
                     ArtFace::Blush,
                     10,
                     200,
                     faceMin,
                     faceMax,
                     {-0.25f, -0.08f, -0.4f},
                     {0.25f, -0.04f, -kR}});
    // Tear takes a side, hence the lambda. With x = -0.2 in both reach corners the mesh must
    // straddle that line: its low x is at most -0.2 and its high x at least -0.2, which a tear on
    // the right side would fail.
    cases.push_back({"Tear",
                     [] { return ArtFace::Tear(-1); },
                     10,
                     200,
                     faceMin,
                     faceMax,
                     {-0.2f, 0, -0.45f},
                     {-0.2f, 0, -kR}});
    cases.push_back({"PoutLips",
                     ArtFace::PoutLips,
                     10,
                     400,
                     faceMin,
                     faceMax,
                     {-0.05f, -0.15f, -kR},
                     {0.05f, -0.1f, -kR}});
    // The step's origin is on its top face: the highest point may lie only between -0.001 and
    // 0.05, and the underside must be within 0.001 of -t. Things placed at y = 0 therefore rest on
    // the step.
    for (int skin = 0; skin < ArtStep::kSkins; ++skin)
        cases.push_back({"Step" + std::to_string(skin),
                         [skin] { return ArtStep::Mesh(skin); },
                         100,
                         4000,
                         {-w - 0.001f, -t - 0.001f, -d - 0.001f},
                         {w + 0.001f, 0.05f, d + 0.001f},
                         {-w + 0.001f, -t + 0.001f, -d + 0.001f},
                         {w - 0.001f, -0.001f, d - 0.001f}});
    cases.push_back({"Gem",
                     ArtPickups::Gem,
                     12,
                     400,
                     {-cw, -g, -cw},
                     {cw, 0.4f, cw},
                     {-0.1f, -0.1f, -0.1f},
                     {0.1f, 0.1f, 0.1f}});
    // Depth needs to reach only 0.02 each way, so a flat, coin-like shape passes here where the
    // gem needs 0.1.
    cases.push_back({"ComboPoint",
                     ArtPickups::ComboPoint,
                     12,
                     400,
                     {-cw, -g, -cw},
                     {cw, 0.4f, cw},
                     {-0.1f, -0.1f, -0.02f},
                     {0.1f, 0.1f, 0.02f}});
    cases.push_back({"ColorPoint",
                     ArtPickups::ColorPoint,
                     50,
                     1000,
                     {-cw, -g, -cw},
                     {cw, 0.4f, cw},
                     {-0.1f, -0.1f, -0.1f},
                     {0.1f, 0.1f, 0.1f}});
    // Unlike the gem, the trap has to touch the ground: its lowest point must be within 0.001 of
    // -g, so it neither floats nor sinks in.
    cases.push_back({"Trap",
                     ArtPickups::Trap,
                     30,
                     2000,
                     {-cw, -g - 0.001f, -cw},
                     {cw, 0.4f, cw},
                     {-0.2f, -g + 0.001f, -0.1f},
                     {0.2f, 0.05f, 0.1f}});
    // Spans the step to within 0.2 of each edge, stands on the ground and rises to between 1.1 and
    // 1.6. A reach of 0 in z only asks that the mesh touches or crosses the plane z = 0.
    cases.push_back({"Flag",
                     ArtPickups::Flag,
                     30,
                     3000,
                     {-w, -g - 0.001f, -0.2f},
                     {w, 1.6f, 0.2f},
                     {-w + 0.2f, -g + 0.001f, 0},
                     {w - 0.2f, 1.1f, 0}});
    const float hw = ArtScenery::kHalfWidth, len = ArtScenery::kLength;
    // Pieces run along z from about 0 to len. One unit of slack at each end lets details overhang
    // while a piece still covers nearly its full length.
    for (int theme = 0; theme < 3; ++theme)
        for (int p = 0; p < ArtScenery::kPiecesPerTheme; ++p)
            cases.push_back(
                {"Scenery" + std::to_string(theme) + "_" + std::to_string(p),
                 [theme, p] { return ArtScenery::Piece(static_cast<ArtScenery::Theme>(theme), p); },
                 200,
                 40000,
                 {-hw - 5, ArtScenery::kGroundY - 2, -1},
                 {hw + 5, 20, len + 1},
                 {-hw + 1, ArtScenery::kGroundY, 1},
                 {hw - 1, ArtScenery::kGroundY + 1, len - 1}});
    // The dome must come within 1 of the radius downwards too, so there is sky below the horizon
    // as well as above it.
    const float sky = ArtSky::kDomeRadius;
    cases.push_back({"SkyDome",
                     ArtSky::Dome,
                     100,
                     4000,
                     {-sky, -sky, -sky},
                     {sky, sky, sky},
                     {-sky + 1, -sky + 1, -sky + 1},
                     {sky - 1, sky - 1, sky - 1}});
    return cases;
}

// Has no state of its own; it ties the Case parameter to the TEST_P below.
class ArtMesh : public testing::TestWithParam<Case> {};

TEST_P(ArtMesh, IsWellFormedAndSizedForItsPlace) {
    const Case& c = GetParam();
    const MeshData m = c.make();
    // Has to come first and has to stop the test: the loops below use the indices to look up
    // positions and normals, and step through them in threes, which is only sound once IsValid has
    // accepted the mesh.
    ASSERT_TRUE(m.IsValid());
    const std::size_t n = m.VertexCount();
    EXPECT_GE(n, c.minVertices);
    EXPECT_LE(n, c.maxVertices);
    // Every attribute is there for every vertex: the renderer uploads them side by side.
    EXPECT_EQ(m.normals.size(), n);
    EXPECT_EQ(m.uvs.size(), n);
    EXPECT_EQ(m.colors.size(), n);
    EXPECT_GT(m.TriangleCount(), 0u);
    // An ASSERT inside the loop ends the test at the first bad vertex, where an EXPECT could print
    // thousands of lines for one broken mesh.
    for (const Vector3& normal : m.normals) ASSERT_NEAR(normal.Magnitude(), 1.0f, 1e-3f);
    for (const Color& col : m.colors) {
        ASSERT_GE(std::min({col.r, col.g, col.b, col.a}), 0.0f);
        ASSERT_LE(std::max({col.r, col.g, col.b, col.a}), 1.0f);
    }

    // Faces are wound so their front agrees with the vertex normals (counter-clockwise seen
    // from the side the normals point to): back-face culling keeps what should show.
    int wrong = 0, checked = 0;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const auto a = m.indices[i], b = m.indices[i + 1], d = m.indices[i + 2];
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise. For (0,0,0), (1,0,0), (0,1,0) it is (0,0,1); swapping the last two
        // corners turns it to (0,0,-1).
        const Vector3 face =
            Vector3::Cross(m.positions[b] - m.positions[a], m.positions[d] - m.positions[a]);
        // A triangle squeezed to no area, as at the pole of a sphere, has no facing. Its dot
        // product would be about 0 and be counted as wrong below.
        if (face.Magnitude() < 1e-9f) continue;
        ++checked;
        // Adding the three vertex normals gives the average direction without dividing, as only
        // the sign matters. A face exactly edge-on to its normals counts as wrong too.
        wrong += Vector3::Dot(face, m.normals[a] + m.normals[b] + m.normals[d]) <= 0;
    }
    // Guards the next check: if every triangle had been skipped, zero wrong ones would prove
    // nothing.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(wrong, 0) << "of " << checked << " triangles";

    // For a step, the low x must fall between -w - 0.001 and -w + 0.001, which fixes its width to
    // about a thousandth on that side.
    const Vector3 lo = m.BoundsMin(), hi = m.BoundsMax();
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(lo[k], c.boxMin[k]) << "axis " << k;
        EXPECT_LE(hi[k], c.boxMax[k]) << "axis " << k;
        EXPECT_LE(lo[k], c.reachMin[k]) << "axis " << k;
        EXPECT_GE(hi[k], c.reachMax[k]) << "axis " << k;
    }
}

// Cases() runs while the tests are being registered, before any of them starts, so it must not
// depend on a running scene.
INSTANTIATE_TEST_SUITE_P(Generated, ArtMesh, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Straight-line distance in RGB with alpha left out: 0 for equal colours, about 1.73 from black to
// white. The thresholds in the tests below are on this scale.
float Distance(const Color& a, const Color& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// Each ball must be told from every other at a glance: its main colour apart from every
// other ball's, and no two balls sharing colours, pattern and feature.
TEST(ArtBallLooks, EveryBallOfTheCatalogueIsDistinct) {
    std::vector<ArtBall::Look> looks;
    std::vector<std::string> names;
    for (int group = 0; group < static_cast<int>(std::size(GameScene::kGroupSizes)); ++group)
        for (int ball = 0; ball < GameScene::kGroupSizes[group]; ++ball) {
            looks.push_back(ArtBall::LookOf(group, ball));
            names.push_back(std::to_string(group) + "/" + std::to_string(ball));
        }
    // Pins the size of the catalogue; adding a ball to kGroupSizes means changing this number as
    // well.
    ASSERT_EQ(looks.size(), 27u);
    std::set<std::tuple<int, int>> kinds;
    for (std::size_t i = 0; i < looks.size(); ++i) {
        kinds.insert({static_cast<int>(looks[i].pattern), static_cast<int>(looks[i].feature)});
        // Bright and soft: no muddy or dark balls.
        EXPECT_GT(std::max({looks[i].main.r, looks[i].main.g, looks[i].main.b}), 0.8f);
        for (std::size_t j = i + 1; j < looks.size(); ++j) {
            // Main and second colours count together: mains 0.05 apart with seconds 0.1 apart give
            // 0.15 and pass.
            const float apart =
                Distance(looks[i].main, looks[j].main) + Distance(looks[i].second, looks[j].second);
            EXPECT_GT(apart, 0.12f) << names[i] << " and " << names[j];
            // Balls of the same pattern and feature have only colour left to tell them by, so
            // their main colours alone must then be at least 0.3 apart.
            const bool sameKind =
                looks[i].pattern == looks[j].pattern && looks[i].feature == looks[j].feature;
            EXPECT_FALSE(sameKind && Distance(looks[i].main, looks[j].main) < 0.3f)
                << names[i] << " and " << names[j];
        }
    }
    // All four patterns and every feature are worn by someone.
    std::set<int> patterns, features;
    for (const auto& l : looks) {
        patterns.insert(static_cast<int>(l.pattern));
        features.insert(static_cast<int>(l.feature));
    }
    // Exact counts of the values in use: a ball that brings in a new pattern or feature, or the
    // loss of the last ball wearing one, fails here.
    EXPECT_EQ(patterns.size(), 4u);
    EXPECT_EQ(features.size(), 7u);
}

// The pattern is painted (the body is not one colour) but keeps off the face.
TEST(ArtBallLooks, PatternsPaintTheBackAndLeaveTheFacePlain) {
    for (int ball = 0; ball < 4; ++ball) {
        const ArtBall::Look look = ArtBall::LookOf(0, ball);
        const MeshData m = ArtBall::Body(look);
        float spreadBack = 0, spreadFront = 0;
        // A red of -1 means no front vertex has been seen yet; real channels are never negative,
        // as ArtMesh checks for the catalogue's balls.
        Color frontRef{-1, -1, -1, 1};
        for (std::size_t v = 0; v < m.VertexCount(); ++v) {
            const Vector3 dir = m.positions[v].Normalized();
            // Vertices of the round body lie on the radius to within 0.001. Those off it are
            // skipped, as their colours say nothing about the pattern.
            if (std::abs(m.positions[v].Magnitude() - kR) > 1e-3f) continue;  // the feature
            // With a unit kFront this is the cosine of the angle from the front, so 0.88 takes in
            // a cap of about 28 degrees around the face. Vertices between the cap and the side
            // line at 0 are left unjudged, since the pattern may begin anywhere there.
            const float facing = Vector3::Dot(dir, ArtBall::kFront);
            if (facing > 0.88f) {
                if (frontRef.r < 0) frontRef = m.colors[v];
                // Only the gentle top-to-bottom sheen changes the front.
                spreadFront = std::max(spreadFront, Distance(frontRef, m.colors[v]));
            } else if (facing < 0) {
                // The largest difference is kept, so one clearly painted vertex on the back is
                // enough to show a pattern.
                spreadBack = std::max(spreadBack, Distance(look.main, m.colors[v]));
            }
        }
        EXPECT_LT(spreadFront, 0.2f) << "ball " << ball;
        if (look.pattern != ArtBall::Pattern::Plain) {
            EXPECT_GT(spreadBack, 0.25f) << "ball " << ball;
        }
    }
}

// ---- the face ----------------------------------------------------------------------------

float HeightOf(const std::vector<Vector3>& p, bool left) {
    // The extremes start inside out. If a side has no vertices the result is -2e9, which fails any
    // check for a minimum height. A vertex at x = 0 belongs to the right side.
    float lo = 1e9f, hi = -1e9f;
    for (const Vector3& v : p)
        if ((v.x < 0) == left) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
    return hi - lo;
}

TEST(ArtFaceShapes, EveryShapeMovesTheFaceAndStaysOnTheBall) {
    for (const auto& [mesh, count] : {std::pair{ArtFace::Eyes(), ArtFace::kEyeShapes},
                                      std::pair{ArtFace::Mouth(), ArtFace::kMouthShapes}}) {
        ASSERT_EQ(static_cast<int>(mesh.blendShapes.size()), count);
        // Eyes and mouth are both held to this one number, so adding a shape to one of them means
        // adding one to the other and to the builder.
        ASSERT_EQ(count, BallBuilder::kEyeShapes);  // what the renderers are told
        std::vector<std::vector<Vector3>> shaped;
        for (int s = 0; s < count; ++s) {
            // Weights are percentages: one shape at 100 and the rest at 0 shows that shape alone,
            // at full strength.
            std::vector<float> weights(count, 0.0f);
            weights[s] = 100;
            shaped.push_back(mesh.BlendedPositions(weights));
            for (std::size_t v = 0; v < mesh.VertexCount(); ++v) {
                const Vector3& p = shaped.back()[v];
                // On the front, hugging the ball, and each half of the eyes on its own side.
                EXPECT_LT(p.z, -0.3f);
                // Allows kR - 0.002 to kR + 0.014. Offsets move vertices in straight lines, so a
                // shape that slides far without following the curve would sink into the ball or
                // lift off it.
                EXPECT_NEAR(p.Magnitude(), kR + 0.006f, 0.008f);
                // HeightOf sorts vertices by the sign of x, so a vertex crossing the middle would
                // also upset the measurements of the blink and the mouth.
                EXPECT_EQ(p.x < 0, mesh.positions[v].x < 0) << "shape " << s << " vertex " << v;
            }
        }
        // No two shapes alike, and none the same as the base.
        shaped.push_back(mesh.positions);
        // The base was added last, so in a failure message the highest index stands for the
        // unshaped mesh.
        for (std::size_t a = 0; a < shaped.size(); ++a)
            for (std::size_t b = a + 1; b < shaped.size(); ++b) {
                float moved = 0;
                for (std::size_t v = 0; v < mesh.VertexCount(); ++v)
                    moved = std::max(moved, Vector3::Distance(shaped[a][v], shaped[b][v]));
                // One vertex moving more than 0.01 is enough to call two shapes different.
                EXPECT_GT(moved, 0.01f) << "shapes " << a << " and " << b;
            }
    }
}

TEST(ArtFaceShapes, TheBlinkShutsBothEyesAndTheOGrowsPastFull) {
    const MeshData eyes = ArtFace::Eyes();
    // The blink is the fifth eye shape, index 4; reordering the shapes breaks this test.
    const std::vector<float> shut{0, 0, 0, 0, 100};
    const auto closed = eyes.BlendedPositions(shut);
    for (bool left : {true, false}) {
        const float open = HeightOf(eyes.positions, left);
        EXPECT_GT(open, 0.1f);
        EXPECT_LT(HeightOf(closed, left), open * 0.5f);
    }
    // Half a blink is half way.
    const auto half = eyes.BlendedPositions({0, 0, 0, 0, 50});
    // Blending is linear: an eye 0.12 high when open and 0.04 when shut should be about 0.08 high
    // here. The tolerance covers the top or bottom vertex changing on the way.
    EXPECT_NEAR(HeightOf(half, true), (HeightOf(eyes.positions, true) + HeightOf(closed, true)) / 2,
                0.02f);

    // The surprised mouth takes weights of combo x 20, beyond 100: the O keeps growing.
    const MeshData mouth = ArtFace::Mouth();
    // The O is the third mouth shape, index 2, and weights left off the end count as 0. Height is
    // taken on the left half of the mouth.
    auto tall = [&](float w) { return HeightOf(mouth.BlendedPositions({0, 0, w}), true); };
    EXPECT_GT(tall(100), HeightOf(mouth.positions, true));
    // Fails if weights are clamped at 100, as both heights would then be equal. A mouth 0.05 high
    // at rest and 0.15 at 100 would be about 0.21 at 160, above the 0.18 asked for.
    EXPECT_GT(tall(160), tall(100) * 1.2f);
}

// ---- textures ----------------------------------------------------------------------------

TEST(ArtTextures, StepSkinsAndSkyArePaintedAndDiffer) {
    std::vector<Color> means;
    for (int skin = 0; skin < ArtStep::kSkins; ++skin) {
        const engine::TextureData t = ArtStep::Texture(skin);
        ASSERT_TRUE(t.IsValid());
        EXPECT_EQ(t.width, ArtStep::kTextureSize);
        std::set<std::uint32_t> colours;
        Color mean{0, 0, 0, 0};
        // The luma weights below add up to 1, so the range can start inverted at 1 and 0 and the
        // first pixel sets both ends.
        float lo = 1, hi = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x) {
                const Color c = t.GetPixel(x, y);
                EXPECT_EQ(c.a, 1.0f);
                const float luma = 0.3f * c.r + 0.6f * c.g + 0.1f * c.b;
                lo = std::min(lo, luma), hi = std::max(hi, luma);
                mean = {mean.r + c.r, mean.g + c.g, mean.b + c.b, 0};
                // Pixels are stored row by row with four values each: in a texture 64 wide, pixel
                // (2, 1) starts at (64 + 2) * 4 = 264.
                const std::size_t at = (static_cast<std::size_t>(y) * t.width + x) * 4;
                // Packs red, green and blue into one number so that the set counts distinct
                // colours. Alpha is left out, having been checked to be 1.
                colours.insert(t.pixels[at] << 16 | t.pixels[at + 1] << 8 | t.pixels[at + 2]);
            }
        EXPECT_GT(colours.size(), 8u) << "skin " << skin;
        EXPECT_GT(hi - lo, 0.1f) << "skin " << skin;
        const float n = static_cast<float>(t.width * t.height);
        means.push_back({mean.r / n, mean.g / n, mean.b / n, 1});
    }
    // Compares average colours, so two skins with different patterns but the same overall tint
    // still fail.
    for (std::size_t a = 0; a < means.size(); ++a)
        for (std::size_t b = a + 1; b < means.size(); ++b)
            EXPECT_GT(Distance(means[a], means[b]), 0.05f) << "skins " << a << " and " << b;

    const engine::TextureData sky = ArtSky::Gradient();
    ASSERT_TRUE(sky.IsValid());
    // Row 0 is the bottom of the picture, here the horizon, and the last row is straight overhead.
    const Color horizon = sky.GetPixel(0, 0), top = sky.GetPixel(0, sky.height - 1);
    EXPECT_GT(top.b - top.r, 0.3f);      // clear blue overhead
    EXPECT_GT(horizon.r, top.r + 0.3f);  // warm and pale at the horizon
}

TEST(ArtSceneryPieces, PiecesKeepTheLaneClearAndDifferWithinATheme) {
    for (int theme = 0; theme < 3; ++theme) {
        std::set<std::size_t> sizes;
        std::vector<Vector3> firsts;
        for (int p = 0; p < ArtScenery::kPiecesPerTheme; ++p) {
            const MeshData m = ArtScenery::Piece(static_cast<ArtScenery::Theme>(theme), p);
            // Vertices up to 0.05 above the ground level may cross the lane, since the ground
            // itself runs under it. Anything higher must keep to the sides, or it would stand in
            // the ball's way.
            for (const Vector3& v : m.positions)
                if (v.y > ArtScenery::kGroundY + 0.05f) {
                    ASSERT_GE(std::abs(v.x), ArtScenery::kLane - 1.5f)
                        << "theme " << theme << " piece " << p;
                }
            // The same call gives the same piece: the conveyor may rebuild it.
            const MeshData again = ArtScenery::Piece(static_cast<ArtScenery::Theme>(theme), p);
            // Positions are compared exactly, so a piece may depend only on its theme and number,
            // not on random state carried over from an earlier call.
            EXPECT_EQ(again.positions, m.positions);
            // A cheap fingerprint, the top corner of the bounds plus the middle vertex, stands in
            // for comparing whole meshes. Two pieces that share it are reported as the same.
            firsts.push_back(m.BoundsMax() + m.positions[m.VertexCount() / 2]);
        }
        for (std::size_t a = 0; a < firsts.size(); ++a)
            for (std::size_t b = a + 1; b < firsts.size(); ++b)
                EXPECT_NE(firsts[a], firsts[b]) << "theme " << theme;
    }
}

TEST(MeshDataChecks, BrokenMeshesAreCaught) {
    MeshData m;
    // The first index is kept and the other two are taken as a + 1 and a + 2, which relies on
    // vertices being numbered in the order they are added.
    const auto a = m.AddVertex({0, 0, 0}, {0, 0, 1}, {0, 0}, Color::white());
    m.AddVertex({1, 0, 0}, {0, 0, 1}, {1, 0}, Color::white());
    m.AddVertex({0, 1, 0}, {0, 0, 1}, {0, 1}, Color::white());
    m.AddTriangle(a, a + 1, a + 2);
    EXPECT_TRUE(m.IsValid());
    MeshData badIndex = m;
    // One past the end: three vertices have indices 0 to 2.
    badIndex.indices.back() = 3;
    MeshData loose = m;
    // Four indices make one triangle and a leftover.
    loose.indices.push_back(0);
    MeshData shortNormals = m;
    shortNormals.normals.pop_back();
    MeshData badShape = m;
    // A blend shape needs one offset per vertex; this one has a single offset for three.
    badShape.blendShapes.push_back({"Half", {Vector3{}}});
    for (const MeshData* bad : {&badIndex, &loose, &shortNormals, &badShape})
        EXPECT_FALSE(bad->IsValid());
    // Blending with fewer weights than shapes counts the rest as 0.
    MeshData shaped = m;
    shaped.blendShapes.push_back({"Up", std::vector<Vector3>(3, Vector3{0, 1, 0})});
    EXPECT_EQ(shaped.BlendedPositions({})[0], Vector3(0, 0, 0));
    // Half of the offset (0, 1, 0) is added to a vertex at the origin.
    EXPECT_EQ(shaped.BlendedPositions({50})[0], Vector3(0, 0.5f, 0));
}

// ---- in the scene ------------------------------------------------------------------------

TEST(ArtInScene, EveryRendererOfTheGameHasItsArt) {
    GameHarness game;
    game.Frames(2);
    int meshes = 0, faces = 0;
    for (const auto& object : engine::Scene::Current()->Objects()) {
        // The two lookups are separate ifs, not an else, so an object carrying both kinds of
        // renderer has both checked.
        if (auto* r = object->GetComponent<engine::MeshRenderer>()) {
            ASSERT_TRUE(r->mesh) << object->name;
            ASSERT_TRUE(r->mesh->data) << object->name;
            EXPECT_TRUE(r->mesh->data->IsValid()) << object->name;
            ++meshes;
        }
        if (auto* r = object->GetComponent<engine::SkinnedMeshRenderer>()) {
            ASSERT_TRUE(r->sharedMesh && r->sharedMesh->data) << object->name;
            // The renderer keeps its own count of shapes; if it differed from the mesh's, weights
            // would be set for shapes that do not exist or some shapes could not be reached.
            EXPECT_EQ(static_cast<int>(r->sharedMesh->data->blendShapes.size()),
                      r->blendShapeCount())
                << object->name;
            ++faces;
        }
    }
    // Without a lower bound the loop would pass on an empty scene; 21 * 6 asks for more than 126
    // mesh renderers.
    EXPECT_GT(meshes, 21 * 6);  // at least the step pool and what it carries
    EXPECT_GT(faces, 0);        // the ball's face

    const auto* skins = engine::Scene::Current()->Find("StepModelManager/StepModelInfo");
    ASSERT_NE(skins, nullptr);
    const auto* info = skins->GetComponent<StepModelInfo>();
    ASSERT_NE(info, nullptr);
    // One texture for each skin: the list must match the scene's own count of step skins exactly.
    ASSERT_EQ(info->textureList.size(), static_cast<std::size_t>(GameScene::kStepSkins));
    for (const auto& texture : info->textureList) {
        ASSERT_TRUE(texture && texture->data);
        EXPECT_TRUE(texture->data->IsValid());
    }
}

}  // namespace
