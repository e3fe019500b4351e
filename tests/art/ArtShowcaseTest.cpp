// The collection lists' picture renderer: what lies in front hides what lies behind whatever
// the drawing order, a mesh reaching behind the camera is clipped at the near plane (not
// smeared over the picture), the light falls as in the game, and every step skin and scene
// theme gets a picture of its own with rounded, framed corners.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/render/MeshData.h"
#include "game/art/ArtShowcase.h"
#include "game/art/ArtStep.h"

using ArtShowcase::Darkroom;
using engine::Color;
using engine::MeshData;
using engine::TextureData;
using engine::Vector3;

namespace {

// A square facing the camera (which looks along +z from the origin), `half` wide, at depth z.
MeshData ShowcaseSquare(float z, float half, Color colour, Vector3 normal = {0, 0, -1}) {
    MeshData m;
    const float xs[] = {-half, half, half, -half}, ys[] = {-half, -half, half, half};
    for (int i = 0; i < 4; ++i) m.AddVertex({xs[i], ys[i], z}, normal, {0, 0}, colour);
    m.AddTriangle(0, 1, 2);
    m.AddTriangle(0, 2, 3);
    return m;
}
// A flat ground under the camera, from well behind it to far ahead.
MeshData Ground(float y) {
    MeshData m;
    const Vector3 c[] = {{-50, y, -50}, {50, y, -50}, {50, y, 200}, {-50, y, 200}};
    for (const Vector3& p : c) m.AddVertex(p, {0, 1, 0}, {0, 0}, Color::white());
    m.AddTriangle(0, 2, 1);
    m.AddTriangle(0, 3, 2);
    return m;
}

float Redness(const TextureData& t, int x, int y) {
    const Color c = t.GetPixel(x, y);
    return c.r - c.b;
}

TEST(ArtShowcase, TheNearerSurfaceWinsInEitherDrawingOrder) {
    for (bool nearFirst : {true, false}) {
        Darkroom room(40, 40, {.fov = 60});
        const MeshData nearRed = ShowcaseSquare(3, 0.5f, {1, 0, 0, 1});
        const MeshData farBlue = ShowcaseSquare(6, 3, {0, 0, 1, 1});
        if (nearFirst) room.Draw(nearRed, {});
        room.Draw(farBlue, {});
        if (!nearFirst) room.Draw(nearRed, {});
        const TextureData t = room.Take();
        EXPECT_GT(Redness(t, 20, 20), 0.3f) << "centre, near first: " << nearFirst;
        EXPECT_LT(Redness(t, 3, 20), -0.3f) << "edge shows the far square";
    }
}

TEST(ArtShowcase, AGroundReachingBehindTheCameraIsClippedAtTheNearPlane) {
    // Looking straight ahead from 1 above the ground: the ground fills the lower half only.
    Darkroom room(64, 64, {.eye = {0, 1, 0}, .fov = 60});
    const TextureData sky = [] {
        TextureData g(1, 2);
        g.SetPixel(0, 0, {0, 0, 1, 1});
        g.SetPixel(0, 1, {0, 0, 1, 1});
        return g;
    }();
    room.Sky(sky);
    room.Draw(Ground(0), {}, nullptr, {1, 0, 0, 1});
    const TextureData t = room.Take();
    for (int x : {0, 32, 63}) {
        EXPECT_GT(Redness(t, x, 2), 0.1f) << "ground at the foot, column " << x;
        EXPECT_LT(Redness(t, x, 61), -0.5f) << "sky at the top, column " << x;
    }
    EXPECT_GT(room.CoveredSamples(), 0);
}

TEST(ArtShowcase, ASurfaceFacingTheLightIsBrighterThanOneFacingAway) {
    // The light comes from above: an upward face is lit, a downward one only by the ambient.
    auto brightness = [](Vector3 normal) {
        Darkroom room(8, 8, {.fov = 40});
        room.Draw(ShowcaseSquare(4, 3, Color::white(), normal), {});
        const Color c = room.Take().GetPixel(4, 4);
        return c.r + c.g + c.b;
    };
    EXPECT_GT(brightness({0, 1, 0}), brightness({0, -1, 0}) + 0.5f);
}

TEST(ArtShowcase, EveryStepSkinAndThemeHasAPictureOfItsOwnWithFramedRoundCorners) {
    std::vector<TextureData> pictures;
    for (int skin = 0; skin < ArtStep::kSkins; ++skin)
        pictures.push_back(ArtShowcase::StepSkinPicture(skin, 96, 60));
    for (int theme = 0; theme < 3; ++theme)
        pictures.push_back(ArtShowcase::ScenePicture(theme, 120, 50));
    std::set<std::vector<std::uint8_t>> distinct;
    for (const TextureData& t : pictures) {
        ASSERT_TRUE(t.IsValid());
        distinct.insert(t.pixels);
        EXPECT_EQ(t.GetPixel(0, 0).a, 0) << "rounded corner";
        EXPECT_EQ(t.GetPixel(t.width - 1, t.height - 1).a, 0);
        const Color frame = t.GetPixel(t.width / 2, 1);
        EXPECT_GT(frame.r + frame.g + frame.b, 2.9f) << "white frame";
        EXPECT_EQ(t.GetPixel(t.width / 2, t.height / 2).a, 1.0f) << "opaque inside";
    }
    EXPECT_EQ(distinct.size(), pictures.size());
}

}  // namespace
