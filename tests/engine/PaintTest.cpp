// Painting the canvases into the frame's 2D list: canvases by sorting order, parents before
// children and siblings in order, overlays last; clip rects from masks (nested ones
// overlapping); what is hidden (parked, inactive, disabled, transparent, outside its mask) is
// left out; images pass their sprite, fill and shine on; texts scale with the canvas and the
// object; and a steady frame paints without allocating.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../support/AllocationCounter.h"
#include "UiTestScene.h"
#include "engine/render/Overlay.h"

using namespace engine;

namespace {

// The red channel serves as the box's identity: tests give boxes different reds and later look for
// those values in the draw list.
Image* ColourBox(UiTestScene& s, const char* name, Transform* parent, float red, Vector2 size,
                 Vector2 pos = {0, 0}) {
    auto* img = s.Box(name, parent, {0.5f, 0.5f}, size, pos)->AddComponent<Image>();
    img->color = {red, 0, 0, 1};
    return img;
}

// Reds come back in paint order, so one comparison checks both which items were painted and in
// what order.
std::vector<float> Reds(const DrawList2D& list) {
    std::vector<float> reds;
    for (const DrawItem2D& item : list.Items()) reds.push_back(item.color.r);
    return reds;
}

// The red 0.99 is used by no box in these tests, so the overlay's full-screen rect can be told
// apart from them.
struct MarkOverlay : Overlay {
    void Paint(DrawList2D& list, Vector2 screen) override {
        list.AddRect({0, 0, screen.x, screen.y}, {0.99f, 0, 0, 1});
    }
};

}  // namespace

TEST(UiPaintTest, OrderCanvasesThenTreeThenOverlays) {
    UiTestScene s;
    // Created first but sorted on top.
    GameObject* top = s.Make("TopCanvas");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    ColourBox(s, "OnTop", top->transform(), 0.9f, {50, 50});

    Image* parent = ColourBox(s, "Parent", nullptr, 0.1f, {300, 300});
    ColourBox(s, "Child", parent->transform(), 0.2f, {100, 100});
    // The group between has no graphic of its own, so it adds no item, yet its child still paints
    // in its place in the tree, after 0.2 and before 0.4.
    ColourBox(s, "GrandChild", s.Make("Group", parent->transform())->transform(), 0.3f, {50, 50});
    ColourBox(s, "Sibling", nullptr, 0.4f, {300, 300}, {0, 100});
    MarkOverlay overlay;
    // The overlay is registered by pointer and lives on this stack frame, so it has to be removed
    // before the test ends. The list already painted keeps its item, which is why 0.99 is still
    // expected after the removal.
    Overlays::Add(&overlay);
    const DrawList2D& list = s.Paint();
    Overlays::Remove(&overlay);
    const std::vector<float> expected{0.1f, 0.2f, 0.3f, 0.4f, 0.9f, 0.99f};
    EXPECT_EQ(Reds(list), expected);

    // Painting again starts from an empty list.
    EXPECT_EQ(Reds(s.Paint()).size(), 5u);
    // The list still holds the five items of the paint before, so this also shows that painting
    // without a scene empties it.
    Paint2D(nullptr, s.list, UiTestScene::ScreenSize());
    EXPECT_TRUE(s.list.Empty()) << "no scene, no overlays: nothing";
}

