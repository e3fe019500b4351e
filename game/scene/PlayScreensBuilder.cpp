// PlayScreensBuilder: the play screen, the tutorial and the consent screens laid out on the
// canvas (see the header), each a list of UiBuild calls.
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
#include "game/art/Palette.h"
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

namespace PlayScreensBuilder {

using namespace UiBuild;

namespace {

constexpr Vector2 kReference{720, 1280};

// The steering's handlers, found when pressed (the player is built after the screens).
PlayerController* Controller() {
    // Looked up again at each press, so no pointer to the player is held between presses. Returns
    // null, with a warning, when the player or its component is missing; callers must check before
    // they use it.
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

// Builds the level progress bar under the play panel. Creation order is drawing order: track,
// fill, then the badges with their numbers on top. The bar is 440 wide, so it ends at 220 either
// side; a 96 wide badge centred at 250 reaches in to 202 and hides the bar's end.
void BuildProgressBar(Transform* panel) {
    GameObject* sliderObj =
        Node(panel, {.name = "Slider", .anchor = kTop, .size = {440, 40}, .pos = {0, -176}});
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->interactable = false;  // a progress bar: the run fills it
    // Sets the empty bar without raising the change event.
    slider->SetValueWithoutNotify(0);
    Transform* s = sliderObj->transform();
    Image(s, {.name = "Background", .span = kFill},
          {.sprite = ArtPlayUi::BarTrack(), .colour = Palette::Frost});
    GameObject* area = Node(s, {.name = "Fill Area", .span = kFill});
    engine::Image* fill =
        Image(area, {.name = "Fill", .span = kFill}, {.sprite = ArtPlayUi::BarFill()});
    // The slider shows its value through this rect, so the fill must exist before it is assigned
    // here.
    slider->fillRect = fill->GetComponent<engine::RectTransform>();

    // The level badges at the two ends, each with its number over it.
    Image(s, {.name = "CurrentBadge", .size = {96, 96}, .pos = {-250, 0}},
          {.sprite = ArtPlayUi::Badge(Palette::Coral)});
    Label(s, {.name = "CurrentText", .size = {96, 96}, .pos = {-250, 2}},
          {.text = "1", .fontSize = 44, .outline = Palette::ScoreOutline});
    Image(s, {.name = "NextBadge", .size = {96, 96}, .pos = {250, 0}},
          {.sprite = ArtPlayUi::Badge(Palette::Blue)});
    Label(s, {.name = "NextText", .size = {96, 96}, .pos = {250, 2}},
          {.text = "2", .fontSize = 44, .outline = Palette::ScoreOutline});
    // Starts hidden: it has the same anchor and offset as the score text, and the two would
    // overlap if both were shown.
    sliderObj->SetActive(false);
}

void BuildComboCounter(Transform* panel, PlayPanel* play) {
    // The table's order fixes both the names, "ComboPos (0)" to "ComboPos (6)", and the order in
    // the panel's list, so index n means the same place in all three.
    for (int n = 0; const auto& [x, y, angle] : kComboPlaces) {
        const std::string name = "ComboPos (" + std::to_string(n++) + ")";
        GameObject* go =
            Node(panel, {.name = name, .size = {220, 220}, .pos = {x, y}, .angle = angle});
        play->comboPosList.push_back(go->GetComponent<engine::RectTransform>());
    }
    // It waits, shrunk to nothing, at the first place.
    const auto& first = kComboPlaces[0];
    // Made after the places, with the size they have, so it can be moved onto one of them without
    // being resized. The first place's turn of 12 degrees is not applied here, which cannot be
    // seen at zero scale.
    GameObject* c =
        Node(panel, {.name = "ComboEffect", .size = {220, 220}, .pos = {first.x, first.y}});
    // Zero scale hides the counter while its object stays active; whatever shows it has to raise
    // the scale.
    c->transform()->localScale = {0, 0, 0};
    Image(c, {.name = "Burst", .size = {200, 200}}, {.sprite = ArtPlayUi::Burst()});
    Label(c, {.name = "ComboText", .size = {220, 100}},
          {.fontSize = 66, .outline = Palette::ComboOutline});
}

// The PlayPanel component is added before the parts are built because the combo builder writes the
// places straight into its list. The continue button comes last and so lies over the score, the
// bar and the combo counter.
void BuildPlayPanel(Transform* canvas) {
    GameObject* root = Node(canvas, {.name = "PlayPanel", .span = kFill});
    auto* play = root->AddComponent<PlayPanel>();
    Transform* p = root->transform();

    Label(p, {.name = "NowScoreText", .anchor = kTop, .size = {460, 170}, .pos = {0, -176}},
          {.text = "0", .fontSize = 128, .outline = Palette::ScoreOutline});
    BuildProgressBar(p);
    BuildComboCounter(p, play);

    auto* resume = Button(p, {.name = "StartButton", .size = {220, 220}, .pos = {0, -170}},
                          {.sprite = ArtPlayUi::ResumeButton()}, [] {
                              if (PlayerController* pc = Controller()) pc->OnStartGameButtonClick();
                          });
    // A child of the button, placed below it: the button ends 110 under its centre and the 70 high
    // caption starts at 115, leaving a gap of 5.
    Label(resume, {.name = "Text", .size = {360, 70}, .pos = {0, -150}},
          {.text = "CONTINUE", .fontSize = 44, .outline = Palette::HintOutline});
}

// ---- tutorial --------------------------------------------------------------------------------

// The pictured steps, zig-zagging up the card, and their colours.
constexpr struct {
    // Offsets from the frame's centre, lowest step first, each 130 above the one before. The
    // length comes from kGuidSteps: a larger constant would leave the extra entries
    // value-initialised without an error, a smaller one would not compile.
    float x, y;
    Color colour;
} kGuidStepPlaces[kGuidSteps] = {
    {-130, -250, Palette::Sky}, {110, -120, Palette::Pink},   {-60, 10, Palette::Mint},
    {150, 140, Palette::Grape}, {-100, 270, Palette::Orange},
};
// Where the popups show round the ball, each turned a little.
constexpr struct {
    // Offsets from the ball, not the card, because the popups are made as its children.
    float x, y, angle;
} kGuidPopupPlaces[kGuidPopups] = {{70, 130, -10}, {-72, 136, 10}, {64, 146, -4}};

// Builds the tutorial as a dimmed full-screen layer that takes presses, so they do not fall
// through to the play screen beneath. The steps, the ball and the popups are created in the order
// of the tables above, and GuidPanel receives the steps and popups through its two lists. The
// start button is added last, over everything else.
void BuildGuidPanel(Transform* canvas) {
    engine::Image* dim = Image(canvas, {.name = "GuidPanel", .span = kFill},
                               {.colour = {0.10f, 0.14f, 0.34f, 0.45f}, .hit = true});
    auto* guid = dim->gameObject()->AddComponent<GuidPanel>();
    Transform* r = dim->transform();

    Label(r, {.name = "Title", .anchor = kTop, .size = {640, 90}, .pos = {0, -150}},
          {.text = "How to play", .fontSize = 60, .outline = Palette::HintOutline});

    Transform* b = Frame(r, {.name = "Bg2", .size = kReference});
    Image(b, {.name = "Card", .size = {600, 760}, .pos = {0, 40}},
          {.sprite = ArtPlayUi::TutorialCard()});
    // List index, object name and table row all agree, so entry 0 is the lowest step, the one the
    // ball starts on. The highlight is 240 by 124 over a slab of 180 by 64, so it shows 30 beyond
    // every edge.
    for (int i = 0; i < kGuidSteps; ++i) {
        const auto& p = kGuidStepPlaces[i];
        const std::string name = "StepImage (" + std::to_string(i) + ")";
        engine::Image* step = Image(b, {.name = name, .size = {180, 64}, .pos = {p.x, p.y}},
                                    {.sprite = ArtPlayUi::StepSlab(p.colour)});
        // The highlight over the slab; StepImageItem makes it clear until lit.
        Image(step, {.name = "Bg", .size = {240, 124}},
              {.sprite = ArtPlayUi::StepGlow(), .colour = {1, 1, 1, 0}});
        guid->stepImageItemList.push_back(step->gameObject()->AddComponent<StepImageItem>());
    }

    // The ball stands on the step: its pivot near its bottom, moved by its local position.
    const Vector2 first{kGuidStepPlaces[0].x, kGuidStepPlaces[0].y};
    // With a height of 110, a pivot at 0.12 lies about 13 above the bottom edge; that point, not
    // the ball's middle, is what gets put on a step.
    GameObject* ball = Node(b, {.name = "PlayerImage", .size = {110, 110}, .pivot = {0.5f, 0.12f}});
    ball->transform()->localPosition = {first.x, first.y, 0};
    Image(ball, {.sprite = ArtPlayUi::Ball()});
    for (int i = 0; i < kGuidPopups; ++i) {
        const auto& p = kGuidPopupPlaces[i];
        const std::string name = "Score (" + std::to_string(i) + ")";
        engine::Image* popup =
            Image(ball, {.name = name, .size = {96, 96}, .pos = {p.x, p.y}, .angle = p.angle},
                  {.sprite = ArtPlayUi::PopupStar()});
        Label(popup, {.name = "Text", .size = {96, 60}, .pos = {0, -2}},
              {.text = "+1", .fontSize = 34, .outline = Palette::PopupOutline});
        // The popups join the list in table order. Being children of the ball, they move along
        // with it and need no placing of their own.
        guid->scoreObjList.push_back(popup->gameObject());
    }

    // The hand slides along a line under the card; only its x follows the ball.
    GameObject* hand = Node(
        b, {.name = "TapImage", .size = {130, 130}, .pos = {0, -345}, .pivot = {0.46f, 0.95f}});
    hand->transform()->localPosition = {first.x, 0, 0};
    Image(hand, {.sprite = ArtPlayUi::Finger()});
    Label(b, {.name = "Hint", .size = {680, 60}, .pos = {0, -505}},
          {.text = "Slide your finger to steer the ball",
           .fontSize = 30,
           .outline = Palette::HintOutline});

    // The whole screen is the button that starts the run.
    GameObject* button = Node(r, {.name = "GuidButton", .span = kFill});
    // A fully clear image draws nothing but gives the button an area that takes presses across the
    // whole screen.
    Image(button, {.colour = Color::clear(), .hit = true});
    // Captures nothing and looks the controller up at the press, so the tutorial can be built
    // before the player exists. A pressed scale of 1 keeps the full-screen button, and the caption
    // inside it, from shrinking under the finger.
    OnClick(button, [] {
        if (PlayerController* pc = Controller()) pc->OnGuidButtonClick();
    })->pressedScale = 1;
    Label(button, {.name = "Text", .anchor = kBottom, .size = {600, 90}, .pos = {0, 64}},
          {.text = "TAP TO START", .fontSize = 56, .outline = Palette::HintOutline});
}

// ---- consent screens -------------------------------------------------------------------------

// The consent card's running text: plain, not bold.
LabelDesc Plain(std::string text, float fontSize, Color colour = Palette::SoftInk) {
    // Returned by value, so a caller may change its own copy, as the switch's caption does with
    // its alignment.
    return {.text = std::move(text), .fontSize = fontSize, .colour = colour, .bold = false};
}

// Makes a coloured button with a centred caption, raised by 4. The art is requested at the
// button's own size, so it is not stretched. The object is returned so that a caller can lay more
// over it, as the accept button's cover does.
GameObject* CandyButton(const char* name, Transform* parent, Vector2 size, Vector2 pos,
                        Color colour, const char* text, float fontSize,
                        std::function<void()> handler) {
    // The art takes whole numbers and the cast drops any fraction, so pass whole sizes, as the
    // calls below do.
    const int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    GameObject* go = Button(parent, {.name = name, .size = size, .pos = pos},
                            {.sprite = ArtPlayUi::Button(colour, w, h)}, std::move(handler));
    Label(go, {.name = "Text", .size = size, .pos = {0, 4}},
          {.text = text, .fontSize = fontSize, .outline = {0.10f, 0.16f, 0.35f, 0.5f}});
    return go;
}

// Builds the age slider and ties it to the panel. The slider object has no image itself: presses
// land on the track and on the handle, the two images marked as hit. At 72 the handle is much
// taller than the 28 high track, which makes it easier to grab.
void BuildAgeSlider(Transform* card, GDPRPanel* panel) {
    GameObject* sliderObj = Node(card, {.name = "Slider", .size = {480, 72}});
    auto* slider = sliderObj->AddComponent<engine::Slider>();
    slider->minValue = kAgeMin;
    slider->maxValue = kAgeMax;
    // The range is set first so that the start value lies inside it. The silent setter, together
    // with the listener being added last, means the panel gets no call while it is still being
    // built.
    slider->SetValueWithoutNotify(kAgeMin);
    Transform* s = sliderObj->transform();
    // The track and its fill run between the handle's two end places.
    Image(s, {.name = "Background", .size = {480, 28}},
          {.sprite = ArtPlayUi::SliderTrack(), .hit = true});
    GameObject* fillArea = Node(s, {.name = "Fill Area", .size = {480, 28}});
    engine::Image* fill =
        Image(fillArea, {.name = "Fill", .span = kFill}, {.sprite = ArtPlayUi::SliderFill()});
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    // This area fills the slider's 480 width, the same as the track, so a handle centred on either
    // end stands out 36 beyond the track.
    GameObject* slide = Node(s, {.name = "Handle Slide Area", .span = kFill});
    engine::Image* handle = Image(slide, {.name = "Handle", .size = {72, 72}},
                                  {.sprite = ArtPlayUi::SliderHandle(), .hit = true});
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    slider->targetGraphic = handle;
    // The lambda holds a bare pointer. The panel sits on an ancestor of this slider, so both
    // belong to the same part of the hierarchy.
    slider->onValueChanged.Add([panel](float v) { panel->SliderValueChange(v); });
}

// The switch: "On" (personalised ads on) with "Off" lying over it; the visible one is what
// is in force and pressing it switches to the other.
void BuildSwitch(Transform* card, GDPRPanel* panel) {
    LabelDesc caption = Plain("Personalised ads", 36, Palette::Ink);
    caption.alignment = engine::TextAnchor::MiddleLeft;
    Label(card, {.name = "PersonalizedText", .size = {300, 80}, .pos = {-120, -150}}, caption);
    // One row for each face of the switch. The knob and the text sit on opposite sides: a 60 wide
    // knob centred at 39 reaches 69 of the body's half width of 75, leaving a margin of 6.
    struct Side {
        const char* name;
        Color colour;
        float knobX;
        const char* text;
        float textX;
        void (GDPRPanel::*handler)();
    };
    // The order matters: both faces have the same place and size, so the one made second, "Off",
    // covers "On" for as long as both are active.
    for (const Side& side :
         {Side{"On", Palette::Leaf, 39, "ON", -28, &GDPRPanel::OnOnButtonClick},
          Side{"Off", Palette::Grey, -39, "OFF", 26, &GDPRPanel::OnOffButtonClick}}) {
        // The member pointer is copied into the lambda because the list of sides is a temporary
        // that is gone once the loop ends, while the handler runs much later.
        auto* go = Button(card, {.name = side.name, .size = {150, 72}, .pos = {170, -150}},
                          {.sprite = ArtPlayUi::SwitchBody(), .colour = side.colour},
                          [panel, h = side.handler] { (panel->*h)(); })
                       ->transform();
        Label(go, {.name = "Text", .size = {90, 60}, .pos = {side.textX, 0}},
              {.text = side.text, .fontSize = 28});
        Image(go, {.name = "Knob", .size = {60, 60}, .pos = {side.knobX, 0}},
              {.sprite = ArtPlayUi::SwitchKnob()});
    }
}

// One copy of the consent layout ("Bg1" or "Bg2").
void BuildConsentLayout(const char* name, Transform* root, GDPRPanel* panel) {
    // Both copies use the same names for their children and call the same panel, so only the name
    // of this root tells them apart. A change made here reaches both layouts.
    Transform* b = Frame(root, {.name = name, .size = kReference});
    Image(b, {.name = "Card", .size = {640, 1040}}, {.sprite = ArtPlayUi::ConsentCard()});
    Label(b, {.name = "Title", .size = {560, 100}, .pos = {0, 440}},
          {.text = "Hello there!", .fontSize = 58, .outline = {0.10f, 0.25f, 0.55f, 0.6f}});
    Label(b, {.name = "Body", .size = {540, 160}, .pos = {0, 270}},
          Plain("We use your data to keep the game free and to show ads that suit you. Please tell "
                "us your age and choose whether ads may be personalised.",
                28));

    Label(b, {.name = "AgeLabel", .size = {500, 60}, .pos = {0, 170}},
          {.text = "How old are you?", .fontSize = 38, .colour = Palette::Ink});
    Label(b, {.name = "AgeText", .size = {240, 110}, .pos = {0, 92}},
          {.text = "0", .fontSize = 96, .colour = Palette::Ink});
    // The slider is given no offset and sits at the centre, with little room: the age number above
    // ends at 37, the handle reaches 36, and the hint below starts at -42. Making any of them
    // taller causes an overlap.
    BuildAgeSlider(b, panel);
    Label(b, {.name = "AgeHint", .size = {500, 40}, .pos = {0, -62}},
          Plain("You must be 16 or older to play", 26));

    BuildSwitch(b, panel);

    CandyButton("LeftButton", b, {250, 80}, {-140, -262}, Palette::Grape, "Privacy Policy", 28,
                [panel] { panel->OnLeftButtonClick(); });
    CandyButton("RightButton", b, {250, 80}, {140, -262}, Palette::Grape, "Terms of Use", 28,
                [panel] { panel->OnRightButtonClick(); });

    // A plain group of the button's own size, so the button keeps offset zero inside it and the
    // two are placed by this one position.
    GameObject* group = Node(b, {.name = "Button", .size = {420, 120}, .pos = {0, -400}});
    // The returned object becomes the cover's parent. The caption was already added inside
    // CandyButton, so the cover made next is drawn over the text as well as the button.
    GameObject* accept =
        CandyButton("AcceptButton", group->transform(), {420, 120}, {0, 0}, Palette::Leaf, "ACCEPT",
                    52, [panel] { panel->OnAcceptButtonClick(); });
    // The cover lies over the button while the age is too low; a press on it still reaches
    // the button, whose handler then does nothing.
    Image(accept, {.name = "Bg", .size = {420, 120}},
          {.sprite = ArtPlayUi::Cover(420, 120), .colour = Palette::Veil, .hit = true});

    // The card reaches 320 by 520 from its centre and this button 304 by 504, so it sits in the
    // corner with 16 to spare on both sides.
    auto* close = Button(b, {.name = "CloseButton", .size = {84, 84}, .pos = {262, 462}},
                         {.sprite = ArtPlayUi::Badge(Color::white())},
                         [panel] { panel->OnCloseButtonClick(); });
    Image(close, {.name = "Icon", .size = {50, 50}},
          {.sprite = ArtUi::IconSprite(ArtUi::Icon::Close, 50), .colour = Palette::Blue});
}

// Builds the consent screen on a backdrop that takes presses, so nothing beneath it can be
// pressed. One GDPRPanel on the backdrop serves both layouts, which is why it is created before
// them and handed to each.
void BuildGDPRPanel(Transform* canvas) {
    engine::Image* backdrop = Image(canvas, {.name = "GDPRPanel", .span = kFill},
                                    {.sprite = ArtPlayUi::ConsentBackdrop(), .hit = true});
    auto* panel = backdrop->gameObject()->AddComponent<GDPRPanel>();
    // Stored once on the shared panel, so the two layouts cannot differ in the address they use.
    panel->privacyAddress = GameSettings::Load().privacy;
    BuildConsentLayout("Bg1", backdrop->transform(), panel);
    BuildConsentLayout("Bg2", backdrop->transform(), panel);
    // Both copies fill the same place, so the second is switched off and just one shows at first.
    // The lookup relies on the exact name passed above; a renamed layout would make it fail.
    backdrop->transform()->Find("Bg2")->gameObject()->SetActive(false);
}

// The smaller agreement card, with its own backdrop and panel component. The accept button ends at
// -95 and the discard button starts at -130, which leaves 35 between them.
void BuildAgreenMentPanel(Transform* canvas) {
    engine::Image* backdrop = Image(canvas, {.name = "AgreenMentPanel", .span = kFill},
                                    {.sprite = ArtPlayUi::ConsentBackdrop(), .hit = true});
    auto* panel = backdrop->gameObject()->AddComponent<AgreenMentPanel>();
    Transform* b = Frame(backdrop, {.name = "Bg", .size = kReference});
    Image(b, {.name = "Card", .size = {640, 600}}, {.sprite = ArtPlayUi::ConsentCard()});
    Label(b, {.name = "Title", .size = {560, 100}, .pos = {0, 220}},
          {.text = "Agreement", .fontSize = 54});
    CandyButton("AcceptButton", b, {400, 110}, {0, -40}, Palette::Leaf, "ACCEPT", 48,
                [panel] { panel->OnAcceptButtonClick(); });
    CandyButton("DiscaedButton", b, {400, 100}, {0, -180}, Palette::Grey, "DISCARD", 44,
                [panel] { panel->OnDiscaedButtonClick(); });
}

}  // namespace

// The tutorial is built second so that its dimmed layer lies over the play screen. Both roots are
// left active here.
void BuildPlay(Transform* canvas) {
    BuildPlayPanel(canvas);
    BuildGuidPanel(canvas);
}

// The consent screen is built second and therefore covers the agreement screen while both are
// active; neither is switched off here.
void BuildConsent(Transform* canvas) {
    BuildAgreenMentPanel(canvas);
    BuildGDPRPanel(canvas);
}

}  // namespace PlayScreensBuilder
