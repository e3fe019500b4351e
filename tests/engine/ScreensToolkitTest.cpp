// A picture of the toolkit itself (label "screens"): a small canvas with a title, buttons
// with labels (one held down, one disabled), a toggle, a slider, a countdown ring and a scroll
// view whose rows run past its viewport, drawn by the GL renderer under Xvfb and written to
// screens/toolkit.png. The pixels read back check what only the real drawing shows: colours
// where the boxes are, the held button darker than its twin, the scroll view's rows cut at
// its edge, and letters in the title.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "UiTestScene.h"
#include "engine/render/Font.h"
#include "tests/support/Picture.h"
#include "tests/support/ScreenCapture.h"

#ifdef BALLHOP_HAS_GLFW_GL

using namespace engine;

namespace {

// A pixel of the picture by screen position (origin bottom-left, as the UI's).
Color ToolkitAt(const testimage::Picture& picture, float x, float y) {
    const testimage::Pixel p = picture.At(x, y);
    return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1};
}

bool ToolkitNear(const Color& a, const Color& b, float eps = 0.06f) {
    return std::fabs(a.r - b.r) < eps && std::fabs(a.g - b.g) < eps && std::fabs(a.b - b.b) < eps;
}

const Color kBack{0.10f, 0.12f, 0.25f, 1};
const Color kButton{0.20f, 0.70f, 1.00f, 1};
const Color kRow{1.00f, 0.60f, 0.20f, 1};

}  // namespace

