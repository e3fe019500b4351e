// The event system on a bare scene: hit testing from the top down (siblings, children,
// canvases by sorting order, raycastTarget, inactive objects, parked panels, canvas groups,
// masks), button clicks and their pressed and disabled looks, toggles and groups, sliders
// that follow the finger, and scroll views (drag, inertia, edges, locked axes, buttons on
// them).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "UiTestScene.h"

using namespace engine;

namespace {

constexpr Vector2 kCentre{360, 640};

const DrawItem2D* ItemNear(const DrawList2D& list, Vector2 centre) {
    for (const DrawItem2D& item : list.Items()) {
        const Rect b = item.Bounds();
        if (std::fabs(b.x + b.width / 2 - centre.x) < 1 &&
            std::fabs(b.y + b.height / 2 - centre.y) < 1)
            return &item;
    }
    return nullptr;
}

}  // namespace

TEST(UiHitTest, TopmostRaycastTargetWins) {
    UiTestScene s;
    int backClicks = 0, frontClicks = 0;
    Button* back = s.MakeButton("Back", nullptr, {0.5f, 0.5f}, {300, 300}, &backClicks);
    Button* front = s.MakeButton("Front", nullptr, {0.5f, 0.5f}, {100, 100}, &frontClicks);
    s.Frames(1);

    // The later sibling is drawn on top and takes the tap.
    EXPECT_EQ(s.events->PressTargetAt(kCentre), front->gameObject());
    // Outside the front one, the back one is hit.
    EXPECT_EQ(s.events->PressTargetAt(kCentre + Vector2{120, 0}), back->gameObject());
    EXPECT_EQ(s.events->PressTargetAt({5, 5}), nullptr);

    // Fingers over a raycast target, as game code may ask.
    s.Down(kCentre, 3);
    EXPECT_TRUE(s.events->IsPointerOverGameObject(3));
    EXPECT_FALSE(s.events->IsPointerOverGameObject(4)) << "no such finger";
    s.Up(kCentre, 3);
    s.Frames(1);
    s.Down({5, 5}, 3);
    EXPECT_FALSE(s.events->IsPointerOverGameObject(3));
    s.Up({5, 5}, 3);
    s.Frames(1);
    frontClicks = backClicks = 0;

    // A label on the front button is hit, and the press goes up to the button.
    GameObject* label = s.Stretched("Label", front->transform());
    label->AddComponent<Text>()->text = "GO";
    EXPECT_EQ(s.events->Raycast(kCentre)->gameObject(), label);
    EXPECT_EQ(s.events->PressTargetAt(kCentre), front->gameObject());

    struct Case {
        const char* name;
        std::function<void()> apply, undo;
    };
    Image* frontImage = front->GetComponent<Image>();
    Text* labelText = label->GetComponent<Text>();
    const Case fallThrough[] = {
        {"raycastTarget off", [&] { frontImage->raycastTarget = labelText->raycastTarget = false; },
         [&] { frontImage->raycastTarget = labelText->raycastTarget = true; }},
        {"inactive", [&] { front->gameObject()->SetActive(false); },
         [&] { front->gameObject()->SetActive(true); }},
        {"parked far away",
         [&] {
             front->transform()->localPosition = {99999, 99999, 99999};
         },
         [&] {
             front->transform()->localPosition = {0, 0, 0};
         }},
        {"graphics disabled", [&] { frontImage->enabled = labelText->enabled = false; },
         [&] { frontImage->enabled = labelText->enabled = true; }},
    };
    for (const Case& c : fallThrough) {
        SCOPED_TRACE(c.name);
        c.apply();
        EXPECT_EQ(s.events->PressTargetAt(kCentre), back->gameObject());
        s.Tap(kCentre);
        EXPECT_EQ(frontClicks, 0);
        EXPECT_EQ(backClicks, 1);
        backClicks = 0;
        c.undo();
        EXPECT_EQ(s.events->PressTargetAt(kCentre), front->gameObject());
    }
}

