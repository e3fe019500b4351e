// The smaller levels of a picture made for the GL renderer (backends/glfw_gl/Mipmaps.h): GL's
// sizes down to 1x1, the blends the software rasteriser rounds the way it does, odd sides
// read as a linear blit reads them, and flat pictures staying flat at any size.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/glfw_gl/Mipmaps.h"

namespace {

using engine::glfw_gl::HalvePicture;
using engine::glfw_gl::MipmapSide;

// A picture of grey texels (all four channels the same value), row by row.
std::vector<std::uint8_t> Greys(const std::vector<int>& values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.insert(out.end(), 4, static_cast<std::uint8_t>(v));
    return out;
}

TEST(Mipmaps, LevelsBlendTheTexelsTheyCover) {
    const struct {
        const char* what;
        int width, height;
        std::vector<int> texels;
        std::vector<int> level;
    } cases[] = {
        {"a 2x2 mean", 2, 2, {10, 20, 30, 40}, {25}},
        // Each pair is blended and rounded on its own: 0.25 on the whole rounds up to 1.
        {"pairs rounded in turn", 2, 2, {0, 1, 0, 0}, {1}},
        {"halves rounded up", 2, 1, {0, 255}, {128}},
        {"an odd row's middle", 3, 1, {10, 200, 30}, {200}},
        // Five texels to two: samples a quarter of the way into texels 0-1 and 3-4.
        {"an odd row, weighted", 5, 1, {0, 100, 0, 0, 200}, {75, 50}},
        {"a column of one", 1, 4, {0, 10, 20, 40}, {5, 30}},
        {"one texel", 1, 1, {77}, {77}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> out;
        HalvePicture(Greys(c.texels).data(), c.width, c.height, out);
        EXPECT_EQ(out, Greys(c.level)) << c.what;
    }
}

TEST(Mipmaps, ChainHasTheGlSizesAndAFlatPictureStaysFlat) {
    const struct {
        int width, height;
        std::vector<std::string> sizes;  // every level below the picture
    } cases[] = {
        {540, 104, {"270x52", "135x26", "67x13", "33x6", "16x3", "8x1", "4x1", "2x1", "1x1"}},
        {35, 35, {"17x17", "8x8", "4x4", "2x2", "1x1"}},
        {4, 128, {"2x64", "1x32", "1x16", "1x8", "1x4", "1x2", "1x1"}},
        {7, 1, {"3x1", "1x1"}},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> level(static_cast<std::size_t>(c.width) * c.height * 4);
        for (std::size_t i = 0; i < level.size(); i += 4) {
            level[i] = 200;
            level[i + 1] = 90;
            level[i + 2] = 17;
            level[i + 3] = 255;
        }
        std::vector<std::uint8_t> next;
        std::vector<std::string> sizes;
        for (int w = c.width, h = c.height; w > 1 || h > 1;) {
            HalvePicture(level.data(), w, h, next);
            w = MipmapSide(w);
            h = MipmapSide(h);
            sizes.push_back(std::to_string(w) + "x" + std::to_string(h));
            ASSERT_EQ(next.size(), static_cast<std::size_t>(w) * h * 4) << sizes.back();
            for (std::size_t i = 0; i < next.size(); i += 4)
                ASSERT_TRUE(next[i] == 200 && next[i + 1] == 90 && next[i + 2] == 17 &&
                            next[i + 3] == 255)
                    << c.width << "x" << c.height << " at level " << sizes.back();
            level.swap(next);
        }
        EXPECT_EQ(sizes, c.sizes) << c.width << "x" << c.height;
    }
}

}  // namespace
