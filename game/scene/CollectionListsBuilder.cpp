// CollectionListsBuilder: the step-skin and scene pages (see the header). Each page is a scroll
// view over its cards, top first: the step skins two to a row, the scenes one to a row, each
// card with its picture (painted from the game's own art the first time the collection opens),
// the score and the level that win it, and its price or its owned mark. Positions are canvas
// units from the parent's anchor point.
#include "game/scene/CollectionListsBuilder.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "game/art/ArtShowcase.h"
#include "game/art/ArtUi.h"
#include "game/art/Palette.h"
#include "game/profile/Unlocks.h"
#include "game/scene/GameScene.h"
#include "game/scene/UiBuild.h"
#include "game/ui/StairModelItem.h"
#include "game/ui/StairModelItemList.h"
#include "game/ui/dromSceneModelItem.h"
#include "game/ui/dromSceneModelItemList.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::SpritePtr;
using engine::Transform;
using engine::Vector2;
using GameScene::kStepSkins;

namespace CollectionListsBuilder {
namespace {

using namespace UiBuild;
using ArtUi::Icon;

static_assert(std::size(kStepSkinUnlocks) == kStepSkins, "one unlock row per step skin");

// The collection screen's header (title and tabs) over the pages, and the margin under them,
// for a page built without a rectangle of its own.
constexpr float kHeaderHeight = 330, kFootMargin = 30;
// Room above the first row of cards (the page's hint) and under the last.
constexpr float kListTop = 90, kListFoot = 40;

constexpr Color kListInk = Palette::Ink;
constexpr Color kListSoftInk{0.45f, 0.48f, 0.64f, 1};
constexpr Color kListCandyOutline{0, 0, 0, 0.25f};
constexpr const char* kThemeNames[] = {"Mountains", "Forest", "Sea"};
constexpr const char* kSkinNames[] = {"Candy", "Mint", "Polka", "Lemon", "Lavender", "Sunset"};

// The sprites every card of a page shares, made once per page.
struct CardArt {
    SpritePtr card, waiting, price, owned, gem, star, flag, check;
};

CardArt MakeCardArt(int cardW, int cardH, int pictureH, int pillW) {
    const Color waitTop{0.72f, 0.88f, 1.0f, 1}, waitBottom{1.0f, 0.93f, 0.84f, 1};
    return {
        .card = ArtUi::MakeSprite(
            "ListCard", ArtUi::Card(cardW, cardH, 34, Palette::Cream, Palette::White, 6, 12)),
        .waiting = ArtUi::MakeSprite("ListPictureWaiting",
                                     ArtUi::Gradient(8, pictureH / 4, waitBottom, waitTop)),
        .price =
            ArtUi::MakeSprite("ListPrice", ArtUi::CandyButton(pillW, 60, 30, Palette::SkyDeep)),
        .owned = ArtUi::MakeSprite("ListOwned", ArtUi::CandyButton(pillW, 60, 30, Palette::Leaf)),
        .gem = ArtUi::MakeSprite("ListGem", ArtUi::GemPixels(44)),
        .star = ArtUi::MakeSprite("ListStar", ArtUi::IconPixels(Icon::Star, 36)),
        .flag = ArtUi::MakeSprite("ListFlag", ArtUi::IconPixels(Icon::Flag, 36)),
        .check = ArtUi::MakeSprite("ListCheck", ArtUi::IconPixels(Icon::Check, 40)),
    };
}

// A page built without a rectangle of its own covers the whole collection screen: it gets one
// that leaves the screen's header (title and tabs) and a margin at the foot free.
void FitPage(GameObject* page) {
    if (page->GetComponent<RectTransform>()) return;
    auto* rt = page->AddComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, -(kHeaderHeight + kFootMargin)};
    rt->anchoredPosition = {0, -(kHeaderHeight - kFootMargin) / 2};
}

// The page's scroll view, filling it, and its content of the given height, pinned to the top.
Transform* ScrollContent(GameObject* page, float height) {
    GameObject* view = Node(page, {.name = "View", .span = kFill});
    view->AddComponent<engine::Mask>();
    // Takes the drags between the cards (almost clear: it is there to be hit).
    Image(view, {.colour = Color{1, 1, 1, 0.001f}, .hit = true});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    GameObject* content =
        Node(view, {.name = "Content", .span = kTopEdge, .size = {0, height}, .pivot = {0.5f, 1}});
    scroll->content = content->GetComponent<RectTransform>();
    scroll->viewport = view->GetComponent<RectTransform>();
    return content->transform();
}

// The line at the top of a page.
void PageHint(Transform* content, const char* text) {
    Label(content, {.name = "Hint", .anchor = kTop, .size = {640, 60}, .pos = {0, -40}},
          {.text = text, .fontSize = 26, .colour = Palette::White, .outline = Palette::Ink});
}

// A condition: its icon on a small disc, and its number after it.
Transform* Condition(Parent parent, NodeDesc node, const CardArt& art, bool score,
                     const char* numberName) {
    Transform* row = Frame(parent, node);
    engine::Image* badge = Image(
        row, {.name = "Badge", .anchor = kLeft, .size = {40, 40}, .pos = {22, 0}},
        {.sprite = ArtUi::MakeSprite(score ? "ListScoreDisc" : "ListLevelDisc",
                                     ArtUi::Disc(40, score ? Palette::Sun : Palette::Coral))});
    Image(badge, {.name = "Icon", .size = {28, 28}}, {.sprite = score ? art.star : art.flag});
    Label(row, {.name = "Caption", .anchor = kLeft, .size = {110, 40}, .pos = {100, 0}},
          {.text = score ? "Score" : "Levels",
           .fontSize = 24,
           .colour = kListSoftInk,
           .alignment = engine::TextAnchor::MiddleLeft});
    Label(row, {.name = numberName, .anchor = kRight, .size = {110, 40}, .pos = {-60, 0}},
          {.text = "0",
           .fontSize = 30,
           .colour = kListInk,
           .alignment = engine::TextAnchor::MiddleRight});
    return row;
}

// A pill with a picture on its left and a label: the price (gem, number) or the owned mark.
GameObject* Pill(Parent parent, NodeDesc node, const SpritePtr& pill, const SpritePtr& icon,
                 const char* text) {
    GameObject* go = Image(parent, node, {.sprite = pill})->gameObject();
    Image(go, {.name = "Icon", .anchor = kLeft, .size = {40, 40}, .pos = {34, 2}},
          {.sprite = icon});
    Label(go, {.name = "Text", .span = kFill, .size = {-70, 0}, .pos = {26, 2}},
          {.text = text, .fontSize = 30, .outline = kListCandyOutline});
    return go;
}

// ---- step skins ---------------------------------------------------------------------------

constexpr float kStairW = 316, kStairH = 400, kStairGap = 24;
constexpr int kStairPictureW = 284, kStairPictureH = 176;

void BuildStairCard(Transform* content, StairModelItemList* list, int id, const CardArt& art) {
    const float x = (id % 2 == 0 ? -1 : 1) * (kStairW + kStairGap) / 2;
    const float y = -kListTop - (id / 2) * (kStairH + kStairGap);
    GameObject* entry = Node(content, {.name = "StairItem (" + std::to_string(id) + ")",
                                       .anchor = kTop,
                                       .size = {kStairW, kStairH},
                                       .pos = {x, y},
                                       .pivot = {0.5f, 1}});
    // The whole card takes the tap: its toggle buys the skin.
    Image(entry, {.sprite = art.card, .hit = true});
    entry->AddComponent<engine::Toggle>();
    Transform* bg = Frame(entry, {.name = "Bg", .span = kFill});
    engine::Image* picture = Image(bg,
                                   {.name = "Picture",
                                    .anchor = kTop,
                                    .size = {kStairPictureW, kStairPictureH},
                                    .pos = {0, -18 - kStairPictureH / 2.0f}},
                                   {.sprite = art.waiting});
    Label(picture, {.name = "Name", .anchor = kTopLeft, .size = {200, 40}, .pos = {110, -26}},
          {.text = kSkinNames[id % std::size(kSkinNames)],
           .fontSize = 24,
           .outline = Palette::Ink,
           .alignment = engine::TextAnchor::MiddleLeft});
    Condition(entry, {.name = "Text (0)", .anchor = kTop, .size = {280, 44}, .pos = {0, -226}}, art,
              true, "ScoreText");
    Condition(entry, {.name = "Text (1)", .anchor = kTop, .size = {280, 44}, .pos = {0, -274}}, art,
              false, "ScoreText");
    const NodeDesc foot{.anchor = kBottom, .size = {200, 60}, .pos = {0, 50}};
    NodeDesc price = foot, owned = foot;
    price.name = "PriceImage";
    owned.name = "GetImage";
    Pill(bg, price, art.price, art.gem, "0");
    Pill(bg, owned, art.owned, art.check, "Owned")->SetActive(false);

    auto* item = entry->AddComponent<StairModelItem>();
    item->id = id;
    item->scoreCondition = kStepSkinUnlocks[id].score;
    item->levelCondition = kStepSkinUnlocks[id].level;
    item->coinCondition = kStepSkinUnlocks[id].coin;
    item->pictureImage = picture;
    item->paintPicture = [id] {
        return ArtUi::MakeSprite("StepSkinPicture" + std::to_string(id),
                                 ArtShowcase::StepSkinPicture(id, kStairPictureW, kStairPictureH));
    };
    list->stairModelItemList.push_back(item);
}

// ---- scenes -------------------------------------------------------------------------------

constexpr float kSceneW = 640, kSceneH = 360, kSceneGap = 28;
constexpr int kScenePictureW = 600, kScenePictureH = 220;

void BuildSceneCard(Transform* content, dromSceneModelItemList* list, int id, const CardArt& art,
                    const SpritePtr& buy) {
    const float y = -kListTop - id * (kSceneH + kSceneGap);
    GameObject* entry = Node(content, {.name = "SceneItem (" + std::to_string(id) + ")",
                                       .anchor = kTop,
                                       .size = {kSceneW, kSceneH},
                                       .pos = {0, y},
                                       .pivot = {0.5f, 1}});
    Image(entry, {.sprite = art.card});
    engine::Image* picture = Image(entry,
                                   {.name = "ItemImage",
                                    .anchor = kTop,
                                    .size = {kScenePictureW, kScenePictureH},
                                    .pos = {0, -20 - kScenePictureH / 2.0f}},
                                   {.sprite = art.waiting});
    Label(picture, {.name = "Name", .anchor = kTopLeft, .size = {300, 50}, .pos = {170, -36}},
          {.text = kThemeNames[id % std::size(kThemeNames)],
           .fontSize = 34,
           .outline = Palette::Ink,
           .alignment = engine::TextAnchor::MiddleLeft});
    // The price sits on the picture's lower right corner.
    Pill(picture,
         {.name = "PriceImage", .anchor = kBottomRight, .size = {200, 60}, .pos = {-116, 42}},
         art.price, art.gem, "0");

    Transform* conditions = Frame(
        entry, {.name = "TextList", .anchor = kBottomLeft, .size = {300, 100}, .pos = {170, 66}});
    Condition(conditions, {.name = "Text (0)", .anchor = kTop, .size = {280, 44}, .pos = {0, -22}},
              art, true, "ScoreText");
    Condition(conditions, {.name = "Text (1)", .anchor = kTop, .size = {280, 44}, .pos = {0, -70}},
              art, false, "Text");

    // The owned mark lies under the buy button and shows once the button has gone.
    const NodeDesc foot{.anchor = kBottomRight, .size = {200, 80}, .pos = {-130, 66}};
    NodeDesc owned = foot;
    owned.name = "GetImage";
    owned.size = {190, 60};
    Pill(entry, owned, art.owned, art.check, "Owned");
    NodeDesc buyNode = foot;
    buyNode.name = "BuyButton";
    GameObject* button = Button(entry, buyNode, {.sprite = buy}, [] {});
    Label(button, {.name = "Text", .span = kFill, .pos = {0, 4}},
          {.text = "BUY", .fontSize = 38, .outline = kListCandyOutline});

    auto* item = entry->AddComponent<dromSceneModelItem>();
    item->id = id;
    item->scoreCondition = kSceneUnlocks[id].score;
    item->levelCondition = kSceneUnlocks[id].level;
    item->coinCondition = kSceneUnlocks[id].coin;
    item->pictureImage = picture;
    item->paintPicture = [id] {
        return ArtUi::MakeSprite("ScenePicture" + std::to_string(id),
                                 ArtShowcase::ScenePicture(id, kScenePictureW, kScenePictureH));
    };
    list->sceneModelItemList.push_back(item);
}

}  // namespace

