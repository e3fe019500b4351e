// Mipmaps: the smaller levels of an RGBA8 picture, made on the CPU for the GL renderer. The
// renderer uploads these itself instead of asking glGenerateMipmap: Mesa's software
// rasterisers make each level with a draw whose shaders are compiled at the first picture,
// which cost a quarter of a second and more before the first frame on a busy machine, while a
// level made here costs microseconds.
//
// Each level has GL's size (half the one above it, rounded down, at least 1) and each texel is
// what a linear blit of the level above gives at the texel's centre, worked in the integer
// steps Mesa's software rasteriser takes (weights in 256ths, each blend rounded): the mean of
// the 2x2 texels it covers where the sides are even, a weighted pair across an odd side. So on
// that GL the levels are, to the bit, the ones glGenerateMipmap made before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::glfw_gl {

// The size of the level below a side of `size` texels.
constexpr int MipmapSide(int size) {
    return size > 1 ? size / 2 : 1;
}

// Writes the level below `source` (width x height texels, 4 bytes each, rows bottom-up or
// top-down alike) into `out`, MipmapSide(width) x MipmapSide(height) texels.
inline void HalvePicture(const std::uint8_t* source, int width, int height,
                         std::vector<std::uint8_t>& out) {
    const int w = MipmapSide(width), h = MipmapSide(height);
    out.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Where a linear sample at the centre of texel i of the smaller side falls in the larger:
    // between texels i0 and i1 (i0 + 1, clamped to the edge), `weight` 256ths of the way on.
    struct Tap {
        int i0, i1, weight;
    };
    const auto tap = [](int i, int from, int to) {
        const float at =
            (static_cast<float>(i) + 0.5f) * static_cast<float>(from) / static_cast<float>(to) -
            0.5f;  // never below 0, as `to` is at most `from`
        int i0 = static_cast<int>(at);
        const int weight = static_cast<int>((at - static_cast<float>(i0)) * 256.0f + 0.5f);
        i0 = i0 < from ? i0 : from - 1;
        const int i1 = i0 + 1 < from ? i0 + 1 : from - 1;
        return Tap{i0, i1, weight};
    };
    const auto blend = [](int a, int b, int weight) { return a + (((b - a) * weight + 128) >> 8); };
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < h; ++y) {
        const Tap ty = tap(y, height, h);
        const std::uint8_t* r0 = source + static_cast<std::size_t>(ty.i0) * row;
        const std::uint8_t* r1 = source + static_cast<std::size_t>(ty.i1) * row;
        std::uint8_t* dst =
            out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            const Tap tx = tap(x, width, w);
            const std::size_t a = static_cast<std::size_t>(tx.i0) * 4;
            const std::size_t b = static_cast<std::size_t>(tx.i1) * 4;
            for (int c = 0; c < 4; ++c) {
                const int top = blend(r0[a + c], r0[b + c], tx.weight);
                const int bottom = blend(r1[a + c], r1[b + c], tx.weight);
                dst[x * 4 + c] = static_cast<std::uint8_t>(blend(top, bottom, ty.weight));
            }
        }
    }
}

}  // namespace engine::glfw_gl