TEST(UiHitTest, CanvasesBySortingOrderGroupsAndMasks) {
    UiTestScene s;
    int lowClicks = 0, highClicks = 0;
    // A second canvas created later but sorted below the first one.
    GameObject* under = s.Make("UnderCanvas");
    under->AddComponent<Canvas>()->sortingOrder = -1;
    s.MakeButton("Low", under->transform(), {0.5f, 0.5f}, {200, 200}, &lowClicks);
    Button* high = s.MakeButton("High", nullptr, {0.5f, 0.5f}, {200, 200}, &highClicks);
    EXPECT_EQ(s.events->PressTargetAt(kCentre), high->gameObject());
    s.canvas->sortingOrder = -2;
    EXPECT_EQ(s.events->PressTargetAt(kCentre)->name, "Low");
    s.canvas->sortingOrder = 0;

    // A group that lets the pointer through makes its subtree invisible to it.
    auto* group = high->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(s.events->PressTargetAt(kCentre)->name, "Low");
    group->blocksRaycasts = true;

    // A mask clips the hits of its children: the part of a child outside it is not there.
    GameObject* window = s.Box("Window", nullptr, {0.5f, 0.5f}, {100, 100}, {0, 300});
    window->AddComponent<Mask>();
    int wideClicks = 0;
    s.MakeButton("Wide", window->transform(), {0.5f, 0.5f}, {600, 100}, &wideClicks);
    EXPECT_EQ(s.events->PressTargetAt(kCentre + Vector2{0, 300})->name, "Wide");
    EXPECT_EQ(s.events->PressTargetAt(kCentre + Vector2{200, 300}), nullptr);
}

TEST(UiButtonTest, ClickNeedsDownAndUpOnTheSameButton) {
    UiTestScene s;
    int clicks = 0, otherClicks = 0;
    s.MakeButton("Button", nullptr, {0.5f, 0.5f}, {200, 100}, &clicks);
    s.MakeButton("Other", nullptr, {0.5f, 0.5f}, {200, 100}, &otherClicks, {0, -300});
    const Vector2 inside = kCentre, outside = kCentre + Vector2{0, -300};

    s.Down(inside);
    EXPECT_EQ(clicks, 0) << "the click comes when the finger lifts";
    s.Up(inside);
    EXPECT_EQ(clicks, 1);

    // Lifted over another button: neither clicks.
    s.Down(inside);
    s.Move(outside);
    s.Up(outside);
    // Went down elsewhere and slid onto the button: no click either.
    s.Down(outside);
    s.Move(inside);
    s.Up(inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);

    // Slid off and back on before lifting: still a click (no scroll view took the drag).
    s.Down(inside);
    s.Move(outside);
    s.Move(inside + Vector2{20, 0});
    s.Up(inside + Vector2{20, 0});
    EXPECT_EQ(clicks, 2);

    // A cancelled finger never clicks.
    s.Down(inside);
    s.input.Pointer(PointerEvent::Kind::Cancel, 0, inside);
    s.Frames(2);
    EXPECT_EQ(clicks, 2);

    // Two fingers on two buttons each click their own.
    s.input.Pointer(PointerEvent::Kind::Down, 0, inside);
    s.input.Pointer(PointerEvent::Kind::Down, 1, outside);
    s.Frames(1);
    s.input.Pointer(PointerEvent::Kind::Up, 0, inside);
    s.input.Pointer(PointerEvent::Kind::Up, 1, outside);
    s.Frames(2);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(otherClicks, 1);
}

