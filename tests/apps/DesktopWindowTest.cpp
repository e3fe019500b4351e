// ctest-label: window
// The desktop app under a virtual X server: the tests start Xvfb themselves (it picks a free
// display through -displayfd), run `ballhop --autoplay --frames 900 --screenshot ...` as a
// process and read the PNG it wrote back: the right size, not one flat colour, many
// colours, and the report of a run in progress with its frame rate. The app's sound is heard
// through OpenAL Soft's wave writer, and with no sound device the game runs silent after one
// log line. The app's data folder lies in the test's folder and no browser may be started.
// Without Xvfb, or in a build without GLFW, the tests skip with a message; every wait is
// bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "tests/support/Picture.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using namespace windowtest;

class DesktopWindowTest : public XvfbTest {
protected:
    void SetUp() override {
#ifndef BALLHOP_DESKTOP_PATH
        GTEST_SKIP() << "built without GLFW/OpenGL: no desktop app to test";
#else
        XvfbTest::SetUp();
#endif
    }

    // Runs the desktop app on the virtual display, offline (tests never reach the network);
    // its exit code (-1: killed or crashed). No time limit of its own: software GL on a busy
    // machine may take minutes for a run, and ctest's guard ends one that hangs.
    static constexpr std::chrono::seconds kHang = std::chrono::hours(24);
    int RunApp(std::vector<std::string> args, std::chrono::seconds limit = kHang,
               std::vector<std::string> env = {}) {
#ifdef BALLHOP_DESKTOP_PATH
        args.insert(args.begin(), {BALLHOP_DESKTOP_PATH, "--store", ":memory:", "--offline"});
        env.insert(env.end(), {"DISPLAY=" + display, "XDG_DATA_HOME=" + (dir / "data").string(),
                               "BALLHOP_NO_BROWSER=1"});
        const pid_t pid = Spawn(args, env, (dir / "app.out").string(), (dir / "app.err").string());
        if (pid < 0) return -1;
        const int code = WaitBounded(pid, limit);
        out = ReadFile(dir / "app.out");
        err = ReadFile(dir / "app.err");
        return code;
#else
        return -1;
#endif
    }

    // The lines of the app's log (standard error) that hold `part`.
    int ErrLines(std::string_view part) const {
        std::istringstream lines(err);
        int n = 0;
        for (std::string line; std::getline(lines, line);)
            n += line.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    std::string out, err;
};

// The 16-bit samples of a wave file as OpenAL Soft's wave writer leaves it.
std::vector<std::int16_t> WaveSamples(const fs::path& file) {
    const std::string bytes = ReadFile(file);
    const std::size_t data = bytes.find("data");
    if (data == std::string::npos || data + 8 > bytes.size()) return {};
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + data + 4, 4);
    size = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(bytes.size() - data - 8));
    std::vector<std::int16_t> samples(size / 2);
    std::memcpy(samples.data(), bytes.data() + data + 8, samples.size() * 2);
    return samples;
}

TEST_F(DesktopWindowTest, AutoplayScreenshotShowsARunInProgress) {
    const fs::path shot = dir / "shot.png";
    ASSERT_EQ(RunApp({"--autoplay", "--frames", "300", "--screenshot", shot.string(), "--window",
                      "720x1280", "--report"}),
              0)
        << err;

    const testimage::Picture picture(shot.string());
    ASSERT_TRUE(picture.ok()) << "no readable PNG at " << shot;
    const int w = picture.width, h = picture.height;
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    std::unordered_set<unsigned> colours;
    std::unordered_map<unsigned, std::size_t> counts;
    std::size_t dark = 0;
    int busyRows = 0;  // rows that are not one colour: the sky alone gives none
    for (int y = 0; y < h; ++y) {
        bool busy = false;
        const testimage::Pixel first = picture.AtTop(0, y);
        for (int x = 0; x < w; ++x) {
            const testimage::Pixel p = picture.AtTop(x, y);
            const unsigned colour = unsigned(p.r) << 16 | unsigned(p.g) << 8 | unsigned(p.b);
            colours.insert(colour);
            ++counts[colour];
            if (p.r < 8 && p.g < 8 && p.b < 8) ++dark;
            busy |=
                std::abs(p.r - first.r) + std::abs(p.g - first.g) + std::abs(p.b - first.b) > 24;
        }
        busyRows += busy ? 1 : 0;
    }
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    EXPECT_GT(colours.size(), 1000u) << "too few colours for lit, textured models";
    std::size_t commonest = 0;
    for (const auto& [colour, n] : counts) commonest = std::max(commonest, n);
    EXPECT_LT(commonest, count / 4) << "one colour fills the picture: a cleared screen";
    EXPECT_LT(dark, count / 2) << "mostly black: nothing was drawn";
    EXPECT_GT(busyRows, h / 2) << "the picture is mostly bands of one colour: no models drawn";

    const auto report = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report["frames"], 300);
    EXPECT_EQ(report["gameState"], "Play") << "the bot's run should be going on";
    EXPECT_GT(report["stepNum"].get<int>(), 0);
    EXPECT_GT(report["fps"].get<double>(), 0);
    EXPECT_GT(report["frameTimeMs"].get<double>(), 0);
    EXPECT_EQ(report["window"], nlohmann::json::array({720, 1280}));
    EXPECT_GT(report["drawCalls"].get<int>(), 20) << "the steps, the ball and the scenery";
    EXPECT_GT(report["vertices"].get<long long>(), 1000);
}

