// The desktop app under a virtual X server: the test starts Xvfb itself (it picks a free
// display through -displayfd), runs `ballhop --autoplay --frames 900 --screenshot ...` as a
// process and reads the PNG it wrote back: the right size, not one flat colour, many
// colours, and the report of a run in progress with its frame rate. Without Xvfb, or in a
// build without GLFW, the tests skip with a message; every wait is bounded.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb/stb_image.h"
#include "tests/window/XvfbSupport.h"

namespace {

namespace fs = std::filesystem;
using namespace windowtest;

class DesktopWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef BALLHOP_DESKTOP_PATH
        GTEST_SKIP() << "built without GLFW/OpenGL: no desktop app to test";
#else
        std::string templ = (fs::path(::testing::TempDir()) / "window-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        x = std::make_unique<VirtualDisplay>(dir);
        if (x->display.empty()) GTEST_SKIP() << x->why;
#endif
    }
    void TearDown() override {
        x.reset();
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    // Runs the desktop app on the virtual display; its exit code (-1: killed or crashed).
    int RunApp(std::vector<std::string> args,
               std::chrono::seconds limit = std::chrono::seconds(240)) {
#ifdef BALLHOP_DESKTOP_PATH
        args.insert(args.begin(), {BALLHOP_DESKTOP_PATH, "--store", ":memory:"});
        const pid_t pid = Spawn(args, {"DISPLAY=" + x->display}, (dir / "app.out").string(),
                                (dir / "app.err").string());
        if (pid < 0) return -1;
        const int code = WaitBounded(pid, limit);
        out = ReadFile(dir / "app.out");
        err = ReadFile(dir / "app.err");
        return code;
#else
        return -1;
#endif
    }

    fs::path dir;
    std::unique_ptr<VirtualDisplay> x;
    std::string out, err;
};

TEST_F(DesktopWindowTest, AutoplayScreenshotShowsARunInProgress) {
    const fs::path shot = dir / "shot.png";
    ASSERT_EQ(RunApp({"--autoplay", "--frames", "900", "--screenshot", shot.string(), "--window",
                      "720x1280", "--report"}),
              0)
        << err;

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no readable PNG at " << shot;
    EXPECT_EQ(w, 720);
    EXPECT_EQ(h, 1280);
    std::unordered_set<unsigned> colours;
    std::size_t dark = 0;
    int busyRows = 0;  // rows that are not one colour: the sky alone gives none
    for (int y = 0; y < h; ++y) {
        bool busy = false;
        const unsigned char* row = pixels + static_cast<std::size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = row + x * 3;
            colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
            if (p[0] < 8 && p[1] < 8 && p[2] < 8) ++dark;
            busy |=
                std::abs(p[0] - row[0]) + std::abs(p[1] - row[1]) + std::abs(p[2] - row[2]) > 24;
        }
        busyRows += busy ? 1 : 0;
    }
    stbi_image_free(pixels);
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    EXPECT_GT(colours.size(), 1000u) << "too few colours for lit, textured models";
    EXPECT_LT(dark, count / 2) << "mostly black: nothing was drawn";
    EXPECT_GT(busyRows, h / 2) << "the picture is mostly bands of one colour: no models drawn";

    const auto report = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(report.is_object()) << out;
    EXPECT_EQ(report["frames"], 900);
    EXPECT_EQ(report["gameState"], "Play") << "the bot's run should be going on";
    EXPECT_GT(report["stepNum"].get<int>(), 0);
    EXPECT_GT(report["fps"].get<double>(), 0);
    EXPECT_GT(report["frameTimeMs"].get<double>(), 0);
    EXPECT_EQ(report["window"], nlohmann::json::array({720, 1280}));
    EXPECT_GT(report["drawCalls"].get<int>(), 20) << "the steps, the ball and the scenery";
    EXPECT_GT(report["vertices"].get<long long>(), 1000);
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RunApp(c.args, std::chrono::seconds(60)), 2) << c.args[0];
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST_F(DesktopWindowTest, UnwritableScreenshotFailsTheRun) {
    const fs::path shot = dir / "no-such-folder" / "shot.png";
    EXPECT_EQ(RunApp({"--frames", "3", "--screenshot", shot.string()}, std::chrono::seconds(60)),
              1);
    EXPECT_NE(err.find("screenshot"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(shot));
}

}  // namespace
