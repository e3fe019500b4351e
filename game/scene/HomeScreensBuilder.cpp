// HomeScreensBuilder: the home screens' layouts (see the header). Small helpers make a node
// with its rectangle, an image, a label and a button; each screen is then a list of such
// calls, top of the screen first. Positions are canvas units from the parent's anchor point.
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
#include "game/ball/DiamondEffect2.h"
#include "game/ball/PlayerController.h"
#include "game/scene/GameSettings.h"
#include "game/scene/UiBuild.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/EmptyAllDataPanel.h"
#include "game/ui/ExitePanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/StartPanelButtonEffect.h"
#include "game/ui/UiCalls.h"

namespace HomeScreensBuilder {
namespace {

using ArtUi::Icon;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::SpritePtr;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;
namespace P = ArtUi::Palette;

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kBottom{0.5f, 0.0f};

// A child with a rectangle pinned at `anchor` of its parent.
GameObject* Node(const char* name, Transform* parent, Vector2 anchor, Vector2 size,
                 Vector2 pos = {0, 0}) {
    return UiBuild::Node(name, parent, anchor, size, pos);
}
// A child stretched over its parent.
GameObject* Full(const char* name, Transform* parent) {
    return UiBuild::Stretched(name, parent);
}
Image* Img(GameObject* go, SpritePtr sprite, Color colour = P::White, bool hits = true) {
    return UiBuild::Picture(go, std::move(sprite), colour, hits);
}
Text* Label(GameObject* go, std::string text, float size, Color colour = P::White, bool bold = true,
            Color outline = Color::clear()) {
    return UiBuild::Label(go, std::move(text), size, colour, bold, outline);
}
// A label filling a new child of `parent`.
Text* LabelIn(Transform* parent, const char* name, std::string text, float size,
              Color colour = P::White, bool bold = true, Color outline = Color::clear()) {
    return Label(Full(name, parent), std::move(text), size, colour, bold, outline);
}
engine::Button* Clickable(GameObject* go, std::function<void()> onClick) {
    return UiBuild::OnClick(go, std::move(onClick));
}
// An icon centred in its parent.
Image* IconIn(Transform* parent, Icon icon, float size, Vector2 pos = {0, 0},
              Color colour = P::White) {
    GameObject* go = Node("Icon", parent, kCentre, {size, size}, pos);
    return Img(go, ArtUi::IconSprite(icon, static_cast<int>(size)), colour, false);
}
SpritePtr Candy(const char* name, int w, int h, Color colour, float radius = -1) {
    return ArtUi::MakeSprite(name,
                             ArtUi::CandyButton(w, h, radius < 0 ? h * 0.5f : radius, colour));
}
SpritePtr CardSprite(const char* name, int w, int h, float radius = 36) {
    return ArtUi::MakeSprite(name, ArtUi::Card(w, h, radius, P::Cream, Color{1, 1, 1, 1}, 6, 14));
}
SpritePtr DiscSprite(const char* name, int size, Color colour) {
    return ArtUi::MakeSprite(name, ArtUi::Disc(size, colour, Color{1, 1, 1, 0.9f}, size * 0.06f));
}
// The dim over the screen behind a dialog; it also takes the touches meant for what lies
// beneath.
void Shade(Transform* panel) {
    Img(Full("Shade", panel), nullptr, P::Shade);
}
// A candy button with a label, centred at `pos`.
GameObject* TextButton(const char* name, Transform* parent, Vector2 anchor, Vector2 size,
                       Vector2 pos, Color colour, std::string text, std::function<void()> onClick,
                       float fontSize = 40) {
    GameObject* go = Node(name, parent, anchor, size, pos);
    Img(go, Candy(name, static_cast<int>(size.x), static_cast<int>(size.y), colour));
    Clickable(go, std::move(onClick));
    Text* label = LabelIn(go->transform(), "Text", std::move(text), fontSize, P::White, true,
                          Color{0, 0, 0, 0.25f});
    label->GetComponent<RectTransform>()->anchoredPosition = {0, size.y * 0.05f};
    return go;
}
// A round candy button with an icon.
GameObject* IconButton(const char* name, Transform* parent, Vector2 anchor, float size, Vector2 pos,
                       Color colour, Icon icon, std::function<void()> onClick) {
    GameObject* go = Node(name, parent, anchor, {size, size}, pos);
    Img(go, Candy(name, static_cast<int>(size), static_cast<int>(size), colour));
    Clickable(go, std::move(onClick));
    IconIn(go->transform(), icon, size * 0.56f, {0, size * 0.05f});
    return go;
}

// ---- the start screen ---------------------------------------------------------------------

StartPanel* Start() {
    return StartPanel::Instance();
}
PlayerController* Controller() {
    GameObject* player = GameObject::Find("Player");
    return player ? player->GetComponent<PlayerController>() : nullptr;
}

void BuildTitle(Transform* panel) {
    GameObject* title = Node(StartPanel::kTitlePath, panel, kTop, {640, 300}, {0, -250});
    GameObject* ball = Node("Ball", title->transform(), kCentre, {150, 150}, {0, 70});
    Img(ball, ArtUi::MakeSprite("TitleBall", ArtUi::FaceBallPixels(150)), P::White, false);
    Text* name = LabelIn(title->transform(), "Name", "BALLHOP", 112, P::Sun, true, P::Ink);
    name->GetComponent<RectTransform>()->Pin(kCentre, {640, 140}, {0, -60});
    Text* line = LabelIn(title->transform(), "Tagline", "Bounce. Steer. Don't miss a step!", 30,
                         P::White, true, Color{0.1f, 0.2f, 0.45f, 0.8f});
    line->GetComponent<RectTransform>()->Pin(kCentre, {640, 50}, {0, -140});
}

void BuildModeSelector(Transform* panel) {
    GameObject* select = Node("SelectMode", panel, kCentre, {540, 104}, {0, 140});
    Img(select, ArtUi::MakeSprite("ModeTrack", ArtUi::Card(540, 104, 52, Color{1, 1, 1, 0.85f})),
        P::White, false);
    struct Tab {
        const char* tab;
        const char* selected;
        float x;
        Color colour;
        Icon icon;
        const char* text;
        void (StartPanel::*click)();
    };
    const Tab tabs[] = {
        {"NormalTab", "NormalButton", -133, P::Sky, Icon::Infinity, "ENDLESS",
         &StartPanel::OnNormalButtonClick},
        {"LevelsTab", "LevelsButton", 133, P::Coral, Icon::Flag, "LEVELS",
         &StartPanel::OnLevelButtonClick},
    };
    for (const Tab& t : tabs) {
        // The tab takes the tap; the candy over it shows while its mode is selected.
        GameObject* tab = Node(t.tab, select->transform(), kCentre, {262, 88}, {t.x, 0});
        Img(tab, nullptr, Color::clear());
        Clickable(tab, [click = t.click] {
            if (Start()) (Start()->*click)();
        });
        Text* idle = LabelIn(tab->transform(), "Text", t.text, 34, P::Grey);
        idle->GetComponent<RectTransform>()->anchoredPosition = {26, 0};
        IconIn(tab->transform(), t.icon, 40, {-96, 0}, P::Grey);

        GameObject* on = Node(t.selected, select->transform(), kCentre, {262, 88}, {t.x, 0});
        Img(on, Candy(t.selected, 262, 88, t.colour), P::White, false);
        Text* label =
            LabelIn(on->transform(), "Text", t.text, 36, P::White, true, Color{0, 0, 0, 0.25f});
        label->GetComponent<RectTransform>()->anchoredPosition = {26, 4};
        IconIn(on->transform(), t.icon, 44, {-96, 4});
    }
}

void BuildModeInfo(Transform* panel) {
    const Color outline{0.1f, 0.2f, 0.45f, 0.8f};
    GameObject* best = Node(StartPanel::kBestScorePath, panel, kCentre, {400, 170}, {0, 10});
    LabelIn(best->transform(), "BestLabel", "BEST", 34, P::Sun, true, outline)
        ->GetComponent<RectTransform>()
        ->Pin(kCentre, {400, 50}, {0, 50});
    LabelIn(best->transform(), "BestScoreValue", "0", 88, P::White, true, outline)
        ->GetComponent<RectTransform>()
        ->Pin(kCentre, {400, 110}, {0, -20});

    GameObject* level = Node(StartPanel::kChallengePath, panel, kCentre, {460, 170}, {0, 10});
    LabelIn(level->transform(), "LevelLabel", "LEVEL", 34, P::Sun, true, outline)
        ->GetComponent<RectTransform>()
        ->Pin(kCentre, {400, 50}, {0, 58});
    struct Dot {
        const char* name;
        float x;
        Color colour;
    };
    for (const Dot& d : {Dot{"Current", -110, P::Sun}, Dot{"Next", 110, P::Grape}}) {
        GameObject* disc = Node((std::string(d.name) + "Disc").c_str(), level->transform(), kCentre,
                                {104, 104}, {d.x, -24});
        Img(disc, DiscSprite(d.name, 104, d.colour), P::White, false);
        GameObject* text = Node((std::string(d.name) + "Text").c_str(), level->transform(), kCentre,
                                {104, 104}, {d.x, -22});
        Label(text, "1", 48, P::White, true, Color{0, 0, 0, 0.3f});
    }
    // The road from this level to the next.
    for (int i = 0; i < 3; ++i) {
        GameObject* dot =
            Node("Step", level->transform(), kCentre, {18, 18}, {-36.0f + 36.0f * i, -24});
        Img(dot, ArtUi::MakeSprite("RoadDot", ArtUi::Disc(18, P::White)), P::White, false);
    }
}

void BuildGift(Transform* panel) {
    GameObject* gift = Node("Gift", panel, {0, 0.5f}, {170, 230}, {110, -40});
    GameObject* button = Node("GiftButton", gift->transform(), kCentre, {150, 150}, {0, 30});
    Img(button, DiscSprite("GiftDisc", 150, P::Sun));
    Clickable(button, [] {
        if (Start()) Start()->OnLiftButtonClick();
    });
    GameObject* picture = Node("Picture", button->transform(), kCentre, {110, 110}, {0, 4});
    Img(picture, ArtUi::MakeSprite("GiftBox", ArtUi::GiftPixels(110)), P::White, false);
    // The waiting overlay: the gift greyed, with a lock.
    GameObject* wait = Full("Bg", button->transform());
    Img(wait, ArtUi::MakeSprite("GiftWait", ArtUi::Disc(150, Color{0.2f, 0.2f, 0.3f, 0.55f})),
        P::White, false);
    IconIn(wait->transform(), Icon::Lock, 56, {0, 0}, Color{1, 1, 1, 0.9f});
    GameObject* text = Node("Text", gift->transform(), kCentre, {170, 50}, {0, -80});
    Label(text, "02:00", 34, P::White, true, P::Ink);
}

void BuildButtonRow(Transform* panel, GameObject*& tipImage) {
    GameObject* row = Node("Buttons", panel, kBottom, {680, 140}, {0, 110});
    struct Entry {
        const char* name;
        Color colour;
        Icon icon;
        const char* text;
        void (StartPanel::*click)();
    };
    const Entry entries[] = {
        {"RankingListButton", P::Grape, Icon::Podium, "Ranks",
         &StartPanel::OnClickRankingListButton},
        {"CollectButton", P::Coral, Icon::Balls, "Balls", &StartPanel::OnCollectButtonClick},
        {"SettingButton", P::Sky, Icon::Gear, "Settings", &StartPanel::OnSettingButtonClick},
        {"ShareButton", P::Grass, Icon::Share, "Share", &StartPanel::OnSharedButton},
    };
    float x = -255;
    for (const Entry& e : entries) {
        GameObject* b = IconButton(e.name, row->transform(), kCentre, 112, {x, 14}, e.colour,
                                   e.icon, [click = e.click] {
                                       if (Start()) (Start()->*click)();
                                   });
        b->GetComponent<Image>()->material = std::make_shared<engine::Material>("UIShine");
        LabelIn(b->transform(), "Caption", e.text, 24, P::White, true, P::Ink)
            ->GetComponent<RectTransform>()
            ->Pin(kCentre, {160, 34}, {0, -76});
        if (std::string_view(e.name) == "CollectButton") {
            tipImage = Node("TipImage", b->transform(), {1, 1}, {36, 36}, {-12, -12});
            Img(tipImage, ArtUi::MakeSprite("TipDot", ArtUi::Disc(36, P::Coral, P::White, 4)),
                P::White, false);
        }
        x += 170;
    }
    row->AddComponent<StartPanelButtonEffect>();
}

void BuildSideButtons(Transform* panel) {
    // Right side, facing the gift: the cross-promotion list and the achievements.
    GameObject* side = Node("Side", panel, {1, 0.5f}, {130, 300}, {-90, -50});
    IconButton("GameCenterButton", side->transform(), kCentre, 100, {0, 70}, P::Orange, Icon::Grid,
               [] {
                   if (Start()) Start()->OnGameCenterButtonClick();
               });
    IconButton("AchievementButton", side->transform(), kCentre, 100, {0, -60}, P::Mint,
               Icon::Trophy, [] {
                   if (Start()) Start()->OnAchievementButtonClick();
               });
}

void BuildStartScreen(Transform* canvas, GameObject*& tipImage) {
    GameObject* start = Full("StartPanel", canvas);
    StartPanel* panel = start->AddComponent<StartPanel>();
    panel->giftTime.assign(std::begin(kGiftTimes), std::end(kGiftTimes));
    panel->coinNum.assign(std::begin(kGiftCoins), std::end(kGiftCoins));
    Transform* t = start->transform();

    // A soft sky at the top behind the title; the track shows through below.
    GameObject* glow = Node("TopGlow", t, kTop, {720, 560}, {0, -280});
    Img(glow,
        ArtUi::MakeSprite("TopGlow", ArtUi::Gradient(8, 64, Color{0.36f, 0.72f, 0.98f, 0},
                                                     Color{0.36f, 0.72f, 0.98f, 0.75f})),
        P::White, false);
    glow->GetComponent<RectTransform>()->anchorMin = {0, 1};
    glow->GetComponent<RectTransform>()->anchorMax = {1, 1};
    glow->GetComponent<RectTransform>()->sizeDelta = {0, 560};

    BuildTitle(t);
    BuildModeSelector(t);
    BuildModeInfo(t);
    BuildGift(t);
    BuildSideButtons(t);

    // The start control.
    GameObject* play = TextButton(
        "StartButton", t, kBottom, {400, 130}, {0, 330}, P::Mint, "PLAY",
        [] {
            if (PlayerController* pc = Controller()) pc->OnStartGameButtonClick();
        },
        56);
    IconIn(play->transform(), Icon::Play, 50, {-120, 6});
    play->transform()->Find("Text")->gameObject()->GetComponent<RectTransform>()->anchoredPosition =
        {24, 6};
    // Where the tutorial's moving hand hangs.
    GameObject* indicator = Node("IndicatorBar", t, kBottom, {600, 120}, {0, 520});
    Node("TapMove", indicator->transform(), kCentre, {100, 100});

    BuildButtonRow(t, tipImage);
    tipImage->SetActive(false);
    panel->tipImageObj = tipImage;
}

// ---- the settings screen ------------------------------------------------------------------

SettingPanel* Settings() {
    return SettingPanel::Instance();
}

void BuildSwitch(Transform* bg, const char* name, Icon icon, const char* caption, float y,
                 void (SettingPanel::*on)(), void (SettingPanel::*off)()) {
    GameObject* row = Node(name, bg, kTop, {600, 120}, {0, y});
    Img(row, ArtUi::MakeSprite("SwitchRow", ArtUi::Card(600, 120, 30, Color{1, 1, 1, 0.92f})),
        P::White, false);
    GameObject* badge = Node("Badge", row->transform(), {0, 0.5f}, {80, 80}, {60, 0});
    Img(badge, DiscSprite("SwitchBadge", 80, P::SkyDeep), P::White, false);
    IconIn(badge->transform(), icon, 48);
    LabelIn(row->transform(), "Caption", caption, 30, P::Ink, true)
        ->GetComponent<RectTransform>()
        ->Pin({0, 0.5f}, {230, 60}, {220, 0});
    struct Option {
        const char* name;
        const char* cover;
        float x;
        Color colour;
        const char* text;
        void (SettingPanel::*click)();
    };
    for (const Option& o : {Option{"On", "OnClose", -170, P::Mint, "ON", on},
                            Option{"Off", "OffClose", -58, P::Coral, "OFF", off}}) {
        GameObject* option = Node(o.name, row->transform(), {1, 0.5f}, {104, 76}, {o.x, 0});
        Img(option, Candy(o.name, 104, 76, o.colour, 26));
        Clickable(option, [click = o.click] {
            if (Settings()) (Settings()->*click)();
        });
        LabelIn(option->transform(), "Text", o.text, 30, P::White, true, Color{0, 0, 0, 0.25f});
        // The cover: the option greyed while it is not in force.
        GameObject* cover = Full(o.cover, option->transform());
        Img(cover, ArtUi::MakeSprite("SwitchCover", ArtUi::Card(104, 76, 26, P::Grey)), P::White,
            false);
        LabelIn(cover->transform(), "Text", o.text, 30, Color{1, 1, 1, 0.85f}, true);
    }
}

void BuildSettingsLayout(Transform* panel, const char* name, bool withPersonalAds) {
    GameObject* bg = Full(name, panel);
    Transform* t = bg->transform();
    Img(bg, ArtUi::MakeSprite("SettingsSky", ArtUi::Gradient(8, 128, P::Sky, P::SkyDeep)));
    LabelIn(t, "Title", "SETTINGS", 64, P::White, true, P::Ink)
        ->GetComponent<RectTransform>()
        ->Pin(kTop, {600, 100}, {0, -190});
    IconButton("CloseButton", t, {0, 1}, 96, {80, -190}, P::Coral, Icon::Back, [] {
        if (Settings()) Settings()->OnCloseButtonClick();
    });
    float y = -340;
    BuildSwitch(t, "Sound", Icon::SoundOn, "Sound", y, &SettingPanel::SoundOn,
                &SettingPanel::SoundOff);
    y -= 150;
    BuildSwitch(t, "Vibrate", Icon::Vibrate, "Vibration", y, &SettingPanel::VibrateOn,
                &SettingPanel::VibrateOff);
    if (withPersonalAds) {
        y -= 150;
        BuildSwitch(t, "PersonAD", Icon::Person, "Personal ads", y, &SettingPanel::PersonADOn,
                    &SettingPanel::PersonADOff);
    }
    y -= 180;
    GameObject* credits =
        TextButton("CreditsButton", t, kTop, {600, 104}, {0, y}, P::Grape, "Credits", [] {
            if (Settings()) Settings()->OnCreditsButtonClick();
        });
    IconIn(credits->transform(), Icon::Info, 48, {-230, 5});
    y -= 140;
    GameObject* wipe = TextButton("EmptyAllDataButton", t, kTop, {600, 104}, {0, y}, P::Coral,
                                  "Delete all data", [] {
                                      if (Settings()) Settings()->OnEmptyAllDataButtonClick();
                                  });
    IconIn(wipe->transform(), Icon::Trash, 48, {-230, 5});
    // The two privacy documents, as links along the bottom.
    struct Link {
        const char* name;
        const char* text;
        float x;
        void (SettingPanel::*click)();
    };
    for (const Link& l :
         {Link{"LeftButton", "Privacy Policy", -160, &SettingPanel::OnLeftButtonClick},
          Link{"RightButton", "Terms of Use", 160, &SettingPanel::OnRightButtonClick}}) {
        GameObject* link = Node(l.name, t, kBottom, {290, 70}, {l.x, 90});
        Img(link, ArtUi::MakeSprite("LinkPill", ArtUi::Card(290, 70, 35, Color{1, 1, 1, 0.25f})));
        Clickable(link, [click = l.click] {
            if (Settings()) (Settings()->*click)();
        });
        LabelIn(link->transform(), "Text", l.text, 28, P::White, true);
    }
}

void BuildSettingsScreen(Transform* canvas) {
    GameObject* settings = Full("SettingPanel", canvas);
    SettingPanel* panel = settings->AddComponent<SettingPanel>();
    panel->privacyAddress = GameSettings::Load().privacy;
    BuildSettingsLayout(settings->transform(), "Bg1", true);
    BuildSettingsLayout(settings->transform(), "Bg2", false);
}

// ---- the bar ---------------------------------------------------------------------------------

engine::AnimationClipPtr TwinkleClip() {
    using engine::AnimatedProperty;
    auto clip = std::make_shared<engine::AnimationClip>("Twinkle", 0.8f, false);
    for (auto axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
        clip->AddCurve("", axis, {{0, 0}, {0.25f, 1.3f}, {0.5f, 0.6f}, {0.8f, 0}},
                       engine::Interpolation::Smooth);
    clip->AddCurve("", AnimatedProperty::EulerZ, {{0, 0}, {0.8f, 180}});
    return clip;
}
engine::AnimationClipPtr GemHopClip() {
    using engine::AnimatedProperty;
    auto clip = std::make_shared<engine::AnimationClip>("GemHop", 0.6f, false);
    for (auto axis : {AnimatedProperty::ScaleX, AnimatedProperty::ScaleY})
        clip->AddCurve("", axis, {{0, 1}, {0.15f, 1.35f}, {0.35f, 0.9f}, {0.6f, 1}},
                       engine::Interpolation::Smooth);
    clip->AddCurve("", AnimatedProperty::EulerZ, {{0, 0}, {0.15f, -12}, {0.35f, 8}, {0.6f, 0}},
                   engine::Interpolation::Smooth);
    return clip;
}

void BuildBar(Transform* canvas) {
    GameObject* bar = GameObject::Create("CommonPanel", canvas);
    auto* rt = bar->AddComponent<RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->pivot = {0.5f, 1};
    rt->sizeDelta = {0, 120};
    bar->AddComponent<CommonPanel>();
    GameObject* jewel = Node("Jewel", bar->transform(), {1, 0.5f}, {260, 80}, {-150, -6});
    GameObject* bg = Full("Bg", jewel->transform());
    Img(bg,
        ArtUi::MakeSprite("JewelPill", ArtUi::Card(260, 80, 40, Color{0.1f, 0.12f, 0.3f, 0.55f},
                                                   Color{1, 1, 1, 0.8f}, 4)),
        P::White, false);
    Transform* b = bg->transform();
    GameObject* gem = Node("DiamondImage", b, {0, 0.5f}, {76, 76}, {30, 2});
    Img(gem, ArtUi::MakeSprite("BarGem", ArtUi::GemPixels(76)), P::White, false);
    gem->AddComponent<engine::Animator>()->AddState("GemHop", GemHopClip());
    GameObject* star = Node("StarImage", b, {0, 0.5f}, {40, 40}, {56, 26});
    Img(star, ArtUi::MakeSprite("BarSparkle", ArtUi::SparklePixels(40)), P::White, false);
    star->AddComponent<engine::Animator>()->AddState("Twinkle", TwinkleClip());
    GameObject* text = Node("JewelText", b, kCentre, {120, 70}, {-10, 0});
    Label(text, "0", 40, P::White, true, P::Ink);
    IconButton("AddJewelButton", b, {1, 0.5f}, 64, {-40, 2}, P::Mint, Icon::Plus, [] {
        if (CommonPanel::Instance()) CommonPanel::Instance()->OnAddJewelButtonClick();
    });

    // The gem burst: a glow and sparkles round the counter's gem, shown a second per grant.
    GameObject* effect = Node(CommonPanel::kEffectName, b, {0, 0.5f}, {200, 200}, {30, 2});
    effect->AddComponent<DiamondEffect2>();
    GameObject* burst = Full("UI_Effect_Diamond", effect->transform());
    Img(Full("Glow", burst->transform()), ArtUi::MakeSprite("GemGlow", ArtUi::Glow(200)),
        Color{0.5f, 0.95f, 1, 0.85f}, false);
    const Vector2 sparks[] = {{-60, 50}, {58, 40}, {-40, -58}, {50, -50}, {0, 78}};
    for (const Vector2& s : sparks) {
        Img(Node("Spark", burst->transform(), kCentre, {34, 34}, s),
            ArtUi::MakeSprite("GemSpark", ArtUi::SparklePixels(34)), P::White, false);
    }
}

// ---- the dialogs ----------------------------------------------------------------------------

GameObject* DialogCard(Transform* panel, const char* name, Vector2 size, Vector2 pos = {0, 0}) {
    GameObject* card = Node(name, panel, kCentre, size, pos);
    Img(card, CardSprite(name, static_cast<int>(size.x), static_cast<int>(size.y)));
    return card;
}
Text* CardText(Transform* card, const char* name, std::string text, float size, float y,
               float height, Color colour = P::Ink) {
    Text* label = LabelIn(card, name, std::move(text), size, colour, true);
    label->GetComponent<RectTransform>()->Pin(
        kTop, {card->gameObject()->GetComponent<RectTransform>()->sizeDelta.x - 60, height},
        {0, y});
    return label;
}

void BuildRewardCard(Transform* canvas) {
    GameObject* reward = Full("RewardPanel", canvas);
    reward->AddComponent<RewardPanel>();
    Shade(reward->transform());
    for (const char* name : {"Bg1", "Bg2"}) {
        const bool gift = std::string_view(name) == "Bg2";
        GameObject* card = DialogCard(reward->transform(), name, {560, 640});
        Transform* c = card->transform();
        CardText(c, "Title", gift ? "FREE GIFT!" : "DAILY REWARD", 52, -70, 80, P::Orange);
        if (!gift) CardText(c, "DayText", "DAY 1", 36, -130, 50);
        GameObject* picture = Node("Picture", c, kCentre, {200, 200}, {0, 70});
        Img(picture,
            gift ? ArtUi::MakeSprite("RewardGift", ArtUi::GiftPixels(200))
                 : ArtUi::MakeSprite("RewardGem", ArtUi::GemPixels(200)),
            P::White, false);
        GameObject* amount = Node("Amount", c, kCentre, {300, 80}, {0, -70});
        Img(Node("Gem", amount->transform(), {0, 0.5f}, {64, 64}, {40, 0}),
            ArtUi::MakeSprite("RewardAmountGem", ArtUi::GemPixels(64)), P::White, false);
        GameObject* coin = Node("CoinText", c, kCentre, {200, 80}, {30, -70});
        Label(coin, "0", 56, P::Ink, true);
        GameObject* twice =
            TextButton("DoubleButton", c, kBottom, {250, 96}, {-135, 80}, P::Sun, "x2",
                       gift ? std::function<void()>([] {
                           if (RewardPanel::Instance())
                               RewardPanel::Instance()->OnDoubleCoinButtonClick2();
                       })
                            : std::function<void()>([] {}));
        IconIn(twice->transform(), Icon::Play, 36, {-70, 5});
        TextButton("CloseButton", c, kBottom, {250, 96}, {135, 80}, P::Mint, "OK", [] {
            if (RewardPanel::Instance()) RewardPanel::Instance()->OnCloseButtonClick();
        });
        card->SetActive(false);
    }
}

void BuildShop(Transform* canvas) {
    GameObject* shop = Full("ShopPanel", canvas);
    shop->AddComponent<ShopPanel>();
    Shade(shop->transform());
    GameObject* card = DialogCard(shop->transform(), "Bg", {600, 760});
    CardText(card->transform(), "Title", "GEM SHOP", 56, -70, 80, P::SkyDeep);
    Img(Node("Gem", card->transform(), kCentre, {220, 220}, {0, 60}),
        ArtUi::MakeSprite("ShopGem", ArtUi::GemPixels(220)), P::White, false);
    IconButton("CloseButton", card->transform(), {1, 1}, 80, {-20, -20}, P::Coral, Icon::Close, [] {
        UiCalls::Click();
        if (ShopPanel::Instance()) ShopPanel::Instance()->Hide();
    });
}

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

void BuildCredits(Transform* canvas) {
    GameObject* credits = Full("CreditsPanel", canvas);
    credits->AddComponent<CreditsPanel>();
    Shade(credits->transform());
    GameObject* card = DialogCard(credits->transform(), "Card", {620, 1000}, {0, 20});
    CardText(card->transform(), "Title", "CREDITS", 56, -70, 80, P::Grape);

    constexpr float kViewHeight = 700;
    // The view lies over the card, as the panel's own child.
    GameObject* view = Node(CreditsPanel::kScrollViewPath, credits->transform(), kCentre,
                            {560, kViewHeight}, {0, 10});
    view->AddComponent<engine::Mask>();
    Img(view, nullptr, Color{1, 1, 1, 0.001f});  // takes the drags over the whole view
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = false;  // the roll first; free scrolling after it

    GameObject* content = GameObject::Create("Bg", view->transform());
    auto* crt = content->AddComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, kViewHeight + CreditsPanel::kRollY};
    scroll->content = crt;
    scroll->viewport = view->GetComponent<RectTransform>();
    // The text starts just below the view's bottom edge and rolls up through it.
    GameObject* body = GameObject::Create("Text", content->transform());
    auto* brt = body->AddComponent<RectTransform>();
    brt->anchorMin = {0, 0};
    brt->anchorMax = {1, 1};
    brt->sizeDelta = {-20, -kViewHeight * 0.35f};
    brt->anchoredPosition = {0, -kViewHeight * 0.35f};
    Text* text = Label(body, kCreditsText, 30, P::Ink, false);
    text->alignment = TextAnchor::UpperCenter;

    TextButton("BackButton", card->transform(), kBottom, {300, 96}, {0, 80}, P::Sky, "Back", [] {
        if (CreditsPanel::Instance()) CreditsPanel::Instance()->OnBackButtonClick();
    });
}

void BuildEmptyAllData(Transform* canvas) {
    GameObject* dialog = Full("EmptyAllDataPanel", canvas);
    dialog->AddComponent<EmptyAllDataPanel>();
    Shade(dialog->transform());
    GameObject* card = DialogCard(dialog->transform(), "Bg", {600, 600});
    Transform* c = card->transform();
    GameObject* badge = Node("Badge", c, kTop, {120, 120}, {0, -90});
    Img(badge, DiscSprite("WipeBadge", 120, P::Coral), P::White, false);
    IconIn(badge->transform(), Icon::Trash, 70);
    CardText(c, "Title", "Delete all data?", 46, -180, 70);
    CardText(c, "Message", "Your gems, balls, scores, levels and settings will be gone for good.",
             30, -260, 130, Color{0.4f, 0.38f, 0.5f, 1});
    TextButton("DeleteButton", c, kBottom, {250, 96}, {-135, 80}, P::Coral, "DELETE", [] {
        if (EmptyAllDataPanel::Instance()) EmptyAllDataPanel::Instance()->OnDeleteButtonClick();
    });
    TextButton("CloseButton", c, kBottom, {250, 96}, {135, 80}, P::Mint, "KEEP", [] {
        if (EmptyAllDataPanel::Instance()) EmptyAllDataPanel::Instance()->OnCloseButtonClick();
    });
}

void BuildQuit(Transform* canvas) {
    GameObject* dialog = Full("ExitePanel", canvas);
    dialog->AddComponent<ExitePanel>();
    Shade(dialog->transform());
    GameObject* card = DialogCard(dialog->transform(), "Bg", {600, 560});
    Transform* c = card->transform();
    Img(Node("Ball", c, kTop, {150, 150}, {0, -105}),
        ArtUi::MakeSprite("QuitBall", ArtUi::FaceBallPixels(150)), P::White, false);
    CardText(c, "Title", "Leaving already?", 46, -220, 70);
    CardText(c, "Message", "Your ball will miss you!", 32, -290, 60, Color{0.4f, 0.38f, 0.5f, 1});
    TextButton("OKButton", c, kBottom, {250, 96}, {-135, 80}, P::Coral, "QUIT", [] {
        if (ExitePanel::Instance()) ExitePanel::Instance()->OnOKButtonClick();
    });
    TextButton("CancelButton", c, kBottom, {250, 96}, {135, 80}, P::Mint, "PLAY ON", [] {
        if (ExitePanel::Instance()) ExitePanel::Instance()->OnCancelButtonClick();
    });
}

// The cross-promotion list's container, on a canvas of its own above the game's.
void BuildNuvik(Transform* canvas) {
    Transform* startObj = canvas->Find("StartPanel");
    StartPanel* start = startObj ? startObj->gameObject()->GetComponent<StartPanel>() : nullptr;
    GameObject* ui = canvas->parent() ? canvas->parent()->gameObject() : nullptr;
    GameObject* nuvik = GameObject::Create("Nuvik", ui ? ui->transform() : nullptr);
    nuvik->AddComponent<engine::Canvas>()->sortingOrder = 10;
    GameObject* bg = Full("NuvikBg", nuvik->transform());
    Img(bg, ArtUi::MakeSprite("NuvikSky", ArtUi::Gradient(8, 128, P::Grape, P::Sky)));
    LabelIn(bg->transform(), "Title", "MORE GAMES", 60, P::White, true, P::Ink)
        ->GetComponent<RectTransform>()
        ->Pin(kTop, {600, 100}, {0, -120});
    IconButton("CloseButton", bg->transform(), {0, 1}, 96, {80, -120}, P::Coral, Icon::Back, [] {
        if (StartPanel::Instance()) StartPanel::Instance()->GameCenterHide();
    });
    nuvik->SetActive(false);
    if (start) {
        start->Nuvik = nuvik;
        start->NuvikBg = bg;
    }
}

}  // namespace

GameObject* BuildScreens(Transform* canvas) {
    GameObject* tipImage = nullptr;
    BuildStartScreen(canvas, tipImage);
    BuildSettingsScreen(canvas);
    return tipImage;
}

void BuildBarAndDialogs(Transform* canvas) {
    BuildBar(canvas);
    BuildRewardCard(canvas);
    BuildShop(canvas);
    BuildCredits(canvas);
    BuildEmptyAllData(canvas);
    BuildQuit(canvas);
    BuildNuvik(canvas);
}

}  // namespace HomeScreensBuilder