TEST(UiButtonTest, NotInteractableTakesNoClicksAndLooksDisabled) {
    UiTestScene s;
    int clicks = 0;
    Button* b = s.MakeButton("Button", nullptr, {0.5f, 0.5f}, {200, 100}, &clicks);
    b->GetComponent<Image>()->color = {1, 0.5f, 0, 1};

    b->interactable = false;
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    const DrawItem2D* item = ItemNear(s.Paint(), kCentre);
    ASSERT_NE(item, nullptr);
    EXPECT_NEAR(item->color.r, 0.78f, 1e-3f);
    EXPECT_NEAR(item->color.g, 0.39f, 1e-3f);
    EXPECT_NEAR(item->color.a, 0.5f, 1e-3f);

    // A canvas group above with interactable off does the same; the button's own flag is on.
    b->interactable = true;
    GameObject* panel = s.Stretched("Panel");
    b->transform()->SetParent(panel->transform(), false);
    auto* group = panel->AddComponent<CanvasGroup>();
    group->interactable = false;
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 1);
    // Press() from code obeys the same rule.
    b->interactable = false;
    b->Press();
    EXPECT_EQ(clicks, 1);
}

TEST(UiButtonTest, PressedLookWhileHeldInsideOnlyAtPaint) {
    UiTestScene s;
    Button* b = s.MakeButton("Button", nullptr, {0.5f, 0.5f}, {200, 100}, nullptr);
    GameObject* label = s.Stretched("Label", b->transform());
    label->AddComponent<Text>()->text = "OK";
    auto width = [&](const char* what) {
        for (const DrawItem2D& item : s.Paint().Items())
            if ((item.kind == DrawItem2D::Kind::Text) == (std::string(what) == "text"))
                return item.Bounds().width;
        return -1.0f;
    };
    EXPECT_NEAR(width("image"), 200, 0.01f);
    EXPECT_EQ(ItemNear(s.Paint(), kCentre)->color, Color::white());

    s.Down(kCentre);
    const DrawItem2D* held = ItemNear(s.Paint(), kCentre);
    ASSERT_NE(held, nullptr);
    EXPECT_NEAR(held->color.r, 0.78f, 1e-3f);
    EXPECT_NEAR(width("image"), 190, 0.01f) << "drawn a little smaller about its pivot";
    EXPECT_NEAR(width("text"), 190, 0.01f) << "its children shrink with it";
    // The values the game wrote are untouched.
    EXPECT_EQ(b->GetComponent<Image>()->color, Color::white());
    EXPECT_EQ(b->transform()->localScale, Vector3::one());

    s.Move(kCentre + Vector2{300, 0});  // slid off: normal look
    EXPECT_NEAR(width("image"), 200, 0.01f);
    s.Move(kCentre);
    EXPECT_NEAR(width("image"), 190, 0.01f);
    s.Up(kCentre);
    EXPECT_NEAR(width("image"), 200, 0.01f);
    EXPECT_EQ(ItemNear(s.Paint(), kCentre)->color, Color::white());
}

TEST(UiButtonTest, ButtonGoneWhileHeldIsForgotten) {
    UiTestScene s;
    int clicks = 0;
    Button* b = s.MakeButton("Button", nullptr, {0.5f, 0.5f}, {200, 100}, &clicks);
    s.Down(kCentre);
    GameObject::Destroy(b->gameObject());
    s.Frames(1);
    s.Up(kCentre);  // must not reach the destroyed button
    s.Frames(1);
    EXPECT_EQ(clicks, 0);
}

TEST(UiButtonTest, ASecondEventSystemStaysIdle) {
    UiTestScene s;
    LogCapture log;
    s.Make("SecondEventSystem")->AddComponent<EventSystem>();
    EXPECT_EQ(log.Count("a second event system"), 1);
    int clicks = 0;
    s.MakeButton("Button", nullptr, {0.5f, 0.5f}, {200, 100}, &clicks);
    s.Tap(kCentre);
    EXPECT_EQ(clicks, 1) << "one tap, one click";
}

