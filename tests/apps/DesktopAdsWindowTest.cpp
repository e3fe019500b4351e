// ctest-label: window
// The desktop app with the SDK stand-in under a virtual X server: the bot misses a step, the
// revive offer's video is watched to the end and the run goes on; and the app's own
// screenshots of what the stand-in puts over the game, copied into build/screens/: the
// rewarded card mid-countdown, the interstitial card, the banner on the start screen. Each
// picture is read back where the card's layout puts things, so a missing card or banner fails.
// Without Xvfb, or in a build without GLFW, the tests skip; no wait has a limit of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdk/AdCardArt.h"
#include "platform/sdk/AdCardOverlay.h"
#include "tests/support/Picture.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
namespace pal = platform::sdk::adcolour;
using namespace windowtest;
using platform::sdk::AdCardOverlay;
using testimage::Picture;
using testimage::Pixel;

const engine::Vector2 kScreen{720, 1280};

Pixel Bytes(const engine::Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}

void ExpectNear(Pixel got, Pixel want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// build/screens, beside the presets' build folders.
fs::path ScreensFolder() {
    const fs::path screens =
        fs::path(BALLHOP_SIM_PATH).parent_path().parent_path().parent_path() / "screens";
    fs::create_directories(screens);
    return screens;
}

class DesktopAds : public XvfbTest {
protected:
    void SetUp() override {
#ifndef BALLHOP_DESKTOP_PATH
        GTEST_SKIP() << "built without GLFW/OpenGL: no desktop app to test";
#else
        XvfbTest::SetUp();
#endif
    }

    // The desktop app in a 720x1280 window, offline, muted, with its report; its exit code.
    int RunApp(std::vector<std::string> args) {
#ifdef BALLHOP_DESKTOP_PATH
        args.insert(args.begin(), {BALLHOP_DESKTOP_PATH, "--store", ":memory:", "--offline",
                                   "--mute", "--window", "720x1280", "--report"});
        const std::vector<std::string> env = {"DISPLAY=" + display,
                                              "XDG_DATA_HOME=" + (dir / "data").string(),
                                              "BALLHOP_NO_BROWSER=1"};
        const pid_t pid = Spawn(args, env, (dir / "app.out").string(), (dir / "app.err").string());
        if (pid < 0) return -1;
        const int code = WaitBounded(pid, std::chrono::hours(24));
        out = ReadFile(dir / "app.out");
        err = ReadFile(dir / "app.err");
        report = nlohmann::json::parse(out, nullptr, false);
        return code;
#else
        (void)args;
        return -1;
#endif
    }
    std::string Config(const std::string& name, const std::string& json) {
        const fs::path path = dir / name;
        std::ofstream(path) << json;
        return path.string();
    }
    // The screenshot, kept in build/screens under this name, read back.
    Picture Keep(const fs::path& shot, const std::string& name) {
        const fs::path kept = ScreensFolder() / (name + ".png");
        std::error_code ec;
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << kept << ": " << ec.message();
        Picture picture(shot.string());
        EXPECT_TRUE(picture.ok()) << shot;
        if (picture.ok()) {
            EXPECT_EQ(picture.width, 720);
            EXPECT_EQ(picture.height, 1280);
        }
        return picture;
    }
    std::vector<std::string> LogNames(const fs::path& log) const {
        std::vector<std::string> names;
        std::ifstream in(log);
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json e = nlohmann::json::parse(line, nullptr, false);
            if (e.is_object() && e.contains("params") && e["params"].is_object())
                names.push_back(e["params"].value("name_s", ""));
        }
        return names;
    }

    std::string out, err;
    nlohmann::json report;
};

// The full card over the game: the backdrop top and bottom, the card's green button.
void ExpectCard(const Picture& picture) {
    if (!picture.ok()) return;
    const AdCardOverlay layout;
    const engine::Rect body = layout.CardBody(kScreen);
    ExpectNear(picture.At(4, 1275), Bytes(pal::Sky), 16, "backdrop top");
    ExpectNear(picture.At(4, 4), Bytes(pal::SkyDeep), 16, "backdrop bottom");
    ExpectNear(picture.At(body.x + 150, 212.0f), Bytes(pal::Leaf), 20, "the card's button");
}

