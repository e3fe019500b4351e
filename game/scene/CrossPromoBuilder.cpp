// CrossPromoBuilder: the scroll view, the row template and the list. See the header.
#include "game/scene/CrossPromoBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"
#include "engine/ui/UI.h"
#include "game/art/ArtUi.h"
#include "game/art/Palette.h"
#include "game/scene/UiBuild.h"
#include "game/ui/PellowGameCenter.h"
#include "game/ui/PellowGameCenterListItem.h"

namespace CrossPromoBuilder {
namespace {

using engine::Color;
using engine::GameObject;
using engine::SpritePtr;
using engine::TextAnchor;
using engine::Transform;
using namespace UiBuild;

// The width also sets the painted card's width in Build, so the row and its background art change
// size together.
constexpr float kRowWidth = 720;
constexpr float kIconSide = 220;
constexpr Color kCandyOutline{0, 0, 0, 0.25f};

// What every row is drawn with, made once per scene build.
struct RowArt {
    SpritePtr placeholder;  // the icon until its picture arrives
    SpritePtr button;
};

// One row: hidden icon, texts and button over a background the list picks.
GameObject* BuildRow(Transform* parent, const RowArt& art) {
    // Anchored to the content's top but pivoted at its own bottom edge, a row's y gives where its
    // bottom lies: with the 405-unit height, y = -405 puts its top level with the content's top,
    // while y = 0 would leave the whole row above it.
    GameObject* row = Node({.name = "item",
                            .parent = parent,
                            .anchor = kTop,
                            .size = {kRowWidth, PellowGameCenter::kRowHeight},
                            .pivot = kBottom});
    auto* item = row->AddComponent<PellowGameCenterListItem>();
    Transform* r = row->transform();
    // No sprite is set here. The negative size insets the stretched image by 24 units left and
    // right and 18 above and below, which makes the gaps between neighbouring cards.
    Image(
        {.name = PellowGameCenter::kBackgroundPath, .parent = r, .span = kFill, .size = {-48, -36}},
        {});

    // The x offset is to the icon's centre: 54 + 110 = 164, so the icon spans 54 to 274 and the
    // texts can start at 300. Keeping the aspect lets a picture that isn't square fit the tile
    // undistorted.
    item->icon = Image({.name = "Icon",
                        .parent = r,
                        .anchor = kLeft,
                        .size = {kIconSide, kIconSide},
                        .pos = {54 + kIconSide / 2, 20}},
                       {.sprite = art.placeholder, .preserveAspect = true});
    item->title = Label({.name = "Title",
                         .parent = r,
                         .anchor = kTopLeft,
                         .size = {370, 70},
                         .pos = {300, -54},
                         .pivot = kTopLeft},
                        {.text = "",
                         .fontSize = 44,
                         .colour = Palette::Ink,
                         .alignment = TextAnchor::MiddleLeft,
                         .wrap = false});
    item->description = Label({.name = "Description",
                               .parent = r,
                               .anchor = kTopLeft,
                               .size = {370, 160},
                               .pos = {300, -128},
                               .pivot = kTopLeft},
                              {.text = "",
                               .fontSize = 28,
                               .colour = Palette::SoftInk,
                               .bold = false,
                               .alignment = TextAnchor::UpperLeft});
    // The handler keeps a plain pointer to the row's item; the button is a child of that same row,
    // so it must not be moved out to outlive it.
    GameObject* button = UiBuild::Button({.name = "Button",
                                          .parent = r,
                                          .anchor = kBottomRight,
                                          .size = {220, 90},
                                          .pos = {-54, 48},
                                          .pivot = kBottomRight},
                                         {.sprite = art.button}, [item] { item->OnClickBtn(); });
    Label({.name = "Text", .parent = button->transform(), .span = kFill, .pos = {0, 4}},
          {.text = "PLAY", .fontSize = 40, .outline = kCandyOutline});
    item->btnAction = button->GetComponent<engine::Button>();

    // Hiding the button's object hides its "PLAY" label too. The background isn't in the list, so
    // the empty card still shows.
    for (engine::Component* part : std::initializer_list<engine::Component*>{
             item->icon, item->title, item->description, item->btnAction})
        part->gameObject()->SetActive(false);
    return row;
}

}  // namespace

void Build(Transform* background, float top) {
    // Both pictures are painted at the size BuildRow shows them, 220 x 220 and 220 x 90; a size
    // changed in one place must change in the other or the art is stretched.
    const RowArt art{
        .placeholder =
            ArtUi::MakeSprite("GameCenterIconPlaceholder",
                              ArtUi::Card(static_cast<int>(kIconSide), static_cast<int>(kIconSide),
                                          48, Palette::Mist, Color{1, 1, 1, 1}, 6, 10)),
        .button =
            ArtUi::MakeSprite("GameCenterPlay", ArtUi::CandyButton(220, 90, 45, Palette::Leaf)),
    };
    // The art is captured by copy because it is a local of Build, and rows may be made from the
    // template after Build has returned.
    engine::Templates::Register(kItemTemplate,
                                [art](Transform* parent) { return BuildRow(parent, art); });

    // Shrinking the height by `top` and moving the centre down by half of it keeps the bottom edge
    // in place: in a 1280-unit background with top = 200 the view is 1080 high and starts 200
    // below the upper edge.
    GameObject* view = Node({.name = kScrollViewName,
                             .parent = background,
                             .span = kFill,
                             .size = {0, -top},
                             .pos = {0, -top / 2}});
    view->AddComponent<engine::Mask>();
    Image(view, {.colour = Color{1, 1, 1, 0.001f}, .hit = true});  // takes the drags over the view
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;

    // With its pivot on the top edge, the content grows downwards when its height is set, and the
    // first row stays put.
    GameObject* content =
        Node({.name = "Content", .parent = view->transform(), .span = kTopEdge, .pivot = kTop});
    scroll->content = content->GetComponent<engine::RectTransform>();
    scroll->viewport = view->GetComponent<engine::RectTransform>();
    // The top of the first row.
    GameObject* marker =
        Node({.name = "Placeholder", .parent = content->transform(), .anchor = kTop});

    // The list shares the scroll view's content, so the rows it adds there are the ones that
    // scroll and are clipped by the mask.
    auto* list = view->AddComponent<PellowGameCenter>();
    list->itemInstance = kItemTemplate;
    list->scoreViewContent = scroll->content;
    list->scoreViewPlaceholder = marker->transform();
    // The same insets as the row's background: 720 - 48 = 672 by 405 - 36 = 369, so the cards are
    // drawn unscaled.
    const int w = static_cast<int>(kRowWidth - 48),
              h = static_cast<int>(PellowGameCenter::kRowHeight - 36);
    list->bk0 = ArtUi::MakeSprite("GameCenterRow0",
                                  ArtUi::Card(w, h, 40, Palette::Cream, Color{1, 1, 1, 1}, 6, 14));
    list->bk1 = ArtUi::MakeSprite("GameCenterRow1",
                                  ArtUi::Card(w, h, 40, Palette::White, Palette::Mist, 6, 14));
}

}  // namespace CrossPromoBuilder
