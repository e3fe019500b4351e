// ctest-label: window
// The desktop app with the SDK stand-in under a virtual X server, in two launches:
//
// 1. The bot misses its second landing, watches the revive video to the end and plays on
//    until its next miss; that level's failure brings an interstitial, and the start screen
//    comes back with the banner. The app takes three pictures of that one run: the rewarded
//    card halfway through its countdown, the interstitial card halfway through its own, and
//    the start screen with the banner just before the bot starts the next run.
// 2. A first launch whose script opens the cross-promotion list: the list with its icons.
//
// Where to look is worked out, not guessed: the simulator plays the same seed, script and SDK
// configuration first (a fraction of the cost of a drawn run) and its analytics log says on
// which tick each moment comes; the desktop app's --screenshot-at takes the frame of that tick,
// and the app's own analytics log must be the simulator's, line for line, so the pictures are
// of the moments meant. The cross-promotion rows are found in the simulator's --dump-scene.
// Each picture is then read at a few key places (the card's backdrop, its close button, its
// progress bar; the banner strip; the rows and their icons), so a missing card, banner or
// icon fails the test. The pictures are kept in build/screens/.
//
// Cheap on purpose (CI runs it on two cores under software GL): the SDK's load and countdowns
// are cut short through --sdk-config, the window is small, and each launch runs only the
// frames its pictures need. No wait has a limit of its own; without Xvfb, or in a build without
// GLFW, the tests skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdk/AdCardArt.h"
#include "platform/sdk/AdCardOverlay.h"
#include "tests/support/Picture.h"
#include "tests/support/ScreenCapture.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
namespace pal = platform::sdk::adcolour;
using namespace windowtest;
using nlohmann::json;
using platform::sdk::AdCardOverlay;
using testimage::Picture;
using testimage::Pixel;

// The window: the 720x1280 layout at a quarter of its size. Software GL's cost grows with the
// pixels (a frame of 720x1280 costs about six of this size), and at this size every place read
// below is still whole pixels wide.
constexpr int kWidth = 180, kHeight = 320;
constexpr float kWindowScale = kWidth / 720.0f;  // the canvas and the cards scale alike
const engine::Vector2 kWindowScreen{kWidth, kHeight};
constexpr int kTicksPerSecond = 60;

// The SDK as the run needs it: an ad loads in 0.1 s, each video lasts a second, and the first
// failed level brings an interstitial.
constexpr double kRewardedSeconds = 1, kInterstitialSeconds = 1;
const json kSdkOverrides = {{"loadSeconds", 0.1},
                            {"rewardedSeconds", kRewardedSeconds},
                            {"interstitialSeconds", kInterstitialSeconds},
                            {"breakThroughFailCount", 1}};
// The bot misses every second landing: a death after two steps, then, revived, two more.
constexpr int kMissEvery = 2;

Pixel WindowBytes(const engine::Color& c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}
bool Near(Pixel got, Pixel want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}
std::string ShowPixel(Pixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) +
           ")";
}
// The picture at (x, y) is `colour`, give or take `tolerance` a channel.
void ExpectColour(const Picture& picture, float x, float y, const engine::Color& colour,
                  int tolerance, const char* what) {
    const Pixel got = picture.At(x, y), want = WindowBytes(colour);
    EXPECT_TRUE(Near(got, want, tolerance))
        << what << " at (" << x << ", " << y << "): " << ShowPixel(got) << ", not "
        << ShowPixel(want);
}

// A place of the 720x1280 layout (origin bottom-left) in the window's pixels.
float At(float reference) {
    return reference * kWindowScale;
}

