// The score digits and combo words: the real scene registers painted pictures under the paths
// the track loads (sized for the score's digit spacing and a step's width, right way up, with
// a bright fill, a dark outline and a light top), each digit its own picture; a missing or
// broken font still gives pictures with one log line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Font.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "game/art/ArtSprites.h"
#include "game/scene/TrackBuilder.h"
#include "game/track/StepList.h"
#include "tests/engine/EngineTestScene.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Color;
using engine::SpritePtr;
using engine::TextureData;

const std::vector<std::string> kWords = {"fabulous", "fantasy", "great", "perfect", "wonderful"};

std::string WordPath(const std::string& word) {
    return "UI/Num/Combo/UI_2004_" + word;
}

struct Look {
    int opaque = 0;        // alpha above 0.9
    int bright = 0;        // opaque, a channel above 0.8 and clearly coloured or light
    int dark = 0;          // opaque and dark (the outline)
    float lightRowY = -1;  // mean row (0 = bottom) of the lightest tenth of opaque pixels
    float opaqueRowY = 0;  // mean row of all opaque pixels
    std::size_t colours = 0;
};

Look Measure(const TextureData& t) {
    Look look;
    std::set<int> colours;
    double opaqueY = 0;
    std::vector<std::pair<float, int>> byLight;  // luminance, row
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const Color c = t.GetPixel(x, y);
            if (c.a <= 0.9f) continue;
            ++look.opaque;
            opaqueY += y;
            const float hi = std::max({c.r, c.g, c.b});
            if (hi > 0.8f) ++look.bright;
            if (hi < 0.5f) ++look.dark;
            byLight.push_back({0.3f * c.r + 0.59f * c.g + 0.11f * c.b, y});
            colours.insert(static_cast<int>(c.r * 15) << 8 | static_cast<int>(c.g * 15) << 4 |
                           static_cast<int>(c.b * 15));
        }
    look.colours = colours.size();
    look.opaqueRowY = look.opaque ? static_cast<float>(opaqueY / look.opaque) : 0;
    std::sort(byLight.begin(), byLight.end(), std::greater<>());
    const std::size_t tenth = byLight.size() / 10;
    if (tenth > 0) {
        double lightY = 0;
        for (std::size_t i = 0; i < tenth; ++i) lightY += byLight[i].second;
        look.lightRowY = static_cast<float>(lightY / static_cast<double>(tenth));
    }
    return look;
}

// The sprite draws all of a valid texture and the picture looks like a toy sticker.
void ExpectPicture(const SpritePtr& sprite, const std::string& what, bool highlight = true) {
    ASSERT_NE(sprite, nullptr) << what;
    ASSERT_NE(sprite->texture, nullptr) << what;
    ASSERT_NE(sprite->texture->data, nullptr) << what;
    const TextureData& t = *sprite->texture->data;
    ASSERT_TRUE(t.IsValid()) << what;
    EXPECT_EQ(sprite->rect.width, static_cast<float>(t.width)) << what;
    EXPECT_EQ(sprite->rect.height, static_cast<float>(t.height)) << what;
    const Look look = Measure(t);
    const int area = t.width * t.height;
    EXPECT_GT(look.opaque, area / 8) << what << ": mostly see-through";
    EXPECT_LT(look.opaque, area * 9 / 10) << what << ": a filled block";
    EXPECT_GT(look.bright, look.opaque / 4) << what << ": no bright fill";
    EXPECT_GT(look.dark, look.opaque / 10) << what << ": no dark outline";
    EXPECT_GT(look.colours, 20u) << what << ": flat colours";
    if (highlight) {
        // Row 0 is the bottom: the light band along the top sits above the picture's middle.
        ASSERT_GE(look.lightRowY, 0) << what << ": no highlight";
        EXPECT_GT(look.lightRowY, look.opaqueRowY) << what << ": upside down";
    }
}

// Share of pixels whose coverage differs clearly between two pictures of one size.
float Difference(const TextureData& a, const TextureData& b) {
    if (a.width != b.width || a.height != b.height) return 1;
    int differ = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            const float d = std::fabs(p.a - q.a) + std::fabs(p.r * p.a - q.r * q.a) +
                            std::fabs(p.g * p.a - q.g * q.a) + std::fabs(p.b * p.a - q.b * q.a);
            differ += d > 0.5f ? 1 : 0;
        }
    return static_cast<float>(differ) / static_cast<float>(a.width * a.height);
}

void ExpectDigitsDiffer(const std::array<SpritePtr, 10>& digits) {
    for (int i = 0; i < 10; ++i)
        for (int j = i + 1; j < 10; ++j)
            EXPECT_GT(Difference(*digits[i]->texture->data, *digits[j]->texture->data), 0.04f)
                << i << " and " << j << " look alike";
}

// Share of the bright fill's pixels that lie below the row at `share` of the height.
float FillBelow(const TextureData& t, float share) {
    int below = 0, all = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const Color c = t.GetPixel(x, y);
            if (c.a <= 0.9f || std::max({c.r, c.g, c.b}) <= 0.8f) continue;
            ++all;
            below += y < share * t.height ? 1 : 0;
        }
    return all ? static_cast<float>(below) / static_cast<float>(all) : 1.0f;
}

float WorldWidth(const SpritePtr& s) {
    return s->rect.width / s->pixelsPerUnit;
}
float WorldHeight(const SpritePtr& s) {
    return s->rect.height / s->pixelsPerUnit;
}

