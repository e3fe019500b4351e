// ArtSprites: glyphs rasterised as signed distance fields with stb_truetype, placed (bobbed and
// tipped) into one distance buffer per picture, then painted in layers from that buffer:
// shadow, outline, gradient fill, top highlight.
//
// The distance buffer is in pixels, positive inside the letters, rows from the top down while
// painting; the texture is written bottom row first.
#include "game/art/ArtSprites.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureData.h"
#include "game/art/ArtOutline.h"
#include "game/art/ArtPaint.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb/stb_truetype.h"

namespace ArtSprites {
namespace {

using ArtPaint::CapsuleSd;
using ArtPaint::Lighter;
using ArtPaint::Over;
using ArtPaint::RoundRectSd;
using ArtPaint::SmoothStep;
using engine::Color;
using engine::Mathf;

using ArtPaint::kPi;
constexpr int kPadding = 12;  // how far the glyph fields reach outside the letters, pixels
// The glyph fields are baked at half the picture's resolution and read back with bilinear
// filtering: a distance field scales up smoothly (the corners come out a little rounder, as a
// toy's should) and baking is the slow part of painting.
constexpr int kFieldShrink = 2;
constexpr unsigned char kOnEdge = 128;
constexpr float kFar = -1000;  // distance of a pixel no letter reaches

// ---- looks --------------------------------------------------------------------------------

struct Look {
    Color top, bottom;  // the fill's gradient across the letters' height
    Color outline;
    float outlineWidth;  // pixels
    int shadowDrop;      // pixels the shadow sits below the picture
    float highlight;     // opacity of the light band along the top of the strokes
};

constexpr Color kDigitInk{0.20f, 0.13f, 0.34f, 1};
constexpr Color kWordInk{0.45f, 0.10f, 0.16f, 1};
constexpr Color kShadow{0.10f, 0.05f, 0.20f, 0.35f};

// One bright toy colour per digit (the gradient runs from a lighter top to it).
constexpr Color kDigitColours[10] = {
    {1.00f, 0.42f, 0.45f, 1},  // 0 coral
    {1.00f, 0.60f, 0.20f, 1},  // 1 orange
    {1.00f, 0.80f, 0.18f, 1},  // 2 sun
    {0.45f, 0.82f, 0.30f, 1},  // 3 grass
    {0.25f, 0.84f, 0.66f, 1},  // 4 mint
    {0.32f, 0.70f, 1.00f, 1},  // 5 sky
    {0.60f, 0.48f, 1.00f, 1},  // 6 grape
    {1.00f, 0.50f, 0.78f, 1},  // 7 pink
    {1.00f, 0.68f, 0.30f, 1},  // 8 apricot
    {0.30f, 0.80f, 0.95f, 1},  // 9 aqua
};

// Warm gradients for the words, top colour then bottom colour.
constexpr Color kWordColours[][2] = {
    {{1.00f, 0.95f, 0.40f, 1}, {1.00f, 0.45f, 0.20f, 1}},  // lemon to orange
    {{1.00f, 0.88f, 0.35f, 1}, {1.00f, 0.35f, 0.45f, 1}},  // gold to coral
    {{1.00f, 0.92f, 0.55f, 1}, {1.00f, 0.40f, 0.70f, 1}},  // cream to pink
    {{1.00f, 0.85f, 0.25f, 1}, {0.95f, 0.30f, 0.25f, 1}},  // sun to red
};

Look DigitLook(int digit) {
    const Color c = kDigitColours[digit];
    return {Lighter(c, 0.3f), c, kDigitInk, 8.0f, 4, 0.6f};
}

Look WordLook(std::string_view word) {
    unsigned hash = 0;
    for (char ch : word) hash = hash * 31 + static_cast<unsigned char>(ch);
    const auto& pair = kWordColours[hash % std::size(kWordColours)];
    return {pair[0], pair[1], kWordInk, 6.0f, 5, 0.6f};
}

// ---- the distance buffer ------------------------------------------------------------------

struct Field {
    int w = 0, h = 0;
    std::vector<float> d;             // rows from the top
    float inkTop = 0, inkBottom = 0;  // the letters' vertical extent, for the gradient

    Field(int width, int height)
        : w(width), h(height), d(static_cast<std::size_t>(width) * height, kFar) {}
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return kFar;
        return d[static_cast<std::size_t>(y) * w + x];
    }
    void Union(int x, int y, float v) {
        float& here = d[static_cast<std::size_t>(y) * w + x];
        here = std::max(here, v);
    }
};

// One glyph's field as stb_truetype makes it: bw x bh values, rows from the top, baked
// kFieldShrink times smaller than the picture. In picture pixels the field is w x h, placed
// with its top-left corner at (xoff, yoff) from the pen on the baseline (y down).
struct GlyphField {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    int bw = 0, bh = 0;
    std::vector<unsigned char> v;
    float advance = 0;

