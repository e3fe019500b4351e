// A picture of the consent screen as a European player on a first launch sees it (the SDK
// double answers isEurope), drawn by the GL renderer under Xvfb into <build dir>/screens/, and
// a second one once the age slider has passed 16 and personalised ads are switched off.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/Slider.h"
#include "game/art/ArtPlayUi.h"
#include "tests/support/ScreensSupport.h"
#include "tests/ui/PlayScreensSupport.h"

using namespace playtest;

using ScreensConsent = screencap::ShotsOf<PlayScene>;

TEST_F(ScreensConsent, EuropeanFirstLaunch) {
    LaunchOptions o;
    o.europe = true;
    Launch(o);
    ASSERT_EQ(Gm()->gameState, GameState::GDPR);
    Shoot("consent-eu");
    EXPECT_TRUE(Drew(ArtPlayUi::ConsentCard()));
    EXPECT_TRUE(Drew(ArtPlayUi::SliderHandle()));
    EXPECT_TRUE(Drew(ArtPlayUi::Cover(420, 120))) << "the accept button is covered";

    Ui("GDPRPanel/Bg1/Slider")->GetComponent<engine::Slider>()->SetValue(21);
    Tap("GDPRPanel/Bg1/On");
    game->Frames(2);
    Shoot("consent-eu-accepting");
    EXPECT_FALSE(Drew(ArtPlayUi::Cover(420, 120))) << "uncovered at 21";
}
