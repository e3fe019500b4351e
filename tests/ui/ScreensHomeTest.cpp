// Pictures of the home screens under Xvfb, into <build dir>/screens/ (label "screens"): the
// start screen in both modes, the settings screen in both layouts, the credits, the quit and
// delete-all-data dialogs and the gift's reward card. Each picture is checked where the
// screen must show its own colours, so a screen that fails to draw is caught.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/EmptyAllDataPanel.h"
#include "game/ui/ExitePanel.h"
#include "game/ui/StartPanel.h"
#include "tests/support/ScreensSupport.h"
#include "tests/support/TestAdSdk.h"
#include "tests/ui/HomeTestSupport.h"

using namespace hometest;

namespace {

using testimage::Picture;
using testimage::Pixel;

// Whether the pixel is close to the colour (0..255 channels).
::testing::AssertionResult Near(Pixel p, Pixel want, int tolerance) {
    if (std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
        std::abs(p.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << p.r << ", " << p.g << ", " << p.b << ") is not near (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}
int Brightness(Pixel p) {
    return p.r + p.g + p.b;
}

// The centre of an object on screen, in pixels.
engine::Vector2 HomeCentre(const char* path) {
    return Obj(path)->GetComponent<engine::RectTransform>()->ScreenCenter();
}

}  // namespace

TEST(ScreensHome, StartScreenInBothModes) {
    screencap::ScreenCapture cap(720, 1280);
    if (!cap.ok()) GTEST_SKIP() << cap.why();
    HomeGame game;
    cap.RunFrames(90);
    const engine::Vector2 play = HomeCentre("UI/Canvas/StartPanel/StartButton");
    const std::string challenge = cap.Capture("home-start-challenge");
    ASSERT_FALSE(challenge.empty()) << cap.why();

    PlayerInfo::Instance()->bestScore = 1234;
    StartPanel::Instance()->OnNormalButtonClick();
    cap.RunFrames(5);
    const std::string endless = cap.Capture("home-start-endless");
    ASSERT_FALSE(endless.empty()) << cap.why();

    for (const std::string& path : {challenge, endless}) {
        Picture p(path);
        ASSERT_TRUE(p.ok()) << path;
        // The mint start button sits where the layout put it.
        EXPECT_TRUE(Near(p.At(static_cast<int>(play.x) + 150, static_cast<int>(play.y) - 10),
                         {77, 217, 158}, 60))
            << path;
    }
}

TEST(ScreensHome, SettingsInBothLayouts) {
    screencap::ScreenCapture cap(720, 1280);
    if (!cap.ok()) GTEST_SKIP() << cap.why();
    {
        HomeGame game;
        cap.RunFrames(60);
        Raise(UIPanelType::SettingPanel);
        PlayerInfo::Instance()->SetIsVibrate(0);
        cap.RunFrames(60);
        const std::string path = cap.Capture("home-settings");
        ASSERT_FALSE(path.empty()) << cap.why();
        Picture p(path);
        ASSERT_TRUE(p.ok());
        // The sky backdrop covers the game beside the rows.
        EXPECT_GT(p.At(10, 640).b, 150) << "sky backdrop";
    }
    testsdk::TestAdSdk sdk;
    sdk.SetEurope(true);
    HomeGame game(AdultProfile());
    cap.RunFrames(60);
    Raise(UIPanelType::SettingPanel);
    cap.RunFrames(60);
    const std::string path = cap.Capture("home-settings-eu");
    ASSERT_FALSE(path.empty()) << cap.why();
    Picture p(path);
    ASSERT_TRUE(p.ok());
    const engine::Vector2 row = HomeCentre("UI/Canvas/SettingPanel/Bg1/PersonAD");
    // The personal-ads row's white card.
    EXPECT_GT(Brightness(p.At(static_cast<int>(row.x), static_cast<int>(row.y) + 40)), 600);
}

TEST(ScreensHome, CreditsQuitDeleteAndGiftCard) {
    screencap::ScreenCapture cap(720, 1280);
    if (!cap.ok()) GTEST_SKIP() << cap.why();
    HomeGame game;
    cap.RunFrames(60);
    Raise(UIPanelType::SettingPanel);
    cap.RunFrames(60);

    CreditsPanel::Instance()->Show();
    cap.RunFrames(150);  // 2.5 s into the roll
    const std::string credits = cap.Capture("home-credits");
    CreditsPanel::Instance()->Hide();

    EmptyAllDataPanel::Instance()->Show();
    cap.RunFrames(2);
    const std::string wipe = cap.Capture("home-delete-all-data");
    EmptyAllDataPanel::Instance()->Hide();

    Raise(UIPanelType::StartPanel);
    cap.RunFrames(60);
    ExitePanel::Instance()->Show();
    cap.RunFrames(2);
    const std::string quit = cap.Capture("home-quit");
    ExitePanel::Instance()->Hide();

    GameManager::Instance()->StartLiftTimer(0);
    cap.RunFrames(2);
    StartPanel::Instance()->OnLiftButtonClick();
    cap.RunFrames(75);  // the card has popped in
    const std::string gift = cap.Capture("home-gift-card");

    // A point on each card's cream face beside its texts, and the dimmed game round it.
    const std::pair<std::string, int> cards[] = {{credits, 65}, {wipe, 75}, {quit, 75}, {gift, 95}};
    for (const auto& [path, x] : cards) {
        ASSERT_FALSE(path.empty()) << cap.why();
        Picture p(path);
        ASSERT_TRUE(p.ok()) << path;
        EXPECT_TRUE(Near(p.At(x, 640), {255, 247, 230}, 40)) << path << " card";
        EXPECT_LT(Brightness(p.At(8, 200)), 3 * 200) << path << " dimmed";
    }
}
