// HomeScreensBuilder: the home screens' layouts (see the header). Each screen is a list of
// UiBuild calls, top of the screen first, with a few widgets of the home screens' own look
// (candy buttons, dialog cards and their lines, icons). Positions are canvas units from the
// parent's anchor point.
#include "game/scene/HomeScreensBuilder.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"
#include "game/art/ArtUi.h"
#include "game/art/Palette.h"
#include "game/ball/DiamondEffect2.h"
#include "game/ball/PlayerController.h"
#include "game/scene/CandyKit.h"
#include "game/scene/CrossPromoBuilder.h"
#include "game/scene/GameSettings.h"
#include "game/scene/ShopBuilder.h"
#include "game/scene/UiBuild.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/EmptyAllDataPanel.h"
#include "game/ui/ExitePanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/StartPanelButtonEffect.h"
#include "game/ui/UiCalls.h"

namespace HomeScreensBuilder {
namespace {

using ArtUi::Icon;
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::SpritePtr;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
using namespace UiBuild;
using namespace CandyKit;

constexpr Color kSkyOutline{0.1f, 0.2f, 0.45f, 0.8f};  // labels straight on the sky
constexpr Color kMessageInk{0.4f, 0.38f, 0.5f, 1};     // a dialog's message

// A cream card with a white rim, drawn for one size. Callers pass the size of the node that shows
// it, so the corners keep their radius instead of being stretched.
SpritePtr CardSprite(const char* name, int w, int h, float radius = 36) {
    return ArtUi::MakeSprite(name,
                             ArtUi::Card(w, h, radius, Palette::Cream, Color{1, 1, 1, 1}, 6, 14));
}
// A plain rounded rectangle.
SpritePtr Rounded(const char* name, int w, int h, float radius, Color colour) {
    return ArtUi::MakeSprite(name, ArtUi::Card(w, h, radius, colour));
}
// A disc with a nearly opaque white rim that grows with it: 6% of the size, which gives 9 for the
// 150 gift disc and 4.8 for an 80 badge.
SpritePtr DiscSprite(const char* name, int size, Color colour) {
    return ArtUi::MakeSprite(name, ArtUi::Disc(size, colour, Color{1, 1, 1, 0.9f}, size * 0.06f));
}
// The round back button in a screen's top-left corner, level with its title (`y` from the top).
void BackButton(Parent screen, float y, std::function<void()> onClick) {
    // With its middle 80 from the left edge and a width of 96, the button leaves a margin of 32.
    IconButton(screen,
               {.name = "CloseButton", .anchor = kTopLeft, .size = {96, 96}, .pos = {80, y}},
               Palette::Coral, Icon::Back, std::move(onClick));
}

// ---- the start screen ---------------------------------------------------------------------

// The start control's press: the steering starts the run (the player is built after the
// screens, so it is found when pressed).
void StartRun() {
    GameObject* player = GameObject::Find("Player");
    // Does nothing when the player or its PlayerController is missing, so a press before the scene
    // is complete has no effect.
    if (auto* pc = player ? player->GetComponent<PlayerController>() : nullptr)
        pc->OnStartGameButtonClick();
}

// The frame takes its name from the constant in StartPanel, so builder and panel agree on where
// the title is. The children are placed from the frame's middle, which lies 250 below the top of
// the screen.
void BuildTitle(Transform* p) {
    Transform* t = Frame(
        p, {.name = StartPanel::kTitlePath, .anchor = kTop, .size = {640, 300}, .pos = {0, -250}});
    Image(t, {.name = "Ball", .size = {150, 150}, .pos = {0, 70}},
          {.sprite = ArtUi::MakeSprite("TitleBall", ArtUi::FaceBallPixels(150))});
    Label(t, {.name = "Name", .size = {640, 140}, .pos = {0, -60}},
          {.text = "BALLHOP", .fontSize = 112, .colour = Palette::Sun, .outline = Palette::Ink});
    Label(t, {.name = "Tagline", .size = {640, 50}, .pos = {0, -140}},
          {.text = "Bounce. Steer. Don't miss a step!", .fontSize = 30, .outline = kSkyOutline});
}

// Builds the two-way switch between endless play and levels. For each mode there is a transparent
// tab that is always there to be tapped and a coloured candy of the same size and place above it.
// Nothing here hides either candy; which one shows is left to the panel.
void BuildModeSelector(Transform* panel, StartPanel* start) {
    engine::Image* s = Image(panel, {.name = "SelectMode", .size = {540, 104}, .pos = {0, 140}},
                             {.sprite = Rounded("ModeTrack", 540, 104, 52, Color{1, 1, 1, 0.85f})});
    // One row per mode. The handler is a pointer to a StartPanel method, so a single loop can wire
    // both tabs.
    struct Tab {
        const char* tab;
        const char* selected;
        float x;
        Color colour;
        Icon icon;
        const char* text;
        void (StartPanel::*click)();
    };
    // The tabs are 262 wide with their middles at -133 and 133, so they cover -264 to -2 and 2 to
    // 264. That leaves a gap of 4 between them and 6 at either end of the 540 track.
    const Tab tabs[] = {
        {"NormalTab", "NormalButton", -133, Palette::Sky, Icon::Infinity, "ENDLESS",
         &StartPanel::OnNormalButtonClick},
        {"LevelsTab", "LevelsButton", 133, Palette::Coral, Icon::Flag, "LEVELS",
         &StartPanel::OnLevelButtonClick},
    };
    for (const Tab& t : tabs) {
        // The tab takes the tap; the candy over it shows while its mode is selected.
        Transform* tab =
            Button(s, {.name = t.tab, .size = {262, 88}, .pos = {t.x, 0}},
                   {.colour = Color::clear()}, [start, click = t.click] { (start->*click)(); })
                ->transform();
        // Moved 26 to the right to make room for the icon, whose middle is at -96.
        Label(tab, {.name = "Text", .span = kFill, .pos = {26, 0}},
              {.text = t.text, .fontSize = 34, .colour = Palette::Grey});
        IconIn(tab, t.icon, 40, {-96, 0}, Palette::Grey);

        // Added after the tab and therefore drawn over it. It is a plain picture without a
        // handler, and its name is the one the panel has to look for, so renaming it means
        // changing the panel too.
        engine::Image* on = Image(s, {.name = t.selected, .size = {262, 88}, .pos = {t.x, 0}},
                                  {.sprite = Candy(t.selected, 262, 88, t.colour)});
        Label(on, {.name = "Text", .span = kFill, .pos = {26, 4}},
              {.text = t.text, .fontSize = 36, .outline = kCandyOutline});
        IconIn(on, t.icon, 44, {-96, 4});
    }
}

// Builds the best score of endless play and the level display in the same place, so only one of
// them can be shown at a time without overlapping the other. The texts are starting values.
void BuildModeInfo(Transform* p) {
    Transform* best =
        Frame(p, {.name = StartPanel::kBestScorePath, .size = {400, 170}, .pos = {0, 10}});
    Label(best, {.name = "BestLabel", .size = {400, 50}, .pos = {0, 50}},
          {.text = "BEST", .fontSize = 34, .colour = Palette::Sun, .outline = kSkyOutline});
    Label(best, {.name = "BestScoreValue", .size = {400, 110}, .pos = {0, -20}},
          {.text = "0", .fontSize = 88, .outline = kSkyOutline});

    Transform* l =
        Frame(p, {.name = StartPanel::kChallengePath, .size = {460, 170}, .pos = {0, 10}});
    Label(l, {.name = "LevelLabel", .size = {400, 50}, .pos = {0, 58}},
          {.text = "LEVEL", .fontSize = 34, .colour = Palette::Sun, .outline = kSkyOutline});
    // This level's disc on the left, the next one's on the right.
    const Color shadow{0, 0, 0, 0.3f};
    // Discs and numbers are separate children, each number added after its disc so that it is
    // drawn on top. The discs' inner edges are at -58 and 58 (110 less half of 104); the three
    // dots at -36, 0 and 36 reach only to 45 on each side and stay clear of them.
    Image(l, {.name = "CurrentDisc", .size = {104, 104}, .pos = {-110, -24}},
          {.sprite = DiscSprite("Current", 104, Palette::Sun)});
    Label(l, {.name = "CurrentText", .size = {104, 104}, .pos = {-110, -22}},
          {.text = "1", .fontSize = 48, .outline = shadow});
    Image(l, {.name = "NextDisc", .size = {104, 104}, .pos = {110, -24}},
          {.sprite = DiscSprite("Next", 104, Palette::Grape)});
    Label(l, {.name = "NextText", .size = {104, 104}, .pos = {110, -22}},
          {.text = "1", .fontSize = 48, .outline = shadow});
    // The road from this level to the next.
    for (int i = 0; i < 3; ++i)
        Image(l, {.name = "Step", .size = {18, 18}, .pos = {-36.0f + 36.0f * i, -24}},
              {.sprite = ArtUi::MakeSprite("RoadDot", ArtUi::Disc(18, Palette::White))});
}

// Builds the gift button at the left edge with its waiting overlay and the time beneath.
void BuildGift(Transform* p, StartPanel* start) {
    Transform* gift =
        Frame(p, {.name = "Gift", .anchor = kLeft, .size = {170, 230}, .pos = {110, -40}});
    Transform* button = Button(gift, {.name = "GiftButton", .size = {150, 150}, .pos = {0, 30}},
                               {.sprite = DiscSprite("GiftDisc", 150, Palette::Sun)},
                               [start] { start->OnLiftButtonClick(); })
                            ->transform();
    Image(button, {.name = "Picture", .size = {110, 110}, .pos = {0, 4}},
          {.sprite = ArtUi::MakeSprite("GiftBox", ArtUi::GiftPixels(110))});
    // The waiting overlay: the gift greyed, with a lock.
    const Color grey{0.2f, 0.2f, 0.3f, 0.55f};
    // A child of the button added after the picture, so it covers the gift while it is active. It
    // is built active, and its size follows the button through the fill span.
    engine::Image* wait = Image(button, {.name = "Bg", .span = kFill},
                                {.sprite = ArtUi::MakeSprite("GiftWait", ArtUi::Disc(150, grey))});
    IconIn(wait, Icon::Lock, 56, {0, 0}, Color{1, 1, 1, 0.9f});
    // Hangs under the gift frame and not under the button, so the overlay never covers the time.
    Label(gift, {.name = "Text", .size = {170, 50}, .pos = {0, -80}},
          {.text = "02:00", .fontSize = 34, .outline = Palette::Ink});
}

// Builds the four buttons along the foot of the start screen and returns the badge on the
// collection button. The buttons stand 170 apart, from -255 to 255, which leaves 58 between
// neighbours that are 112 wide.
GameObject* BuildButtonRow(Transform* p, StartPanel* start) {
    Transform* row =
        Frame(p, {.name = "Buttons", .anchor = kBottom, .size = {680, 140}, .pos = {0, 110}});
    struct Entry {
        const char* name;
        float x;
        Color colour;
        Icon icon;
        const char* text;
        void (StartPanel::*click)();
    };
    const Entry entries[] = {
        {"RankingListButton", -255, Palette::Grape, Icon::Podium, "Ranks",
         &StartPanel::OnClickRankingListButton},
        {"CollectButton", -85, Palette::Coral, Icon::Balls, "Balls",
         &StartPanel::OnCollectButtonClick},
        {"SettingButton", 85, Palette::Sky, Icon::Gear, "Settings",
         &StartPanel::OnSettingButtonClick},
        {"ShareButton", 255, Palette::Grass, Icon::Share, "Share", &StartPanel::OnSharedButton},
    };
    // Set only by the entry named "CollectButton". The caller uses the result without a test, so
    // that name in the table and in the comparison must change together.
    GameObject* tipImage = nullptr;
    for (const Entry& e : entries) {
        // The handler is copied into the lambda, because the table of entries is gone once this
        // function returns while the button lives on.
        GameObject* b =
            IconButton(row, {.name = e.name, .size = {112, 112}, .pos = {e.x, 14}}, e.colour,
                       e.icon, [start, click = e.click] { (start->*click)(); });
        // A new material for each button, so a value changed on one of them does not show on the
        // other three.
        b->GetComponent<engine::Image>()->material = std::make_shared<engine::Material>("UIShine");
        Label(b, {.name = "Caption", .size = {160, 34}, .pos = {0, -76}},
              {.text = e.text, .fontSize = 24, .outline = Palette::Ink});
        // The badge on the collection: something new can be had.
        if (std::string_view(e.name) == "CollectButton")
            tipImage =
                Image(
                    b->transform(),
                    {.name = "TipImage", .anchor = kTopRight, .size = {36, 36}, .pos = {-12, -12}},
                    {.sprite = ArtUi::MakeSprite(
                         "TipDot", ArtUi::Disc(36, Palette::Coral, Palette::White, 4))})
                    ->gameObject();
    }
    // Added once the row holds its buttons, so the effect has them as children from the start.
    row->gameObject()->AddComponent<StartPanelButtonEffect>();
    return tipImage;
}

// The frame is 130 wide with its middle 90 from the right edge, so it keeps a margin of 25. The
// gift frame on the left keeps the same margin: 110 less half of 170.
void BuildSideButtons(Transform* p, StartPanel* start) {
    // Right side, facing the gift: the cross-promotion list and the achievements.
    Transform* side =
        Frame(p, {.name = "Side", .anchor = kRight, .size = {130, 300}, .pos = {-90, -50}});
    IconButton(side, {.name = "GameCenterButton", .size = {100, 100}, .pos = {0, 70}},
               Palette::Orange, Icon::Grid, [start] { start->OnGameCenterButtonClick(); });
    IconButton(side, {.name = "AchievementButton", .size = {100, 100}, .pos = {0, -60}},
               Palette::Mint, Icon::Trophy, [start] { start->OnAchievementButtonClick(); });
}

// Builds the start screen and returns the collection button's badge, which BuildScreens passes on
// to its own caller. The panel component is made before the content, since the buttons capture a
// pointer to it.
GameObject* BuildStartScreen(Transform* canvas) {
    GameObject* start = Node(canvas, {.name = "StartPanel", .span = kFill});
    StartPanel* panel = start->AddComponent<StartPanel>();
    // The panel takes its own copies of the two tables, which can then be changed on the instance
    // without touching the constants.
    panel->giftTime.assign(std::begin(kGiftTimes), std::end(kGiftTimes));
    panel->coinNum.assign(std::begin(kGiftCoins), std::end(kGiftCoins));
    Transform* t = start->transform();

    // A soft sky at the top behind the title; the track shows through below.
    const Color sky{0.36f, 0.72f, 0.98f, 0}, skyTop{0.36f, 0.72f, 0.98f, 0.75f};
    // Added first, so the title and the controls are drawn over it. The middle lies 280 below the
    // top and the height is 560, so it begins exactly at the screen's edge; a size of 0 across
    // means the full width of the canvas.
    Image(t, {.name = "TopGlow", .span = kTopEdge, .size = {0, 560}, .pos = {0, -280}},
          {.sprite = ArtUi::MakeSprite("TopGlow", ArtUi::Gradient(8, 64, sky, skyTop))});

    BuildTitle(t);
    BuildModeSelector(t, panel);
    BuildModeInfo(t);
    BuildGift(t, panel);
    BuildSideButtons(t, panel);

    // The start control: the icon left of the word.
    GameObject* play = TextButton(
        t, {.name = "StartButton", .anchor = kBottom, .size = {400, 130}, .pos = {0, 330}},
        Palette::Mint, "PLAY", StartRun, 56);
    IconIn(play, Icon::Play, 50, {-120, 6});
    // The label is centred by default; moving it 24 to the right makes room for the icon at -120.
    // This relies on TextButton naming its label "Text".
    play->transform()->Find("Text")->gameObject()->GetComponent<RectTransform>()->anchoredPosition =
        {24, 6};
    // Where the tutorial's moving hand hangs.
    Transform* indicator =
        Frame(t, {.name = "IndicatorBar", .anchor = kBottom, .size = {600, 120}, .pos = {0, 520}});
    // An empty node without a picture of its own; it only gives the hand a place and a name to be
    // found by.
    Node(indicator, {.name = "TapMove", .size = {100, 100}});

    GameObject* tipImage = BuildButtonRow(t, panel);
    // The badge starts hidden. Both the panel and the caller of BuildScreens receive it, so either
    // can switch the same object.
    tipImage->SetActive(false);
    panel->tipImageObj = tipImage;
    return tipImage;
}

// ---- the settings screen ------------------------------------------------------------------

// A row of the settings card: its badge and caption, and the On and Off candies.
void BuildSwitch(Parent bg, SettingPanel* panel, const char* name, Icon icon, const char* caption,
                 float y, void (SettingPanel::*on)(), void (SettingPanel::*off)()) {
    // Builds one switch of the settings card. On and Off are two separate buttons and not one
    // toggle, so pressing the option already in force simply calls its handler again.
    engine::Image* r = Image(bg, {.name = name, .anchor = kTop, .size = {600, 120}, .pos = {0, y}},
                             {.sprite = Rounded("SwitchRow", 600, 120, 30, Color{1, 1, 1, 0.92f})});
    engine::Image* badge =
        Image(r, {.name = "Badge", .anchor = kLeft, .size = {80, 80}, .pos = {60, 0}},
              {.sprite = DiscSprite("SwitchBadge", 80, Palette::SkyDeep)});
    IconIn(badge, icon, 48);
    Label(r, {.name = "Caption", .anchor = kLeft, .size = {230, 60}, .pos = {220, 0}},
          {.text = caption, .fontSize = 30, .colour = Palette::Ink});
    // Holds what differs between the two options. The name of the option and that of its cover are
    // looked up under the row, which is why the same names can serve in all the rows.
    struct Option {
        const char* name;
        const char* cover;
        float x;
        Color colour;
        const char* text;
        void (SettingPanel::*click)();
    };
    // The middles are measured from the right edge of the row. At a width of 104, On covers -222
    // to -118 and Off covers -110 to -6, so 8 lies between them. The caption ends 335 from the
    // left, short of On, which begins at 378 in the 600 row.
    for (const Option& o : {Option{"On", "OnClose", -170, Palette::Mint, "ON", on},
                            Option{"Off", "OffClose", -58, Palette::Coral, "OFF", off}}) {
        // The member pointer is copied into the lambda, since the list the loop runs over is a
        // temporary.
        Transform* option =
            Button(r, {.name = o.name, .anchor = kRight, .size = {104, 76}, .pos = {o.x, 0}},
                   {.sprite = Candy(o.name, 104, 76, o.colour, 26)},
                   [panel, click = o.click] { (panel->*click)(); })
                ->transform();
        Label(option, {.name = "Text", .span = kFill},
              {.text = o.text, .fontSize = 30, .outline = kCandyOutline});
        // The cover: the option greyed while it is not in force.
        engine::Image* cover =
            Image(option, {.name = o.cover, .span = kFill},
                  {.sprite = Rounded("SwitchCover", 104, 76, 26, Palette::Grey)});
        // The same word as on the candy beneath, which the cover hides; keep the two in step, as
        // they both come from o.text.
        Label(cover, {.name = "Text", .span = kFill},
              {.text = o.text, .fontSize = 30, .colour = Color{1, 1, 1, 0.85f}});
    }
}

// A wide candy button of the settings card, `y` from its top, its icon at the left.
void WideButton(Parent t, const char* name, float y, Color colour, const char* text, Icon icon,
                std::function<void()> onClick) {
    // The label stays in the middle of the button and the icon goes 70 from its left end: half of
    // 600 less 230. A long caption would run into the icon, as nothing here moves either.
    GameObject* go =
        TextButton(t, {.name = name, .anchor = kTop, .size = {600, 104}, .pos = {0, y}}, colour,
                   text, std::move(onClick));
    IconIn(go, icon, 48, {-230, 5});
}

// Builds one complete version of the settings screen under `name`, with or without the row for
// personal ads. Both versions use the same names for their parts, so a part has to be looked up
// below "Bg1" or "Bg2" and not by its own name alone.
void BuildSettingsLayout(Transform* root, SettingPanel* panel, const char* name,
                         bool withPersonalAds) {
    const SpritePtr sky =
        ArtUi::MakeSprite("SettingsSky", ArtUi::Gradient(8, 128, Palette::Sky, Palette::SkyDeep));
    // Taking hits over its full area keeps touches from the start screen beneath.
    engine::Image* t = Image(root, {.name = name, .span = kFill}, {.sprite = sky, .hit = true});
    Label(t, {.name = "Title", .anchor = kTop, .size = {600, 100}, .pos = {0, -190}},
          {.text = "SETTINGS", .fontSize = 64, .outline = Palette::Ink});
    BackButton(t, -190, [panel] { panel->OnCloseButtonClick(); });
    // The running height of the next row, counted down from the top. With the ads row the switches
    // stand at -340, -490 and -640, Credits at -820 and Delete at -960. Without it the two buttons
    // move up by 150, to -670 and -810, so no gap is left.
    float y = -340;
    BuildSwitch(t, panel, "Sound", Icon::SoundOn, "Sound", y, &SettingPanel::SoundOn,
                &SettingPanel::SoundOff);
    y -= 150;
    BuildSwitch(t, panel, "Vibrate", Icon::Vibrate, "Vibration", y, &SettingPanel::VibrateOn,
                &SettingPanel::VibrateOff);
    if (withPersonalAds) {
        y -= 150;
        BuildSwitch(t, panel, "PersonAD", Icon::Person, "Personal ads", y,
                    &SettingPanel::PersonADOn, &SettingPanel::PersonADOff);
    }
    // A longer step than between switches: it leaves 68 free above the buttons, against 30 between
    // the rows.
    y -= 180;
    WideButton(t, "CreditsButton", y, Palette::Grape, "Credits", Icon::Info,
               [panel] { panel->OnCreditsButtonClick(); });
    y -= 140;
    WideButton(t, "EmptyAllDataButton", y, Palette::Coral, "Delete all data", Icon::Trash,
               [panel] { panel->OnEmptyAllDataButtonClick(); });
    // The two privacy documents, as links along the bottom.
    struct Link {
        const char* name;
        const char* text;
        float x;
        void (SettingPanel::*click)();
    };
    // Tied to the bottom edge and not to y, so the links stay in place whichever rows the version
    // has.
    for (const Link& l :
         {Link{"LeftButton", "Privacy Policy", -160, &SettingPanel::OnLeftButtonClick},
          Link{"RightButton", "Terms of Use", 160, &SettingPanel::OnRightButtonClick}}) {
        GameObject* link =
            Button(t, {.name = l.name, .anchor = kBottom, .size = {290, 70}, .pos = {l.x, 90}},
                   {.sprite = Rounded("LinkPill", 290, 70, 35, Color{1, 1, 1, 0.25f})},
                   [panel, click = l.click] { (panel->*click)(); });
        Label(link, {.name = "Text", .span = kFill}, {.text = l.text, .fontSize = 28});
    }
}

// One panel serves both versions of the layout, and the buttons of both call the same methods.
// They are built on top of each other and both active, so the choice of the one to show is the
// panel's.
void BuildSettingsScreen(Transform* canvas) {
    GameObject* settings = Node(canvas, {.name = "SettingPanel", .span = kFill});
    SettingPanel* panel = settings->AddComponent<SettingPanel>();
    // Read here because BuildScreens receives only the canvas and no settings.
    panel->privacyAddress = GameSettings::Load().privacy;
    BuildSettingsLayout(settings->transform(), panel, "Bg1", true);
    BuildSettingsLayout(settings->transform(), panel, "Bg2", false);
}

// ---- the bar ---------------------------------------------------------------------------------

engine::AnimationClipPtr TwinkleClip() {
    using engine::AnimatedProperty;
    // The scale starts and ends at 0, so the sparkle grows out of nothing, swells to 1.3 at 0.25 s
    // and is gone again at 0.8 s, having turned through 180 degrees.
    auto clip = std::make_shared<engine::AnimationClip>("Twinkle", 0.8f, false);
    for (auto axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
        clip->AddCurve("", axis, {{0, 0}, {0.25f, 1.3f}, {0.5f, 0.6f}, {0.8f, 0}},
                       engine::Interpolation::Smooth);
    clip->AddCurve("", AnimatedProperty::EulerZ, {{0, 0}, {0.8f, 180}});
    return clip;
}
engine::AnimationClipPtr GemHopClip() {
    using engine::AnimatedProperty;
    // Scale and angle end where they began, at 1 and 0, so the gem is left in its resting pose and
    // the next hop starts without a jump. The tilt uses the same key times as the scale, so lean
    // and swell peak together at 0.15 s.
    auto clip = std::make_shared<engine::AnimationClip>("GemHop", 0.6f, false);
    for (auto axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
        clip->AddCurve("", axis, {{0, 1}, {0.15f, 1.35f}, {0.35f, 0.9f}, {0.6f, 1}},
                       engine::Interpolation::Smooth);
    clip->AddCurve("", AnimatedProperty::EulerZ, {{0, 0}, {0.15f, -12}, {0.35f, 8}, {0.6f, 0}},
                   engine::Interpolation::Smooth);
    return clip;
}

// Builds the bar with the gem counter, its plus button and the burst for new gems. The pivot is on
// the top edge, so the 120 of height hangs down from the top of the canvas.
void BuildBar(Transform* canvas) {
    GameObject* bar = Node(
        canvas, {.name = "CommonPanel", .span = kTopEdge, .size = {0, 120}, .pivot = {0.5f, 1}});
    auto* common = bar->AddComponent<CommonPanel>();
    Transform* top = bar->transform();
    // The pill is 260 wide with its middle 150 from the right edge, which leaves a margin of 20.
    Transform* jewel =
        Frame(top, {.name = "Jewel", .anchor = kRight, .size = {260, 80}, .pos = {-150, -6}});
    const Color pill{0.1f, 0.12f, 0.3f, 0.55f}, rim{1, 1, 1, 0.8f};
    const SpritePtr bg = ArtUi::MakeSprite("JewelPill", ArtUi::Card(260, 80, 40, pill, rim, 4));
    engine::Image* b = Image(jewel, {.name = "Bg", .span = kFill}, {.sprite = bg});
    // Overhangs the pill a little: the middle is 30 from its left end and the gem 76 wide, so it
    // starts 8 outside. The clip is stored under the state name "GemHop", the name to use when
    // playing it.
    Image(b, {.name = "DiamondImage", .anchor = kLeft, .size = {76, 76}, .pos = {30, 2}},
          {.sprite = ArtUi::MakeSprite("BarGem", ArtUi::GemPixels(76))})
        ->gameObject()
        ->AddComponent<engine::Animator>()
        ->AddState("GemHop", GemHopClip());
    Image(b, {.name = "StarImage", .anchor = kLeft, .size = {40, 40}, .pos = {56, 26}},
          {.sprite = ArtUi::MakeSprite("BarSparkle", ArtUi::SparklePixels(40))})
        ->gameObject()
        ->AddComponent<engine::Animator>()
        ->AddState("Twinkle", TwinkleClip());
    Label(b, {.name = "JewelText", .size = {120, 70}, .pos = {-10, 0}},
          {.text = "0", .fontSize = 40, .outline = Palette::Ink});
    IconButton(b, {.name = "AddJewelButton", .anchor = kRight, .size = {64, 64}, .pos = {-40, 2}},
               Palette::Mint, Icon::Plus, [common] { common->OnAddJewelButtonClick(); });

    // The gem burst: a glow and sparkles round the counter's gem, shown a second per grant.
    GameObject* effect = Node(
        b, {.name = CommonPanel::kEffectName, .anchor = kLeft, .size = {200, 200}, .pos = {30, 2}});
    effect->AddComponent<DiamondEffect2>();
    // The pictures hang under this inner frame and not under the effect's own object, so they can
    // be switched off while the DiamondEffect2 component stays active.
    Transform* burst = Frame(effect, {.name = "UI_Effect_Diamond", .span = kFill});
    Image(burst, {.name = "Glow", .span = kFill},
          {.sprite = ArtUi::MakeSprite("GemGlow", ArtUi::Glow(200)),
           .colour = Color{0.5f, 0.95f, 1, 0.85f}});
    for (const Vector2 at : {Vector2{-60, 50}, {58, 40}, {-40, -58}, {50, -50}, {0, 78}})
        Image(burst, {.name = "Spark", .size = {34, 34}, .pos = at},
              {.sprite = ArtUi::MakeSprite("GemSpark", ArtUi::SparklePixels(34))});
}

// ---- the dialogs ----------------------------------------------------------------------------

// A dialog's panel over the whole canvas, with the shade that keeps touches from beneath.
template <class Panel>
Panel* Dialog(const char* name, Transform* canvas) {
    // Makes the panel, then the shade as its first child, so that whatever the caller adds next is
    // drawn over the shade. The component is returned because the buttons of the dialog capture it
    // for their handlers.
    GameObject* go = Node(canvas, {.name = name, .span = kFill});
    auto* panel = go->AddComponent<Panel>();
    Image(go, {.name = "Shade", .span = kFill}, {.colour = Palette::Shade, .hit = true});
    return panel;
}
// A dialog's card placed by `node`; it takes the touches that land on it.
Transform* DialogCard(Parent parent, NodeDesc node) {
    // The node comes by value, so its parent can be filled in here without touching the caller's
    // description. Its size has to be a fixed one, since the card's picture is drawn with exactly
    // that width and height, cut to whole numbers.
    node.parent = parent.transform;
    const int w = static_cast<int>(node.size.x), h = static_cast<int>(node.size.y);
    return Image(node, {.sprite = CardSprite(node.name.c_str(), w, h), .hit = true})->transform();
}
// A line of the card's text across the card (less a margin), its centre `y` below the top.
Text* CardText(Transform* card, const char* name, std::string text, float size, float y,
               float height, Color colour = Palette::Ink) {
    // Reads the width from sizeDelta, which is the true width only for a card of fixed size and
    // not for a stretched one. A card of 600 gives 540, a margin of 30 on either side.
    const float width = card->gameObject()->GetComponent<RectTransform>()->sizeDelta.x - 60;
    return Label(card, {.name = name, .anchor = kTop, .size = {width, height}, .pos = {0, y}},
                 {.text = std::move(text), .fontSize = size, .colour = colour});
}
// One of the two answers along a card's foot, `x` from its middle.
GameObject* Answer(Transform* card, const char* name, float x, Color colour, std::string text,
                   std::function<void()> onClick) {
    // The two-answer dialogs use -135 and 135 for x. At a width of 250 the buttons then cover 10
    // to 260 on each side, which leaves 20 between them and still fits the narrowest card, 560
    // wide.
    return TextButton(card, {.name = name, .anchor = kBottom, .size = {250, 96}, .pos = {x, 80}},
                      colour, std::move(text), std::move(onClick));
}

void BuildRewardCard(Transform* canvas) {
    // Two cards share one panel: "Bg1" for the daily reward and "Bg2" for the free gift. They hold
    // the same parts, apart from the day line, which only the daily card has.
    auto* reward = Dialog<RewardPanel>("RewardPanel", canvas);
    for (const char* name : {"Bg1", "Bg2"}) {
        const bool gift = std::string_view(name) == "Bg2";
        Transform* c = DialogCard(reward, {.name = name, .size = {560, 640}});
        CardText(c, "Title", gift ? "FREE GIFT!" : "DAILY REWARD", 52, -70, 80, Palette::Orange);
        if (!gift) CardText(c, "DayText", "DAY 1", 36, -130, 50);
        Image(c, {.name = "Picture", .size = {200, 200}, .pos = {0, 70}},
              {.sprite = gift ? ArtUi::MakeSprite("RewardGift", ArtUi::GiftPixels(200))
                              : ArtUi::MakeSprite("RewardGem", ArtUi::GemPixels(200))});
        // Holds only the gem. The number is a child of the card itself, placed from the card's
        // middle, so moving this frame would leave the number behind.
        Transform* amount = Frame(c, {.name = "Amount", .size = {300, 80}, .pos = {0, -70}});
        Image(amount, {.name = "Gem", .anchor = kLeft, .size = {64, 64}, .pos = {40, 0}},
              {.sprite = ArtUi::MakeSprite("RewardAmountGem", ArtUi::GemPixels(64))});
        Label(c, {.name = "CoinText", .size = {200, 80}, .pos = {30, -70}},
              {.text = "0", .fontSize = 56, .colour = Palette::Ink});
        // Each card has a doubling handler of its own, so the panel knows which reward to double;
        // the close button is the same for both.
        std::function<void()> doubled = [reward] { reward->OnDoubleCoinButtonClick1(); };
        if (gift) doubled = [reward] { reward->OnDoubleCoinButtonClick2(); };
        GameObject* twice = Answer(c, "DoubleButton", -135, Palette::Sun, "x2", doubled);
        IconIn(twice, Icon::Play, 36, {-70, 5});
        Answer(c, "CloseButton", 135, Palette::Mint, "OK",
               [reward] { reward->OnCloseButtonClick(); });
        // Both cards start hidden, so whoever opens the panel has to activate the right one.
        c->gameObject()->SetActive(false);
    }
}

// One text for one label, in a single size and weight, so only the capitals and the empty lines
// set the sections apart. Each line needs its own "\n", because the pieces are joined without
// anything between them.
constexpr const char* kCreditsText =
    "BALLHOP\n"
    "A ball with a happy face, a road of floating steps, and one finger to steer.\n"
    "\n"
    "GAME DESIGN AND CODE\n"
    "The Ballhop team\n"
    "\n"
    "ART, MUSIC AND SOUND\n"
    "Every ball, step, sky and jingle is made in code at start-up.\n"
    "\n"
    "BUILT WITH\n"
    "GLFW - windows and input\n"
    "OpenAL Soft - sound\n"
    "SQLite - your saved progress\n"
    "libcurl - network time\n"
    "nlohmann-json - configuration files\n"
    "stb - fonts and pictures\n"
    "tweeny - easing curves\n"
    "GoogleTest - tests\n"
    "Google Benchmark - speed checks\n"
    "Emscripten - the browser version\n"
    "DejaVu fonts - every letter you read\n"
    "\n"
    "Thanks to the people behind these libraries, and to you for playing!\n"
    "\n"
    "Keep bouncing!";

// Builds the credits as a card with title and Back button, and a clipped view with the long text
// lying over it.
void BuildCredits(Transform* canvas) {
    auto* credits = Dialog<CreditsPanel>("CreditsPanel", canvas);
    Transform* panel = credits->transform();
    Transform* card = DialogCard(panel, {.name = "Card", .size = {620, 1000}, .pos = {0, 20}});
    CardText(card, "Title", "CREDITS", 56, -70, 80, Palette::Grape);

    // The view reaches from -340 to 360 around the panel's middle. That keeps it below the title,
    // which ends at 410, and 12 above the Back button, whose upper edge is at -352. A taller view
    // would lie over the button and take its touches.
    constexpr float kViewHeight = 700;
    // The view lies over the card, as the panel's own child.
    GameObject* view = Node(
        panel, {.name = CreditsPanel::kScrollViewPath, .size = {560, kViewHeight}, .pos = {0, 10}});
    // Clips the text to the view; without it the roll would run over the title and the button.
    view->AddComponent<engine::Mask>();
    Image(view, {.colour = Color{1, 1, 1, 0.001f}, .hit = true});  // takes the drags over the view
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = false;  // the roll first; free scrolling after it

    // The content is taller than the view by exactly kRollY, so that is also how far it can
    // travel. With the pivot on the top edge it hangs from the top of the view, and any extra
    // height goes downwards.
    const Vector2 rollSize{0, kViewHeight + CreditsPanel::kRollY}, top{0.5f, 1};
    GameObject* content =
        Node(view, {.name = "Bg", .span = kTopEdge, .size = rollSize, .pivot = top});
    // The scroll component works on the rectangles it is given, so both have to be set here, the
    // content to move and the window it moves in.
    scroll->content = content->GetComponent<RectTransform>();
    scroll->viewport = view->GetComponent<RectTransform>();
    // The text starts just below the view's bottom edge and rolls up through it.
    const float drop = kViewHeight * 0.35f;
    Label(content, {.name = "Text", .span = kFill, .size = {-20, -drop}, .pos = {0, -drop}},
          {.text = kCreditsText,
           .fontSize = 30,
           .colour = Palette::Ink,
           .bold = false,
           .alignment = TextAnchor::UpperCenter});

    TextButton(card, {.name = "BackButton", .anchor = kBottom, .size = {300, 96}, .pos = {0, 80}},
               Palette::Sky, "Back", [credits] { credits->OnBackButtonClick(); });
}

// Builds the question before all data is wiped. As in the quit dialog, the answer with
// consequences is on the left in coral and the one that changes nothing on the right in mint; keep
// the sides alike, so that players can rely on them.
void BuildEmptyAllData(Transform* canvas) {
    auto* wipe = Dialog<EmptyAllDataPanel>("EmptyAllDataPanel", canvas);
    Transform* c = DialogCard(wipe, {.name = "Bg", .size = {600, 600}});
    engine::Image* badge =
        Image(c, {.name = "Badge", .anchor = kTop, .size = {120, 120}, .pos = {0, -90}},
              {.sprite = DiscSprite("WipeBadge", 120, Palette::Coral)});
    IconIn(badge, Icon::Trash, 70);
    // The heights count down from the top of the 600 card: badge at -90, title at -180, and the
    // message at -260 with 130 of height for more than one line, which ends at -325 and stays
    // clear of the answers.
    CardText(c, "Title", "Delete all data?", 46, -180, 70);
    CardText(c, "Message", "Your gems, balls, scores, levels and settings will be gone for good.",
             30, -260, 130, kMessageInk);
    Answer(c, "DeleteButton", -135, Palette::Coral, "DELETE",
           [wipe] { wipe->OnDeleteButtonClick(); });
    Answer(c, "CloseButton", 135, Palette::Mint, "KEEP", [wipe] { wipe->OnCloseButtonClick(); });
}

// Builds the question asked before leaving the game, on the same pattern as the wipe dialog:
// picture, title, message and two answers.
void BuildQuit(Transform* canvas) {
    auto* quit = Dialog<ExitePanel>("ExitePanel", canvas);
    Transform* c = DialogCard(quit, {.name = "Bg", .size = {600, 560}});
    Image(c, {.name = "Ball", .anchor = kTop, .size = {150, 150}, .pos = {0, -105}},
          {.sprite = ArtUi::MakeSprite("QuitBall", ArtUi::FaceBallPixels(150))});
    CardText(c, "Title", "Leaving already?", 46, -220, 70);
    CardText(c, "Message", "Your ball will miss you!", 32, -290, 60, kMessageInk);
    Answer(c, "OKButton", -135, Palette::Coral, "QUIT", [quit] { quit->OnOKButtonClick(); });
    Answer(c, "CancelButton", 135, Palette::Mint, "PLAY ON",
           [quit] { quit->OnCancelButtonClick(); });
}

// The cross-promotion list's container, on a canvas of its own above the game's.
void BuildNuvik(Transform* canvas) {
    // Found by name under the canvas, so BuildScreens has to run first; if the start screen is
    // missing, the list is still built but nobody is told of it.
    Transform* startObj = canvas->Find("StartPanel");
    StartPanel* start = startObj ? startObj->gameObject()->GetComponent<StartPanel>() : nullptr;
    GameObject* ui = canvas->parent() ? canvas->parent()->gameObject() : nullptr;
    // Becomes a sibling of the game's canvas, or a root object when that canvas has no parent. The
    // sorting order of 10 is what lifts it above the other screens, whatever its place among the
    // siblings.
    GameObject* nuvik = GameObject::Create("Nuvik", ui ? ui->transform() : nullptr);
    nuvik->AddComponent<engine::Canvas>()->sortingOrder = 10;
    const SpritePtr sky =
        ArtUi::MakeSprite("NuvikSky", ArtUi::Gradient(8, 128, Palette::Grape, Palette::Sky));
    engine::Image* bg =
        Image(nuvik, {.name = "NuvikBg", .span = kFill}, {.sprite = sky, .hit = true});
    Label(bg, {.name = "Title", .anchor = kTop, .size = {600, 100}, .pos = {0, -120}},
          {.text = "MORE GAMES", .fontSize = 60, .outline = Palette::Ink});
    // Looks the panel up at the press instead of capturing `start`, which may be null here.
    BackButton(bg, -120, [] {
        if (StartPanel::Instance()) StartPanel::Instance()->GameCenterHide();
    });
    CrossPromoBuilder::Build(bg->transform(), 240);
    // Hidden until the start panel opens it; the list is already laid out by then.
    nuvik->SetActive(false);
    if (start) {
        // The panel gets both objects: the root with the canvas, to show or hide the whole, and
        // the background that carries the content.
        start->Nuvik = nuvik;
        start->NuvikBg = bg->gameObject();
    }
}

}  // namespace

// Call this before BuildBarAndDialogs, which needs the start panel made here. The settings screen
// is added second and so lies over the start screen. The badge is returned for the collection,
// which is built outside.
GameObject* BuildScreens(Transform* canvas) {
    GameObject* tipImage = BuildStartScreen(canvas);
    BuildSettingsScreen(canvas);
    return tipImage;
}

// The order is the drawing order: the dialogs come after the bar and cover it, and the quit dialog
// lies over the other dialogs. The cross-promotion list has its own canvas, so its place at the
// end matters only in that the start panel must already exist.
void BuildBarAndDialogs(Transform* canvas) {
    BuildBar(canvas);
    BuildRewardCard(canvas);
    ShopBuilder::Build(canvas);
    BuildCredits(canvas);
    BuildEmptyAllData(canvas);
    BuildQuit(canvas);
    BuildNuvik(canvas);
}

}  // namespace HomeScreensBuilder
