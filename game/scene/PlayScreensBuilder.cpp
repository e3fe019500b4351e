// PlayScreensBuilder: the play screen, the tutorial and the consent screens laid out on the
// canvas (see the header).
#include "game/scene/PlayScreensBuilder.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AgreenMentPanel.h"
#include "game/ads/GDPRPanel.h"
#include "game/art/ArtPlayUi.h"
#include "game/art/ArtUi.h"
#include "game/ball/PlayerController.h"
#include "game/scene/GameSettings.h"
#include "game/scene/UiBuild.h"
#include "game/ui/GuidPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/StepImageItem.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
namespace Pal = ArtPlayUi::Palette;

namespace PlayScreensBuilder {
namespace {

constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kReference{720, 1280};

// A UI object pinned at a point of its parent with this size, its pivot `pos` from there.
GameObject* Node(const char* name, Transform* parent, Vector2 size, Vector2 pos,
                 Vector2 anchor = kCentre) {
    return UiBuild::Node(name, parent, anchor, size, pos);
}

GameObject* Stretched(const char* name, Transform* parent) {
    return UiBuild::Stretched(name, parent);
}

engine::Image* Picture(GameObject* go, engine::SpritePtr sprite, Color colour = Color::white(),
                       bool hit = false) {
    return UiBuild::Picture(go, std::move(sprite), colour, hit);
}

engine::Text* Label(GameObject* go, std::string text, float fontSize, Color colour,
                    Color outline = Color::clear(), bool bold = true) {
    return UiBuild::Label(go, std::move(text), fontSize, colour, bold, outline);
}

engine::Text* Label(const char* name, Transform* parent, Vector2 size, Vector2 pos,
                    std::string text, float fontSize, Color colour, Color outline = Color::clear(),
                    bool bold = true) {
    return Label(Node(name, parent, size, pos), std::move(text), fontSize, colour, outline, bold);
}

engine::Button* OnClick(GameObject* go, std::function<void()> handler) {
    return UiBuild::OnClick(go, std::move(handler));
}

// The steering's handlers, found when pressed (the player is built after the screens).
PlayerController* Controller() {
    GameObject* player = GameObject::Find("Player");
    PlayerController* pc = player ? player->GetComponent<PlayerController>() : nullptr;
    if (!pc) engine::Log::Warning("PlayScreensBuilder: no PlayerController to start the run");
    return pc;
}

// ---- play screen -----------------------------------------------------------------------------

// Where the combo counter may pop: round the upper half, each a little turned.
constexpr struct {
    float x, y, angle;
} kComboPlaces[] = {
    {-190, 300, 12}, {190, 320, -12}, {-215, 130, 8}, {215, 150, -8},
    {0, 430, 0},     {-130, 480, 6},  {140, 490, -6},
};

void BuildProgressBar(Transform* panel) {
    GameObject* sliderObj = Node("Slider", panel, {440, 40}, {0, -176}, kTop);
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->interactable = false;  // a progress bar: the run fills it
    slider->minValue = 0;
    slider->maxValue = 1;
    slider->SetValueWithoutNotify(0);
    Transform* s = sliderObj->transform();
    Picture(Stretched("Background", s), ArtPlayUi::BarTrack(), Pal::kBarTrack);
    GameObject* area = Stretched("Fill Area", s);
    GameObject* fill = Stretched("Fill", area->transform());
    Picture(fill, ArtPlayUi::BarFill());
    slider->fillRect = fill->GetComponent<engine::RectTransform>();

    // The level badges at the two ends, each with its number over it.
    Picture(Node("CurrentBadge", s, {96, 96}, {-250, 0}), ArtPlayUi::Badge(Pal::kBadge));
    Label("CurrentText", s, {96, 96}, {-250, 2}, "1", 44, Color::white(), Pal::kScoreInk);
    Picture(Node("NextBadge", s, {96, 96}, {250, 0}), ArtPlayUi::Badge(Pal::kBadgeNext));
    Label("NextText", s, {96, 96}, {250, 2}, "2", 44, Color::white(), Pal::kScoreInk);
    sliderObj->SetActive(false);
}

void BuildComboCounter(Transform* panel, PlayPanel* play) {
    int n = 0;
    for (const auto& place : kComboPlaces) {
        const std::string name = "ComboPos (" + std::to_string(n++) + ")";
        GameObject* go = Node(name.c_str(), panel, {220, 220}, {place.x, place.y});
        go->transform()->localRotation = engine::Quaternion::Euler(0, 0, place.angle);
        play->comboPosList.push_back(go->GetComponent<engine::RectTransform>());
    }
    GameObject* combo =
        Node("ComboEffect", panel, {220, 220}, {kComboPlaces[0].x, kComboPlaces[0].y});
    combo->transform()->localScale = {0, 0, 0};
    Picture(Node("Burst", combo->transform(), {200, 200}, {0, 0}), ArtPlayUi::Burst());
    Label("ComboText", combo->transform(), {220, 100}, {0, 0}, "", 66, Color::white(),
          Pal::kComboOutline);
}

void BuildPlayPanel(Transform* canvas) {
    GameObject* root = Stretched("PlayPanel", canvas);
    auto* play = root->AddComponent<PlayPanel>();
    Transform* p = root->transform();

    Label("NowScoreText", p, {460, 170}, {0, -176}, "0", 128, Color::white(), Pal::kScoreInk)
        ->gameObject()
        ->GetComponent<engine::RectTransform>()
        ->Pin(kTop, {460, 170}, {0, -176});
    BuildProgressBar(p);
    BuildComboCounter(p, play);

    GameObject* resume = Node("StartButton", p, {220, 220}, {0, -170});
    Picture(resume, ArtPlayUi::ResumeButton(), Color::white(), true);
    OnClick(resume, [] {
        if (PlayerController* pc = Controller()) pc->OnStartGameButtonClick();
    });
    Label("Text", resume->transform(), {360, 70}, {0, -150}, "CONTINUE", 44, Color::white(),
          Pal::kHintOutline);
}

// ---- tutorial --------------------------------------------------------------------------------

// The pictured steps, zig-zagging up the card, and their colours.
constexpr struct {
    float x, y;
    Color colour;
} kGuidStepPlaces[kGuidSteps] = {
    {-130, -250, ArtUi::Palette::Sky},   {110, -120, ArtUi::Palette::Pink},
    {-60, 10, ArtUi::Palette::Mint},     {150, 140, ArtUi::Palette::Grape},
    {-100, 270, ArtUi::Palette::Orange},
};
// Where the popups show round the ball, each turned a little.
constexpr struct {
    float x, y, angle;
} kGuidPopupPlaces[kGuidPopups] = {{70, 130, -10}, {-72, 136, 10}, {64, 146, -4}};

void BuildGuidPanel(Transform* canvas) {
    GameObject* root = Stretched("GuidPanel", canvas);
    Picture(root, nullptr, {0.10f, 0.14f, 0.34f, 0.45f}, true);
    auto* guid = root->AddComponent<GuidPanel>();
    Transform* r = root->transform();

    Label("Title", r, {640, 90}, {0, -150}, "How to play", 60, Color::white(), Pal::kHintOutline)
        ->gameObject()
        ->GetComponent<engine::RectTransform>()
        ->Pin(kTop, {640, 90}, {0, -150});

    GameObject* bg2 = Node("Bg2", r, kReference, {0, 0});
    Transform* b = bg2->transform();
    Picture(Node("Card", b, {600, 760}, {0, 40}), ArtPlayUi::TutorialCard());
    for (int i = 0; i < kGuidSteps; ++i) {
        const auto& place = kGuidStepPlaces[i];
        const std::string name = "StepImage (" + std::to_string(i) + ")";
        GameObject* step = Node(name.c_str(), b, {180, 64}, {place.x, place.y});
        Picture(step, ArtPlayUi::StepSlab(place.colour));
        // The highlight over the slab; StepImageItem makes it clear until lit.
        Picture(Node("Bg", step->transform(), {240, 124}, {0, 0}), ArtPlayUi::StepGlow(),
                {1, 1, 1, 0});
        guid->stepImageItemList.push_back(step->AddComponent<StepImageItem>());
    }

    // The ball stands on the step: its pivot near its bottom, moved by its local position.
    const Vector2 first{kGuidStepPlaces[0].x, kGuidStepPlaces[0].y};
    GameObject* ball = Node("PlayerImage", b, {110, 110}, {0, 0});
    ball->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.12f};
    ball->transform()->localPosition = {first.x, first.y, 0};
    Picture(ball, ArtPlayUi::Ball());
    for (int i = 0; i < kGuidPopups; ++i) {
        const auto& place = kGuidPopupPlaces[i];
        const std::string name = "Score (" + std::to_string(i) + ")";
        GameObject* popup = Node(name.c_str(), ball->transform(), {96, 96}, {place.x, place.y});
        popup->transform()->localRotation = engine::Quaternion::Euler(0, 0, place.angle);
        Picture(popup, ArtPlayUi::PopupStar());
        Label("Text", popup->transform(), {96, 60}, {0, -2}, "+1", 34, Color::white(),
              Pal::kPopupOutline);
        guid->scoreObjList.push_back(popup);
    }

