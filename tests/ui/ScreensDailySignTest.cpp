// Pictures of the daily sign-in calendar under Xvfb, into <build dir>/screens/ (label
// "screens"): the calendar on day 1 (gems, no video: no card), on day 7 (the week's mystery
// ball, six days stamped before it) and the sign-in reward card over it (a video loaded).
// Each picture is checked where the calendar must show its own colours.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/RectTransform.h"
#include "game/ball/Camera2Controller.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/ShowModelPanel.h"
#include "tests/support/ScreensSupport.h"
#include "tests/support/TestAdSdk.h"
#include "tests/ui/DailySignSupport.h"

using namespace signtest;
using testimage::Picture;
using testimage::Pixel;

namespace {

engine::Vector2 SignCentre(const std::string& path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<engine::RectTransform>()->ScreenCenter() : engine::Vector2{};
}
::testing::AssertionResult Near(Pixel p, Pixel want, int tolerance) {
    if (std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
        std::abs(p.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not near (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}
Pixel SignAt(const Picture& p, engine::Vector2 at) {
    return p.At(at.x, at.y);
}
bool Greenish(Pixel p) {
    return p.g > 150 && p.g > p.r + 40 && p.g > p.b + 40;
}
// A point on a day's stamp, in its green left of the tick.
engine::Vector2 OnStamp(const std::string& cell);
std::string Cell(int day) {
    return std::string(kCalendar) + "/Bg/Item (" + std::to_string(day) + ")";
}
engine::Vector2 OnStamp(const std::string& cell) {
    return SignCentre(cell + "/Select") + engine::Vector2{-20, 14};
}
bool DrewText(const screencap::ScreenCapture& cap, const std::string& text) {
    for (const engine::DrawItem2D& item : cap.list().Items())
        if (item.kind == engine::DrawItem2D::Kind::Text && item.text == text) return true;
    return false;
}

}  // namespace

TEST(ScreensDailySign, CalendarOnDayOneAndDaySeven) {
    screencap::ScreenCapture cap(720, 1280);
    if (!cap.ok()) GTEST_SKIP() << cap.why();
    {
        SignGame game(ClockAt("2026-12-25T09:00:00Z"));
        cap.RunFrames(90);  // the day's stamp has pulsed
        const std::string path = cap.Capture("sign-calendar-day1");
        ASSERT_FALSE(path.empty()) << cap.why();
        EXPECT_TRUE(DrewText(cap, "DAILY BONUS"));
        EXPECT_TRUE(DrewText(cap, "DAY 7"));
        Picture p(path);
        ASSERT_TRUE(p.ok());
        // The day's green stamp on day 1, none on day 2's white cell; the cream card between.
        EXPECT_TRUE(Greenish(SignAt(p, OnStamp(Cell(0)))));
        EXPECT_FALSE(Greenish(SignAt(p, SignCentre(Cell(1)) + engine::Vector2{52 - 20, -34 + 14})));
        EXPECT_TRUE(
            Near(SignAt(p, SignCentre(Cell(1)) + engine::Vector2{70, 60}), {255, 255, 255}, 30));
        EXPECT_TRUE(
            Near(SignAt(p, SignCentre(std::string(kCalendar) + "/Bg") + engine::Vector2{300, 0}),
                 {255, 247, 230}, 30));
    }
    auto store = std::make_shared<engine::MemoryStore>();
    DueProfile(*store, 6, 0, "2026-12-31");
    SignGame game(ClockAt("2026-12-31T09:00:00Z"), store);
    cap.RunFrames(3);
    // The ball it gave is shown in its own dialog; the calendar beneath is the picture here.
    ShowModelPanel::Instance()->Hide();
    if (Camera2Controller* cam = Camera2Controller::Instance()) cam->HideCamera();
    cap.RunFrames(90);
    const std::string path = cap.Capture("sign-calendar-day7");
    ASSERT_FALSE(path.empty()) << cap.why();
    Picture p(path);
    ASSERT_TRUE(p.ok());
    for (int day = 0; day < 7; ++day)
        EXPECT_TRUE(Greenish(SignAt(p, OnStamp(Cell(day))))) << "day " << day + 1;
    // The mystery ball's grape in the wide cell, left of its stamp.
    const Pixel ball = SignAt(p, SignCentre(Cell(6) + "/SphereImage") + engine::Vector2{-20, 0});
    EXPECT_GT(ball.b, ball.g + 40) << "grape";
}

TEST(ScreensDailySign, SignInRewardCard) {
    screencap::ScreenCapture cap(720, 1280);
    if (!cap.ok()) GTEST_SKIP() << cap.why();
    testsdk::TestAdSdk sdk;
    sdk.SetRewardAvailable(true);
    auto store = std::make_shared<engine::MemoryStore>();
    DueProfile(*store, 1, 0, "2026-12-26");
    SignGame game(ClockAt("2026-12-26T09:00:00Z"), store);
    cap.RunFrames(90);  // the card has popped in
    const std::string path = cap.Capture("sign-reward-card");
    ASSERT_FALSE(path.empty()) << cap.why();
    EXPECT_TRUE(DrewText(cap, "DAY 2"));
    EXPECT_TRUE(DrewText(cap, "DAILY REWARD"));
    Picture p(path);
    ASSERT_TRUE(p.ok());
    const engine::Vector2 card = SignCentre(kCard);
    EXPECT_TRUE(Near(SignAt(p, card + engine::Vector2{-240, 0}), {255, 247, 230}, 40)) << "card";
    // The double button in the sun's yellow: usable.
    const Pixel twice =
        SignAt(p, SignCentre(std::string(kCard) + "/DoubleButton") + engine::Vector2{60, 0});
    EXPECT_GT(twice.r, 200);
    EXPECT_GT(twice.g, 150);
    EXPECT_LT(twice.b, 120);
}