TEST(ArtSprites, TheSceneRegistersPaintedDigitsAndWordsSizedForTheStep) {
    GameHarness game;
    StepList* track = StepList::Instance();
    ASSERT_NE(track, nullptr);
    ASSERT_EQ(track->scoreSpriteList.size(), 10u);
    std::array<SpritePtr, 10> digits;
    for (int d = 0; d <= 9; ++d) {
        const SpritePtr sprite = engine::Resources::LoadSprite(TrackBuilder::DigitSpritePath(d));
        ExpectPicture(sprite, "digit " + std::to_string(d));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(track->scoreSpriteList[static_cast<std::size_t>(d)], sprite) << d;
        // The score's digit objects stand 0.4 units apart: a digit about as wide, taller than
        // wide, centred on its object.
        EXPECT_GT(WorldWidth(sprite), 0.3f) << d;
        EXPECT_LE(WorldWidth(sprite), 0.45f) << d;
        EXPECT_GT(WorldHeight(sprite), WorldWidth(sprite)) << d;
        // Standing on its object: centred across, the fill above the pivot.
        EXPECT_FLOAT_EQ(sprite->pivot.x, 0.5f) << d;
        EXPECT_LT(FillBelow(*sprite->texture->data, sprite->pivot.y), 0.02f) << d;
        digits[static_cast<std::size_t>(d)] = sprite;
    }
    ExpectDigitsDiffer(digits);

    ASSERT_EQ(track->comboSpriteDic.size(), kWords.size());
    float greatWidth = 0, wonderfulWidth = 0;
    for (const std::string& word : kWords) {
        const SpritePtr sprite = engine::Resources::LoadSprite(WordPath(word));
        ExpectPicture(sprite, word);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(track->comboSpriteDic.at(word), sprite) << word;
        // Shown at 1.5 times its size above a step 2 units wide: readable, not a banner.
        EXPECT_GT(WorldHeight(sprite) * 1.5f, 0.6f) << word;
        EXPECT_LT(WorldWidth(sprite) * 1.5f, 2.0f * TrackBuilder::kStepWidth) << word;
        if (word == "great") greatWidth = WorldWidth(sprite);
        if (word == "wonderful") wonderfulWidth = WorldWidth(sprite);
    }
    EXPECT_GT(wonderfulWidth, greatWidth * 1.4f) << "a word is as wide as its letters";

    // Painted once: a new launch hands the same pictures.
    game.Relaunch();
    EXPECT_EQ(StepList::Instance()->scoreSpriteList[7], digits[7]);
    EXPECT_EQ(ArtSprites::Digit(7), digits[7]);
    EXPECT_EQ(ArtSprites::Digit(10), nullptr);
    EXPECT_EQ(ArtSprites::Digit(-1), nullptr);
}

TEST(ArtSprites, PicturesWithoutTheFaceFallBackToShapesWithOneLogLine) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "art-sprites";
    std::filesystem::create_directories(dir);
    const std::string broken = (dir / "broken.ttf").string();
    {
        std::ofstream out(broken, std::ios::binary);
        out << "not a font file at all, just some bytes of text";
    }
    struct Case {
        std::string name, path;
    };
    for (const Case& c : {Case{"missing", (dir / "absent" / "DejaVuSans-Bold.ttf").string()},
                          Case{"broken", broken}, Case{"empty path", ""}}) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const ArtSprites::Set set = ArtSprites::Paint(c.path, kWords);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("'" + c.path + "'"), std::string::npos) << log.lines[0];
        EXPECT_FALSE(set.fromFace);
        for (int d = 0; d <= 9; ++d) {
            ExpectPicture(set.digits[static_cast<std::size_t>(d)], "digit " + std::to_string(d));
            EXPECT_EQ(set.digits[static_cast<std::size_t>(d)]->pixelsPerUnit,
                      ArtSprites::kDigitPixelsPerUnit);
        }
        ExpectDigitsDiffer(set.digits);
        ASSERT_EQ(set.words.size(), kWords.size());
        // (The badge's dots sit in its middle: no top band to look for.)
        for (std::size_t i = 0; i < kWords.size(); ++i)
            ExpectPicture(set.words[i], kWords[i], false);
        EXPECT_GT(WorldWidth(set.words[4]), WorldWidth(set.words[2]) * 1.4f)
            << "the badge is as long as the word";
    }
}

TEST(ArtSprites, TheFaceDrawsLettersNotTheFallbackAndOddWordsStillPaint) {
    if (!std::filesystem::exists(engine::Font::kBoldPath))
        GTEST_SKIP() << "no DejaVu Sans Bold on this machine";
    LogCapture log;
    const ArtSprites::Set face = ArtSprites::Paint(engine::Font::kBoldPath, {"great", "", "a b"});
    const ArtSprites::Set plain = ArtSprites::Paint("", {"great"});
    EXPECT_TRUE(face.fromFace);
    EXPECT_EQ(log.lines.size(), 1u) << "only the fallback's line";
    for (int d = 0; d <= 9; ++d)
        EXPECT_GT(Difference(*face.digits[static_cast<std::size_t>(d)]->texture->data,
                             *plain.digits[static_cast<std::size_t>(d)]->texture->data),
                  0.04f)
            << d;
    // An empty word and one with a space still make valid (if small) pictures.
    for (std::size_t i = 1; i < face.words.size(); ++i) {
        ASSERT_NE(face.words[i], nullptr);
        EXPECT_TRUE(face.words[i]->texture->data->IsValid()) << i;
    }
    EXPECT_GT(Measure(*face.words[2]->texture->data).opaque, 0);
}

}  // namespace
