// Rect layout: the canvas's scaling rule on portrait, tall and landscape screens, anchors that
// pin and stretch, pivots, nested rects, the Transform's own position, rotation and scale on
// top, objects without a RectTransform covering their parent, and screen points mapped back.
#include <gtest/gtest.h>

#include "UiTestScene.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 0.01f) {
    EXPECT_NEAR(r.x, x, eps);
    EXPECT_NEAR(r.y, y, eps);
    EXPECT_NEAR(r.width, w, eps);
    EXPECT_NEAR(r.height, h, eps);
}

}  // namespace

// The reference always fits and stays centred; the canvas reaches every edge of the screen.
TEST(CanvasScaleTest, ReferenceFitsCentredAndCanvasCoversTheScreen) {
    struct Case {
        float w, h, scale, canvasW, canvasH;
    };
    const Case cases[] = {
        {720, 1280, 1.0f, 720, 1280},
        {1080, 1920, 1.5f, 720, 1280},
        {1080, 2400, 1.5f, 720, 1600},           // tall phone: more room above and below
        {1920, 1080, 0.84375f, 2275.55f, 1280},  // landscape window: room at the sides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        UiTestScene s(static_cast<int>(c.w), static_cast<int>(c.h));
        EXPECT_NEAR(Canvas::ScaleFor({c.w, c.h}), c.scale, 1e-5f);

        // The 720x1280 reference box, pinned at the centre, sits centred at the scale.
        auto* ref =
            s.Box("Reference", nullptr, {0.5f, 0.5f}, {720, 1280})->GetComponent<RectTransform>();
        ExpectRect(ref->ScreenRect(), (c.w - 720 * c.scale) / 2, (c.h - 1280 * c.scale) / 2,
                   720 * c.scale, 1280 * c.scale, 0.05f);
        // A stretched child is the whole screen; its own rect is the canvas in canvas units.
        auto* full = s.Stretched("Full")->GetComponent<RectTransform>();
        ExpectRect(full->ScreenRect(), 0, 0, c.w, c.h, 0.05f);
        EXPECT_NEAR(full->rect().width, c.canvasW, 0.05f);
        EXPECT_NEAR(full->rect().height, c.canvasH, 0.05f);
        // A bar anchored to the top edge touches the top of the screen whatever its shape.
        auto* bar = s.Make("TopBar", s.canvasObject->transform())->AddComponent<RectTransform>();
        bar->anchorMin = {0, 1};
        bar->anchorMax = {1, 1};
        bar->pivot = {0.5f, 1};
        bar->sizeDelta = {0, 100};
        ExpectRect(bar->ScreenRect(), 0, c.h - 100 * c.scale, c.w, 100 * c.scale, 0.05f);
        // Reference points land inside the reference box, both ways.
        const Vector2 p = Canvas::ReferenceToScreen({0, 0}, {c.w, c.h});
        EXPECT_NEAR(p.x, (c.w - 720 * c.scale) / 2, 0.05f);
        EXPECT_NEAR(p.y, (c.h - 1280 * c.scale) / 2, 0.05f);
        const Vector2 back = Canvas::ScreenToReference(p, {c.w, c.h});
        EXPECT_NEAR(back.x, 0, 0.01f);
        EXPECT_NEAR(back.y, 0, 0.01f);
    }
}

TEST(RectLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRect) {
    UiTestScene s;  // 720x1280: canvas units are screen pixels
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect screen;
    };
    const Case cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {310, 615, 100, 50}},
        {"pivot lower-left",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 0},
         {100, 50},
         {360, 640, 100, 50}},
        {"pivot upper-right",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 1},
         {0, 0},
         {100, 50},
         {260, 590, 100, 50}},
        {"bottom-left corner, moved",
         {0, 0},
         {0, 0},
         {0, 0},
         {20, 30},
         {100, 50},
         {20, 30, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -80},
         {20, 40, 680, 1200}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 120}, {0, 10, 720, 120}},
        {"right half", {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {360, 0, 360, 1280}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = s.Make(c.name, s.canvasObject->transform())->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchored;
        rt->sizeDelta = c.sizeDelta;
        ExpectRect(rt->ScreenRect(), c.screen.x, c.screen.y, c.screen.width, c.screen.height);
    }
}