    // The distance in picture pixels at a point of the field, given in picture pixels from its
    // top-left corner (bilinear; outside the field: far). False, and nothing given, where every
    // value it would blend is the field's floor: the picture reads that as far anyway (the
    // outline, shadow and highlight reach less than the padding), so it need not be stamped.
    bool Sample(float x, float y, float& distance) const {
        x = x / kFieldShrink - 0.5f;
        y = y / kFieldShrink - 0.5f;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - x0, fy = y - y0;
        auto at = [&](int px, int py) -> float {
            if (px < 0 || py < 0 || px >= bw || py >= bh) return 0;
            return v[static_cast<std::size_t>(py) * bw + px];
        };
        const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
        if (a == 0 && b == 0 && c == 0 && d == 0) return false;
        const float top = a + (b - a) * fx;
        const float bottom = c + (d - c) * fx;
        const float value = top + (bottom - top) * fy;
        distance = (value - kOnEdge) * kPadding / static_cast<float>(kOnEdge);
        return true;
    }
};

// Stamps a glyph into the field, its bitmap's centre at `centre`, turned by `angle` (radians,
// counter-clockwise as seen).
void Stamp(Field& field, const GlyphField& g, engine::Vector2 centre, float angle) {
    if (g.w <= 0 || g.h <= 0) return;
    const float c = std::cos(angle), s = std::sin(angle);
    const float hw = g.w / 2.0f, hh = g.h / 2.0f;
    // The turned bitmap's bounds in the field (y down: a counter-clockwise turn as seen is
    // clockwise in these coordinates).
    const float ex = std::fabs(c) * hw + std::fabs(s) * hh;
    const float ey = std::fabs(s) * hw + std::fabs(c) * hh;
    const int x0 = std::max(0, static_cast<int>(centre.x - ex) - 1);
    const int x1 = std::min(field.w - 1, static_cast<int>(centre.x + ex) + 1);
    const int y0 = std::max(0, static_cast<int>(centre.y - ey) - 1);
    const int y1 = std::min(field.h - 1, static_cast<int>(centre.y + ey) + 1);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float dx = x + 0.5f - centre.x, dy = y + 0.5f - centre.y;
            // Back into the bitmap: turn by the opposite angle.
            const float lx = c * dx - s * dy + hw;
            const float ly = s * dx + c * dy + hh;
            if (lx < 0 || ly < 0 || lx > g.w || ly > g.h) continue;
            if (float d; g.Sample(lx, ly, d)) field.Union(x, y, d);
        }
    }
}

// ---- painting -----------------------------------------------------------------------------

// A pixel's bytes as TextureData::SetPixel writes them.
void Store(std::uint8_t* px, const Color& c) {
    const float channels[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < 4; ++i)
        px[i] = static_cast<std::uint8_t>(Mathf::Clamp01(channels[i]) * 255.0f + 0.5f);
}

engine::TextureData PaintField(const Field& f, const Look& look) {
    constexpr float kHighlightInset = 2.5f;  // the band keeps inside the fill's edge
    constexpr int kHighlightReach = 9;       // and is this many pixels deep from a top edge
    const float ink = std::max(1.0f, f.inkBottom - f.inkTop);
    engine::TextureData out(f.w, f.h);
    // See-through pixels keep the outline's colour, so filtering does not darken edges.
    const Color clear{look.outline.r, look.outline.g, look.outline.b, 0};
    engine::TextureData clearPixel(1, 1);
    clearPixel.SetPixel(0, 0, clear);
    // A row of the field (rows beyond it read as far).
    const std::vector<float> far(static_cast<std::size_t>(f.w), kFar);
    auto row = [&](int y) {
        return y < 0 || y >= f.h ? far.data() : f.d.data() + static_cast<std::size_t>(y) * f.w;
    };
    for (int y = 0; y < f.h; ++y) {
        const float *here = row(y), *shadow = row(y - look.shadowDrop),
                    *above = row(y - kHighlightReach);
        std::uint8_t* dst = out.pixels.data() + static_cast<std::size_t>(f.h - 1 - y) * f.w * 4;
        const float t = Mathf::Clamp01((y + 0.5f - f.inkTop) / ink);
        const Color fill = Color::Lerp(look.top, look.bottom, t);
        const float highlight = look.highlight * (1 - 0.5f * t);
        for (int x = 0; x < f.w; ++x, dst += 4) {
            const float d = here[x];
            const float ds = shadow[x] + look.outlineWidth;
            if (d + look.outlineWidth + 0.5f <= 0 && ds <= -2.0f) {
                // Nothing reaches here: clear, in the outline's colour.
                std::memcpy(dst, clearPixel.pixels.data(), 4);
                continue;
            }
            Color c = fill;  // well inside: the fill covers the shadow and outline
            if (d < 0.5f) {
                // Soft shadow: the outlined shape dropped a few pixels.
                c = Over(Color::clear(), kShadow, SmoothStep(-2.0f, 2.0f, ds));
                c = Over(c, look.outline, Mathf::Clamp01(d + look.outlineWidth + 0.5f));
                c = Over(c, fill, Mathf::Clamp01(d + 0.5f));
            }
            // The light band: inside the fill, where the edge above is near.
            const float inside = Mathf::Clamp01(d - kHighlightInset + 0.5f);
            const float nearTop = Mathf::Clamp01(kHighlightInset + 0.5f - above[x]);
            const float band = inside * nearTop * highlight;
            if (band > 0) c = Over(c, Color{1, 1, 1, 1}, band);
            if (c.a <= 0) c = clear;
            Store(dst, c);
        }
    }
    return out;
}