// The arguments with more after them.
std::vector<std::string> WithArgs(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The analytics log: one JSON object a line.
struct Event {
    long long tick;  // the game tick it was sent on
    std::string name;
    std::string line;
};
std::vector<Event> ReadEvents(const fs::path& file) {
    std::vector<Event> events;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const json e = json::parse(line, nullptr, false);
        if (!e.is_object()) continue;
        const double t = e.value("t", -1.0);
        std::string name = e.value("method", "");
        if (e.contains("params") && e["params"].is_object())
            name = e["params"].value("name_s", name);
        events.push_back({std::llround(t * kTicksPerSecond), name, line});
    }
    return events;
}
// The first event at or after `from` whose name holds `part`; events.size() when none.
std::size_t Find(const std::vector<Event>& events, const std::string& part, std::size_t from = 0) {
    for (std::size_t i = from; i < events.size(); ++i)
        if (events[i].name.find(part) != std::string::npos) return i;
    return events.size();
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

    // The desktop app, offline, muted, in the small window, with its report; its exit code.
    int RunApp(std::vector<std::string> args) {
#ifdef BALLHOP_DESKTOP_PATH
        args.insert(args.begin(),
                    {BALLHOP_DESKTOP_PATH, "--store", ":memory:", "--offline", "--mute", "--report",
                     "--window", std::to_string(kWidth) + "x" + std::to_string(kHeight)});
        return Run(args, "app", AppEnv());
#else
        (void)args;
        return -1;
#endif
    }
    // The simulator, on a profile in memory, with its report.
    int RunSim(std::vector<std::string> args) {
        args.insert(args.begin(), {BALLHOP_SIM_PATH, "--store", ":memory:", "--report"});
        return Run(args, "sim", {});
    }
    std::vector<std::string> AppEnv() const {
        return {"DISPLAY=" + display, "XDG_DATA_HOME=" + (dir / "data").string(),
                "BALLHOP_NO_BROWSER=1"};
    }
    int Run(const std::vector<std::string>& args, const std::string& name,
            const std::vector<std::string>& env) {
        const fs::path outFile = dir / (name + ".out"), errFile = dir / (name + ".err");
        const pid_t pid = Spawn(args, env, outFile.string(), errFile.string());
        if (pid < 0) return -1;
        const int code = WaitBounded(pid, std::chrono::hours(24));  // ctest's guard ends a hang
        out = ReadFile(outFile);
        err = ReadFile(errFile);
        // The report is the last line of standard output (--dump-scene comes before it).
        const std::size_t last = out.find_last_of('\n', out.size() >= 2 ? out.size() - 2 : 0);
        report =
            json::parse(last == std::string::npos ? out : out.substr(last + 1), nullptr, false);
        return code;
    }

    // The shipped SDK configuration with the test's overrides, as a file.
    std::string SdkConfig() {
        json config =
            json::parse(ReadFile(fs::path(BALLHOP_ASSETS_DIR) / "Resources/sdk/sdk-config.json"),
                        nullptr, false);
        EXPECT_TRUE(config.is_object());
        if (!config.is_object()) config = json::object();
        config.update(kSdkOverrides);
        const fs::path path = dir / "sdk-config.json";
        std::ofstream(path) << config.dump();
        return path.string();
    }
    std::string Script(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }

    // The app's picture, kept in build/screens under this name, read back.
    Picture Keep(const fs::path& shot, const std::string& name) {
        const fs::path kept = screencap::ScreensDir() / (name + ".png");
        std::error_code ec;
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing, ec);
        EXPECT_FALSE(ec) << kept << ": " << ec.message();
        Picture picture(shot.string());
        EXPECT_TRUE(picture.ok()) << "no picture at " << shot;
        if (picture.ok()) {
            EXPECT_EQ(picture.width, kWidth) << name;
            EXPECT_EQ(picture.height, kHeight) << name;
        }
        return picture;
    }

    std::string out, err;
    json report;
};

