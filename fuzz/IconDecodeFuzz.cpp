// Icon decoding (engine/net/ImageDecoder, stb_image) of downloaded bytes. The first byte picks
// the largest side asked for (1 to 256, a small bound so that libFuzzer's inputs reach the
// decoder rather than the size check); the rest is the file. An image that is decoded is
// within that side and has exactly width x height x 4 bytes; one that is refused says why.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "FuzzSupport.h"
#include "engine/net/ImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    if (size == 0) return 0;
    const int maxSide = 1 + data[0];
    std::string error;
    const auto texture = engine::ImageDecoder::Decode(
        std::span<const std::uint8_t>(data + 1, size - 1), maxSide, error);
    if (!texture) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(texture->IsValid());
    FUZZ_CHECK(texture->width <= maxSide && texture->height <= maxSide);
    return 0;
}