// The game is heard: OpenAL Soft's wave writer stands for the sound card and records the music
// and the landings. With no sound device (no driver that works) the game runs all the same,
// after one log line; --mute opens no device at all.
TEST_F(DesktopWindowTest, TheGameIsHeardAndRunsSilentWithoutASoundDevice) {
    const fs::path wave = dir / "heard.wav";
    const fs::path conf = dir / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                           "frequency=22050\n[wave]\nfile="
                        << wave.string() << "\n";
    const fs::path none = dir / "nodevice.conf";
    std::ofstream(none) << "[general]\ndrivers=no-such-driver\n";

    ASSERT_EQ(RunApp({"--autoplay", "--frames", "240"}, kHang, {"ALSOFT_CONF=" + conf.string()}), 0)
        << err;
    EXPECT_EQ(ErrLines("audio:"), 0) << err;
    const std::vector<std::int16_t> heard = WaveSamples(wave);
    std::size_t loud = 0;
    for (const std::int16_t v : heard) loud += std::abs(v) > 300 ? 1 : 0;
    EXPECT_GT(loud, 22050u / 2) << "half a second of sound at least, of " << heard.size();

    ASSERT_EQ(RunApp({"--autoplay", "--frames", "120"}, kHang,
                     {"ALSOFT_CONF=" + none.string(), "ALSOFT_DRIVERS=no-such-driver"}),
              0)
        << err;
    EXPECT_EQ(ErrLines("audio:"), 1) << err;
    EXPECT_EQ(ErrLines("audio: no sound device"), 1) << err;

    fs::remove(wave);
    ASSERT_EQ(RunApp({"--frames", "60", "--mute"}, kHang, {"ALSOFT_CONF=" + conf.string()}), 0)
        << err;
    EXPECT_EQ(ErrLines("audio:"), 0) << err;
    EXPECT_FALSE(fs::exists(wave)) << "a muted game opened the sound device";
}

TEST_F(DesktopWindowTest, BadCommandLinesAreUsageErrors) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {{"--window", "720"}, "--window"},  {{"--window", "10x10"}, "--window"},
        {{"--frames", "0"}, "--frames"},    {{"--seed", "-3"}, "--seed"},
        {{"--screenshot"}, "--screenshot"}, {{"--fly"}, "unknown argument"},
        {{"--msaa", "3"}, "--msaa"},        {{"--msaa"}, "--msaa"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunApp(c.args), 2) << c.args[0];
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

// Smooth edges cost a software rasteriser most of its frame, so there the app draws without
// them unless told otherwise; on a graphics card it takes 4 samples. More than the GL offers
// is the most it has.
TEST_F(DesktopWindowTest, MultisamplingFollowsTheRendererUnlessForced) {
    const auto samples = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--frames", "2", "--mute", "--report"});
        EXPECT_EQ(RunApp(args), 0) << err;
        const auto report = nlohmann::json::parse(out, nullptr, false);
        EXPECT_TRUE(report.is_object() && report["renderer"].is_string()) << out;
        return report.is_object()
                   ? std::pair(report.value("renderer", std::string()), report.value("msaa", -1))
                   : std::pair(std::string(), -1);
    };
    const auto [renderer, chosen] = samples({});
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("swrast") != std::string::npos;
    EXPECT_EQ(chosen, software ? 0 : 4) << renderer;
    EXPECT_EQ(samples({"--msaa", "0"}).second, 0);
    EXPECT_EQ(samples({"--msaa", "4"}).second, 4) << renderer;
    const int most = samples({"--msaa", "8"}).second;
    EXPECT_TRUE(most == 4 || most == 8) << most;
}

TEST_F(DesktopWindowTest, UnwritableScreenshotFailsTheRun) {
    const fs::path shot = dir / "no-such-folder" / "shot.png";
    EXPECT_EQ(RunApp({"--frames", "3", "--screenshot", shot.string()}), 1);
    EXPECT_NE(err.find("screenshot"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
