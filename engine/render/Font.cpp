// Font: face loading through stb_truetype, the advance and glyph caches, line layout and the
// shelf-packed distance-field atlas.
#include "engine/render/Font.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include "stb/stb_truetype.h"

namespace engine {
namespace {

// Reads two font faces, measures and wraps text with their advances, and bakes glyphs into one
// shared atlas. Whatever needs a face goes through Load, which does its work once, on first use.
// Advances and glyph boxes are cached at em size 1 and scaled by the caller's font size, so one
// entry serves every size. Layout sums those advances and the Measure calls sum up its lines,
// while GetGlyph rasterises a new character, places it on a shelf and raises the revision that
// renderers compare.
constexpr float kBakeEm = 40;  // glyphs are baked at this em size
constexpr int kPadding = 5;    // field margin around each glyph, atlas pixels
constexpr unsigned char kOnEdge = 180;
// The field drops 36 per atlas pixel outside the edge: from 180 on it to 0 at 5 pixels, just where
// the padding ends. Changing kOnEdge means changing kEdgeValue in the header too.
constexpr float kDistScale = static_cast<float>(kOnEdge) / kPadding;
constexpr int kAtlasSize = 1024;
constexpr float kEstimateAdvance = 0.55f;  // em share per character when no face is read

// False also on a read error, in which case `out` may already hold part of the file.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char buffer[1 << 14];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        out.insert(out.end(), buffer, buffer + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace

// The const methods of Font fill these caches through impl_ without a lock, so calls on one Font
// must not overlap between threads.
struct Font::Impl {
    struct Face {
        // `info` points into these bytes, so they must stay put and unchanged as long as the face
        // is used.
        std::vector<unsigned char> file;
        stbtt_fontinfo info{};
        bool ok = false;
        float emScale = 0;  // font units to pixels at em size 1
        std::array<float, 128> asciiAdvance{};
        std::unordered_map<char32_t, float> advances;
        // References into an unordered_map survive rehashing, so glyphs already handed out stay
        // valid while new ones are added.
        std::unordered_map<char32_t, Glyph> glyphs;
    };

    std::string regularPath, boldPath;
    bool loaded = false;
    Face faces[2];  // regular, bold
    bool boldFallback = false;

    Texture atlas{"FontAtlas"};
    std::shared_ptr<TextureData> pixels;
    unsigned revision = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    bool fullLogged = false;
    Glyph none{};
    std::vector<TextLine> scratch;

    bool LoadFace(Face& face, const std::string& path) {
        if (!ReadFile(path, face.file) || face.file.size() < 12) return false;
        const int offset = stbtt_GetFontOffsetForIndex(face.file.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face.info, face.file.data(), offset)) return false;
        face.emScale = stbtt_ScaleForMappingEmToPixels(&face.info, 1.0f);
        // Needs emScale from the line above, since UnitAdvance multiplies by it.
        for (char32_t c = 0; c < 128; ++c) face.asciiAdvance[c] = UnitAdvance(face, c);
        face.ok = true;
        return true;
    }

    void Load() {
        if (loaded) return;
        // Set before reading, so a missing font is tried and logged once rather than on every
        // call.
        loaded = true;
        if (!LoadFace(faces[0], regularPath)) {
            Log::Error("Font: cannot read '" + regularPath + "'; texts are not drawn");
            return;
        }
        if (!LoadFace(faces[1], boldPath)) {
            Log::Warning("Font: cannot read '" + boldPath + "'; bold texts use the regular face");
            boldFallback = true;
        }
        pixels = std::make_shared<TextureData>(kAtlasSize, kAtlasSize);
        // White everywhere; the alpha channel carries the field.
        for (std::size_t i = 0; i < pixels->pixels.size(); i += 4)
            pixels->pixels[i] = pixels->pixels[i + 1] = pixels->pixels[i + 2] = 255;
        atlas.data = pixels;
        ++revision;
    }

    // When the bold file is missing, both styles share the regular face and its caches.
    Face& FaceFor(bool bold) { return bold && !boldFallback ? faces[1] : faces[0]; }