TEST(UiToggleTest, ClicksFlipAndGroupsKeepOneOn) {
    UiTestScene s;
    auto makeToggle = [&](const char* name, Vector2 pos) {
        GameObject* o = s.Box(name, nullptr, {0.5f, 0.5f}, {100, 100}, pos);
        o->AddComponent<Image>();
        GameObject* check = s.Stretched("Check", o->transform());
        auto* t = o->AddComponent<Toggle>();
        t->graphic = check->AddComponent<Image>();
        return t;
    };
    Toggle* a = makeToggle("A", {-200, 0});
    std::vector<bool> changes;
    a->onValueChanged.Add([&](bool on) { changes.push_back(on); });
    s.Frames(1);
    EXPECT_TRUE(a->isOn());
    EXPECT_TRUE(a->graphic->enabled);

    s.Tap(kCentre + Vector2{-200, 0});
    EXPECT_FALSE(a->isOn());
    EXPECT_FALSE(a->graphic->enabled) << "the check mark shows only while on";
    s.Tap(kCentre + Vector2{-200, 0});
    EXPECT_TRUE(a->isOn());
    a->SetIsOnWithoutNotify(false);
    a->SetIsOn(false);  // no change, no event
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // A group: switching one on switches the other off; the one that is on stays on.
    Toggle* b = makeToggle("B", {200, 0});
    auto* group = s.Make("Group")->AddComponent<ToggleGroup>();
    a->SetIsOn(true);
    b->SetIsOn(false);
    changes.clear();
    a->SetGroup(group);
    b->SetGroup(group);
    s.Tap(kCentre + Vector2{200, 0});
    EXPECT_TRUE(b->isOn());
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    s.Tap(kCentre + Vector2{200, 0});
    EXPECT_TRUE(b->isOn()) << "a group without switch-off keeps one on";
    b->SetIsOn(false);
    EXPECT_TRUE(b->isOn());
    group->allowSwitchOff = true;
    s.Tap(kCentre + Vector2{200, 0});
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());

    // Not interactable: a tap changes nothing.
    a->interactable = false;
    s.Tap(kCentre + Vector2{-200, 0});
    EXPECT_FALSE(a->isOn());
}

TEST(UiSliderTest, FollowsTheFingerClampsAndRounds) {
    UiTestScene s;
    GameObject* o = s.Box("Slider", nullptr, {0.5f, 0.5f}, {400, 40});
    o->AddComponent<Image>();
    GameObject* fillArea = s.Stretched("Fill Area", o->transform());
    GameObject* fill = s.Stretched("Fill", fillArea->transform());
    fill->AddComponent<Image>();
    // The handle slides in an area 40 narrower than the track at each end (x 200..520).
    GameObject* area = s.Stretched("Handle Slide Area", o->transform());
    area->GetComponent<RectTransform>()->sizeDelta = {-80, 0};
    GameObject* handle = s.Box("Handle", area->transform(), {0, 0.5f}, {30, 60});
    handle->AddComponent<Image>();
    auto* slider = o->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->maxValue = 10;
    std::vector<float> values;
    slider->onValueChanged.Add([&](float v) { values.push_back(v); });
    s.Frames(1);

    // A press a quarter along the slide area sets a quarter of the range; the fill and the
    // handle follow.
    s.Down({280, 640});
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->anchorMax.x, 0.25f, 1e-4f);
    EXPECT_NEAR(handle->GetComponent<RectTransform>()->ScreenCenter().x, 280, 1e-3f);
    // Dragging follows, and past the end it stops at the maximum.
    s.Move({440, 640});
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
    s.Move({700, 660});
    EXPECT_NEAR(slider->value(), 10, 1e-4f);
    s.Move({0, 640});
    EXPECT_NEAR(slider->value(), 0, 1e-4f);
    s.Up({0, 640});
    EXPECT_EQ(values, (std::vector<float>{2.5f, 7.5f, 10, 0}));

    // Whole numbers round; a smaller range clamps the value on the spot.
    slider->wholeNumbers = true;
    s.Down({290.4f, 640});  // 2.825 -> 3
    s.Up({290.4f, 640});
    EXPECT_EQ(slider->value(), 3);
    slider->SetValue(8);
    slider->maxValue = 5;
    EXPECT_EQ(slider->value(), 5);
    EXPECT_TRUE(std::isfinite(slider->normalizedValue()));
    slider->SetValue(std::nanf(""));
    EXPECT_EQ(slider->value(), 0);

    // A slider that is not interactable (a progress bar) ignores the finger.
    slider->interactable = false;
    slider->SetValue(2);
    s.Drag({200, 640}, {520, 640});
    EXPECT_EQ(slider->value(), 2);
}