void BuildStepSkins(const ListPage& list) {
    GameObject* stairs = list.page;
    FitPage(stairs);
    auto* stairList = stairs->AddComponent<StairModelItemList>();
    stairList->tipImageObj = list.startBadge;
    stairList->stairsImageObj = list.tabBadge;
    const int rows = (kStepSkins + 1) / 2;
    Transform* content =
        ScrollContent(stairs, kListTop + rows * kStairH + (rows - 1) * kStairGap + kListFoot);
    PageHint(content, "Win step skins by score or levels, or buy them with gems");
    const CardArt art =
        MakeCardArt(static_cast<int>(kStairW), static_cast<int>(kStairH), kStairPictureH, 200);
    for (int id = 0; id < kStepSkins; ++id) BuildStairCard(content, stairList, id, art);
}

void BuildScenes(const ListPage& list) {
    GameObject* scenes = list.page;
    FitPage(scenes);
    auto* sceneList = scenes->AddComponent<dromSceneModelItemList>();
    sceneList->tipImageObj = list.startBadge;
    sceneList->sceneImageObj = list.tabBadge;
    const int count = static_cast<int>(std::size(kSceneUnlocks));
    Transform* content =
        ScrollContent(scenes, kListTop + count * kSceneH + (count - 1) * kSceneGap + kListFoot);
    PageHint(content, "Win scenes by score or levels, or buy them with gems");
    const CardArt art =
        MakeCardArt(static_cast<int>(kSceneW), static_cast<int>(kSceneH), kScenePictureH, 190);
    const SpritePtr buy =
        ArtUi::MakeSprite("ListBuy", ArtUi::CandyButton(200, 80, 40, Palette::Orange));
    for (int id = 0; id < count; ++id) BuildSceneCard(content, sceneList, id, art, buy);
}

}  // namespace CollectionListsBuilder
