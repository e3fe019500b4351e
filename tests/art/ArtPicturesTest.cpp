// The screens' shared pictures: a picture is known by everything it is painted from, so two
// that differ in any one number never share a texture and the same one asked again always
// does; the texture, painted when first read, comes out exactly as painting the picture there
// and then. The game built headless paints none of its screens' cards and buttons, and the
// next build of the scene in the process takes the same textures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/app/Paint2D.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Image.h"
#include "game/art/ArtEndUi.h"
#include "game/art/ArtPaint.h"
#include "game/art/ArtPlayUi.h"
#include "game/art/ArtUi.h"
#include "tests/support/GameHarness.h"

namespace {

using ArtPaint::Picture;
using engine::Color;
using engine::TextureData;
using Icon = ArtUi::Icon;

struct PictureCase {
    std::string name;
    Picture picture;
};

// A base picture of each kind and the same with one number changed.
std::vector<PictureCase> Pictures() {
    const Color fill{0.3f, 0.6f, 0.9f, 1}, rim{1, 1, 1, 0.8f};
    return {
        {"card", ArtUi::Card(40, 30, 8, fill, rim, 3, 4)},
        {"card wider", ArtUi::Card(41, 30, 8, fill, rim, 3, 4)},
        {"card taller", ArtUi::Card(40, 31, 8, fill, rim, 3, 4)},
        {"card rounder", ArtUi::Card(40, 30, 9, fill, rim, 3, 4)},
        {"card fill a hair bluer", ArtUi::Card(40, 30, 8, {0.3f, 0.6f, 0.9000001f, 1}, rim, 3, 4)},
        {"card see-through fill", ArtUi::Card(40, 30, 8, {0.3f, 0.6f, 0.9f, 0.5f}, rim, 3, 4)},
        {"card other rim", ArtUi::Card(40, 30, 8, fill, {1, 1, 0.9f, 0.8f}, 3, 4)},
        {"card thicker rim", ArtUi::Card(40, 30, 8, fill, rim, 4, 4)},
        {"card deeper lip", ArtUi::Card(40, 30, 8, fill, rim, 3, 5)},
        {"candy", ArtUi::CandyButton(40, 30, 8, fill)},
        {"candy pill", ArtUi::CandyButton(40, 30, 15, fill)},
        {"candy red", ArtUi::CandyButton(40, 30, 8, {0.9f, 0.6f, 0.9f, 1})},
        {"disc", ArtUi::Disc(32, fill)},
        {"disc ringed", ArtUi::Disc(32, fill, rim, 3)},
        {"disc wider ring", ArtUi::Disc(32, fill, rim, 4)},
        {"gear", ArtUi::IconPixels(Icon::Gear, 32)},
        {"gear larger", ArtUi::IconPixels(Icon::Gear, 33)},
        {"star", ArtUi::IconPixels(Icon::Star, 32)},
        {"gem", ArtUi::GemPixels(32)},
        {"gift", ArtUi::GiftPixels(32)},
        {"sparkle", ArtUi::SparklePixels(32)},
        {"face ball", ArtUi::FaceBallPixels(32)},
        {"glow", ArtUi::Glow(32)},
        {"gradient", ArtUi::Gradient(4, 32, fill, rim)},
        {"gradient turned over", ArtUi::Gradient(4, 32, rim, fill)},
    };
}

TEST(ArtPictures, EachPictureKeepsItsOwnTextureAndComesOutAsPaintedAtOnce) {
    ArtPaint::ForgetPictures();
    std::set<const engine::Texture*> textures;
    for (const PictureCase& c : Pictures()) {
        SCOPED_TRACE(c.name);
        const engine::SpritePtr sprite = ArtUi::MakeSprite("Test", c.picture);
        ASSERT_TRUE(sprite->texture);
        EXPECT_TRUE(textures.insert(sprite->texture.get()).second) << "shares another's texture";
        EXPECT_TRUE(sprite->texture->data.Pending());
        EXPECT_EQ(sprite->rect.width, c.picture.width);
        EXPECT_EQ(sprite->rect.height, c.picture.height);

        // The same picture asked for again, under another name: the same texture.
        EXPECT_EQ(ArtUi::MakeTexture("Again", c.picture), sprite->texture);

        const TextureData now = c.picture;
        ASSERT_TRUE(sprite->texture->data->IsValid());
        EXPECT_EQ(sprite->texture->data->width, now.width);
        EXPECT_EQ(sprite->texture->data->height, now.height);
        EXPECT_TRUE(sprite->texture->data->pixels == now.pixels);
    }
}

// The textures of the scene's images, by the path of the image's object.
std::vector<std::pair<std::string, engine::TexturePtr>> ImageTextures() {
    std::vector<std::pair<std::string, engine::TexturePtr>> out;
    for (const auto& object : engine::Scene::Current()->Objects()) {
        const auto* image = object->GetComponent<engine::Image>();
        if (image && image->sprite && image->sprite->texture)
            out.emplace_back(object->transform()->Path(), image->sprite->texture);
    }
    return out;
}

TEST(ArtPictures, TheGameBuiltHeadlessPaintsNoCardOrButtonAndTheNextBuildSharesThem) {
    ArtPaint::ForgetPictures();
    ArtPlayUi::ForgetPainted();
    ArtEndUi::ForgetPainted();
    std::vector<std::pair<std::string, engine::TexturePtr>> first;
    {
        GameHarness game;
        game.Frames(2);
        first = ImageTextures();
        ASSERT_GT(first.size(), 100u);
        std::size_t pending = 0;
        for (const auto& [path, texture] : first) pending += texture->data.Pending() ? 1 : 0;
        // A few pictures are painted from the game's own meshes and scenes as they are made;
        // every painted card and button waits to be drawn.
        EXPECT_GT(pending, first.size() * 9 / 10);

        // Listing the frame's 2D items paints nothing either (every image is asked, those of
        // the screens hidden off to the side too): a picture is painted when it is drawn.
        engine::DrawList2D list;
        engine::Paint2D(engine::Scene::Current(), list, {720, 1280});
        std::size_t listed = 0;
        for (const auto& item : list.Items()) listed += item.texture ? 1 : 0;
        EXPECT_GT(listed, 0u);
        std::size_t stillPending = 0;
        for (const auto& [path, texture] : first) stillPending += texture->data.Pending() ? 1 : 0;
        EXPECT_EQ(stillPending, pending);
    }
    GameHarness again;
    again.Frames(2);
    const auto second = ImageTextures();
    ASSERT_EQ(second.size(), first.size());
    std::size_t shared = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(second[i].first, first[i].first);
        if (first[i].second->data.Pending()) {
            EXPECT_EQ(second[i].second, first[i].second) << first[i].first;
            ++shared;
        }
    }
    EXPECT_GT(shared, 0u);
}

}  // namespace
