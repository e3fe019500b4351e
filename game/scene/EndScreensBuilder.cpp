// EndScreensBuilder: the four panels that end a run laid out on the canvas (see the header),
// each a list of UiBuild calls, top of the card first.
#include "game/scene/EndScreensBuilder.h"

#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <utility>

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

namespace EndScreensBuilder {

using namespace UiBuild;

namespace {

constexpr Vector2 kReference{720, 1280};
constexpr Color kButtonOutline{0.10f, 0.16f, 0.35f, 0.55f};

// The end screens' labels are single lines: none wraps.
engine::Text* Line(Parent parent, const NodeDesc& node, LabelDesc label) {
    label.wrap = false;
    return Label(parent, node, std::move(label));
}

// Labels that differ only by data: a score's or a level group's texts.
struct LineRow {
    const char* name;
    Vector2 size, pos;
    const char* text;
    float fontSize;
    Color colour;
    bool bold = true;
};
void Lines(Parent parent, std::initializer_list<LineRow> rows) {
    for (const LineRow& r : rows)
        Line(parent, {.name = r.name, .size = r.size, .pos = r.pos},
             {.text = r.text, .fontSize = r.fontSize, .colour = r.colour, .bold = r.bold});
}

// Pictures that differ only by place and size, named "Name (0)", "Name (1)", ...
struct Spot {
    float x, y, size;
    Color colour = Color::white();
};
void Spots(const char* name, Transform* p, const engine::SpritePtr& sprite,
           std::span<const Spot> spots) {
    for (int n = 0; const Spot& s : spots) {
        const std::string numbered = std::string(name) + " (" + std::to_string(n++) + ")";
        Image(p, {.name = numbered, .size = {s.size, s.size}, .pos = {s.x, s.y}},
              {.sprite = sprite, .colour = s.colour});
    }
}

// A rounded button with a white label.
GameObject* PillButton(const char* name, Transform* parent, Vector2 size, Vector2 pos, Color colour,
                       const char* text, float fontSize, std::function<void()> handler) {
    const int rx = static_cast<int>(size.x / 2), ry = static_cast<int>(size.y / 2);
    GameObject* go = Button(parent, {.name = name, .size = size, .pos = pos},
                            {.sprite = ArtEndUi::Pill(colour, rx, ry)}, std::move(handler));
    Line(go, {.name = "Text", .size = size, .pos = {0, 4}},
         {.text = text, .fontSize = fontSize, .outline = kButtonOutline});
    return go;
}

// The full-screen panel object, its own image the backdrop (tinted `tint`) that keeps
// touches from the game beneath.
template <class Panel>
Panel* PanelRoot(const char* name, Transform* canvas, Color tint) {
    return Image(canvas, {.name = name, .span = kFill},
                 {.sprite = ArtEndUi::Backdrop(), .colour = tint, .hit = true})
        ->gameObject()
        ->AddComponent<Panel>();
}

// The score group "NowScore" (score and new-best star) and "BestScore" (crown and best).
void Scores(Transform* bg, float scoreY, float bestY) {
    auto* n = Frame(bg, {.name = "NowScore", .size = {520, 170}, .pos = {0, scoreY}});
    Lines(n, {{"NowScoreText", {520, 170}, {0, 0}, "0", 132, Palette::Ink}});
    engine::Image* star =
        Image(n, {.name = "NowScoreImage", .size = {128, 128}, .pos = {205, 52}, .angle = 12},
              {.sprite = ArtEndUi::Star()});
    Line(star, {.name = "Text", .size = {128, 60}, .pos = {0, -4}},
         {.text = "NEW", .fontSize = 30, .outline = {0.75f, 0.35f, 0.05f, 0.9f}});
    star->gameObject()->SetActive(false);

    auto* b = Frame(bg, {.name = "BestScore", .size = {420, 70}, .pos = {0, bestY}});
    Image(b, {.name = "Crown", .size = {56, 56}, .pos = {-150, 2}}, {.sprite = ArtEndUi::Crown()});
    Lines(b, {{"Label", {110, 70}, {-62, 0}, "BEST", 36, Palette::SoftInk},
              {"BestScoreText", {200, 70}, {80, 0}, "0", 48, Palette::Ink}});
}

// The round continue button with its countdown ring; `icon` and `text` inside it.
void ContinueButton(const char* name, Transform* bg, Vector2 pos, Color colour,
                    engine::SpritePtr icon, const char* text, std::function<void()> handler) {
    GameObject* go = Button(bg, {.name = name, .size = {224, 224}, .pos = pos},
                            {.sprite = ArtEndUi::Disc(colour)}, std::move(handler));
    auto* ring = Frame(go, {.name = "Progress", .size = {280, 280}});
    Image(ring, {.name = "Track", .size = {280, 280}},
          {.sprite = ArtEndUi::RingTrack(), .colour = Palette::SoftInk});
    Image(ring, {.name = "ProgressBg", .size = {280, 280}},
          {.sprite = ArtEndUi::Ring(),
           .colour = Palette::Sun,
           .type = engine::Image::Type::Filled,
           .fillMethod = engine::FillMethod::Radial360,
           .fillOrigin = 2,           // from the top
           .fillClockwise = false});  // the filled share shrinks clockwise from the top
    Image(go, {.name = "Icon", .size = {104, 104}, .pos = {6, 24}}, {.sprite = std::move(icon)});
    Line(go, {.name = "Text", .size = {224, 60}, .pos = {0, -54}},
         {.text = text, .outline = kButtonOutline});
}

void BuildAgainPanel(Transform* canvas) {
    auto* panel = PanelRoot<AgainPanel>("AgainPanel", canvas, {1, 1, 1, 0});
    Transform* b = Frame(panel, {.name = "Bg", .size = kReference});
    Image(b, {.name = "Card", .size = {600, 860}, .pos = {0, 20}},
          {.sprite = ArtEndUi::Card(Palette::Coral)});
    Line(b, {.name = "Title", .size = {540, 100}, .pos = {0, 386}},
         {.text = "GAME OVER", .fontSize = 62, .outline = {0.65f, 0.15f, 0.2f, 0.6f}});
    Lines(b, {{"ScoreLabel", {300, 50}, {0, 280}, "SCORE", 34, Palette::SoftInk}});
    Scores(b, 194, 88);

    auto* w = Button(b, {.name = "WatchADButton", .size = {460, 120}, .pos = {0, -40}},
                     {.sprite = ArtEndUi::Pill(Palette::Amber, 230, 60)},
                     [panel] { panel->OnWatchButtonClick(); })
                  ->transform();
    Image(w, {.name = "Icon", .size = {76, 76}, .pos = {-150, 4}}, {.sprite = ArtEndUi::Video()});
    Line(w, {.name = "Text", .size = {200, 90}, .pos = {20, 4}},
         {.text = "+100", .fontSize = 52, .outline = kButtonOutline});
    Image(w, {.name = "Gem", .size = {64, 64}, .pos = {150, 4}}, {.sprite = ArtEndUi::Gem()});

    PillButton("AgainButton", b, {460, 136}, {0, -200}, Palette::Azure, "PLAY AGAIN", 56,
               [panel] { panel->OnAgainButtonClick(); });
    PillButton("SharedButton", b, {300, 92}, {0, -338}, Palette::Grape, "SHARE", 40,
               [panel] { panel->OnSharedButton(); });
}

// What both revive offers have: the card, the title, the scores, the continue button with
// its ring, the hidden gem button and the decline link.
template <class Panel>
Panel* BuildOffer(const char* name, Transform* canvas, Color band, const char* title) {
    auto* panel = PanelRoot<Panel>(name, canvas, {1, 1, 1, 0});
    Transform* b = Frame(panel, {.name = "Bg", .size = kReference});
    Image(b, {.name = "Card", .size = {600, 800}, .pos = {0, -10}},
          {.sprite = ArtEndUi::Card(band)});
    Line(b, {.name = "Title", .size = {540, 100}, .pos = {0, 328}},
         {.text = title, .fontSize = 58, .outline = {0.1f, 0.2f, 0.4f, 0.5f}});
    Scores(b, 196, 120);
    ContinueButton("ContinueButton", b, panel->middlePos, Palette::Leaf, ArtEndUi::Video(),
                   "REVIVE", [panel] { panel->OnReviveButtonClick(); });
    ContinueButton("ContinueButton2", b, panel->middlePos, Palette::Amber, ArtEndUi::Gem(), "100",
                   [panel] { panel->OnReviveButton2Click(); });

    // The decline link: a text with a clear touch area.
    GameObject* no = Button(b, {.name = "NoTanksButton", .size = {340, 84}, .pos = {0, -316}},
                            {.colour = Color::clear()}, [panel] { panel->OnCloseButtonClick(); });
    Lines(no, {{"Text", {340, 84}, {0, 0}, "No, thanks", 38, Palette::SoftInk}});
    no->SetActive(false);
    return panel;
}

void BuildRevivePanels(Transform* canvas) {
    auto* first =
        BuildOffer<AdvertisementPanel>("AdvertisementPanel", canvas, Palette::Aqua, "CONTINUE?");
    Transform* b = first->transform()->Find("Bg");
    // The heart hangs over the card's corner (endless) or above its middle (a level); its
    // anchored point lies above the picture, so both places keep it on screen.
    const Vector2 at = first->rawImageNormalTargetPos, pivot{0.5f, 1.25f};
    Image(b, {.name = "RawImage", .size = {200, 200}, .pos = at, .pivot = pivot, .angle = -10},
          {.sprite = ArtEndUi::Heart()});

    GameObject* level = Node(b, {.name = "ChallengeLevel", .size = {520, 200}, .pos = {0, 170}});
    Lines(level, {{"Label", {300, 50}, {0, 76}, "LEVEL", 36, Palette::SoftInk},
                  {"CurrentText", {300, 140}, {0, -10}, "1", 120, Palette::Ink},
                  {"NextLabel", {120, 40}, {190, 10}, "NEXT", 26, Palette::SoftInk},
                  {"NextText", {120, 70}, {190, -36}, "2", 52, Palette::SoftInk}});
    level->SetActive(false);

    BuildOffer<BuyRevivePanel>("BuyRevivePanel", canvas, Palette::Orange, "LAST CHANCE!");
}

void BuildChallengeAgainPanel(Transform* canvas) {
    auto* panel = PanelRoot<ChallengeAgainPanel>("ChallengeAgainPanel", canvas, Color::white());
    Transform* r = panel->transform();

    // Confetti round the card.
    const Spot confetti[] = {
        {-300, 520, 34, Palette::Sun},     {-220, 590, 22, Palette::Azure},
        {250, 560, 30, Palette::Coral},    {310, 470, 20, Palette::Leaf},
        {-320, -420, 26, Palette::Grape},  {300, -470, 32, Palette::Sun},
        {-250, -540, 18, Palette::Orange}, {200, -580, 24, Palette::Azure},
    };
    Spots("Confetti", r, ArtEndUi::Dot(), confetti);

    Image(r, {.name = "Card", .size = {600, 760}, .pos = {0, 20}},
          {.sprite = ArtEndUi::Card(Palette::Meadow)});
    Line(r, {.name = "Title", .size = {560, 100}, .pos = {0, 338}},
         {.text = "LEVEL CLEARED!", .fontSize = 54, .outline = {0.1f, 0.4f, 0.1f, 0.5f}});
    // Three stars, the middle one bigger and higher.
    const Spot stars[] = {{-130, 205, 110}, {0, 225, 150}, {130, 205, 110}};
    Spots("Star", r, ArtEndUi::Star(), stars);

    Transform* level = Frame(r, {.name = "ChallengeLevel", .size = {520, 260}, .pos = {0, 10}});
    Lines(level, {{"Label", {400, 50}, {0, 100}, "NOW ON LEVEL", 34, Palette::SoftInk},
                  {"CurrentText", {300, 150}, {0, 20}, "2", 130, Palette::Ink},
                  {"NextLabel", {300, 40}, {-40, -90}, "then", 30, Palette::SoftInk, false},
                  {"NextText", {120, 60}, {40, -90}, "3", 40, Palette::SoftInk}});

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