// The full-screen card: its backdrop (the rewarded card's sky blue, the interstitial's purple)
// top and bottom, the green button under the picture, and the progress bar played about
// halfway: sun yellow at its start, still the pale track near its end.
void ExpectCard(const Picture& picture, AdCardOverlay::Kind kind) {
    if (!picture.ok()) return;
    const bool rewarded = kind == AdCardOverlay::Kind::Rewarded;
    const engine::Color top = rewarded ? pal::Sky : pal::Lilac;
    const engine::Color bottom = rewarded ? pal::SkyDeep : engine::Color{0.42f, 0.28f, 0.78f, 1};
    ExpectColour(picture, 2, kHeight - 3, top, 16, "the backdrop's top");
    ExpectColour(picture, 2, 2, bottom, 16, "the backdrop's bottom");
    // The "Play free" button: its face beside the words (layout 130..590 x 172..276).
    ExpectColour(picture, At(160), At(224), pal::Leaf, 40, "the card's button");
    // The progress bar (layout 60..660 x 112..124): played past a fifth, not to nine tenths.
    const float barY = At(118);
    ExpectColour(picture, At(60 + 600 * 0.2f), barY, pal::Sun, 40, "the bar's played part");
    EXPECT_FALSE(Near(picture.At(At(60 + 600 * 0.9f), barY), WindowBytes(pal::Sun), 40))
        << "the bar is played to its end: the countdown is over";
}

// The close button: a coral disc on the rewarded card from the start; none on an interstitial
// before its countdown has run out (its place shows the backdrop).
void ExpectCloseButton(const Picture& picture, bool shown) {
    if (!picture.ok()) return;
    const AdCardOverlay layout;
    const engine::Rect close = layout.CloseButton(kWindowScreen);
    // Beside the cross in its middle.
    const float x = close.x + close.width * 0.2f, y = close.y + close.height * 0.5f;
    if (shown)
        ExpectColour(picture, x, y, pal::Coral, 30, "the close button");
    else
        EXPECT_FALSE(Near(picture.At(x, y), WindowBytes(pal::Coral), 60))
            << "a close button too soon";
}