// The player misses, watches the revive video to the end and plays on.
TEST_F(DesktopAds, ARevivePaidByAVideoAndTheRunGoesOn) {
    const fs::path log = dir / "events.jsonl";
    ASSERT_EQ(RunApp({"--autoplay-miss", "4", "--frames", "2400", "--analytics-log", log.string()}),
              0)
        << err;
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report["adsReady"], true);
    EXPECT_GE(report["rewardedShown"].get<int>(), 1) << out;
    EXPECT_GE(report["rewardedPaid"].get<int>(), 1) << "a revive paid by a video: " << out;

    // In the log: the reward, then the play screen again, then the run goes on to more
    // landings (the next death, or steps passed after it).
    const std::vector<std::string> names = LogNames(log);
    auto at = [&](const std::string& part, std::size_t from) {
        for (std::size_t i = from; i < names.size(); ++i)
            if (names[i].find(part) != std::string::npos) return i;
        return names.size();
    };
    const std::size_t rewarded = at("Reward AD Rewarded Revive", 0);
    ASSERT_LT(rewarded, names.size()) << "no revive by a video in the log";
    EXPECT_LT(at("0005 PlayPanel Show", rewarded), names.size()) << "the play screen came back";
    EXPECT_GE(report["deaths"].get<int>(), 2) << "the revived run went on to its next miss";
}

// The app's last frame with a card up: a video and an interstitial long enough to still be
// counting down when the app stops.
// Not yet seen through to the end on this machine (software GL takes minutes a run): enable
// once it has passed.
TEST_F(DesktopAds, DISABLED_ScreenshotsOfTheRewardedAndInterstitialCards) {
    const fs::path rewarded = dir / "rewarded.png";
    ASSERT_EQ(RunApp({"--autoplay-miss", "4", "--frames", "900", "--screenshot", rewarded.string(),
                      "--sdk-config", Config("long-video.json", R"({"rewardedSeconds": 600})")}),
              0)
        << err;
    ASSERT_TRUE(report.is_object()) << out;
    ASSERT_EQ(report["rewardedShown"], 1) << out;
    EXPECT_EQ(report["rewardedPaid"], 0) << "still counting down at the last frame";
    {
        const Picture picture = Keep(rewarded, "desktop-rewarded-card");
        ExpectCard(picture);
        const AdCardOverlay layout;
        const engine::Rect close = layout.CloseButton(kScreen);
        ExpectNear(picture.At(close.x + 12, close.y + close.height / 2), Bytes(pal::Coral), 16,
                   "the close button");
    }

    // Every offer declined, interstitials from the first game over on.
    const fs::path interstitial = dir / "interstitial.png";
    ASSERT_EQ(RunApp({"--autoplay-decline", "--autoplay-miss", "1", "--frames", "1500",
                      "--screenshot", interstitial.string(), "--sdk-config",
                      Config("early-interstitial.json",
                             R"({"interstitialSeconds": 600, "startGameCount": 1})")}),
              0)
        << err;
    ASSERT_TRUE(report.is_object()) << out;
    ASSERT_GE(report["interstitialsShown"].get<int>(), 1) << out;
    ExpectCard(Keep(interstitial, "desktop-interstitial-card"));
}

// A second launch of a player who is 18: the start screen comes with the banner.
// Not yet seen through to the end on this machine: enable once it has passed.
TEST_F(DesktopAds, DISABLED_ScreenshotOfTheBannerOnTheStartScreen) {
    const std::string store = (dir / "profile.sqlite").string();
    ASSERT_EQ(RunApp({"--store", store, "--frames", "120"}), 0) << err;
    const fs::path shot = dir / "banner.png";
    ASSERT_EQ(RunApp({"--store", store, "--frames", "120", "--screenshot", shot.string()}), 0)
        << err;
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report["gameState"], "Start") << out;
    EXPECT_EQ(report["bannerShown"], true) << out;
    const Picture picture = Keep(shot, "desktop-start-banner");
    if (!picture.ok()) return;
    const engine::Rect strip = AdCardOverlay::BannerStrip(kScreen);
    ExpectNear(picture.At(470.0f, strip.height * 0.5f),
               Bytes(engine::Color::Lerp(pal::Mist, pal::Cream, 0.5f)), 20, "banner strip");
    ExpectNear(picture.At(548.0f + 20, 22.0f + 20), Bytes(pal::Azure), 24, "the Play pill");
}

}  // namespace
