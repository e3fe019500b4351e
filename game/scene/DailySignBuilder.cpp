// DailySignBuilder: the calendar's layout (see the header). Positions are canvas units from
// the parent's anchor point. The card sits below the currency bar, which stays in view over
// it, so the gems can be seen arriving.
#include "game/scene/DailySignBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "game/art/ArtSign.h"
#include "game/art/ArtUi.h"
#include "game/art/Palette.h"
#include "game/scene/UiBuild.h"
#include "game/ui/AttendanceSheetItem.h"
#include "game/ui/AttendanceSheetItemList.h"
#include "game/ui/DailySignPanel.h"

namespace DailySignBuilder {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace UiBuild;

constexpr Vector2 kCardSize{660, 1000};
constexpr float kCardY = -50;
constexpr Vector2 kCellSize{184, 224};
constexpr Vector2 kWideCellSize{584, 184};
constexpr Color kLabelOutline{0, 0, 0, 0.25f};
constexpr Color kRibbonInk{0.55f, 0.2f, 0.0f, 0.85f};

engine::SpritePtr SignCard(const char* name, Vector2 size, float radius, Color fill,
                           Color border = Color::clear(), float borderWidth = 0, float lip = 0) {
    return ArtUi::MakeSprite(name, ArtUi::Card(static_cast<int>(size.x), static_cast<int>(size.y),
                                               radius, fill, border, borderWidth, lip));
}

// The pictures the cells share, painted once.
struct CellArt {
    engine::SpritePtr cell =
        SignCard("SignCell", kCellSize, 30, Palette::White, Palette::Mist, 5, 12);
    engine::SpritePtr wideCell = SignCard("SignWideCell", kWideCellSize, 30,
                                          Color{1.0f, 0.95f, 0.80f, 1}, Palette::Sun, 5, 12);
    engine::SpritePtr glow = ArtUi::MakeSprite("SignBallGlow", ArtUi::Glow(150));
    engine::SpritePtr ball = ArtUi::MakeSprite("SignMysteryBall", ArtSign::MysteryBallPixels(104));
    engine::SpritePtr gem = ArtUi::MakeSprite("SignGem", ArtUi::GemPixels(96));
    engine::SpritePtr stamp = ArtUi::MakeSprite("SignStamp", ArtSign::StampPixels(76));
    engine::SpritePtr sparkle = ArtUi::MakeSprite("SignSparkle", ArtUi::SparklePixels(34));
};

// The parts of one day cell, named as the cell finds them. `wide`: the week's big day, laid
// out across the card with its ball in the middle, the day on the left, the word on the right.
void DayCell(Transform* bg, const CellArt& art, int day, bool wide) {
    const Vector2 size = wide ? kWideCellSize : kCellSize;
    const float col = static_cast<float>(day % 3) - 1, row = static_cast<float>(day / 3);
    const Vector2 at = wide ? Vector2{0, -250} : Vector2{col * 200, 225 - row * 240};
    const std::string name = "Item (" + std::to_string(day) + ")";
    engine::Image* cell = Image(bg, {.name = name, .size = size, .pos = at},
                                {.sprite = wide ? art.wideCell : art.cell});
    auto* item = cell->gameObject()->AddComponent<AttendanceSheetItem>();
    item->coin = kDayCoins[day];
    item->isGetSphere = kDayMysteryBall[day];

    const Vector2 picture = wide ? Vector2{0, 6} : Vector2{0, 8};
    const std::string dayText = "DAY " + std::to_string(day + 1);
    if (wide) {
        Label(cell, {.name = "DayText", .anchor = kLeft, .size = {170, 70}, .pos = {100, 6}},
              {.text = dayText, .fontSize = 42, .colour = Palette::Orange, .outline = kRibbonInk});
        for (const Vector2 spark : {Vector2{-90, 52}, Vector2{92, -40}, Vector2{70, 60}})
            Image(cell, {.name = "Sparkle", .size = {34, 34}, .pos = spark},
                  {.sprite = art.sparkle});
    } else {
        Label(cell, {.name = "DayText", .anchor = kTop, .size = {170, 44}, .pos = {0, -30}},
              {.text = dayText, .fontSize = 28, .colour = Palette::SoftInk});
    }
    // The ball look: its glow, the ball and its word; the gem look: the gem and its amount.
    Image(cell, {.name = "ballBg", .size = {150, 150}, .pos = picture},
          {.sprite = art.glow, .colour = Color{0.78f, 0.62f, 1, 0.9f}});
    engine::Image* sphere = Image(cell, {.name = "SphereImage", .size = {104, 104}, .pos = picture},
                                  {.sprite = art.ball});
    if (wide)
        Label(sphere, {.name = "MysteryText", .size = {190, 90}, .pos = {190, -2}},
              {.text = "MYSTERY\nBALL", .fontSize = 34, .colour = Palette::Grape});
    else
        Label(sphere, {.name = "MysteryText", .size = {176, 40}, .pos = {0, -80}},
              {.text = "MYSTERY", .fontSize = 28, .colour = Palette::Grape});
    Image(cell, {.name = "DaimondImage", .size = {96, 96}, .pos = picture}, {.sprite = art.gem});
    Label(cell, {.name = "ValueText", .anchor = kBottom, .size = {170, 50}, .pos = {0, 34}},
          {.text = std::to_string(kDayCoins[day]), .fontSize = 38, .colour = Palette::Ink});
    // The signed day's stamp, over the picture's corner.
    Image(cell, {.name = "Select", .size = {76, 76}, .pos = picture + Vector2{52, -34}},
          {.sprite = art.stamp});
}

}  // namespace

