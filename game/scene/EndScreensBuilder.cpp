// EndScreensBuilder: the four panels that end a run laid out on the canvas (see the header),
// each a list of UiBuild calls, top of the card first.
#include "game/scene/EndScreensBuilder.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ArtEndUi.h"
#include "game/art/Palette.h"
#include "game/scene/UiBuild.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/ChallengeAgainPanel.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using namespace UiBuild;

namespace EndScreensBuilder {
namespace {

constexpr Vector2 kReference{720, 1280};
constexpr Color kButtonOutline{0.10f, 0.16f, 0.35f, 0.55f};

// A rounded button with a white label.
GameObject* PillButton(const char* name, Transform* parent, Vector2 size, Vector2 pos, Color colour,
                       const char* text, float fontSize, std::function<void()> handler) {
    GameObject* go = Node({.name = name, .parent = parent, .size = size, .pos = pos});
    Image(go, {.sprite = ArtEndUi::Pill(colour, static_cast<int>(size.x / 2),
                                        static_cast<int>(size.y / 2)),
               .hit = true});
    OnClick(go, std::move(handler));
    Label({.name = "Text", .parent = go->transform(), .size = size, .pos = {0, 4}},
          {.text = text, .fontSize = fontSize, .outline = kButtonOutline, .wrap = false});
    return go;
}

// The full-screen panel object with its backdrop, and its "Bg" frame.
template <class Panel>
Panel* PanelRoot(const char* name, Transform* canvas, GameObject*& bg) {
    engine::Image* backdrop =
        Image({.name = name, .parent = canvas, .span = kFill},
              {.sprite = ArtEndUi::Backdrop(), .colour = {1, 1, 1, 0}, .hit = true});
    auto* panel = backdrop->gameObject()->AddComponent<Panel>();
    bg = Node({.name = "Bg", .parent = backdrop->transform(), .size = kReference});
    return panel;
}

// The score group "NowScore" (score and new-best star) and "BestScore" (crown and best).
void Scores(Transform* bg, float scoreY, float bestY) {
    GameObject* now =
        Node({.name = "NowScore", .parent = bg, .size = {520, 170}, .pos = {0, scoreY}});
    Transform* n = now->transform();
    Label({.name = "NowScoreText", .parent = n, .size = {520, 170}},
          {.text = "0", .fontSize = 132, .colour = Palette::Ink, .wrap = false});
    engine::Image* star = Image(
        {.name = "NowScoreImage", .parent = n, .size = {128, 128}, .pos = {205, 52}, .angle = 12},
        {.sprite = ArtEndUi::Star()});
    Label({.name = "Text", .parent = star->transform(), .size = {128, 60}, .pos = {0, -4}},
          {.text = "NEW", .fontSize = 30, .outline = {0.75f, 0.35f, 0.05f, 0.9f}, .wrap = false});
    star->gameObject()->SetActive(false);

    GameObject* best =
        Node({.name = "BestScore", .parent = bg, .size = {420, 70}, .pos = {0, bestY}});
    Transform* b = best->transform();
    Image({.name = "Crown", .parent = b, .size = {56, 56}, .pos = {-150, 2}},
          {.sprite = ArtEndUi::Crown()});
    Label({.name = "Label", .parent = b, .size = {110, 70}, .pos = {-62, 0}},
          {.text = "BEST", .fontSize = 36, .colour = Palette::SoftInk, .wrap = false});
    Label({.name = "BestScoreText", .parent = b, .size = {200, 70}, .pos = {80, 0}},
          {.text = "0", .fontSize = 48, .colour = Palette::Ink, .wrap = false});
}

// The round continue button with its countdown ring; `icon` and `text` inside it.
GameObject* ContinueButton(const char* name, Transform* bg, Vector2 pos, Color colour,
                           engine::SpritePtr icon, const char* text,
                           std::function<void()> handler) {
    GameObject* go = Node({.name = name, .parent = bg, .size = {224, 224}, .pos = pos});
    Image(go, {.sprite = ArtEndUi::Disc(colour), .hit = true});
    OnClick(go, std::move(handler));
    GameObject* progress =
        Node({.name = "Progress", .parent = go->transform(), .size = {280, 280}});
    Image({.name = "Track", .parent = progress->transform(), .size = {280, 280}},
          {.sprite = ArtEndUi::RingTrack(), .colour = Palette::SoftInk});
    Image({.name = "ProgressBg", .parent = progress->transform(), .size = {280, 280}},
          {.sprite = ArtEndUi::Ring(),
           .colour = Palette::Sun,
           .type = engine::Image::Type::Filled,
           .fillMethod = engine::FillMethod::Radial360,
           .fillOrigin = 2,           // from the top
           .fillClockwise = false});  // the filled share shrinks clockwise from the top
    Image({.name = "Icon", .parent = go->transform(), .size = {104, 104}, .pos = {6, 24}},
          {.sprite = std::move(icon)});
    Label({.name = "Text", .parent = go->transform(), .size = {224, 60}, .pos = {0, -54}},
          {.text = text, .fontSize = 32, .outline = kButtonOutline, .wrap = false});
    return go;
}

GameObject* DeclineButton(Transform* bg, Vector2 pos, std::function<void()> handler) {
    GameObject* go = Node({.name = "NoTanksButton", .parent = bg, .size = {340, 84}, .pos = pos});
    Image(go, {.colour = Color::clear(), .hit = true});  // the touch area of a text link
    OnClick(go, std::move(handler));
    Label({.name = "Text", .parent = go->transform(), .size = {340, 84}},
          {.text = "No, thanks", .fontSize = 38, .colour = Palette::SoftInk, .wrap = false});
    go->SetActive(false);
    return go;
}

void BuildAgainPanel(Transform* canvas) {
    GameObject* bg = nullptr;
    auto* panel = PanelRoot<AgainPanel>("AgainPanel", canvas, bg);
    Transform* b = bg->transform();
    Image({.name = "Card", .parent = b, .size = {600, 860}, .pos = {0, 20}},
          {.sprite = ArtEndUi::Card(Palette::Coral)});
    Label({.name = "Title", .parent = b, .size = {540, 100}, .pos = {0, 386}},
          {.text = "GAME OVER",
           .fontSize = 62,
           .outline = {0.65f, 0.15f, 0.2f, 0.6f},
           .wrap = false});
    Label({.name = "ScoreLabel", .parent = b, .size = {300, 50}, .pos = {0, 280}},
          {.text = "SCORE", .fontSize = 34, .colour = Palette::SoftInk, .wrap = false});
    Scores(b, 194, 88);

    GameObject* watch =
        Node({.name = "WatchADButton", .parent = b, .size = {460, 120}, .pos = {0, -40}});
    Image(watch, {.sprite = ArtEndUi::Pill(Palette::Amber, 230, 60), .hit = true});
    OnClick(watch, [panel] { panel->OnWatchButtonClick(); });
    Transform* w = watch->transform();
    Image({.name = "Icon", .parent = w, .size = {76, 76}, .pos = {-150, 4}},
          {.sprite = ArtEndUi::Video()});
    Label({.name = "Text", .parent = w, .size = {200, 90}, .pos = {20, 4}},
          {.text = "+100", .fontSize = 52, .outline = kButtonOutline, .wrap = false});
    Image({.name = "Gem", .parent = w, .size = {64, 64}, .pos = {150, 4}},
          {.sprite = ArtEndUi::Gem()});

    PillButton("AgainButton", b, {460, 136}, {0, -200}, Palette::Azure, "PLAY AGAIN", 56,
               [panel] { panel->OnAgainButtonClick(); });
    PillButton("SharedButton", b, {300, 92}, {0, -338}, Palette::Grape, "SHARE", 40,
               [panel] { panel->OnSharedButton(); });
}

// What both revive offers have: the card, the title, the scores, the continue button with
// its ring, the hidden gem button and the decline link.
template <class Panel>
Panel* BuildOffer(const char* name, Transform* canvas, Color band, const char* title) {
    GameObject* bg = nullptr;
    auto* panel = PanelRoot<Panel>(name, canvas, bg);
    Transform* b = bg->transform();
    Image({.name = "Card", .parent = b, .size = {600, 800}, .pos = {0, -10}},
          {.sprite = ArtEndUi::Card(band)});
    Label({.name = "Title", .parent = b, .size = {540, 100}, .pos = {0, 328}},
          {.text = title, .fontSize = 58, .outline = {0.1f, 0.2f, 0.4f, 0.5f}, .wrap = false});
    Scores(b, 196, 120);
    ContinueButton("ContinueButton", b, panel->middlePos, Palette::Leaf, ArtEndUi::Video(),
                   "REVIVE", [panel] { panel->OnReviveButtonClick(); });
    ContinueButton("ContinueButton2", b, panel->middlePos, Palette::Amber, ArtEndUi::Gem(), "100",
                   [panel] { panel->OnReviveButton2Click(); });
    DeclineButton(b, {0, -316}, [panel] { panel->OnCloseButtonClick(); });
    return panel;
}

void BuildRevivePanels(Transform* canvas) {
    auto* first =
        BuildOffer<AdvertisementPanel>("AdvertisementPanel", canvas, Palette::Aqua, "CONTINUE?");
    Transform* b = first->transform()->Find("Bg");
    // The heart hangs over the card's corner (endless) or above its middle (a level); its
    // anchored point lies above the picture, so both places keep it on screen.
    Image({.name = "RawImage",
           .parent = b,
           .size = {200, 200},
           .pos = first->rawImageNormalTargetPos,
           .pivot = {0.5f, 1.25f},
           .angle = -10},
          {.sprite = ArtEndUi::Heart()});

    GameObject* level =
        Node({.name = "ChallengeLevel", .parent = b, .size = {520, 200}, .pos = {0, 170}});
    Transform* l = level->transform();
    Label({.name = "Label", .parent = l, .size = {300, 50}, .pos = {0, 76}},
          {.text = "LEVEL", .fontSize = 36, .colour = Palette::SoftInk, .wrap = false});
    Label({.name = "CurrentText", .parent = l, .size = {300, 140}, .pos = {0, -10}},
          {.text = "1", .fontSize = 120, .colour = Palette::Ink, .wrap = false});
    Label({.name = "NextLabel", .parent = l, .size = {120, 40}, .pos = {190, 10}},
          {.text = "NEXT", .fontSize = 26, .colour = Palette::SoftInk, .wrap = false});
    Label({.name = "NextText", .parent = l, .size = {120, 70}, .pos = {190, -36}},
          {.text = "2", .fontSize = 52, .colour = Palette::SoftInk, .wrap = false});
    level->SetActive(false);

    BuildOffer<BuyRevivePanel>("BuyRevivePanel", canvas, Palette::Orange, "LAST CHANCE!");
}

void BuildChallengeAgainPanel(Transform* canvas) {
    engine::Image* backdrop =
        Image({.name = "ChallengeAgainPanel", .parent = canvas, .span = kFill},
              {.sprite = ArtEndUi::Backdrop(), .hit = true});
    auto* panel = backdrop->gameObject()->AddComponent<ChallengeAgainPanel>();
    Transform* r = backdrop->transform();

    // Confetti round the card.
    constexpr struct {
        float x, y, size;
        Color colour;
    } kConfetti[] = {
        {-300, 520, 34, Palette::Sun},     {-220, 590, 22, Palette::Azure},
        {250, 560, 30, Palette::Coral},    {310, 470, 20, Palette::Leaf},
        {-320, -420, 26, Palette::Grape},  {300, -470, 32, Palette::Sun},
        {-250, -540, 18, Palette::Orange}, {200, -580, 24, Palette::Azure},
    };
    int n = 0;
    for (const auto& c : kConfetti)
        Image({.name = "Confetti (" + std::to_string(n++) + ")",
               .parent = r,
               .size = {c.size, c.size},
               .pos = {c.x, c.y}},
              {.sprite = ArtEndUi::Dot(), .colour = c.colour});

    Image({.name = "Card", .parent = r, .size = {600, 760}, .pos = {0, 20}},
          {.sprite = ArtEndUi::Card(Palette::Meadow)});
    Label({.name = "Title", .parent = r, .size = {560, 100}, .pos = {0, 338}},
          {.text = "LEVEL CLEARED!",
           .fontSize = 54,
           .outline = {0.1f, 0.4f, 0.1f, 0.5f},
           .wrap = false});
    Image({.name = "Star (0)", .parent = r, .size = {110, 110}, .pos = {-130, 205}},
          {.sprite = ArtEndUi::Star()});
    Image({.name = "Star (1)", .parent = r, .size = {150, 150}, .pos = {0, 225}},
          {.sprite = ArtEndUi::Star()});
    Image({.name = "Star (2)", .parent = r, .size = {110, 110}, .pos = {130, 205}},
          {.sprite = ArtEndUi::Star()});

    GameObject* level =
        Node({.name = "ChallengeLevel", .parent = r, .size = {520, 260}, .pos = {0, 10}});
    Transform* l = level->transform();
    Label({.name = "Label", .parent = l, .size = {400, 50}, .pos = {0, 100}},
          {.text = "NOW ON LEVEL", .fontSize = 34, .colour = Palette::SoftInk, .wrap = false});
    Label({.name = "CurrentText", .parent = l, .size = {300, 150}, .pos = {0, 20}},
          {.text = "2", .fontSize = 130, .colour = Palette::Ink, .wrap = false});
    Label(
        {.name = "NextLabel", .parent = l, .size = {300, 40}, .pos = {-40, -90}},
        {.text = "then", .fontSize = 30, .colour = Palette::SoftInk, .bold = false, .wrap = false});
    Label({.name = "NextText", .parent = l, .size = {120, 60}, .pos = {40, -90}},
          {.text = "3", .fontSize = 40, .colour = Palette::SoftInk, .wrap = false});

    PillButton("StartButton", r, {460, 136}, {0, -250}, Palette::Leaf, "CONTINUE", 56,
               [panel] { panel->OnStartButtonClick(); });
}

}  // namespace

void Build(Transform* canvas) {
    BuildRevivePanels(canvas);
    BuildAgainPanel(canvas);
    BuildChallengeAgainPanel(canvas);
}

}  // namespace EndScreensBuilder