namespace {

// A vertical list: a 400x400 viewport at the centre, a 400x1200 content hanging from its top,
// a button on the content's first row.
struct ScrollScene : UiTestScene {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;
    ScrollScene() {
        GameObject* view = Box("Scroll View", nullptr, {0.5f, 0.5f}, {400, 400});
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* c = Make("Content", view->transform());
        content = c->AddComponent<RectTransform>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        scroll->content = content;
        scroll->horizontal = false;
        MakeButton("Row", c->transform(), {0.5f, 1}, {300, 100}, &clicks, {0, -100});
        Frames(1);
    }
    float Y() const { return content->anchoredPosition.y; }
};

}  // namespace

TEST(UiScrollTest, DragMovesTheContentUnderTheFingerAndDoesNotClick) {
    ScrollScene s;
    s.scroll->inertia = false;
    const Vector2 onRow = kCentre + Vector2{0, 100};  // the row's centre
    // The viewport clips its content (a mask was added at start).
    EXPECT_NE(s.scroll->GetComponent<Mask>(), nullptr);

    s.Down(onRow);
    s.Move(onRow + Vector2{0, 5});  // under the threshold: nothing yet
    EXPECT_EQ(s.Y(), 0);
    for (int i = 1; i <= 5; ++i) s.Move(onRow + Vector2{0, 10.0f * i});
    EXPECT_NEAR(s.Y(), 50, 0.01f) << "the content follows the finger exactly";
    s.Up(onRow + Vector2{0, 50});
    EXPECT_EQ(s.clicks, 0) << "a drag on a button in a scroll view scrolls, it does not click";
    // A plain tap on the row, now 50 higher, clicks it.
    s.Tap(onRow + Vector2{0, 50});
    EXPECT_EQ(s.clicks, 1);
    // Scrolled out of the viewport, the row is clipped away: a tap there reaches nothing.
    s.content->anchoredPosition.y = 300;
    s.Frames(1);
    s.Tap(onRow + Vector2{0, 300});
    EXPECT_EQ(s.clicks, 1);
    EXPECT_EQ(s.events->PressTargetAt(onRow + Vector2{0, 300}), nullptr);
}

TEST(UiScrollTest, InertiaGlidesAndSlowsThenStops) {
    ScrollScene s;
    s.Down(kCentre);
    for (int i = 1; i <= 5; ++i) s.Move(kCentre + Vector2{0, 30.0f * i});
    s.Up(kCentre + Vector2{0, 150});
    const float atLift = s.Y();
    s.Frames(1);
    const float v1 = s.scroll->velocity.y;
    EXPECT_GT(v1, 500) << "a flick leaves a velocity";
    s.Frames(10);
    EXPECT_GT(s.Y(), atLift + 10) << "the content glides on";
    EXPECT_LT(s.scroll->velocity.y, v1) << "and slows down";
    s.Frames(600);
    EXPECT_EQ(s.scroll->velocity.y, 0);
    // It ends inside the range: content 1200 in a 400 view scrolls 0..800.
    EXPECT_GE(s.Y(), 0);
    EXPECT_LE(s.Y(), 800.01f);

    // Without inertia it stops where the finger left it.
    s.scroll->inertia = false;
    s.scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(s.Y(), 0, 0.01f);
    s.Drag(kCentre, kCentre + Vector2{0, 150}, 5);
    const float left = s.Y();
    s.Frames(30);
    EXPECT_EQ(s.Y(), left);
}