// One launch: the revive paid by a video, the run going on, the interstitial, the banner.
TEST_F(DesktopAds, ARevivePaidByAVideoThenTheInterstitialAndTheBanner) {
    const std::string config = SdkConfig();
    const std::vector<std::string> run = {
        "--seed", "1", "--autoplay-miss", std::to_string(kMissEvery), "--sdk-config", config};

    // The simulator's run first, for when each moment comes.
    const fs::path simLog = dir / "sim-events.jsonl";
    ASSERT_EQ(RunSim(WithArgs(run, {"--frames", "1800", "--analytics-log", simLog.string()})), 0)
        << err;
    const std::vector<Event> timeline = ReadEvents(simLog);
    const std::size_t click = Find(timeline, "ReviveButton Click");
    const std::size_t paid = Find(timeline, "Reward AD Rewarded Revive", click);
    const std::size_t interstitial = Find(timeline, "PlayIntersitial", paid);
    const std::size_t nextStart = Find(timeline, "Start Game", interstitial);
    ASSERT_LT(nextStart, timeline.size())
        << "the simulator's run has no revive, interstitial and next start in order";
    EXPECT_EQ(Find(timeline, "Start Game", paid), nextStart)
        << "a new run was started between the revive and the failure";
    // The video shows from the tap on the revive button, the interstitial from the failure.
    const long long rewardedTick =
        timeline[click].tick + std::llround(kRewardedSeconds * kTicksPerSecond / 2);
    const long long interstitialTick =
        timeline[interstitial].tick + std::llround(kInterstitialSeconds * kTicksPerSecond / 2);
    // The start screen, its card closed, on the tick before the bot starts the next run.
    const long long bannerTick = timeline[nextStart].tick - 1;

    // Revived, the run went on: more steps landed before the next death.
    ASSERT_EQ(RunSim(WithArgs(run, {"--frames", std::to_string(timeline[interstitial].tick - 1)})),
              0)
        << err;
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report["deaths"], 2) << out;
    EXPECT_GT(report["stepNum"].get<int>(), kMissEvery) << "no step landed after the revive";

    // The desktop app plays the same run and takes its pictures.
    const fs::path log = dir / "events.jsonl";
    const fs::path rewardedShot = dir / "rewarded.png", interstitialShot = dir / "interstitial.png",
                   bannerShot = dir / "banner.png";
    ASSERT_EQ(
        RunApp(WithArgs(
            run,
            {"--frames", std::to_string(bannerTick), "--analytics-log", log.string(),
             "--screenshot-at", std::to_string(rewardedTick) + ":" + rewardedShot.string(),
             "--screenshot-at", std::to_string(interstitialTick) + ":" + interstitialShot.string(),
             "--screenshot", bannerShot.string()})),
        0)
        << err;
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report["adsReady"], true);
    EXPECT_EQ(report["rewardedShown"], 1) << out;
    EXPECT_EQ(report["rewardedPaid"], 1) << "the video watched to the end paid the revive";
    EXPECT_EQ(report["deaths"], 2) << out;
    EXPECT_EQ(report["challengeStartGameNum"], 1) << "the revive went on with the same run";
    EXPECT_EQ(report["interstitialsShown"], 1) << out;
    EXPECT_EQ(report["gameState"], "Start") << out;
    EXPECT_EQ(report["bannerShown"], true) << out;

    // The window's run is the simulator's, event for event and tick for tick.
    std::vector<std::string> want, got;
    for (const Event& e : timeline)
        if (e.tick <= bannerTick) want.push_back(e.line);
    for (const Event& e : ReadEvents(log)) got.push_back(e.line);
    EXPECT_EQ(got, want);

    const Picture rewarded = Keep(rewardedShot, "desktop-ad-rewarded");
    ExpectCard(rewarded, AdCardOverlay::Kind::Rewarded);
    ExpectCloseButton(rewarded, true);

    const Picture inter = Keep(interstitialShot, "desktop-ad-interstitial");
    ExpectCard(inter, AdCardOverlay::Kind::Interstitial);
    ExpectCloseButton(inter, false);

    // The banner strip along the bottom of the start screen: its pale gradient beside the
    // words, the made-up game's purple icon and its blue "Play" pill; no card over it.
    const Picture banner = Keep(bannerShot, "desktop-start-banner");
    if (banner.ok()) {
        const engine::Rect strip = AdCardOverlay::BannerStrip(kWindowScreen);
        EXPECT_NEAR(strip.height, At(112), 1);
        ExpectColour(banner, At(600), At(104), engine::Color::Lerp(pal::Mist, pal::Cream, 0.93f),
                     16, "the strip near its top");
        ExpectColour(banner, At(76 - 30), At(56), pal::Grape, 30, "the banner's icon");
        ExpectColour(banner, At(560), At(40), pal::Azure, 40, "the banner's Play pill");
        EXPECT_FALSE(Near(banner.At(2, kHeight - 3), WindowBytes(pal::Lilac), 16))
            << "the interstitial is still up";
    }
}

// A row of the cross-promotion list as the simulator's --dump-scene places it (720x1280,
// origin bottom-left).
struct CardRow {
    engine::Rect background, icon;
};
std::vector<CardRow> RowsOnScreen(const std::string& dump) {
    std::map<int, CardRow> rows;
    const std::regex line(
        R"(GameCenterList/Content/item(\d+)/(Background|Icon) rect=\(([-\d.]+),([-\d.]+) ([\d.]+)x([\d.]+)\)(.*))");
    std::istringstream lines(dump);
    for (std::string l; std::getline(lines, l);) {
        std::smatch m;
        if (!std::regex_search(l, m, line) || m[7].str().find("off screen") != std::string::npos)
            continue;
        const engine::Rect r{std::stof(m[3]), std::stof(m[4]), std::stof(m[5]), std::stof(m[6])};
        if (r.y < 0 || r.y + r.height > 1280) continue;  // only rows wholly on screen
        (m[2] == "Icon" ? rows[std::stoi(m[1])].icon : rows[std::stoi(m[1])].background) = r;
    }
    std::vector<CardRow> whole;
    for (const auto& [index, row] : rows)
        if (row.icon.width > 0 && row.background.width > 0) whole.push_back(row);
    return whole;
}