TEST(ScreensToolkit, CanvasWithControlsDrawnAndCaptured) {
    UiTestScene s;
    screencap::ScreenCapture cap(720, 1280);
    if (!cap.ok()) GTEST_SKIP() << cap.why();

    s.Stretched("Background")->AddComponent<Image>()->color = kBack;
    auto* title = s.Box("Title", nullptr, {0.5f, 1}, {600, 120}, {0, -120})->AddComponent<Text>();
    title->text = "Ballhop UI";
    title->fontSize = 72;
    title->bold = true;
    title->outlineColor = {0, 0, 0, 0.6f};

    auto button = [&](const char* name, Vector2 pos, const char* label) {
        Button* b = s.MakeButton(name, nullptr, {0.5f, 0.5f}, {280, 110}, nullptr, pos);
        b->GetComponent<Image>()->color = kButton;
        auto* t = s.Stretched("Text", b->transform())->AddComponent<Text>();
        t->text = label;
        t->fontSize = 40;
        t->raycastTarget = false;
        return b;
    };
    button("Play", {-160, 300}, "PLAY");
    button("Held", {160, 300}, "HELD");
    button("Off", {-160, 150}, "OFF")->interactable = false;

    GameObject* toggleObj = s.Box("Toggle", nullptr, {0.5f, 0.5f}, {90, 90}, {160, 150});
    toggleObj->AddComponent<Image>()->color = Color::white();
    auto* check =
        s.Box("Check", toggleObj->transform(), {0.5f, 0.5f}, {60, 60})->AddComponent<Image>();
    check->color = {0.2f, 0.8f, 0.3f, 1};
    toggleObj->AddComponent<Toggle>()->graphic = check;

    GameObject* sliderObj = s.Box("Slider", nullptr, {0.5f, 0.5f}, {500, 30}, {0, 30});
    sliderObj->AddComponent<Image>()->color = {0.3f, 0.3f, 0.4f, 1};
    GameObject* fill = s.Stretched("Fill", sliderObj->transform());
    fill->AddComponent<Image>()->color = {1, 0.85f, 0.2f, 1};
    auto* slider = sliderObj->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->SetValue(0.6f);

    auto* ring =
        s.Box("Ring", nullptr, {0.5f, 0.5f}, {120, 120}, {250, -120})->AddComponent<Image>();
    ring->color = {0.9f, 0.3f, 0.5f, 1};
    ring->type = Image::Type::Filled;
    ring->fillMethod = FillMethod::Radial360;
    ring->fillOrigin = 2;
    ring->fillAmount = 0.7f;

    // The scroll view: 400x300 with rows of 80 every 100, more rows than fit.
    GameObject* view = s.Box("Scroll View", nullptr, {0.5f, 0.5f}, {400, 300}, {-80, -300});
    view->AddComponent<Image>()->color = {0.05f, 0.05f, 0.1f, 1};
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = s.Make("Content", view->transform())->AddComponent<RectTransform>();
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    scroll->content = content;
    scroll->horizontal = false;
    for (int i = 0; i < 10; ++i) {
        GameObject* row =
            s.Box("Row", content->transform(), {0.5f, 1}, {360, 80}, {0, -50.0f - 100 * i});
        row->AddComponent<Image>()->color = kRow;
        auto* t = s.Stretched("Text", row->transform())->AddComponent<Text>();
        t->text = "Row " + std::to_string(i + 1);
        t->fontSize = 36;
    }
    // Scrolled by 40 so that rows straddle the viewport's edges.
    content->anchoredPosition.y = 40;
    s.Frames(2);

    const Vector2 held{360 + 160, 640 + 300};
    s.Down(held);  // held down while the picture is taken
    const std::string path = cap.Capture("toolkit", s.scene.get());
    ASSERT_FALSE(path.empty()) << cap.why();
    s.Up(held);

    testimage::Picture pic(path);
    ASSERT_TRUE(pic.ok());
    ASSERT_EQ(pic.width, 720);
    ASSERT_EQ(pic.height, 1280);
    // Boxes in their colours; the held button darker, the disabled one dimmer than the free one.
    EXPECT_TRUE(ToolkitNear(ToolkitAt(pic, 20, 20), kBack));
    const Color free = ToolkitAt(pic, 360 - 160 - 120, 640 + 300 + 40);
    const Color press = ToolkitAt(pic, 360 + 160 - 120, 640 + 300 + 40);
    const Color off = ToolkitAt(pic, 360 - 160 - 120, 640 + 150 + 40);
    EXPECT_TRUE(ToolkitNear(free, kButton)) << free.r << " " << free.g << " " << free.b;
    EXPECT_LT(press.b, free.b - 0.1f) << "the held button is tinted darker";
    EXPECT_LT(off.b, free.b - 0.1f) << "the disabled button is dimmed";
    EXPECT_TRUE(ToolkitNear(ToolkitAt(pic, 360 + 160, 640 + 150), check->color))
        << "the toggle is on";
    // The slider's fill covers 60 % of the track.
    EXPECT_TRUE(ToolkitNear(ToolkitAt(pic, 360 - 250 + 250, 670), {1, 0.85f, 0.2f, 1}));
    EXPECT_TRUE(ToolkitNear(ToolkitAt(pic, 360 - 250 + 350, 670), {0.3f, 0.3f, 0.4f, 1}));
    // The scroll view spans y 190..490: row 1 (now 440..520) is cut at the top edge, row 4
    // (140..220) at the bottom edge.
    EXPECT_TRUE(ToolkitNear(ToolkitAt(pic, 110, 480), kRow));
    EXPECT_TRUE(ToolkitNear(ToolkitAt(pic, 110, 500), kBack))
        << "row 1 is clipped above the viewport";
    EXPECT_TRUE(ToolkitNear(ToolkitAt(pic, 110, 205), kRow));
    EXPECT_TRUE(ToolkitNear(ToolkitAt(pic, 110, 170), kBack))
        << "row 4 is clipped below the viewport";
    // Letters in the title: some pixels near white where the text runs.
    if (Font::Default().Available()) {
        int bright = 0;
        for (int x = 100; x < 620; x += 2)
            for (int y = 1280 - 180; y < 1280 - 60; y += 2)
                bright += ToolkitAt(pic, x, y).r > 0.8f ? 1 : 0;
        EXPECT_GT(bright, 50);
    }
}

#else
TEST(ScreensToolkit, NeedsGlfwAndOpenGl) {
    GTEST_SKIP() << "built without GLFW/OpenGL";
}
#endif
