// TextureData: the pixels of a texture as the art generators make them: RGBA, 8 bits a
// channel, row after row. Row 0 is the one at texture coordinate v = 0, so the rows upload to
// the GPU as they stand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextureData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    TextureData() = default;
    TextureData(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h * 4, 0) {}

    bool IsValid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<std::size_t>(width) * height * 4;
    }
    // The size of a picture whose pixels live on the GPU only (Texture::ReleasePixels).
    bool IsReleased() const { return width > 0 && height > 0 && pixels.empty(); }

    void SetPixel(int x, int y, const Color& c) {
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        const float channels[4] = {c.r, c.g, c.b, c.a};
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<std::uint8_t>(Mathf::Clamp01(channels[i]) * 255.0f + 0.5f);
    }

    Color GetPixel(int x, int y) const {
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
};

}  // namespace engine
