// ArtSky: three colour stops blended smoothly; the dome is a sphere turned inside out, whose
// lower half wears the horizon's colour so no gap shows under the scenery.
#include "game/art/ArtSky.h"

#include <algorithm>

#include "game/art/ArtGeometry.h"

using engine::Color;

namespace ArtSky {

namespace {
constexpr int kWidth = 4, kHeight = 128;
}  // namespace

engine::TextureData Gradient() {
    const Color horizon{1.0f, 0.93f, 0.84f, 1};
    const Color middle{0.72f, 0.88f, 1.0f, 1};
    const Color top{0.36f, 0.64f, 0.98f, 1};
    engine::TextureData t(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const float v = static_cast<float>(y) / (kHeight - 1);
        const Color c = v < 0.3f ? ArtGeometry::Mix(horizon, middle, v / 0.3f)
                                 : ArtGeometry::Mix(middle, top, (v - 0.3f) / 0.7f);
        for (int x = 0; x < kWidth; ++x) t.SetPixel(x, y, c);
    }
    return t;
}

engine::MeshData Dome() {
    engine::MeshData m = ArtGeometry::Sphere(kDomeRadius, 12, 24, Color::white());
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        engine::Vector3& p = m.positions[i];
        m.normals[i] = -m.normals[i];
        // Between the first and the last row's centres: the renderer wraps textures, and a
        // lookup at the very edge would mix the overhead blue into the horizon (the lower half
        // would wear a band of sky colour under the scenery's far edge).
        constexpr float kHalfTexel = 0.5f / kHeight;
        m.uvs[i].y = std::clamp(p.y / kDomeRadius, kHalfTexel, 1.0f - kHalfTexel);
    }
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3)
        std::swap(m.indices[i + 1], m.indices[i + 2]);
    return m;
}

}  // namespace ArtSky
