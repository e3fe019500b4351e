// ShopBuilder: the shop's layout (see the header), top of the card first. Positions are canvas
// units from the parent's anchor point.
#include "game/scene/ShopBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/art/ArtUi.h"
#include "game/art/Palette.h"
#include "game/scene/CandyKit.h"
#include "game/scene/UiBuild.h"
#include "game/ui/BuyDiamondButton.h"
#include "game/ui/ShopPanel.h"

namespace ShopBuilder {
namespace {

using ArtUi::Icon;
using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::Transform;
using namespace UiBuild;

// Shared by the pack's caption and the ad-free caption, so one change recolours both.
constexpr Color kShopSoftInk{0.45f, 0.48f, 0.64f, 1};

// A pack: gems for a rewarded video. The whole tile is its button.
void BuildVideoPack(Transform* card) {
    // The name is the last part of kVideoPack in the header, and lookups by that path fail if the
    // two differ.
    GameObject* tile =
        Button(card, {.name = "Pack (0)", .anchor = kTop, .size = {520, 330}, .pos = {0, -320}},
               {.sprite = ArtUi::MakeSprite(
                    "ShopPackTile",
                    ArtUi::Card(520, 330, 34, Color{0.88f, 0.95f, 1, 1}, Palette::White, 5, 12))},
               [] {});
    // The component is created and filled before the rest of the tile because the "CoinText" label
    // below reads CoinNum back from it.
    auto* pack = tile->AddComponent<BuyDiamondButton>();
    pack->isWatchAdvertise = true;
    pack->CoinNum = BuyDiamondButton::kVideoCoins;
    Transform* t = tile->transform();
    // Created before the gems, so it is drawn behind them: later siblings lie over earlier ones.
    Image(t, {.name = "Glow", .size = {250, 250}, .pos = {-120, 30}},
          {.sprite = ArtUi::MakeSprite("ShopPackGlow", ArtUi::Glow(250)),
           .colour = Color{0.5f, 0.95f, 1, 0.7f}});
    // A small pile of gems.
    struct Stone {
        float x, y, size;
    };
    // The order is the stacking order. The two 96-wide stones stand 100 apart, at x = -170 and
    // -70, which leaves a gap of 4; the 120-wide one comes last, midway at x = -120 and about 50
    // higher, and so covers the gap.
    for (const Stone s : {Stone{-170, 10, 96}, {-70, 14, 96}, {-120, 64, 120}})
        Image(t, {.name = "Gem", .size = {s.size, s.size}, .pos = {s.x, s.y}},
              {.sprite =
                   ArtUi::MakeSprite("ShopPackGem", ArtUi::GemPixels(static_cast<int>(s.size)))});
    // Reads the amount from the component rather than from the constant, so the tile shows what
    // the pack holds. The string is made once here; this builder does not refresh it if CoinNum
    // changes later.
    Label(t, {.name = "CoinText", .size = {220, 90}, .pos = {120, 56}},
          {.text = "+" + std::to_string(pack->CoinNum),
           .fontSize = 76,
           .colour = Palette::SkyDeep,
           .outline = Palette::White});
    Label(t, {.name = "Caption", .size = {240, 40}, .pos = {120, -4}},
          {.text = "gems", .fontSize = 30, .colour = kShopSoftInk});
    // What pays for it: the play sign on the candy.
    GameObject* watch =
        Image(t, {.name = "Watch", .anchor = kBottom, .size = {380, 96}, .pos = {0, 70}},
              {.sprite = CandyKit::Candy("ShopWatch", 380, 96, Palette::Orange)})
            ->gameObject();
    Image(watch, {.name = "Icon", .size = {44, 44}, .pos = {-148, 5}},
          {.sprite = ArtUi::IconSprite(Icon::Play, 44)});
    // The text box spans the whole sign, so pos moves all of it 30 to the right, clear of the play
    // icon at x = -148.
    Label(watch, {.name = "Text", .span = kFill, .pos = {30, 5}},
          {.text = "WATCH VIDEO", .fontSize = 34, .outline = CandyKit::kCandyOutline});
}

// Takes the ShopPanel because the click handler calls it. The handler keeps the raw pointer, so
// the component has to live as long as the button can be clicked.
void BuildNoAds(Transform* card, ShopPanel* shop) {
    // Hangs from the card's bottom edge, while the badge, title and pack hang from the top: a
    // change of the card's height alters the space between the two groups and nothing within them.
    GameObject* button =
        Button(card, {.name = "NoAdsButton", .anchor = kBottom, .size = {420, 96}, .pos = {0, 150}},
               {.sprite = CandyKit::Candy("ShopNoAds", 420, 96, Palette::Grape)},
               [shop] { shop->OnNoAdvertisingClick(); });
    Image(button, {.name = "Icon", .size = {44, 44}, .pos = {-100, 5}},
          {.sprite = ArtUi::IconSprite(Icon::Lock, 44)});
    Label(button, {.name = "Text", .span = kFill, .pos = {30, 5}},
          {.text = "NO ADS", .fontSize = 36, .outline = CandyKit::kCandyOutline});
    Label(card, {.name = "NoAdsCaption", .anchor = kBottom, .size = {480, 40}, .pos = {0, 76}},
          {.text = "Ad-free play is coming soon", .fontSize = 26, .colour = kShopSoftInk});
}

}  // namespace

void Build(Transform* canvas) {
    GameObject* go = Node(canvas, {.name = "ShopPanel", .span = kFill});
    // Added before any child exists because the handlers below capture its pointer. Anything the
    // component looked up at its own creation would therefore find no children yet.
    auto* shop = go->AddComponent<ShopPanel>();
    // With hit set, the shade takes the clicks that miss the card, so they do not fall through to
    // the screens beneath. It gets no handler here, so such a click does nothing.
    Image(go, {.name = "Shade", .span = kFill}, {.colour = Palette::Shade, .hit = true});
    // The size appears twice, on the node and in the painter's arguments; keep the two equal so
    // the picture is shown at the size it was painted for.
    Transform* card =
        Image(go, {.name = "Bg", .size = {600, 780}},
              {.sprite = ArtUi::MakeSprite(
                   "ShopCard", ArtUi::Card(600, 780, 36, Palette::Cream, Palette::White, 6, 14)),
               .hit = true})
            ->transform();
    Image(card, {.name = "Badge", .anchor = kTop, .size = {130, 130}, .pos = {0, -20}},
          {.sprite = ArtUi::MakeSprite("ShopBadge", ArtUi::GemPixels(130))});
    Label(card, {.name = "Title", .anchor = kTop, .size = {540, 80}, .pos = {0, -125}},
          {.text = "GEM SHOP", .fontSize = 56, .colour = Palette::SkyDeep});
    BuildVideoPack(card);
    BuildNoAds(card, shop);
    // Made last, so it lies over the card's other children. Its name and the card's "Bg" together
    // form kCloseButton.
    GameObject* close = Button(
        card, {.name = "CloseButton", .anchor = kTopRight, .size = {80, 80}, .pos = {-20, -20}},
        {.sprite = CandyKit::Candy("ShopClose", 80, 80, Palette::Coral)},
        [shop] { shop->OnCloseButtonClick(); });
    Image(close, {.name = "Icon", .size = {44, 44}, .pos = {0, 4}},
          {.sprite = ArtUi::IconSprite(Icon::Close, 44)});
}

}  // namespace ShopBuilder
