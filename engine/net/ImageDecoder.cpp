// ImageDecoder: the header check, then stb_image's decoder, then the rows turned over. See
// ImageDecoder.h.
#include "engine/net/ImageDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>

// One private copy of the decoder, for PNG and JPEG from memory only; its functions are static
// to this file, so no other copy in a program (a test's own) can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 4096
#include "stb/stb_image.h"

namespace engine {

static_assert(ImageDecoder::kHardestLimit == STBI_MAX_DIMENSIONS);

std::shared_ptr<const TextureData> ImageDecoder::Decode(std::span<const std::uint8_t> bytes,
                                                        int maxSide, std::string& error) {
    const int limit = std::clamp(maxSide, 1, kHardestLimit);
    if (bytes.empty()) {
        error = "not an image (no bytes)";
        return nullptr;
    }
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = "not an image (too many bytes)";
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("not an image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > limit || height > limit) {
        error = "image " + std::to_string(width) + "x" + std::to_string(height) +
                " is larger than " + std::to_string(limit) + "x" + std::to_string(limit);
        return nullptr;
    }

    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &n, 4);
    if (!pixels) {
        error = std::string("broken image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    // The decoder must give what the header said; a disagreement is a broken file.
    if (w != width || h != height) {
        stbi_image_free(pixels);
        error = "broken image (its size changed while decoding)";
        return nullptr;
    }
    auto out = std::make_shared<TextureData>(w, h);
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    // stb_image gives the top row first; a texture keeps the bottom row first.
    for (int y = 0; y < h; ++y) {
        std::memcpy(&out->pixels[static_cast<std::size_t>(h - 1 - y) * row],
                    pixels + static_cast<std::size_t>(y) * row, row);
    }
    stbi_image_free(pixels);
    return out;
}

}  // namespace engine
