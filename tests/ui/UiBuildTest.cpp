// UiBuild, the screen builders' pieces: where a described node lands on the screen (pinned,
// stretched, with a pivot, turned) inside a parent frame, and which pieces take touches when
// their descriptions say nothing.
#include <gtest/gtest.h>

#include "game/scene/UiBuild.h"
#include "tests/engine/UiTestScene.h"

using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;
using namespace UiBuild;

// On the 720x1280 reference screen, in a 400x200 frame at its centre (x 160..560, y 540..740).
TEST(UiBuildTest, NodesLandWhereTheirDescriptionsPutThem) {
    struct Case {
        const char* what;
        NodeDesc node;
        Rect screen;
    };
    const Case cases[] = {
        {"pinned at the centre, moved", {.size = {100, 50}, .pos = {10, 20}}, {320, 635, 100, 50}},
        {"hanging from the top by its top edge",
         {.anchor = kTop, .size = {100, 50}, .pos = {0, -10}, .pivot = {0.5f, 1}},
         {310, 680, 100, 50}},
        {"pinned at a corner",
         {.anchor = kBottomLeft, .size = {40, 40}, .pos = {30, 30}},
         {170, 550, 40, 40}},
        {"a band along the top edge",
         {.span = kTopEdge, .size = {0, 60}, .pivot = {0.5f, 1}},
         {160, 680, 400, 60}},
        {"filling the frame less a margin",
         {.span = kFill, .size = {-20, -40}},
         {170, 560, 380, 160}},
        {"filling the frame, moved down", {.span = kFill, .pos = {0, -30}}, {160, 510, 400, 200}},
        {"turned a quarter about its centre",
         {.size = {100, 50}, .angle = 90},
         {335, 590, 50, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiTestScene s;
        GameObject* frame =
            Node({.name = "Frame", .parent = s.canvasObject->transform(), .size = {400, 200}});
        NodeDesc desc = c.node;
        desc.name = "Box";
        desc.parent = frame->transform();
        const Rect r = Node(desc)->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.x, c.screen.x, 0.01f);
        EXPECT_NEAR(r.y, c.screen.y, 0.01f);
        EXPECT_NEAR(r.width, c.screen.width, 0.01f);
        EXPECT_NEAR(r.height, c.screen.height, 0.01f);
    }
}

// Pictures and labels laid over a button let its taps through unless they say `.hit = true`,
// as a dialog's shade does.
TEST(UiBuildTest, OnlyPiecesThatSayHitTakeTouches) {
    UiTestScene s;
    Transform* canvas = s.canvasObject->transform();
    int clicks = 0;
    GameObject* button = Node({.name = "Button", .parent = canvas, .size = {300, 120}});
    Image(button, {.hit = true});
    OnClick(button, [&clicks] { ++clicks; });
    Label({.name = "Text", .parent = button->transform(), .span = kFill}, {.text = "PLAY"});
    Image({.name = "Sparkle", .parent = canvas, .size = {200, 200}}, {.colour = {1, 1, 0, 1}});
    Label({.name = "Caption", .parent = canvas, .size = {300, 60}}, {.text = "Tap to play"});

    const Vector2 centre{360, 640};
    s.Tap(centre);
    EXPECT_EQ(clicks, 1);

    Image({.name = "Shade", .parent = canvas, .span = kFill},
          {.colour = {0, 0, 0, 0.5f}, .hit = true});
    s.Tap(centre);
    EXPECT_EQ(clicks, 1);
}

// A Button's own image takes the touches without saying so; a tap beside it reaches nothing.
TEST(UiBuildTest, AButtonsImageTakesTouches) {
    UiTestScene s;
    int clicks = 0;
    GameObject* button =
        Button({.name = "Button", .parent = s.canvasObject->transform(), .size = {300, 120}},
               {.colour = {1, 0, 0, 1}}, [&clicks] { ++clicks; });
    Label({.name = "Text", .parent = button->transform(), .span = kFill}, {.text = "PLAY"});
    s.Tap({360, 640});
    EXPECT_EQ(clicks, 1);
    s.Tap({360, 900});
    EXPECT_EQ(clicks, 1);
}