engine::SpritePtr MakeSprite(const std::string& name, engine::TextureData data, float ppu,
                             float pivotY) {
    engine::SpritePtr sprite = ArtPaint::MakeSprite(name, std::move(data));
    sprite->pixelsPerUnit = ppu;
    sprite->pivot = {0.5f, pivotY};
    return sprite;
}

std::string DigitName(int digit) {
    return "ScoreDigit" + std::to_string(digit);
}
std::string WordName(std::string_view word) {
    return "ComboWord_" + std::string(word);
}

// ---- the face -----------------------------------------------------------------------------

class Face {
public:
    explicit Face(const std::string& path) {
        if (!Read(path)) {
            engine::Log::Warning("ArtSprites: cannot read the font '" + path +
                                 "'; score digits and combo words are drawn without letters");
            return;
        }
        ok_ = true;
    }
    bool ok() const { return ok_; }

    // The glyph's field at this size; each glyph is baked once per face and size.
    const GlyphField& Glyph(char32_t codepoint, float emPixels) const {
        const auto key = std::make_pair(codepoint, emPixels);
        if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
        return glyphs_.emplace(key, Bake(codepoint, emPixels)).first->second;
    }

private:
    GlyphField Bake(char32_t codepoint, float emPixels) const {
        GlyphField g;
        const float scale = stbtt_ScaleForMappingEmToPixels(&info_, emPixels);
        const int index = stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_, index, &advance, &bearing);
        g.advance = advance * scale;
        constexpr int kBakedPadding = kPadding / kFieldShrink;
        const float s = scale / kFieldShrink;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&info_, index, s, s, 0, 0, &x0, &y0, &x1, &y1);
        if (x0 == x1 || y0 == y1) return g;  // nothing to ink (a space)
        x0 -= kBakedPadding;
        y0 -= kBakedPadding;
        g.bw = x1 + kBakedPadding - x0;
        g.bh = y1 + kBakedPadding - y0;
        // The outline in the field's pixels (y down), from the font's units (y up).
        stbtt_vertex* verts = nullptr;
        const int count = stbtt_GetGlyphShape(&info_, index, &verts);
        auto at = [&](float x, float y) { return engine::Vector2{x * s - x0, -y * s - y0}; };
        ArtOutline::Outline outline;
        for (int i = 0; i < count; ++i) {
            const stbtt_vertex& v = verts[i];
            const engine::Vector2 p = at(v.x, v.y);
            if (v.type == STBTT_vmove)
                outline.MoveTo(p);
            else if (v.type == STBTT_vline)
                outline.LineTo(p);
            else if (v.type == STBTT_vcurve)
                outline.QuadTo(at(v.cx, v.cy), p);
        }
        stbtt_FreeShape(&info_, verts);
        g.v = ArtOutline::Field(outline.Pieces(), g.bw, g.bh, kOnEdge,
                                kOnEdge / static_cast<float>(kBakedPadding));
        g.w = g.bw * kFieldShrink;
        g.h = g.bh * kFieldShrink;
        g.xoff = x0 * kFieldShrink;
        g.yoff = y0 * kFieldShrink;
        return g;
    }

    bool Read(const std::string& path) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) return false;
        unsigned char buffer[1 << 14];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
            file_.insert(file_.end(), buffer, buffer + n);
        const bool readOk = !std::ferror(f);
        std::fclose(f);
        if (!readOk || file_.size() < 12) return false;
        const int offset = stbtt_GetFontOffsetForIndex(file_.data(), 0);
        return offset >= 0 && stbtt_InitFont(&info_, file_.data(), offset) != 0;
    }

    std::vector<unsigned char> file_;
    stbtt_fontinfo info_{};
    bool ok_ = false;
    mutable std::map<std::pair<char32_t, float>, GlyphField> glyphs_;
};