// A first launch: the start screen's button slides the cross-promotion list in, and the icons
// the SDK's own icon host draws arrive.
TEST_F(DesktopAds, TheCrossPromotionListWithItsIcons) {
    // The start screen has zoomed in by tick 30; the list slides in for half a second.
    const std::string script =
        Script("promo.txt", "30 click UI/Canvas/StartPanel/Side/GameCenterButton\n");
    const std::string frames = "70";
    ASSERT_EQ(RunSim({"--seed", "1", "--script", script, "--frames", frames, "--dump-scene"}), 0)
        << err;
    const std::vector<CardRow> rows = RowsOnScreen(out);
    ASSERT_GE(rows.size(), 2u) << "the simulator's --dump-scene has no two rows on screen\n" << err;

    const fs::path shot = dir / "promo.png";
    ASSERT_EQ(RunApp({"--seed", "1", "--script", script, "--frames", frames, "--screenshot",
                      shot.string()}),
              0)
        << err;
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report["crossPromoItems"], 6) << out;
    EXPECT_EQ(report["focus"], "NuvikPanel") << out;

    const Picture picture = Keep(shot, "desktop-cross-promotion");
    if (!picture.ok()) return;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const CardRow& row = rows[i];
        // The row's card (cream and white in turn) below its icon.
        ExpectColour(picture, At(row.icon.x + 40), At(row.background.y + 40),
                     i % 2 == 0 ? pal::Cream : pal::White, 16, "the row's card");
        // The icon: a tile in the game's bright colours, not the grey placeholder. Most of
        // a grid of points over it are strongly coloured.
        int bright = 0, points = 0;
        for (int gy = 1; gy <= 5; ++gy)
            for (int gx = 1; gx <= 5; ++gx, ++points) {
                const Pixel p = picture.At(At(row.icon.x + row.icon.width * gx / 6),
                                           At(row.icon.y + row.icon.height * gy / 6));
                bright += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 80 ? 1 : 0;
            }
        EXPECT_GT(bright, points / 2) << "the icon is missing or the placeholder";
    }
}

// The options the pictures above are taken with refuse what they cannot do: a bad value is a
// usage error before any window opens, a script's click on nothing is one once the scene is
// built, and a picture asked for past the end of the run fails the run.
TEST_F(DesktopAds, BadScriptsAndScreenshotTicksAreRefused) {
    const fs::path folder = dir / "a-folder";
    fs::create_directories(folder);
    struct Case {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    const Case cases[] = {
        {{"--screenshot-at", "0:shot.png"}, 2, "--screenshot-at"},
        {{"--screenshot-at", "12"}, 2, "--screenshot-at"},
        {{"--screenshot-at", "12:"}, 2, "--screenshot-at"},
        {{"--screenshot-at", "x:shot.png"}, 2, "--screenshot-at"},
        {{"--script"}, 2, "--script"},
        {{"--script", (dir / "none.txt").string()}, 2, "cannot read the script"},
        {{"--script", folder.string()}, 2, "not a readable file"},
        {{"--script", Script("jump.txt", "10 jump\n")}, 2, "jump.txt:"},
        {{"--frames", "5", "--script",
          Script("nothing.txt", "2 click UI/Canvas/NoSuchPanel/Button\n")},
         2,
         "NoSuchPanel"},
        {{"--frames", "3", "--screenshot-at", "5:" + (dir / "late.png").string()},
         1,
         "screenshot at tick 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(RunApp(c.args), c.code) << err;
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
    EXPECT_FALSE(fs::exists(dir / "late.png"));
}

}  // namespace