TEST(UiScrollTest, EdgesElasticOrClamped) {
    ScrollScene s;
    // Pulled down past the top: elastic lets it go less far than the finger, then springs back.
    s.Down(kCentre);
    for (int i = 1; i <= 10; ++i) s.Move(kCentre - Vector2{0, 30.0f * i});
    EXPECT_LT(s.Y(), 0);
    EXPECT_GT(s.Y(), -300) << "resisting the pull";
    s.Up(kCentre - Vector2{0, 300});
    s.Frames(60);
    EXPECT_NEAR(s.Y(), 0, 1e-3f) << "back on the edge within a second";
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 1, 1e-3f);

    // Clamped: it stops at the bottom end exactly.
    s.scroll->movementType = ScrollRect::MovementType::Clamped;
    s.Drag(kCentre - Vector2{0, 150}, kCentre + Vector2{0, 150}, 10);
    s.Drag(kCentre - Vector2{0, 150}, kCentre + Vector2{0, 150}, 10);
    s.Drag(kCentre - Vector2{0, 150}, kCentre + Vector2{0, 150}, 10);
    s.Frames(120);
    EXPECT_NEAR(s.Y(), 800, 0.01f);
    EXPECT_NEAR(s.scroll->verticalNormalizedPosition(), 0, 1e-3f);

    // A content smaller than its view rests at the top whatever the drag.
    s.content->sizeDelta.y = 200;
    s.Drag(kCentre, kCentre + Vector2{0, 100}, 5);
    s.Frames(60);
    EXPECT_NEAR(s.Y(), 0, 0.01f);
}

TEST(UiScrollTest, LockedAxisIgnoresDragsButStillCancelsTheClick) {
    ScrollScene s;
    s.scroll->vertical = false;
    const Vector2 onRow = kCentre + Vector2{0, 100};
    s.Drag(onRow, onRow + Vector2{0, 200}, 10);
    s.Frames(30);
    EXPECT_EQ(s.Y(), 0);
    EXPECT_EQ(s.content->anchoredPosition.x, 0) << "the horizontal axis was never on";
    EXPECT_EQ(s.clicks, 0);

    // A disabled scroll view takes no drags: the press stays with the button.
    s.scroll->enabled = false;
    s.Drag(onRow, onRow + Vector2{0, 40}, 4);
    EXPECT_EQ(s.clicks, 1);
}

TEST(UiScrollTest, ValueChangedWhenTheContentMoves) {
    ScrollScene s;
    s.scroll->inertia = false;
    std::vector<Vector2> seen;
    s.scroll->onValueChanged.Add([&](Vector2 p) { seen.push_back(p); });
    s.Frames(5);
    EXPECT_TRUE(seen.empty()) << "nothing moved";
    s.Drag(kCentre, kCentre + Vector2{0, 400}, 4);
    s.Frames(5);
    ASSERT_FALSE(seen.empty());
    EXPECT_NEAR(seen.back().y, 0.5f, 0.01f) << "400 of 800 scrolled";
}

namespace {

// A view inside a chain of parents: a plain frame over the canvas, a panel 400 wide and 880
// shorter than the canvas (400 tall on 720x1280), the viewport stretched over the panel and a
// 1200-tall content hanging from its top, scrolled 200 down.
struct NestedScrollScene : UiTestScene {
    GameObject* frame = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* viewRect = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    NestedScrollScene() {
        frame = Make("Frame", canvasObject->transform());
        GameObject* p = Make("Panel", frame->transform());
        panel = p->AddComponent<RectTransform>();
        panel->anchorMin = {0.5f, 0};
        panel->anchorMax = {0.5f, 1};
        panel->sizeDelta = {400, -880};
        GameObject* view = Stretched("View", p->transform());
        viewRect = view->GetComponent<RectTransform>();
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        content = Make("Content", view->transform())->AddComponent<RectTransform>();
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta = {0, 1200};
        content->anchoredPosition = {0, 200};
        scroll->content = content;
        Frames(2);
    }
    // What a view that has never measured anything sees of the same viewport and content.
    Vector2 FreshLook() {
        auto* fresh = Make("Probe", canvasObject->transform())->AddComponent<ScrollRect>();
        fresh->viewport = viewRect;
        fresh->content = content;
        return fresh->normalizedPosition();
    }
};

}  // namespace