// ---- digits -------------------------------------------------------------------------------

// Digits stand on their object: the pivot just under the ink (the shadow hangs below it), so
// the score sits clear above the step's near edge instead of half behind it.
constexpr float kDigitPivotY = 0.16f;
constexpr float kDigitEm = 112;  // a DejaVu Bold digit is then about 82 pixels tall

engine::TextureData FaceDigit(const Face& face, int digit) {
    Field f(kDigitWidth, kDigitHeight);
    const GlyphField& g = face.Glyph(static_cast<char32_t>('0' + digit), kDigitEm);
    // Centred on the ink (the field's margin is the same all round), a little up so the
    // shadow below fits.
    const engine::Vector2 centre{kDigitWidth / 2.0f, kDigitHeight / 2.0f - 2};
    Stamp(f, g, centre, 0);
    f.inkTop = centre.y - g.h / 2.0f + kPadding;
    f.inkBottom = centre.y + g.h / 2.0f - kPadding;
    return PaintField(f, DigitLook(digit));
}

// The fallback digit: rounded segments of a seven-segment display.
engine::TextureData SegmentDigit(int digit) {
    // Segments a (top), b (top right), c (bottom right), d (bottom), e (bottom left),
    // f (top left), g (middle): bit 0 is a.
    constexpr unsigned kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    constexpr float L = 28, R = 68, T = 20, M = 62, B = 104, kStroke = 9;
    const engine::Vector2 ends[7][2] = {
        {{L, T}, {R, T}}, {{R, T}, {R, M}}, {{R, M}, {R, B}}, {{L, B}, {R, B}},
        {{L, M}, {L, B}}, {{L, T}, {L, M}}, {{L, M}, {R, M}},
    };
    Field f(kDigitWidth, kDigitHeight);
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            for (int s = 0; s < 7; ++s)
                if (kSegments[digit] >> s & 1)
                    f.Union(x, y,
                            -CapsuleSd({x + 0.5f, y + 0.5f}, ends[s][0], ends[s][1], kStroke));
    f.inkTop = T - kStroke;
    f.inkBottom = B + kStroke;
    return PaintField(f, DigitLook(digit));
}

// ---- words --------------------------------------------------------------------------------

constexpr float kWordEm = 84;
constexpr float kWordTilt = 5 * kPi / 180;   // the whole word rises to the right
constexpr float kLetterTip = 4 * kPi / 180;  // letters tip left and right in turn
constexpr float kLetterBob = 5;              // and bob up and down, pixels
constexpr int kWordMargin = 6;               // beyond the fields' own reach

engine::TextureData FaceWord(const Face& face, std::string_view word) {
    std::vector<const GlyphField*> glyphs;
    std::vector<engine::Vector2> centres;  // bitmap centres along a level baseline at y = 0
    float pen = 0;
    for (std::size_t pos = 0; pos < word.size();) {
        const char32_t cp = engine::Font::DecodeUtf8(word, pos);
        const GlyphField& g = face.Glyph(cp, kWordEm);
        const float bob = kLetterBob * std::sin(static_cast<float>(glyphs.size()) * 1.9f);
        centres.push_back({pen + g.xoff + g.w / 2.0f, g.yoff + g.h / 2.0f - bob});
        pen += g.advance;
        glyphs.push_back(&g);
    }
    // The word's middle: half its advance, half its cap height above the baseline.
    const engine::Vector2 middle{pen / 2, -0.36f * kWordEm};
    const float c = std::cos(kWordTilt), s = std::sin(kWordTilt);
    // Turn the letters round the middle (rising to the right: y down, so up is negative).
    std::vector<engine::Vector2> placed(centres.size());
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const engine::Vector2 d = centres[i] - middle;
        placed[i] = {c * d.x + s * d.y, -s * d.x + c * d.y};
        // The turned bitmap's half extents (as in Stamp), for the texture's size.
        const float a = kWordTilt + (i % 2 == 0 ? 1.0f : -1.0f) * kLetterTip;
        const float hw = glyphs[i]->w / 2.0f, hh = glyphs[i]->h / 2.0f;
        const float rx = std::fabs(std::cos(a)) * hw + std::fabs(std::sin(a)) * hh;
        const float ry = std::fabs(std::sin(a)) * hw + std::fabs(std::cos(a)) * hh;
        minX = std::min(minX, placed[i].x - rx);
        maxX = std::max(maxX, placed[i].x + rx);
        minY = std::min(minY, placed[i].y - ry);
        maxY = std::max(maxY, placed[i].y + ry);
    }
    const int w = static_cast<int>(std::ceil(maxX - minX)) + 2 * kWordMargin;
    const int h = std::max(kWordHeight, static_cast<int>(std::ceil(maxY - minY)) + 2 * kWordMargin);
    Field f(w, h);
    const engine::Vector2 origin{w / 2.0f - (maxX + minX) / 2, h / 2.0f - (maxY + minY) / 2 - 2};
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const float a = kWordTilt + (i % 2 == 0 ? 1.0f : -1.0f) * kLetterTip;
        Stamp(f, *glyphs[i], origin + placed[i], a);
    }
    // The gradient spans the middle letters' height, tilted words included.
    f.inkTop = origin.y - 0.5f * kWordEm;
    f.inkBottom = origin.y + 0.4f * kWordEm;
    return PaintField(f, WordLook(word));
}

