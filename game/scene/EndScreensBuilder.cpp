#include "game/scene/EndScreensBuilder.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/art/ArtEndUi.h"
#include "game/scene/UiBuild.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/ChallengeAgainPanel.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace Palette = ArtEndUi::Palette;

namespace EndScreensBuilder {
namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kReference{720, 1280};
constexpr Color kButtonOutline{0.10f, 0.16f, 0.35f, 0.55f};

// A UI object pinned at its parent's centre with this size, its centre at `pos`.
GameObject* Node(const char* name, Transform* parent, Vector2 size, Vector2 pos) {
    return UiBuild::Node(name, parent, kCentre, size, pos);
}

engine::Image* Picture(GameObject* go, engine::SpritePtr sprite, Color colour = Color::white(),
                       bool hit = false) {
    return UiBuild::Picture(go, std::move(sprite), colour, hit);
}

engine::Image* Picture(const char* name, Transform* parent, Vector2 size, Vector2 pos,
                       engine::SpritePtr sprite, Color colour = Color::white()) {
    return Picture(Node(name, parent, size, pos), std::move(sprite), colour);
}

engine::Text* Label(const char* name, Transform* parent, Vector2 size, Vector2 pos,
                    std::string text, float fontSize, Color colour, bool bold = true,
                    Color outline = Color::clear()) {
    auto* t = UiBuild::Label(Node(name, parent, size, pos), std::move(text), fontSize, colour, bold,
                             outline);
    t->wrap = false;
    return t;
}

void OnClick(GameObject* go, std::function<void()> handler) {
    UiBuild::OnClick(go, std::move(handler));
}

// A rounded button with a white label.
GameObject* PillButton(const char* name, Transform* parent, Vector2 size, Vector2 pos, Color colour,
                       const char* text, float fontSize, std::function<void()> handler) {
    GameObject* go = Node(name, parent, size, pos);
    Picture(go, ArtEndUi::Pill(colour, static_cast<int>(size.x / 2), static_cast<int>(size.y / 2)),
            Color::white(), true);
    OnClick(go, std::move(handler));
    Label("Text", go->transform(), size, {0, 4}, text, fontSize, Color::white(), true,
          kButtonOutline);
    return go;
}

// The full-screen panel object with its backdrop, and its "Bg" frame.
template <class Panel>
Panel* PanelRoot(const char* name, Transform* canvas, GameObject*& bg) {
    GameObject* root = GameObject::Create(name, canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    Picture(root, ArtEndUi::Backdrop(), {1, 1, 1, 0}, true);
    auto* panel = root->AddComponent<Panel>();
    bg = Node("Bg", root->transform(), kReference, {0, 0});
    return panel;
}

// The score group "NowScore" (score and new-best star) and "BestScore" (crown and best).
void Scores(Transform* bg, float scoreY, float bestY) {
    GameObject* now = Node("NowScore", bg, {520, 170}, {0, scoreY});
    Label("NowScoreText", now->transform(), {520, 170}, {0, 0}, "0", 132, Palette::kInk);
    GameObject* star = Node("NowScoreImage", now->transform(), {128, 128}, {205, 52});
    Picture(star, ArtEndUi::Star());
    star->transform()->localRotation = engine::Quaternion::Euler(0, 0, 12);
    Label("Text", star->transform(), {128, 60}, {0, -4}, "NEW", 30, Color::white(), true,
          {0.75f, 0.35f, 0.05f, 0.9f});
    star->SetActive(false);

    GameObject* best = Node("BestScore", bg, {420, 70}, {0, bestY});
    Picture("Crown", best->transform(), {56, 56}, {-150, 2}, ArtEndUi::Crown());
    Label("Label", best->transform(), {110, 70}, {-62, 0}, "BEST", 36, Palette::kSoftInk);
    Label("BestScoreText", best->transform(), {200, 70}, {80, 0}, "0", 48, Palette::kInk);
}

// The round continue button with its countdown ring; `icon` and `text` inside it.
GameObject* ContinueButton(const char* name, Transform* bg, Vector2 pos, Color colour,
                           engine::SpritePtr icon, const char* text,
                           std::function<void()> handler) {
    GameObject* go = Node(name, bg, {224, 224}, pos);
    Picture(go, ArtEndUi::Disc(colour), Color::white(), true);
    OnClick(go, std::move(handler));
    GameObject* progress = Node("Progress", go->transform(), {280, 280}, {0, 0});
    Picture("Track", progress->transform(), {280, 280}, {0, 0}, ArtEndUi::RingTrack(),
            Palette::kSoftInk);
    engine::Image* ring = Picture("ProgressBg", progress->transform(), {280, 280}, {0, 0},
                                  ArtEndUi::Ring(), Palette::kGold);
    ring->type = engine::Image::Type::Filled;
    ring->fillMethod = engine::FillMethod::Radial360;
    ring->fillOrigin = 2;         // from the top
    ring->fillClockwise = false;  // the filled share shrinks clockwise from the top
    Picture("Icon", go->transform(), {104, 104}, {6, 24}, std::move(icon));
    Label("Text", go->transform(), {224, 60}, {0, -54}, text, 32, Color::white(), true,
          kButtonOutline);
    return go;
}

GameObject* DeclineButton(Transform* bg, Vector2 pos, std::function<void()> handler) {
    GameObject* go = Node("NoTanksButton", bg, {340, 84}, pos);
    Picture(go, nullptr, Color::clear(), true);  // the touch area of a text link
    OnClick(go, std::move(handler));
    Label("Text", go->transform(), {340, 84}, {0, 0}, "No, thanks", 38, Palette::kSoftInk);
    go->SetActive(false);
    return go;
}

void BuildAgainPanel(Transform* canvas) {
    GameObject* bg = nullptr;
    auto* panel = PanelRoot<AgainPanel>("AgainPanel", canvas, bg);
    Transform* b = bg->transform();
    Picture("Card", b, {600, 860}, {0, 20}, ArtEndUi::Card(Palette::kBandOver));
    Label("Title", b, {540, 100}, {0, 386}, "GAME OVER", 62, Color::white(), true,
          {0.65f, 0.15f, 0.2f, 0.6f});
    Label("ScoreLabel", b, {300, 50}, {0, 280}, "SCORE", 34, Palette::kSoftInk);
    Scores(b, 194, 88);

    GameObject* watch = Node("WatchADButton", b, {460, 120}, {0, -40});
    Picture(watch, ArtEndUi::Pill(Palette::kWatch, 230, 60), Color::white(), true);
    OnClick(watch, [panel] { panel->OnWatchButtonClick(); });
    Picture("Icon", watch->transform(), {76, 76}, {-150, 4}, ArtEndUi::Video());
    Label("Text", watch->transform(), {200, 90}, {20, 4}, "+100", 52, Color::white(), true,
          kButtonOutline);
    Picture("Gem", watch->transform(), {64, 64}, {150, 4}, ArtEndUi::Gem());

    PillButton("AgainButton", b, {460, 136}, {0, -200}, Palette::kAgain, "PLAY AGAIN", 56,
               [panel] { panel->OnAgainButtonClick(); });
    PillButton("SharedButton", b, {300, 92}, {0, -338}, Palette::kShare, "SHARE", 40,
               [panel] { panel->OnSharedButton(); });
}

// What both revive offers have: the card, the title, the scores, the continue button with
// its ring, the hidden gem button and the decline link.
template <class Panel>
Panel* BuildOffer(const char* name, Transform* canvas, Color band, const char* title) {
    GameObject* bg = nullptr;
    auto* panel = PanelRoot<Panel>(name, canvas, bg);
    Transform* b = bg->transform();
    Picture("Card", b, {600, 800}, {0, -10}, ArtEndUi::Card(band));
    Label("Title", b, {540, 100}, {0, 328}, title, 58, Color::white(), true,
          {0.1f, 0.2f, 0.4f, 0.5f});
    Scores(b, 196, 120);
    ContinueButton("ContinueButton", b, panel->middlePos, Palette::kContinue, ArtEndUi::Video(),
                   "REVIVE", [panel] { panel->OnReviveButtonClick(); });
    ContinueButton("ContinueButton2", b, panel->middlePos, Palette::kWatch, ArtEndUi::Gem(), "100",
                   [panel] { panel->OnReviveButton2Click(); });
    DeclineButton(b, {0, -316}, [panel] { panel->OnCloseButtonClick(); });
    return panel;
}

void BuildRevivePanels(Transform* canvas) {
    auto* first = BuildOffer<AdvertisementPanel>("AdvertisementPanel", canvas, Palette::kBandRevive,
                                                 "CONTINUE?");
    Transform* b = first->transform()->Find("Bg");
    // The heart hangs over the card's corner (endless) or above its middle (a level); its
    // anchored point lies above the picture, so both places keep it on screen.
    GameObject* heart = Node("RawImage", b, {200, 200}, first->rawImageNormalTargetPos);
    heart->GetComponent<engine::RectTransform>()->pivot = {0.5f, 1.25f};
    heart->transform()->localRotation = engine::Quaternion::Euler(0, 0, -10);
    Picture(heart, ArtEndUi::Heart());

    GameObject* level = Node("ChallengeLevel", b, {520, 200}, {0, 170});
    Label("Label", level->transform(), {300, 50}, {0, 76}, "LEVEL", 36, Palette::kSoftInk);
    Label("CurrentText", level->transform(), {300, 140}, {0, -10}, "1", 120, Palette::kInk);
    Label("NextLabel", level->transform(), {120, 40}, {190, 10}, "NEXT", 26, Palette::kSoftInk);
    Label("NextText", level->transform(), {120, 70}, {190, -36}, "2", 52, Palette::kSoftInk);
    level->SetActive(false);

    BuildOffer<BuyRevivePanel>("BuyRevivePanel", canvas, Palette::kBandLast, "LAST CHANCE!");
}

void BuildChallengeAgainPanel(Transform* canvas) {
    GameObject* root = GameObject::Create("ChallengeAgainPanel", canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    Picture(root, ArtEndUi::Backdrop(), Color::white(), true);
    auto* panel = root->AddComponent<ChallengeAgainPanel>();
    Transform* r = root->transform();

    // Confetti round the card.
    constexpr struct {
        float x, y, size;
        Color colour;
    } kConfetti[] = {
        {-300, 520, 34, Palette::kGold},      {-220, 590, 22, Palette::kAgain},
        {250, 560, 30, Palette::kBandOver},   {310, 470, 20, Palette::kContinue},
        {-320, -420, 26, Palette::kShare},    {300, -470, 32, Palette::kGold},
        {-250, -540, 18, Palette::kBandLast}, {200, -580, 24, Palette::kAgain},
    };
    int n = 0;
    for (const auto& c : kConfetti)
        Picture(("Confetti (" + std::to_string(n++) + ")").c_str(), r, {c.size, c.size}, {c.x, c.y},
                ArtEndUi::Dot(), c.colour);

    Picture("Card", r, {600, 760}, {0, 20}, ArtEndUi::Card(Palette::kBandClear));
    Label("Title", r, {560, 100}, {0, 338}, "LEVEL CLEARED!", 54, Color::white(), true,
          {0.1f, 0.4f, 0.1f, 0.5f});
    Picture("Star (0)", r, {110, 110}, {-130, 205}, ArtEndUi::Star());
    Picture("Star (1)", r, {150, 150}, {0, 225}, ArtEndUi::Star());
    Picture("Star (2)", r, {110, 110}, {130, 205}, ArtEndUi::Star());

    GameObject* level = Node("ChallengeLevel", r, {520, 260}, {0, 10});
    Label("Label", level->transform(), {400, 50}, {0, 100}, "NOW ON LEVEL", 34, Palette::kSoftInk);
    Label("CurrentText", level->transform(), {300, 150}, {0, 20}, "2", 130, Palette::kInk);
    Label("NextLabel", level->transform(), {300, 40}, {-40, -90}, "then", 30, Palette::kSoftInk,
          false);
    Label("NextText", level->transform(), {120, 60}, {40, -90}, "3", 40, Palette::kSoftInk);

    PillButton("StartButton", r, {460, 136}, {0, -250}, Palette::kContinue, "CONTINUE", 56,
               [panel] { panel->OnStartButtonClick(); });
}

}  // namespace

void Build(Transform* canvas) {
    BuildRevivePanels(canvas);
    BuildAgainPanel(canvas);
    BuildChallengeAgainPanel(canvas);
}

}  // namespace EndScreensBuilder