void Build(Transform* canvas) {
    GameObject* root = Node(canvas, {.name = "DailySignPanel", .span = kFill});
    auto* panel = root->AddComponent<DailySignPanel>();
    Image(root, {.name = "Shade", .span = kFill}, {.colour = Palette::Shade, .hit = true});

    // The card; its list numbers the cells at creation, so they are made first.
    GameObject* bgObj = Node(root, {.name = "Bg", .size = kCardSize, .pos = {0, kCardY}});
    Image(bgObj,
          {.sprite = SignCard("SignCalendar", kCardSize, 40, Palette::Cream, Palette::White, 6, 16),
           .hit = true});
    Transform* bg = bgObj->transform();
    Label(
        bg, {.name = "Subtitle", .anchor = kTop, .size = {600, 50}, .pos = {0, -118}},
        {.text = "Come back every day for a reward!", .fontSize = 28, .colour = Palette::SoftInk});
    const CellArt art;
    for (int day = 0; day < AttendanceSheetItemList::kDays; ++day)
        DayCell(bg, art, day, day == AttendanceSheetItemList::kDays - 1);
    bgObj->AddComponent<AttendanceSheetItemList>();

    // The ribbon over the card's top edge.
    engine::Image* ribbon =
        Image(bg, {.name = "Ribbon", .anchor = kTop, .size = {600, 124}, .pos = {0, 6}},
              {.sprite = ArtUi::MakeSprite("SignRibbon",
                                           ArtSign::RibbonPixels(600, 124, Palette::Orange))});
    Label(ribbon, {.name = "Title", .span = kFill, .pos = {0, 10}},
          {.text = "DAILY BONUS", .fontSize = 54, .outline = kRibbonInk});

    GameObject* ok = Button(
        bg, {.name = "CloseButton", .anchor = kBottom, .size = {300, 100}, .pos = {0, 78}},
        {.sprite = ArtUi::MakeSprite("SignClose", ArtUi::CandyButton(300, 100, 50, Palette::Mint))},
        [panel] { panel->OnCloseButtonClick(); });
    Label(ok, {.name = "Text", .span = kFill, .pos = {0, 5}},
          {.text = "GREAT!", .fontSize = 44, .outline = kLabelOutline});
}

}  // namespace DailySignBuilder