TEST(UiPaintTest, HiddenThingsAreLeftOut) {
    UiTestScene s;
    GameObject* panel = s.Stretched("Panel");
    Image* a = ColourBox(s, "A", panel->transform(), 0.1f, {100, 100});
    Image* b = ColourBox(s, "B", panel->transform(), 0.2f, {100, 100});
    auto* label = s.Stretched("Label", b->transform())->AddComponent<Text>();
    label->text = "hi";
    label->color = {0.3f, 0, 0, 1};
    ASSERT_EQ(Reds(s.Paint()).size(), 3u);

    // Each case changes one thing, names the reds that should remain, and undoes the change, so
    // that the next case starts from all three items again.
    struct Case {
        const char* name;
        std::function<void()> apply, undo;
        std::vector<float> left;
    };
    const Case cases[] = {
        {"panel parked",
         [&] {
             panel->transform()->localPosition = {99999, 99999, 99999};
         },
         [&] {
             panel->transform()->localPosition = {0, 0, 0};
         },
         {}},
        {"B inactive hides its child too",
         [&] { b->gameObject()->SetActive(false); },
         [&] { b->gameObject()->SetActive(true); },
         {0.1f}},
        {"B's image disabled keeps its child",
         [&] { b->enabled = false; },
         [&] { b->enabled = true; },
         {0.1f, 0.3f}},
        {"A transparent", [&] { a->SetAlpha(0); }, [&] { a->SetAlpha(1); }, {0.2f, 0.3f}},
        {"empty text", [&] { label->text.clear(); }, [&] { label->text = "hi"; }, {0.1f, 0.2f}},
        {"B moved off screen",
         [&] {
             // The screen is 720 wide with its centre at 360, so the 100 wide box now spans x 1310
             // to 1410. The label is stretched over B and leaves with it.
             b->transform()->localPosition = {1000, 0, 0};
         },
         [&] {
             b->transform()->localPosition = {0, 0, 0};
         },
         {0.1f}},
        {"group alpha 0",
         [&] { panel->AddComponent<CanvasGroup>()->alpha = 0; },
         [&] { panel->GetComponent<CanvasGroup>()->alpha = 1; },
         {}},
    };
    // The last case adds the CanvasGroup and its undo only sets alpha back to 1. The component
    // stays on the panel, and the half-alpha check after the loop depends on it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply();
        EXPECT_EQ(Reds(s.Paint()), c.left);
        c.undo();
        EXPECT_EQ(Reds(s.Paint()).size(), 3u);
    }
    // A half-transparent group halves the alphas below it.
    panel->GetComponent<CanvasGroup>()->alpha = 0.5f;
    for (const DrawItem2D& item : s.Paint().Items()) EXPECT_NEAR(item.color.a, 0.5f, 1e-5f);
}

TEST(UiPaintTest, MasksGiveClipRectsAndDropWhatLiesOutside) {
    UiTestScene s(1080, 1920);  // scale 1.5
    Image* outer = ColourBox(s, "Outer", nullptr, 0.1f, {400, 400});
    outer->gameObject()->AddComponent<Mask>();
    Image* inner = ColourBox(s, "Inner", outer->transform(), 0.2f, {200, 600}, {100, 0});
    inner->gameObject()->AddComponent<Mask>();
    ColourBox(s, "Deep", inner->transform(), 0.3f, {50, 50});
    // In canvas units this box starts at x = 275 from the centre, past Outer's edge at 200, so it
    // is dropped and not merely clipped.
    ColourBox(s, "Outside", outer->transform(), 0.4f, {50, 50}, {300, 0});

    const DrawList2D& list = s.Paint();
    ASSERT_EQ(Reds(list), (std::vector<float>{0.1f, 0.2f, 0.3f}));
    const auto& items = list.Items();
    // A clip of zero width stands for no clipping, so code reading the items must not take it for
    // an empty area.
    EXPECT_EQ(items[0].clip.width, 0) << "a mask does not clip its own graphic";
    // Outer is 600x600 px at the centre: (240,660)-(840,1260).
    const Rect outerPx{240, 660, 600, 600};
    EXPECT_EQ(items[1].clip, outerPx);
    // Inner is 300x900 px centred 150 px right: x 540..840, y 510..1410; the overlap:
    const Rect both{540, 660, 300, 600};
    EXPECT_EQ(items[2].clip, both);
    // The corners are not cut: clipping happens when drawing.
    EXPECT_NEAR(items[1].Bounds().height, 900, 0.01f);
}