TEST(RectLayoutTest, NestedRectsFollowTheirParentAndItsTransform) {
    UiTestScene s(1080, 1920);  // scale 1.5
    GameObject* panel = s.Box("Panel", nullptr, {0, 0}, {400, 300}, {100, 100});
    panel->GetComponent<RectTransform>()->pivot = {0, 0};
    GameObject* child = s.Box("Child", panel->transform(), {1, 1}, {50, 50}, {-25, -25});
    auto* rt = child->GetComponent<RectTransform>();
    // Parent at (100,100)-(500,400) in canvas units; the child in its top-right corner.
    ExpectRect(rt->ScreenRect(), 450 * 1.5f, 350 * 1.5f, 75, 75);

    // The parent's Transform moves and scales the child with it (tweens on transforms work).
    panel->transform()->localPosition = {10, 20, 0};
    panel->transform()->localScale = {2, 2, 1};
    ExpectRect(rt->ScreenRect(), (110 + 700) * 1.5f, (120 + 500) * 1.5f, 150, 150);

    // A quarter turn about z turns the child's box about the parent's pivot.
    panel->transform()->localScale = {1, 1, 1};
    panel->transform()->localPosition = {0, 0, 0};
    panel->transform()->localRotation = Quaternion::Euler(0, 0, 90);
    Vector2 corners[4];
    rt->GetWorldCorners(corners);
    // The child's lower-left corner, (350,250) from the parent's pivot, goes to (-250,350).
    EXPECT_NEAR(corners[0].x, (100 - 250) * 1.5f, 0.05f);
    EXPECT_NEAR(corners[0].y, (100 + 350) * 1.5f, 0.05f);
}

TEST(RectLayoutTest, ObjectsWithoutRectTransformCoverTheirParent) {
    UiTestScene s;
    GameObject* box = s.Box("Box", nullptr, {0.5f, 0.5f}, {200, 100}, {50, 0});
    GameObject* group = s.Make("Group", box->transform());  // no RectTransform
    GameObject* leaf = s.Box("Leaf", group->transform(), {1, 0}, {20, 20});
    ExpectRect(leaf->GetComponent<RectTransform>()->ScreenRect(), 500, 580, 20, 20);
    // Its local position still moves it, as a panel's Show and Hide do.
    group->transform()->localPosition = {99999, 99999, 99999};
    EXPECT_GT(leaf->GetComponent<RectTransform>()->ScreenRect().x, 99999);
}

TEST(RectLayoutTest, ScreenPointsMapBackIntoTheTurnedRect) {
    UiTestScene s(1080, 1920);
    GameObject* box = s.Box("Box", nullptr, {0.5f, 0.5f}, {200, 100});
    box->transform()->localRotation = Quaternion::Euler(0, 0, 90);
    auto* rt = box->GetComponent<RectTransform>();
    const Vector2 centre{540, 960};
    // Turned upright: 150 px above the centre is inside (the long side is vertical now), 120 px
    // to the right is not.
    EXPECT_TRUE(rt->ContainsScreenPoint(centre + Vector2{0, 140}));
    EXPECT_FALSE(rt->ContainsScreenPoint(centre + Vector2{120, 0}));
    Vector2 local;
    ASSERT_TRUE(rt->ScreenPointToLocal(centre + Vector2{0, 150}, local));
    EXPECT_NEAR(local.x, 100, 0.01f);
    EXPECT_NEAR(local.y, 0, 0.01f);
    // Squashed flat (a scale tween at 0) it holds nothing.
    box->transform()->localScale = {0, 0, 1};
    EXPECT_FALSE(rt->ContainsScreenPoint(centre));
    EXPECT_FALSE(rt->ScreenPointToLocal(centre, local));
}

TEST(RectLayoutTest, ObjectsOutsideAnyCanvasHaveNoRect) {
    UiTestScene s;
    auto* rt = s.Make("Loose")->AddComponent<RectTransform>();
    ExpectRect(rt->rect(), 0, 0, 0, 0);
    EXPECT_FALSE(rt->ContainsScreenPoint({0, 0}));
}
