// ArtStep: platform meshes from the rounded box (some skins puff their top up a little, like a
// cushion) and textures painted pixel by pixel from a per-skin pattern function.
#include "game/art/ArtStep.h"

#include <cmath>
#include <functional>

#include "game/art/ArtGeometry.h"
#include "game/scene/TrackBuilder.h"

using engine::Color;
using engine::Vector3;

namespace ArtStep {
namespace {

using ArtGeometry::kPi;
using ArtGeometry::Mix;

int Wrap(int skin) {
    return ((skin % kSkins) + kSkins) % kSkins;
}

struct Skin {
    float radius;
    float puff;  // how far the middle of the top rises
    Color a, b;  // the pattern's two colours
};
constexpr Skin kSkinTable[kSkins] = {
    {0.12f, 0.0f, {1.0f, 0.55f, 0.7f, 1}, {1.0f, 0.92f, 0.95f, 1}},     // candy stripes
    {0.14f, 0.03f, {0.45f, 0.88f, 0.72f, 1}, {0.85f, 1.0f, 0.93f, 1}},  // mint check
    {0.1f, 0.0f, {0.4f, 0.7f, 1.0f, 1}, {0.95f, 0.98f, 1.0f, 1}},       // polka dots
    {0.14f, 0.02f, {1.0f, 0.86f, 0.3f, 1}, {1.0f, 0.97f, 0.8f, 1}},     // lemon waves
    {0.08f, 0.0f, {0.7f, 0.58f, 1.0f, 1}, {0.93f, 0.9f, 1.0f, 1}},      // lavender tiles
    {0.15f, 0.04f, {1.0f, 0.62f, 0.3f, 1}, {1.0f, 0.93f, 0.82f, 1}},    // orange rings
};

// 0 gives the pattern's first colour, 1 its second; x and y run 0..1 over the texture.
float Pattern(int skin, float x, float y) {
    auto soft = [](float v) { return 0.5f + 0.5f * std::tanh(v * 6); };
    switch (skin) {
        case 0:
            return soft(std::sin((x + y) * 6 * kPi));
        case 1:
            return soft(std::sin(x * 4 * kPi) * std::sin(y * 4 * kPi) * 3);
        case 2: {
            const float fx = x * 4 - std::floor(x * 4) - 0.5f,
                        fy = y * 4 - std::floor(y * 4) - 0.5f;
            return soft((std::sqrt(fx * fx + fy * fy) - 0.22f) * 8);
        }
        case 3:
            return soft(std::sin((y + 0.06f * std::sin(x * 4 * kPi)) * 5 * kPi));
        case 4: {
            const float fx = std::abs(x * 3 - std::floor(x * 3) - 0.5f);
            const float fy = std::abs(y * 3 - std::floor(y * 3) - 0.5f);
            return soft((0.42f - std::max(fx, fy)) * -10);
        }
        default: {
            const float dx = x - 0.5f, dy = y - 0.5f;
            return soft(std::sin(std::sqrt(dx * dx + dy * dy) * 9 * kPi));
        }
    }
}

}  // namespace

engine::MeshData Mesh(int skin) {
    const Skin& s = kSkinTable[Wrap(skin)];
    const Vector3 half{TrackBuilder::kStepWidth / 2, TrackBuilder::kStepThickness / 2,
                       TrackBuilder::kStepDepth / 2};
    engine::MeshData m =
        ArtGeometry::RoundedBox(half, s.radius, 6, [](const Vector3& p, const Vector3& n) {
            // The top bright, the sides a touch darker, the underside in shade.
            const float shade = n.y > 0.5f ? 1.0f : (n.y < -0.5f ? 0.72f : 0.86f + 0.06f * p.y);
            return Color{shade, shade, shade, 1};
        });
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        Vector3& p = m.positions[i];
        if (s.puff > 0 && m.normals[i].y > 0.99f) {
            const float fx = p.x / half.x, fz = p.z / half.z;
            p.y += s.puff * (1 - fx * fx) * (1 - fz * fz);
        }
        // Top face at the origin, like the step's collider.
        p.y -= half.y;
    }
    return m;
}

engine::TextureData Texture(int skin) {
    const int k = Wrap(skin);
    const Skin& s = kSkinTable[k];
    engine::TextureData t(kTextureSize, kTextureSize);
    for (int y = 0; y < kTextureSize; ++y) {
        for (int x = 0; x < kTextureSize; ++x) {
            const float fx = (x + 0.5f) / kTextureSize, fy = (y + 0.5f) / kTextureSize;
            Color c = Mix(s.a, s.b, Pattern(k, fx, fy));
            // A soft white frame round the top.
            const float edge = std::min({fx, fy, 1 - fx, 1 - fy});
            c = Mix(Color::white(), c, engine::Mathf::Clamp01((edge - 0.04f) * 30));
            t.SetPixel(x, y, c);
        }
    }
    return t;
}

}  // namespace ArtStep
