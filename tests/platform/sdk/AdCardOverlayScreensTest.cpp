// Pictures of the ad overlay over the real scene, drawn by the GL renderer under Xvfb into
// build/screens/: the rewarded card mid-countdown, the interstitial card before its close
// button shows, and the banner on the start screen. Each picture is read back where the
// layout puts things: the close button and the card's button in their colours, the backdrop
// over the whole game, the strip along the bottom.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Overlay.h"
#include "platform/sdk/AdCardOverlay.h"
#include "tests/support/ScreensSupport.h"
#include "tests/ui/HomeTestSupport.h"

namespace {

using platform::sdk::AdCardOverlay;
using testimage::Picture;
using testimage::Pixel;
namespace pal = platform::sdk::adcolour;

Pixel CardBytes(const engine::Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

void ExpectCardPixelNear(Pixel got, Pixel want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

Picture ReadCardShot(const std::string& path) {
    Picture picture(path);
    EXPECT_TRUE(picture.ok()) << path;
    return picture;
}

TEST(ScreensAdCard, RewardedAndInterstitialCardsAndTheBanner) {
    screencap::ScreenCapture cap(720, 1280);
    if (!cap.ok()) GTEST_SKIP() << cap.why();
    hometest::HomeGame game(hometest::AdultProfile());
    cap.RunFrames(90);
    AdCardOverlay overlay;
    engine::Overlays::Add(&overlay);
    const engine::Vector2 screen{720, 1280};
    const engine::Rect close = overlay.CloseButton(screen);
    const engine::Rect body = overlay.CardBody(screen);

    overlay.ShowCard(AdCardOverlay::Kind::Rewarded, "revive", 5, {});
    cap.RunFrames(2 * 60);
    const std::string rewarded = cap.Capture("adcard-rewarded");
    ASSERT_FALSE(rewarded.empty()) << cap.why();
    {
        const Picture picture = ReadCardShot(rewarded);
        ASSERT_EQ(picture.width, 720);
        // The close button's face, left of its cross.
        ExpectCardPixelNear(picture.At(close.x + 12, close.y + close.height / 2),
                            CardBytes(pal::Coral), 16, "close button");
        // The backdrop fills the screen: sky blue at the top corner, deeper at the bottom.
        ExpectCardPixelNear(picture.At(4, 1275), CardBytes(pal::Sky), 16, "backdrop top");
        ExpectCardPixelNear(picture.At(4, 4), CardBytes(pal::SkyDeep), 16, "backdrop bottom");
        // The "Play free" button's face, left of its label.
        ExpectCardPixelNear(picture.At(body.x + 150, 212.0f), CardBytes(pal::Leaf), 20,
                            "the card's button");
    }

    overlay.Close();
    overlay.ShowCard(AdCardOverlay::Kind::Interstitial, "level_end", 3, {});
    cap.RunFrames(90);
    const std::string interstitial = cap.Capture("adcard-interstitial");
    ASSERT_FALSE(interstitial.empty()) << cap.why();
    {
        const Picture picture = ReadCardShot(interstitial);
        const Pixel at = picture.At(close.x + 12, close.y + close.height / 2);
        EXPECT_GT(
            std::abs(at.r - CardBytes(pal::Coral).r) + std::abs(at.g - CardBytes(pal::Coral).g), 60)
            << "no close button while it counts down";
        ExpectCardPixelNear(picture.At(body.x + 150, 212.0f), CardBytes(pal::Leaf), 20,
                            "the card's button");
    }
    cap.RunFrames(90);
    overlay.Close();
    ASSERT_FALSE(overlay.CardUp());

    overlay.SetBanner(true);
    cap.RunFrames(2);
    const std::string banner = cap.Capture("adcard-banner");
    ASSERT_FALSE(banner.empty()) << cap.why();
    {
        const Picture picture = ReadCardShot(banner);
        const engine::Rect strip = AdCardOverlay::BannerStrip(screen);
        // Between the banner's line of text and its "Play" pill: the strip's own pale face.
        const Pixel face = picture.At(470.0f, strip.height * 0.5f);
        ExpectCardPixelNear(face, CardBytes(engine::Color::Lerp(pal::Mist, pal::Cream, 0.5f)), 20,
                            "banner strip");
        ExpectCardPixelNear(picture.At(548.0f + 20, 22.0f + 20), CardBytes(pal::Azure), 24,
                            "the Play pill");
    }
}

}  // namespace
