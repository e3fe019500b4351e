// ImageDecoder: PNG and JPEG bytes from outside the game (a downloaded icon) into the pixels of
// an engine texture, through stb_image.
//
// The bytes are not trusted. Before anything is decoded, the header is read alone
// (stbi_info_from_memory) and an image wider or taller than `maxSide` is refused, so a small
// file that claims to be a huge picture never gets its pixels allocated, and what the decoder
// then gives must match the header. Only
// PNG and JPEG are understood: anything else (text, an HTML error page, a GIF) is "not an
// image". The result is RGBA whatever the file held, row 0 at the bottom as TextureData wants
// it.
//
// Safe on any thread: it keeps no state, and stb_image's failure text is per thread.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/render/TextureData.h"

namespace engine {

class ImageDecoder {
public:
    // The largest width or height any caller may ask for.
    static constexpr int kHardestLimit = 4096;

    // The pixels, or null with the reason in `error` ("not an image (...)", "image 9000x20 is
    // larger than 1024x1024"). A `maxSide` beyond kHardestLimit is taken as kHardestLimit.
    static std::shared_ptr<const TextureData> Decode(std::span<const std::uint8_t> bytes,
                                                     int maxSide, std::string& error);
};

}  // namespace engine
