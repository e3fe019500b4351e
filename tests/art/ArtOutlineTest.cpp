// The outline's distance field the score digits and combo words are painted from: it must come
// out as measuring every pixel against every curve would (stb_truetype's own field of the same
// glyph, at the sizes the game bakes them), with the inside found by non-zero winding (holes,
// overlapping contours) and the clamped bands where no outline reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "game/art/ArtOutline.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb/stb_truetype.h"

namespace {

using ArtOutline::Outline;
using engine::Vector2;

constexpr std::uint8_t kOnEdge = 128;
constexpr int kPadding = 6;
constexpr float kScale = kOnEdge / static_cast<float>(kPadding);

// The value a field holds at a pixel `d` pixels inside the outline (negative: outside).
int ExpectedDistance(float d) {
    return static_cast<int>(std::clamp(kOnEdge + kScale * d, 0.0f, 255.0f));
}

std::vector<std::uint8_t> FieldOf(Outline& o, int w, int h) {
    return ArtOutline::Field(o.Pieces(), w, h, kOnEdge, kScale);
}

void Square(Outline& o, Vector2 lo, Vector2 hi, bool clockwise) {
    o.MoveTo(lo);
    if (clockwise) {
        o.LineTo({lo.x, hi.y});
        o.LineTo(hi);
        o.LineTo({hi.x, lo.y});
    } else {
        o.LineTo({hi.x, lo.y});
        o.LineTo(hi);
        o.LineTo({lo.x, hi.y});
    }
}

TEST(ArtOutlineField, SquaresWithAHoleAndAnOverlapFollowNonZeroWinding) {
    // A frame (the hole wound the other way round), and beside it two squares wound the same
    // way that overlap: the hole is outside, the overlap inside; every value is the exact
    // distance to the nearest edge, clamped beyond the padding.
    Outline o;
    Square(o, {4, 4}, {36, 36}, false);
    Square(o, {14, 14}, {26, 26}, true);
    Square(o, {44, 4}, {64, 24}, false);
    Square(o, {54, 14}, {76, 36}, false);
    const int w = 80, h = 48;
    const auto f = FieldOf(o, w, h);
    auto frame = [](Vector2 p) {
        const float outer = std::min({p.x - 4, 36 - p.x, p.y - 4, 36 - p.y});
        const float hx = std::max(std::fabs(p.x - 20) - 6, 0.0f);
        const float hy = std::max(std::fabs(p.y - 20) - 6, 0.0f);
        return std::min(outer, std::hypot(hx, hy));  // positive in the frame, 0 in the hole
    };
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 40; ++x) {
            const Vector2 p{x + 0.5f, y + 0.5f};
            const float d = frame(p);
            if (d <= 0) continue;  // outside and the hole: checked below
            worst = std::max(worst, std::abs(f[y * w + x] - ExpectedDistance(d)));
        }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(f[20 * w + 20], ExpectedDistance(-5.5f)) << "the hole's middle is outside";
    EXPECT_EQ(f[47 * w + 1], 0) << "far outside clamps to 0";
    EXPECT_GT(f[19 * w + 59], kOnEdge) << "the overlap of same-wound squares is inside";
    EXPECT_EQ(f[19 * w + 59], ExpectedDistance(4.5f))
        << "and measured to the nearest edge of either";
    EXPECT_EQ(f[30 * w + 48], ExpectedDistance(-5.5f)) << "the notch of the union is outside";
}

TEST(ArtOutlineField, CurvesAreMeasuredAsTheCurveItself) {
    // A circle of radius 14 from eight quadratic arcs (each a close fit to the circle), so the
    // field follows the round edge, not the corners of its control polygon.
    Outline o;
    constexpr float kR = 14, kPi = 3.14159265f;
    const Vector2 c{20, 20};
    const float pull = kR / std::cos(kPi / 8);
    o.MoveTo({c.x + kR, c.y});
    for (int i = 0; i < 8; ++i) {
        const float a = (i + 0.5f) * kPi / 4, b = (i + 1) * kPi / 4;
        o.QuadTo({c.x + pull * std::cos(a), c.y + pull * std::sin(a)},
                 {c.x + kR * std::cos(b), c.y + kR * std::sin(b)});
    }
    const int w = 40, h = 40;
    const auto f = FieldOf(o, w, h);
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = kR - std::hypot(x + 0.5f - c.x, y + 0.5f - c.y);
            // The arcs are within 0.05 pixels of the true circle.
            worst = std::max(worst, std::abs(f[y * w + x] - ExpectedDistance(d)));
        }
    EXPECT_LE(worst, 2);
}

// The game's bold face, or nothing where the machine has none.
std::vector<unsigned char> ReadFace() {
    std::vector<unsigned char> bytes;
    std::FILE* file = std::fopen(engine::Font::kBoldPath, "rb");
    if (!file) return bytes;
    unsigned char buffer[1 << 14];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    return bytes;
}

TEST(ArtOutlineField, GlyphsComeOutAsMeasuringEveryCurveWould) {
    const std::vector<unsigned char> face = ReadFace();
    if (face.empty()) GTEST_SKIP() << "no bold face at " << engine::Font::kBoldPath;
    stbtt_fontinfo info{};
    ASSERT_NE(stbtt_InitFont(&info, face.data(), stbtt_GetFontOffsetForIndex(face.data(), 0)), 0);
    // The digits' and the combo words' sizes, baked at half size as the game bakes them.
    struct Case {
        std::string text;
        float em;
    };
    for (const Case& c : {Case{"0123456789", 56}, Case{"fabulousntyigrepcwd", 42}}) {
        const float s = stbtt_ScaleForMappingEmToPixels(&info, c.em);
        for (char ch : c.text) {
            const int glyph = stbtt_FindGlyphIndex(&info, ch);
            int w = 0, h = 0, xoff = 0, yoff = 0;
            unsigned char* want =
                stbtt_GetGlyphSDF(&info, s, glyph, kPadding, kOnEdge, kScale, &w, &h, &xoff, &yoff);
            ASSERT_NE(want, nullptr) << ch;
            stbtt_vertex* verts = nullptr;
            const int n = stbtt_GetGlyphShape(&info, glyph, &verts);
            Outline o;
            auto at = [&](float x, float y) { return Vector2{x * s - xoff, -y * s - yoff}; };
            for (int i = 0; i < n; ++i) {
                const stbtt_vertex& v = verts[i];
                if (v.type == STBTT_vmove) o.MoveTo(at(v.x, v.y));
                if (v.type == STBTT_vline) o.LineTo(at(v.x, v.y));
                if (v.type == STBTT_vcurve) o.QuadTo(at(v.cx, v.cy), at(v.x, v.y));
            }
            stbtt_FreeShape(&info, verts);
            const auto got = FieldOf(o, w, h);
            int worst = 0, off = 0;
            for (int i = 0; i < w * h; ++i) {
                const int diff = std::abs(got[i] - want[i]);
                worst = std::max(worst, diff);
                off += diff > 1;
            }
            stbtt_FreeSDF(want, nullptr);
            EXPECT_LE(worst, 2) << "'" << ch << "' at " << c.em;
            EXPECT_LE(off, w * h / 100) << "'" << ch << "' at " << c.em;
        }
    }
}

}  // namespace