    // The hand slides along a line under the card; only its x follows the ball.
    GameObject* hand = Node("TapImage", b, {130, 130}, {0, -345});
    hand->GetComponent<engine::RectTransform>()->pivot = {0.46f, 0.95f};
    hand->transform()->localPosition = {first.x, 0, 0};
    Picture(hand, ArtPlayUi::Finger());
    Label("Hint", b, {680, 60}, {0, -505}, "Slide your finger to steer the ball", 30,
          Color::white(), Pal::kHintOutline);

    // The whole screen is the button that starts the run.
    GameObject* button = Stretched("GuidButton", r);
    Picture(button, nullptr, Color::clear(), true);
    OnClick(button, [] {
        if (PlayerController* pc = Controller()) pc->OnGuidButtonClick();
    })->pressedScale = 1;
    Label("Text", button->transform(), {600, 90}, {0, 64}, "TAP TO START", 56, Color::white(),
          Pal::kHintOutline)
        ->gameObject()
        ->GetComponent<engine::RectTransform>()
        ->Pin({0.5f, 0.0f}, {600, 90}, {0, 64});
}

// ---- consent screens -------------------------------------------------------------------------

GameObject* CandyButton(const char* name, Transform* parent, Vector2 size, Vector2 pos,
                        Color colour, const char* text, float fontSize,
                        std::function<void()> handler) {
    GameObject* go = Node(name, parent, size, pos);
    Picture(go, ArtPlayUi::Button(colour, static_cast<int>(size.x), static_cast<int>(size.y)),
            Color::white(), true);
    OnClick(go, std::move(handler));
    Label("Text", go->transform(), size, {0, 4}, text, fontSize, Color::white(),
          {0.10f, 0.16f, 0.35f, 0.5f});
    return go;
}

void BuildAgeSlider(Transform* card, GDPRPanel* panel) {
    GameObject* sliderObj = Node("Slider", card, {480, 72}, {0, 0});
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->minValue = kAgeMin;
    slider->maxValue = kAgeMax;
    slider->SetValueWithoutNotify(kAgeMin);
    Transform* s = sliderObj->transform();
    // The track and its fill run between the handle's two end places.
    GameObject* track = Node("Background", s, {480, 28}, {0, 0});
    Picture(track, ArtPlayUi::SliderTrack(), Color::white(), true);
    GameObject* fillArea = Node("Fill Area", s, {480, 28}, {0, 0});
    GameObject* fill = Stretched("Fill", fillArea->transform());
    Picture(fill, ArtPlayUi::SliderFill());
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    GameObject* slide = Stretched("Handle Slide Area", s);
    GameObject* handle = Node("Handle", slide->transform(), {72, 72}, {0, 0});
    Picture(handle, ArtPlayUi::SliderHandle(), Color::white(), true);
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    slider->targetGraphic = handle->GetComponent<engine::Image>();
    slider->onValueChanged.Add([panel](float v) { panel->SliderValueChange(v); });
}

// The switch: "On" (personalised ads on) with "Off" lying over it; the visible one is what
// is in force and pressing it switches to the other.
void BuildSwitch(Transform* card, GDPRPanel* panel) {
    Label("PersonalizedText", card, {300, 80}, {-120, -150}, "Personalised ads", 36,
          Pal::kConsentInk, Color::clear(), false)
        ->alignment = engine::TextAnchor::MiddleLeft;
    struct Side {
        const char* name;
        Color colour;
        float knobX;
        const char* text;
        float textX;
        void (GDPRPanel::*handler)();
    };
    for (const Side& side :
         {Side{"On", Pal::kSwitchOn, 39, "ON", -28, &GDPRPanel::OnOnButtonClick},
          Side{"Off", Pal::kSwitchOff, -39, "OFF", 26, &GDPRPanel::OnOffButtonClick}}) {
        GameObject* go = Node(side.name, card, {150, 72}, {170, -150});
        Picture(go, ArtPlayUi::SwitchBody(), side.colour, true);
        OnClick(go, [panel, h = side.handler] { (panel->*h)(); });
        Label("Text", go->transform(), {90, 60}, {side.textX, 0}, side.text, 28, Color::white());
        Picture(Node("Knob", go->transform(), {60, 60}, {side.knobX, 0}), ArtPlayUi::SwitchKnob());
    }
}

// One copy of the consent layout ("Bg1" or "Bg2").
void BuildConsentLayout(const char* name, Transform* root, GDPRPanel* panel) {
    GameObject* bg = Node(name, root, kReference, {0, 0});
    Transform* b = bg->transform();
    Picture(Node("Card", b, {640, 1040}, {0, 0}), ArtPlayUi::ConsentCard());
    Label("Title", b, {560, 100}, {0, 440}, "Hello there!", 58, Color::white(),
          {0.10f, 0.25f, 0.55f, 0.6f});
    engine::Text* body =
        Label("Body", b, {540, 160}, {0, 270},
              "We use your data to keep the game free and to show ads that suit you. Please tell "
              "us your age and choose whether ads may be personalised.",
              28, Pal::kConsentSoftInk, Color::clear(), false);
    body->wrap = true;

    Label("AgeLabel", b, {500, 60}, {0, 170}, "How old are you?", 38, Pal::kConsentInk);
    Label("AgeText", b, {240, 110}, {0, 92}, "0", 96, Pal::kConsentInk);
    BuildAgeSlider(b, panel);
    Label("AgeHint", b, {500, 40}, {0, -62}, "You must be 16 or older to play", 26,
          Pal::kConsentSoftInk, Color::clear(), false);

    BuildSwitch(b, panel);

    CandyButton("LeftButton", b, {250, 80}, {-140, -262}, Pal::kPolicy, "Privacy Policy", 28,
                [panel] { panel->OnLeftButtonClick(); });
    CandyButton("RightButton", b, {250, 80}, {140, -262}, Pal::kPolicy, "Terms of Use", 28,
                [panel] { panel->OnRightButtonClick(); });

    GameObject* group = Node("Button", b, {420, 120}, {0, -400});
    GameObject* accept =
        CandyButton("AcceptButton", group->transform(), {420, 120}, {0, 0}, Pal::kAccept, "ACCEPT",
                    52, [panel] { panel->OnAcceptButtonClick(); });
    // The cover lies over the button while the age is too low; a press on it still reaches
    // the button, whose handler then does nothing.
    Picture(Node("Bg", accept->transform(), {420, 120}, {0, 0}), ArtPlayUi::Cover(420, 120),
            Pal::kCover, true);

    GameObject* close = Node("CloseButton", b, {84, 84}, {262, 462});
    Picture(close, ArtPlayUi::Badge(Color::white()), Color::white(), true);
    OnClick(close, [panel] { panel->OnCloseButtonClick(); });
    Picture(Node("Icon", close->transform(), {50, 50}, {0, 0}),
            ArtUi::IconSprite(ArtUi::Icon::Close, 50), Pal::kConsentBand);
}

void BuildGDPRPanel(Transform* canvas) {
    GameObject* root = Stretched("GDPRPanel", canvas);
    Picture(root, ArtPlayUi::ConsentBackdrop(), Color::white(), true);
    auto* panel = root->AddComponent<GDPRPanel>();
    panel->privacyAddress = GameSettings::Load().privacy;
    BuildConsentLayout("Bg1", root->transform(), panel);
    BuildConsentLayout("Bg2", root->transform(), panel);
    root->transform()->Find("Bg2")->gameObject()->SetActive(false);
}

void BuildAgreenMentPanel(Transform* canvas) {
    GameObject* root = Stretched("AgreenMentPanel", canvas);
    Picture(root, ArtPlayUi::ConsentBackdrop(), Color::white(), true);
    auto* panel = root->AddComponent<AgreenMentPanel>();
    GameObject* bg = Node("Bg", root->transform(), kReference, {0, 0});
    Transform* b = bg->transform();
    Picture(Node("Card", b, {640, 600}, {0, 0}), ArtPlayUi::ConsentCard());
    Label("Title", b, {560, 100}, {0, 220}, "Agreement", 54, Color::white());
    CandyButton("AcceptButton", b, {400, 110}, {0, -40}, Pal::kAccept, "ACCEPT", 48,
                [panel] { panel->OnAcceptButtonClick(); });
    CandyButton("DiscaedButton", b, {400, 100}, {0, -180}, Pal::kSwitchOff, "DISCARD", 44,
                [panel] { panel->OnDiscaedButtonClick(); });
}

}  // namespace

void BuildPlay(Transform* canvas) {
    BuildPlayPanel(canvas);
    BuildGuidPanel(canvas);
}

void BuildConsent(Transform* canvas) {
    BuildAgreenMentPanel(canvas);
    BuildGDPRPanel(canvas);
}

}  // namespace PlayScreensBuilder
