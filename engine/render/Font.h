// Font: the game's text face, DejaVu Sans (regular and bold) read from the system, measured
// and laid out on the CPU, its glyphs baked on demand into an atlas texture for the renderer.
// No GL here: the desktop renderer, the browser build and the UI code's box sizing all use it.
//
// Sizes are pixels: fontSize is the em size, a line is LineHeight(fontSize) = 1.2 x fontSize
// tall. Texts are UTF-8; '\n' always starts a new line; a character the face lacks (or a
// broken byte) is drawn as the face's box glyph. Layout breaks lines at spaces so that no
// line is wider than the width asked for; a single word wider than that is broken between
// its characters.
//
// Glyphs are baked as signed distance fields (one channel, in the alpha of an RGBA atlas), so
// one bake serves every size and the renderer can draw soft outlines. The atlas grows as
// glyphs arrive; Atlas() hands the texture with the pixels published at the last change, and
// AtlasRevision() counts the changes, so a renderer re-uploads only when it moved. A steady
// frame that draws texts it drew before bakes nothing and allocates nothing.
//
// When a face file is missing or unreadable, one log line says so and the face is not
// available: Measure still answers with an estimate (so boxes keep a sensible size) and the
// renderer draws no text. A missing bold face falls back to the regular one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// One laid-out line: the bytes [begin, end) of the text (trailing spaces left out) and its
// width in pixels.
struct TextLine {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    float width = 0;
};

class Font {
public:
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // The face the game draws its texts with (the system's DejaVu Sans), loaded on first use.
    static Font& Default();

    Font(std::string regularPath, std::string boldPath);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // True when the regular face was read; the first call loads the files.
    bool Available() const;

    static constexpr float LineHeight(float fontSize) { return fontSize * 1.2f; }

    // The size of the text set with no wrapping: the widest of its '\n'-separated lines, and
    // as many line heights as it has lines (an empty text: 0 x 0).
    Vector2 Measure(std::string_view text, float fontSize, bool bold = false) const;
    // The size of the text wrapped to maxWidth (maxWidth <= 0: no wrapping).
    Vector2 MeasureWrapped(std::string_view text, float fontSize, bool bold, float maxWidth) const;
    // Breaks the text into lines (into `lines`, cleared first; its capacity is kept).
    void Layout(std::string_view text, float fontSize, bool bold, float maxWidth,
                std::vector<TextLine>& lines) const;
    // The pen advance of one character at this size.
    float Advance(char32_t codepoint, float fontSize, bool bold = false) const;

    // ---- for renderers ----
    // A baked glyph: where its picture sits in the atlas (uv shares; uv.y is the glyph's top
    // edge, uv.y + uv.height its bottom) and where its picture lands relative to the pen on
    // the baseline, in pixels at fontSize 1 (x right, y up), the field's margin included.
    struct Glyph {
        Rect uv{0, 0, 0, 0};
        float left = 0, bottom = 0, right = 0, top = 0;
        float advance = 0;
        bool visible = false;  // false: nothing to draw (a space, or the atlas is full)
    };
    // The glyph of a character, baked now when it is new.
    const Glyph& GetGlyph(char32_t codepoint, bool bold) const;
    // How far (in pixels at fontSize 1) the distance field reaches outside a glyph's edge,
    // and the atlas value (0..1) that marks the edge.
    float FieldReach() const;
    static constexpr float kEdgeValue = 180.0f / 255.0f;
    // The atlas texture (its data republished after glyphs were baked) and a counter that
    // moves with every change of its pixels.
    const Texture& Atlas() const;
    unsigned AtlasRevision() const;

    // Reads one character of UTF-8 at `pos` and moves `pos` past it; a malformed sequence
    // gives U+FFFD and moves past one byte.
    static char32_t DecodeUtf8(std::string_view text, std::size_t& pos);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
