// ImageDecoder: the header check, then stb_image's decoder, then the rows turned over. See
// ImageDecoder.h.
#include "engine/net/ImageDecoder.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <vector>

// One private copy of the decoder, for PNG and JPEG from memory only; its functions are static
// to this file, so no other copy in a program (a test's own) can clash with it. It is the build's
// own copy of the header, whose JPEG bit reader is mended (cmake/StbImage.cmake). Its own size
// ceiling stays at its default, above ours, so that a header claiming a huge picture is read
// and refused here in plain words rather than failing as an unknown kind of file.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include "ballhop_stb/stb_image.h"

namespace engine {
namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= sizeof kPngSignature &&
           std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

// A big-endian 32-bit number of the PNG header (the width at 16, the height at 20).
std::uint32_t HeaderNumber(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 |
           std::uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

// stb_image builds a JPEG Huffman table (a DHT segment) without checking that its sixteen code
// counts add up to at most 256, the table's room, and writes past the table when a hostile
// file's counts add up to more. The decoder reads a segment wherever it meets the bytes FF C4
// (a marker may follow any number of FF fill bytes, and the decoder reads past the end of the
// bytes as zeros), so each such place is read here as a DHT segment first; a healthy file's
// tables always fit.
bool HasOverfullHuffmanTable(std::span<const std::uint8_t> bytes) {
    const auto at = [&](std::size_t i) -> unsigned { return i < bytes.size() ? bytes[i] : 0u; };
    for (std::size_t marker = 0; marker + 1 < bytes.size(); ++marker) {
        if (bytes[marker] != 0xff || bytes[marker + 1] != 0xc4) continue;
        std::size_t p = marker + 2;
        long left = static_cast<long>(at(p) << 8 | at(p + 1)) - 2;
        p += 2;
        while (left > 0 && p < bytes.size()) {
            unsigned codes = 0;
            for (std::size_t i = 1; i <= 16; ++i) codes += at(p + i);  // after the table's id
            if (codes > 256) return true;
            p += 17 + codes;
            left -= static_cast<long>(17 + codes);
        }
    }
    return false;
}

// What a walk over a PNG's chunks finds before its end chunk (IEND), whatever follows which the
// decoder never reads.
struct PngChunks {
    // A chunk whose length runs past the end of the file. stb_image makes room for all the bytes
    // a data chunk claims before it finds them missing, so a hostile file of a few hundred bytes
    // claiming a chunk of gigabytes would have it ask for gigabytes; such a file is broken either
    // way. The decoder reads bytes past the end as zeros, so a file cut inside a chunk's header
    // claims what its first bytes say.
    bool runsPastEnd = false;
    // Where each empty image data chunk (IDAT) starts. stb_image copies each data chunk onto the
    // end of the data read so far; for an empty chunk before any data it copies zero bytes to a
    // null pointer, which the C library does not allow.
    std::vector<std::size_t> emptyData;
};

PngChunks WalkPngChunks(std::span<const std::uint8_t> bytes) {
    PngChunks found;
    std::size_t at = sizeof kPngSignature;
    while (at < bytes.size()) {
        std::uint64_t length = 0;
        for (std::size_t i = 0; i < 4; ++i)
            length = length << 8 | (at + i < bytes.size() ? bytes[at + i] : 0u);
        if (at + 8 <= bytes.size() && std::memcmp(&bytes[at + 4], "IEND", 4) == 0) break;
        // An empty data chunk whose checksum is cut off is read all the same.
        if (length == 0 && at + 8 <= bytes.size() && std::memcmp(&bytes[at + 4], "IDAT", 4) == 0)
            found.emptyData.push_back(at);
        if (at + 12 > bytes.size()) {
            found.runsPastEnd = length > 0;
            break;
        }
        if (length > bytes.size() - at - 12) {
            found.runsPastEnd = true;
            break;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    return found;
}

// An empty chunk carries nothing, so the file without its empty data chunks is the same picture.
std::vector<std::uint8_t> Without(std::span<const std::uint8_t> bytes,
                                  const std::vector<std::size_t>& emptyChunks) {
    std::vector<std::uint8_t> copy;
    copy.reserve(bytes.size());
    std::size_t from = 0;
    for (std::size_t chunk : emptyChunks) {
        copy.insert(copy.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from),
                    bytes.begin() + static_cast<std::ptrdiff_t>(chunk));
        from = std::min(chunk + 12, bytes.size());
    }
    copy.insert(copy.end(), bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end());
    return copy;
}

std::string TooLarge(std::uint64_t width, std::uint64_t height, int limit) {
    return "image " + std::to_string(width) + "x" + std::to_string(height) + " is larger than " +
           std::to_string(limit) + "x" + std::to_string(limit);
}

}  // namespace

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
    std::vector<std::uint8_t> cleaned;
    if (IsPng(bytes)) {
        const PngChunks chunks = WalkPngChunks(bytes);
        if (chunks.runsPastEnd) {
            error = "broken image (a PNG chunk runs past the end of the file)";
            return nullptr;
        }
        if (!chunks.emptyData.empty()) {
            cleaned = Without(bytes, chunks.emptyData);
            bytes = cleaned;
        }
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());

    if (!IsPng(bytes) && HasOverfullHuffmanTable(bytes)) {
        error = "broken image (a JPEG Huffman table with more than 256 codes)";
        return nullptr;
    }

    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        // stb_image refuses a PNG header claiming more than a gigabyte of pixels itself, but
        // then tries the file as a JPEG, whose failure is what it reports: say what it was.
        if (IsPng(bytes) && bytes.size() >= 24) {
            const std::uint32_t w = HeaderNumber(bytes, 16), h = HeaderNumber(bytes, 20);
            if (w > static_cast<std::uint32_t>(limit) || h > static_cast<std::uint32_t>(limit)) {
                error = TooLarge(w, h, limit);
                return nullptr;
            }
        }
        error = IsPng(bytes) ? "broken image (unreadable PNG header)"
                             : std::string("not an image (") + stbi_failure_reason() + ")";
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > limit || height > limit) {
        error = TooLarge(static_cast<std::uint64_t>(std::max(width, 0)),
                         static_cast<std::uint64_t>(std::max(height, 0)), limit);
        return nullptr;
    }

    int w = 0, h = 0, n = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &n, 4);
    if (!pixels) {
        // stb_image leaves its reason unset on a few paths (a PNG's data read past its end).
        const char* reason = stbi_failure_reason();
        error = std::string("broken image (") +
                (reason && *reason ? reason : "its data cannot be read") + ")";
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