TEST(UiScrollTest, AViewAtRestSeesEveryChangeItsLayoutReads) {
    // A view at rest keeps its last measure: each change here must still reach it.
    struct Case {
        const char* what;
        std::function<void(NestedScrollScene&)> change;
    };
    const Case cases[] = {
        {"content size", [](NestedScrollScene& s) { s.content->sizeDelta.y = 1000; }},
        {"content position", [](NestedScrollScene& s) { s.content->anchoredPosition.y = 350; }},
        {"content pivot",
         [](NestedScrollScene& s) {
             s.content->pivot = {0.5f, 0.9f};
         }},
        {"content's own transform",
         [](NestedScrollScene& s) { s.content->transform()->localPosition.y += 40; }},
        {"panel size", [](NestedScrollScene& s) { s.panel->sizeDelta.y = -600; }},
        {"panel anchors", [](NestedScrollScene& s) { s.panel->anchorMin.y = 0.2f; }},
        {"screen size", [](NestedScrollScene&) { UiTestScene::SetScreen(720, 1600); }},
        {"a rectangle for the plain frame",
         [](NestedScrollScene& s) {
             s.frame->AddComponent<RectTransform>()->Pin({0.5f, 0.5f}, {720, 1000});
         }},
        {"content under another parent",
         [](NestedScrollScene& s) {
             GameObject* inner = s.Stretched("Inner", s.viewRect->transform());
             inner->GetComponent<RectTransform>()->sizeDelta.y = -100;
             s.content->transform()->SetParent(inner->transform(), false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NestedScrollScene s;
        const Vector2 before = s.scroll->normalizedPosition();
        ASSERT_NEAR(before.y, 0.75f, 1e-4f);  // 200 of 800 scrolled
        c.change(s);
        const Vector2 fresh = s.FreshLook();
        EXPECT_NE(fresh, before) << "the change moves what the view sees";
        EXPECT_EQ(s.scroll->normalizedPosition(), fresh);
        // And the frame's pass runs on the new measure: the content stays where it may be, or
        // is pulled back, exactly as a new view would have it.
        s.Frames(60);
        EXPECT_EQ(s.scroll->normalizedPosition(), s.FreshLook());
    }
}

TEST(UiScrollTest, AViewBesideItsContentSeesChangesToEither) {
    // The content need not hang under its viewport: then the view watches both chains.
    NestedScrollScene s;
    s.content->transform()->SetParent(s.panel->transform(), false);
    s.Frames(2);
    const std::function<void()> changes[] = {
        [&] { s.viewRect->sizeDelta.y = -100; },
        [&] { s.viewRect->anchoredPosition.y = 30; },
        [&] { s.content->anchoredPosition.y += 45; },
        [&] { s.panel->sizeDelta.y = -500; },
    };
    for (const auto& change : changes) {
        const Vector2 before = s.scroll->normalizedPosition();
        change();
        const Vector2 fresh = s.FreshLook();
        EXPECT_NE(fresh, before);
        EXPECT_EQ(s.scroll->normalizedPosition(), fresh);
        s.Frames(2);
    }
}

TEST(UiScrollTest, AFingerFollowsTheContentAfterAParentIsScaled) {
    // A parent's scale leaves what the view sees of its content alone but not where it is on
    // screen: a 60-pixel drag on a view shown twice as large moves the content 30 units.
    NestedScrollScene s;
    s.panel->transform()->localScale = {2, 2, 1};
    s.Frames(1);
    const float y = s.content->anchoredPosition.y;
    s.Drag(kCentre, kCentre + Vector2{0, 60}, 6);
    EXPECT_NEAR(s.content->anchoredPosition.y, y + 30, 0.01f);
}
