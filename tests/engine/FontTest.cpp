// The text face: measuring, wrapping at spaces, UTF-8 and a missing face file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Font.h"

namespace engine {
namespace {

std::vector<std::string> FontLines(const Font& font, std::string_view text, float size,
                                   float width) {
    std::vector<TextLine> lines;
    font.Layout(text, size, false, width, lines);
    std::vector<std::string> out;
    for (const TextLine& l : lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
    return out;
}

TEST(FontTest, MeasureGrowsWithTextAndSizeAndBoldIsWider) {
    const Font& font = Font::Default();
    ASSERT_TRUE(font.Available()) << "DejaVu Sans missing (fonts-dejavu-core)";
    const Vector2 one = font.Measure("Best 128", 32);
    EXPECT_GT(one.x, 32 * 2);
    EXPECT_FLOAT_EQ(one.y, Font::LineHeight(32));
    EXPECT_NEAR(font.Measure("Best 128", 64).x, one.x * 2, 0.01f);
    EXPECT_GT(font.Measure("Best 128", 32, true).x, one.x);
    EXPECT_GT(font.Measure("WWW", 32).x, font.Measure("iii", 32).x);
    // FontLines split at '\n': the widest line, two line heights.
    const Vector2 two = font.Measure("Best 128\nOK", 32);
    EXPECT_FLOAT_EQ(two.x, one.x);
    EXPECT_FLOAT_EQ(two.y, 2 * Font::LineHeight(32));
    EXPECT_EQ(font.Measure("", 32).x, 0);
    EXPECT_EQ(font.Measure("", 32).y, 0);
}

TEST(FontTest, WrapsAtSpacesAndBreaksWordsLongerThanTheLine) {
    const Font& font = Font::Default();
    ASSERT_TRUE(font.Available());
    const float size = 20;
    const float word = font.Measure("watch", size).x;
    const float pair = font.Measure("watch a", size).x;
    struct Case {
        std::string text;
        float width;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"watch a video", 0, {"watch a video"}},                // no wrapping
        {"watch a video", pair + 1, {"watch a", "video"}},      // break at the last space
        {"watch  a video", word + 2, {"watch", "a", "video"}},  // a run of spaces is one break
        {"watch a video", 10000, {"watch a video"}},
        {"watch\n\nvideo", 10000, {"watch", "", "video"}},  // empty line kept
        {"  watch", 10000, {"  watch"}},                    // leading spaces kept
        {"watch   ", 10000, {"watch"}},                     // trailing spaces trimmed
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontLines(font, c.text, size, c.width), c.lines)
            << '"' << c.text << "\" at " << c.width;

    // A word wider than the line is broken between characters, and no line is wider than asked
    // for (except one character that alone is wider).
    std::vector<TextLine> lines;
    const std::string longWord = "Congratulations";
    font.Layout(longWord, size, false, word, lines);
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const TextLine& l : lines) {
        EXPECT_LE(l.width, word + 0.01f);
        joined += longWord.substr(l.begin, l.end - l.begin);
    }
    EXPECT_EQ(joined, longWord);

    const Vector2 wrapped = font.MeasureWrapped("watch a video", size, false, pair + 1);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * Font::LineHeight(size));
    EXPECT_LE(wrapped.x, pair + 1);
}

TEST(FontTest, DecodesUtf8AndSurvivesBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> codepoints;
    };
    const std::vector<Case> cases = {
        {"A\xC3\xA9", {U'A', U'\u00E9'}},
        {"\xE2\x82\xAC", {U'\u20AC'}},
        {"\xF0\x9F\x98\x80", {U'\U0001F600'}},
        {"\xC3", {0xFFFD}},                        // cut short
        {"\xE2\x28\xA1", {0xFFFD, U'(', 0xFFFD}},  // bad continuation
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},            // overlong
        {"\xFF", {0xFFFD}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        for (std::size_t pos = 0; pos < c.text.size();)
            got.push_back(Font::DecodeUtf8(c.text, pos));
        EXPECT_EQ(got, c.codepoints);
    }
    // Characters the face lacks and broken bytes still measure and bake without a crash; the
    // face's box glyph stands in for them.
    const Font& font = Font::Default();
    ASSERT_TRUE(font.Available());
    EXPECT_GT(font.Measure("\xF0\x9F\x98\x80 \xFF", 24).x, 0);
    const Font::Glyph& box = font.GetGlyph(U'\U0001F600', false);
    EXPECT_TRUE(box.visible);
    EXPECT_FALSE(font.GetGlyph(U' ', false).visible);  // a space has no picture
    const Font::Glyph& e = font.GetGlyph(U'\u00E9', true);
    EXPECT_TRUE(e.visible);
    EXPECT_GT(e.top, e.bottom);
    EXPECT_GT(e.uv.width, 0);
    // The atlas holds the baked field: some pixel inside the glyph's rectangle is past the edge.
    const TextureData& atlas = *font.Atlas().data;
    const int x0 = static_cast<int>(e.uv.x * atlas.width),
              y0 = static_cast<int>(e.uv.y * atlas.height);
    int inside = 0;
    for (int y = y0; y < y0 + static_cast<int>(e.uv.height * atlas.height); ++y)
        for (int x = x0; x < x0 + static_cast<int>(e.uv.width * atlas.width); ++x)
            inside += atlas.GetPixel(x, y).a > Font::kEdgeValue;
    EXPECT_GT(inside, 10);
}

TEST(FontTest, MissingFaceFileLogsOnceAndDrawsNothing) {
    std::vector<std::string> lines;
    const Log::Sink old =
        Log::SetSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    Font font("/nonexistent/NoSuchFace.ttf", "/nonexistent/NoSuchFace-Bold.ttf");
    EXPECT_FALSE(font.Available());
    const Vector2 size = font.Measure("Best 128", 32, true);
    std::vector<TextLine> layout;
    font.Layout("watch a video", 20, false, 60, layout);
    EXPECT_FALSE(font.GetGlyph(U'A', false).visible);
    Log::SetSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/NoSuchFace.ttf"), std::string::npos);
    EXPECT_NE(lines[0].find("not drawn"), std::string::npos);
    // Boxes still get a sensible size from the estimate, and wrapping still works.
    EXPECT_GT(size.x, 32);
    EXPECT_GE(layout.size(), 2u);
}

TEST(FontTest, UnreadableFaceFileIsReportedNotParsed) {
    const std::string path = ::testing::TempDir() + "ballhop_not_a_font.ttf";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("this is not a font at all", f);
    std::fclose(f);
    std::vector<std::string> lines;
    const Log::Sink old =
        Log::SetSink([&](LogLevel, std::string_view t) { lines.emplace_back(t); });
    Font font(path, path);
    EXPECT_FALSE(font.Available());
    EXPECT_FALSE(font.GetGlyph(U'A', true).visible);
    Log::SetSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos);
}

}  // namespace
}  // namespace engine