TEST(UiPaintTest, ImagesPassSpriteFillAndShine) {
    UiTestScene s;
    auto data = std::make_shared<TextureData>(64, 32);
    auto texture = std::make_shared<Texture>("Atlas", data);
    Image* img = ColourBox(s, "Img", nullptr, 1, {200, 200});
    img->sprite = std::make_shared<Sprite>("Icon", texture, Rect{16, 8, 32, 16});
    // The sprite is 32x16, so in a 200x200 box it is fitted to 200x100, centred on (360, 640): its
    // corner lies at (260, 590).
    img->preserveAspect = true;
    img->type = Image::Type::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;
    img->fillAmount = 0.25f;
    img->fillClockwise = false;
    img->material = std::make_shared<Material>();
    img->material->SetFloat("_Power", 0.7f);
    img->material->SetFloat("_SpeedX", 5);
    s.Frames(3);

    ASSERT_EQ(s.Paint().Items().size(), 1u);
    const DrawItem2D& item = s.list.Items()[0];
    // The item holds a plain pointer to the texture, so the texture has to stay alive for as long
    // as the list is used.
    EXPECT_EQ(item.texture, texture.get());
    // The sprite's rect is divided by the texture's size: 16/64, 8/32, 32/64 and 16/32.
    EXPECT_EQ(item.uv, (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(item.Bounds(), (Rect{260, 590, 200, 100})) << "2:1 sprite fitted, centred";
    EXPECT_EQ(item.fillMethod, FillMethod::Radial360);
    EXPECT_EQ(item.fillOrigin, 2);
    EXPECT_EQ(item.fillAmount, 0.25f);
    EXPECT_FALSE(item.fillClockwise);
    EXPECT_FLOAT_EQ(item.shinePower, 0.7f);
    EXPECT_FLOAT_EQ(item.shineSpeedX, 5);
    // No frame runs between the paint and this check, so the engine clock still shows the time the
    // item was given.
    EXPECT_FLOAT_EQ(item.shineTime, static_cast<float>(Time::time()));

    // A simple image draws whole; an empty fill draws nothing.
    img->type = Image::Type::Simple;
    // The image's fillMethod field is still Radial360; its type decides whether the fill settings
    // reach the item.
    EXPECT_EQ(s.Paint().Items()[0].fillMethod, FillMethod::None);
    img->type = Image::Type::Filled;
    img->fillAmount = 0;
    EXPECT_TRUE(s.Paint().Empty());
}

TEST(UiPaintTest, TextSizeFollowsCanvasAndScaleAndPointsAtTheString) {
    UiTestScene s(1080, 1920);
    GameObject* o = s.Box("Label", nullptr, {0.5f, 0.5f}, {400, 100});
    auto* text = o->AddComponent<Text>();
    text->text = "Best 120";
    text->fontSize = 40;
    text->alignment = TextAnchor::UpperLeft;
    text->bold = true;
    text->wrap = false;
    text->outlineColor = {0, 0, 0, 0.5f};
    const DrawItem2D& item = s.Paint().Items().at(0);
    EXPECT_EQ(item.kind, DrawItem2D::Kind::Text);
    // The canvas scale is 1080/720 = 1.5, so font size 40 becomes 60, and the 400x100 box becomes
    // 600x150.
    EXPECT_FLOAT_EQ(item.fontSize, 60);
    // Comparing addresses shows that the item views the component's string and holds no copy. The
    // string must not be changed or destroyed between painting and drawing.
    EXPECT_EQ(item.text.data(), text->text.data());
    EXPECT_EQ(item.alignment, TextAnchor::UpperLeft);
    EXPECT_TRUE(item.bold);
    EXPECT_FALSE(item.wrap);
    EXPECT_FLOAT_EQ(item.outlineColor.a, 0.5f);
    EXPECT_EQ(item.Bounds(), (Rect{240, 885, 600, 150}));
    // A scale tween on the label grows the letters with the box.
    o->transform()->localScale = {2, 2, 1};
    // Canvas and object scale multiply: 40 * 1.5 * 2 = 120.
    EXPECT_FLOAT_EQ(s.Paint().Items().at(0).fontSize, 120);
}

TEST(UiPaintTest, SteadyPaintAllocatesNothing) {
    UiTestScene s;
    for (int i = 0; i < 20; ++i) {
        // Rows run from y = -300 to 19 * 30 - 300 = 270, within the 640 units on either side of
        // the centre, so none is left out as off screen.
        Image* img = ColourBox(s, "Row", nullptr, 0.5f, {100, 20}, {0, i * 30.0f - 300});
        s.Stretched("Text", img->transform())->AddComponent<Text>()->text = "row";
    }
    // An overlay over the game (a toast, the game-services screens) is painted each frame too.
    MarkOverlay overlay;
    Overlays::Add(&overlay);
    s.Frames(2);
    // This paint comes before the counter starts, so that storage allocated on first use, such as
    // the list's, is not counted against the steady frames.
    s.Paint();
    AllocationCounter counter;
    for (int i = 0; i < 10; ++i) {
        s.Frames(1);
        s.Paint();
    }
    // The count is taken before the overlay is removed and before the checks run, so their own
    // allocations cannot enter it.
    const std::size_t allocations = counter.Count();
    Overlays::Remove(&overlay);
    EXPECT_EQ(allocations, 0u);
    // Twenty images, twenty texts and the overlay's rect make 41, which proves that the frames
    // counted were really painting everything.
    EXPECT_EQ(s.list.Items().size(), 41u);
}