    static float UnitAdvance(Face& face, char32_t c) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face.info, static_cast<int>(c), &advance, &bearing);
        return static_cast<float>(advance) * face.emScale;
    }

    float Advance(char32_t c, bool bold) {
        Load();
        // Without a face, ten characters at size 32 measure 10 * 0.55 * 32 = 176 pixels.
        if (!faces[0].ok) return c == '\n' ? 0.0f : kEstimateAdvance;
        Face& face = FaceFor(bold);
        if (c < 128) return face.asciiAdvance[c];
        auto it = face.advances.find(c);
        if (it != face.advances.end()) return it->second;
        return face.advances.emplace(c, UnitAdvance(face, c)).first->second;
    }

    const Glyph& GetGlyph(char32_t c, bool bold) {
        Load();
        if (!faces[0].ok) return none;
        Face& face = FaceFor(bold);
        auto it = face.glyphs.find(c);
        if (it != face.glyphs.end()) return it->second;
        Glyph g;
        g.advance = Advance(c, bold);
        const int index = stbtt_FindGlyphIndex(&face.info, static_cast<int>(c));  // 0: the box
        int w = 0, h = 0, xoff = 0, yoff = 0;
        unsigned char* field =
            stbtt_GetGlyphSDF(&face.info, stbtt_ScaleForMappingEmToPixels(&face.info, kBakeEm),
                              index, kPadding, kOnEdge, kDistScale, &w, &h, &xoff, &yoff);
        // A space has no outline and yields no field. It is cached all the same with `visible`
        // false, and so is a glyph that found no room, so neither is baked again.
        if (field && w > 0 && h > 0 && Place(w, h)) {
            for (int row = 0; row < h; ++row)
                for (int col = 0; col < w; ++col)
                    pixels->pixels[(static_cast<std::size_t>(shelfY + row) * kAtlasSize +
                                    static_cast<std::size_t>(shelfX + col)) *
                                       4 +
                                   3] = field[row * w + col];
            constexpr float s = 1.0f / kAtlasSize;
            g.uv = {shelfX * s, shelfY * s, w * s, h * s};
            // stb_truetype measures y downwards from the baseline, hence the sign changes. With
            // yoff = -30 and h = 35, top is 0.75 and bottom -0.125 of an em.
            g.left = xoff / kBakeEm;
            g.right = (xoff + w) / kBakeEm;
            g.top = -yoff / kBakeEm;
            g.bottom = -(yoff + h) / kBakeEm;
            g.visible = true;
            // Moved only now, because the pixel copy and the uv above both read the position Place
            // left. The extra pixel separates neighbours.
            shelfX += w + 1;
            ++revision;
        }
        if (field) stbtt_FreeSDF(field, nullptr);
        return face.glyphs.emplace(c, g).first->second;
    }

    // Finds room for a w x h picture on the shelves (shelfX/shelfY point at it); false when
    // the atlas is full.
    bool Place(int w, int h) {
        // At shelfX = 1000 a glyph 30 wide would end at 1030, so it opens a new shelf below the
        // tallest glyph of this one.
        if (shelfX + w > kAtlasSize) {
            shelfY += shelfHeight + 1;
            shelfX = 0;
            shelfHeight = 0;
        }
        if (shelfY + h > kAtlasSize || w > kAtlasSize) {
            if (!fullLogged)
                Log::Warning("Font: the glyph atlas is full; new characters are not drawn");
            fullLogged = true;
            return false;
        }
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
};

Font& Font::Default() {
    static Font font(kRegularPath, kBoldPath);
    return font;
}

Font::Font(std::string regularPath, std::string boldPath) : impl_(std::make_unique<Impl>()) {
    impl_->regularPath = std::move(regularPath);
    impl_->boldPath = std::move(boldPath);
}

// Defined here because unique_ptr can only delete Impl where the type is complete.
Font::~Font() = default;

bool Font::Available() const {
    impl_->Load();
    return impl_->faces[0].ok;
}

float Font::Advance(char32_t codepoint, float fontSize, bool bold) const {
    return impl_->Advance(codepoint, bold) * fontSize;
}

// `pos` must be inside the text on entry. The bytes E2 82 AC give U+20AC and move `pos` by 3.
char32_t Font::DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int extra = 0;
    char32_t c = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        c = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        c = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        c = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + static_cast<std::size_t>(i));
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // The smallest value each length may encode, indexed by `extra`. C0 80 decodes to 0, below
    // 0x80, so it is refused as overlong, as are surrogates.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (c < kMin[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return c;
}