// The fallback word: a rounded badge as wide as the word would be, a dot per letter.
engine::TextureData BadgeWord(std::string_view word) {
    const int letters = std::max<int>(1, static_cast<int>(word.size()));
    const int w = static_cast<int>(letters * 0.62f * kWordEm) + 2 * (kPadding + kWordMargin);
    const int h = kWordHeight;
    Field f(w, h);
    const engine::Vector2 centre{w / 2.0f, h / 2.0f - 4};
    const engine::Vector2 half{w / 2.0f - kPadding - kWordMargin, 0.36f * kWordEm};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            f.Union(x, y, -RoundRectSd({x + 0.5f, y + 0.5f}, centre, half, half.y));
    f.inkTop = centre.y - half.y;
    f.inkBottom = centre.y + half.y;
    engine::TextureData out = PaintField(f, WordLook(word));
    // White dots, one per letter, along the badge's middle.
    const float step = 2 * (half.x - half.y * 0.5f) / letters, r = std::min(step * 0.3f, 12.0f);
    for (int i = 0; i < letters; ++i) {
        const float cx = centre.x - half.x + half.y * 0.5f + step * (i + 0.5f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = x + 0.5f - cx, dy = y + 0.5f - centre.y;
                const float cov = Mathf::Clamp01(r + 0.5f - std::sqrt(dx * dx + dy * dy));
                if (cov <= 0) continue;
                const int row = h - 1 - y;
                out.SetPixel(x, row, Over(out.GetPixel(x, row), Color{1, 1, 1, 1}, cov));
            }
    }
    return out;
}

// ---- the game's shared pictures -------------------------------------------------------------

const Face& GameFace() {
    static const Face face(engine::Font::kBoldPath);
    return face;
}

engine::SpritePtr DigitSprite(const Face& face, int digit) {
    return MakeSprite(DigitName(digit), face.ok() ? FaceDigit(face, digit) : SegmentDigit(digit),
                      kDigitPixelsPerUnit, kDigitPivotY);
}

engine::SpritePtr WordSprite(const Face& face, std::string_view word) {
    return MakeSprite(WordName(word), face.ok() ? FaceWord(face, word) : BadgeWord(word),
                      kWordPixelsPerUnit, 0.5f);
}

}  // namespace

Set Paint(const std::string& fontPath, const std::vector<std::string>& words) {
    const Face face(fontPath);
    Set set;
    set.fromFace = face.ok();
    for (int d = 0; d <= 9; ++d) set.digits[static_cast<std::size_t>(d)] = DigitSprite(face, d);
    for (const std::string& word : words) set.words.push_back(WordSprite(face, word));
    return set;
}

engine::SpritePtr Digit(int digit) {
    static const std::array<engine::SpritePtr, 10> digits = [] {
        std::array<engine::SpritePtr, 10> made;
        const Face& face = GameFace();
        for (int d = 0; d <= 9; ++d) made[static_cast<std::size_t>(d)] = DigitSprite(face, d);
        return made;
    }();
    if (digit < 0 || digit > 9) return nullptr;
    return digits[static_cast<std::size_t>(digit)];
}

engine::SpritePtr Word(std::string_view word) {
    static std::map<std::string, engine::SpritePtr, std::less<>> words;
    if (auto it = words.find(word); it != words.end()) return it->second;
    engine::SpritePtr sprite = WordSprite(GameFace(), word);
    words.emplace(std::string(word), sprite);
    return sprite;
}

}  // namespace ArtSprites
