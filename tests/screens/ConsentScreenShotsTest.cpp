// A picture of the consent screen as a European player on a first launch sees it (the SDK
// double answers isEurope), drawn by the GL renderer under Xvfb into <build dir>/screens/, and
// a second one once the age slider has passed 16 and personalised ads are switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/Slider.h"
#include "game/art/ArtPlayUi.h"
#include "tests/screens/PlayScreensSupport.h"
#include "tests/support/ScreenCapture.h"

using namespace playtest;

class ScreensConsent : public PlayScene {
protected:
    void SetUp() override {
        cap = std::make_unique<screencap::ScreenCapture>(720, 1280);
        if (!cap->ok()) GTEST_SKIP() << cap->why();
    }
    void TearDown() override {
        PlayScene::TearDown();
        cap.reset();
    }
    std::unique_ptr<screencap::ScreenCapture> cap;
};

TEST_F(ScreensConsent, EuropeanFirstLaunch) {
    LaunchOptions o;
    o.europe = true;
    Launch(o);
    ASSERT_EQ(Gm()->gameState, GameState::GDPR);
    std::string path = cap->Capture("consent-eu");
    ASSERT_FALSE(path.empty()) << cap->why();
    EXPECT_TRUE(std::filesystem::exists(path));
    auto drew = [&](const engine::SpritePtr& sprite) {
        for (const engine::DrawItem2D& item : cap->list().Items())
            if (item.texture && item.texture == sprite->texture.get()) return true;
        return false;
    };
    EXPECT_TRUE(drew(ArtPlayUi::ConsentCard()));
    EXPECT_TRUE(drew(ArtPlayUi::SliderHandle()));
    EXPECT_TRUE(drew(ArtPlayUi::Cover(420, 120))) << "the accept button is covered";

    Ui("GDPRPanel/Bg1/Slider")->GetComponent<engine::Slider>()->SetValue(21);
    Tap("GDPRPanel/Bg1/On");
    game->Frames(2);
    path = cap->Capture("consent-eu-accepting");
    ASSERT_FALSE(path.empty()) << cap->why();
    EXPECT_FALSE(drew(ArtPlayUi::Cover(420, 120))) << "uncovered at 21";
}