void Font::Layout(std::string_view text, float fontSize, bool bold, float maxWidth,
                  std::vector<TextLine>& lines) const {
    lines.clear();
    const auto u32 = [](std::size_t v) { return static_cast<std::uint32_t>(v); };
    std::size_t lineBegin = 0;
    float width = 0;             // the line so far, trailing spaces included
    std::size_t trimmedEnd = 0;  // end of the line's last non-space character
    float trimmedWidth = 0;
    std::size_t breakEnd = 0;  // where the line would end if broken at its last space
    float breakWidth = 0;
    std::size_t nextStart = 0;  // where the word after that space starts
    float widthAtNextStart = 0;
    bool haveBreak = false;
    bool prevSpace = false;

    const auto startLine = [&](std::size_t at, float carried) {
        lineBegin = at;
        width = carried;
        trimmedEnd = at;
        trimmedWidth = 0;
        haveBreak = false;
        prevSpace = false;
    };
    startLine(0, 0);
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t at = pos;
        const char32_t c = DecodeUtf8(text, pos);
        if (c == '\n') {
            lines.push_back({u32(lineBegin), u32(trimmedEnd), trimmedWidth});
            startLine(pos, 0);
            continue;
        }
        const float adv = Advance(c, fontSize, bold);
        if (c == ' ') {
            // Only the first space after a word sets where the line would end. Further spaces just
            // push nextStart on, so a wrap drops the whole run. Leading spaces offer no break.
            if (!prevSpace && trimmedEnd > lineBegin) {
                breakEnd = trimmedEnd;
                breakWidth = trimmedWidth;
                haveBreak = true;
            }
            width += adv;
            if (haveBreak) {
                nextStart = pos;
                widthAtNextStart = width;
            }
            prevSpace = true;
            continue;
        }
        // Spaces never cause a wrap, as they return to the loop above. The last test keeps a first
        // character that is too wide from leaving an empty line before it.
        if (maxWidth > 0 && width + adv > maxWidth && trimmedEnd > lineBegin) {
            if (haveBreak) {
                lines.push_back({u32(lineBegin), u32(breakEnd), breakWidth});
                // For "aa bb" at 10 pixels a character and maxWidth 40, the last b would reach 50.
                // The line [0, 2) is closed at width 20, and the first b carries 40 - 30 = 10 over
                // to the new line.
                const float carried = width - widthAtNextStart;
                const std::size_t from = nextStart;
                // Rebuild the carried word's trim marks: it holds no spaces.
                startLine(from, carried);
                trimmedEnd = at;
                trimmedWidth = carried;
            } else {
                lines.push_back({u32(lineBegin), u32(trimmedEnd), trimmedWidth});
                startLine(at, 0);
            }
        }
        width += adv;
        trimmedEnd = pos;
        trimmedWidth = width;
        prevSpace = false;
    }
    // A text ending in '\n' therefore ends with an empty line, which counts towards the measured
    // height.
    if (!text.empty()) lines.push_back({u32(lineBegin), u32(trimmedEnd), trimmedWidth});
}

Vector2 Font::MeasureWrapped(std::string_view text, float fontSize, bool bold,
                             float maxWidth) const {
    if (text.empty()) return {0, 0};
    // A reused buffer: UI code measures every frame it lays out.
    std::vector<TextLine>& lines = impl_->scratch;
    Layout(text, fontSize, bold, maxWidth, lines);
    float widest = 0;
    for (const TextLine& l : lines) widest = std::max(widest, l.width);
    return {widest, LineHeight(fontSize) * static_cast<float>(lines.size())};
}

Vector2 Font::Measure(std::string_view text, float fontSize, bool bold) const {
    return MeasureWrapped(text, fontSize, bold, 0);
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, bool bold) const {
    return impl_->GetGlyph(codepoint, bold);
}

float Font::FieldReach() const {
    // 5 / 40 = 0.125 of an em, or 4 pixels at size 32.
    return kPadding / kBakeEm;
}

const Texture& Font::Atlas() const {
    impl_->Load();
    return impl_->atlas;
}

unsigned Font::AtlasRevision() const {
    // Does not load the font: it stays 0 until another call has done so, and for good if the
    // regular face cannot be read.
    return impl_->revision;
}

}  // namespace engine
