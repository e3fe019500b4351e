// ctest-label: thread
// The engine's screen capture: requests wait for the end of the frame and are written once per
// path; every outcome is raised and kept; with no screen, or no file named, a request fails at
// once with one log line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ScreenCapture.h"

namespace {

using engine::ScreenCapture;

class ScreenCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        ScreenCapture::Reset();
        listener = ScreenCapture::Done().Add(
            [this](const ScreenCapture::Result& r) { outcomes.push_back(r); });
    }
    void TearDown() override {
        ScreenCapture::Done().Remove(listener);
        ScreenCapture::SetWriter({});
        ScreenCapture::Reset();
        engine::Log::SetSink(oldSink);
    }

    std::vector<std::string> lines;
    engine::Log::Sink oldSink;
    engine::EventHandle listener = 0;
    std::vector<ScreenCapture::Result> outcomes;
};

TEST_F(ScreenCaptureTest, RequestsWaitForTheFrameAndEachPathIsWrittenOnce) {
    std::vector<std::string> written;
    bool failNext = false;
    ScreenCapture::SetWriter([&](const std::string& path, std::string&) {
        written.push_back(path);
        return !failNext;
    });
    ScreenCapture::CaptureScreenshot("/data/a.png");
    ScreenCapture::CaptureScreenshot("/data/b.png");
    ScreenCapture::CaptureScreenshot("/data/a.png");
    EXPECT_TRUE(written.empty()) << "the frame is not drawn yet";
    EXPECT_TRUE(ScreenCapture::IsPending("/data/a.png"));

    // A listener asking again gets the next frame's picture, not this one's.
    const engine::EventHandle again = ScreenCapture::Done().Add([](const ScreenCapture::Result& r) {
        if (r.path == "/data/b.png") ScreenCapture::CaptureScreenshot("/data/c.png");
    });
    ScreenCapture::EndOfFrame();
    ScreenCapture::Done().Remove(again);
    EXPECT_EQ(written, (std::vector<std::string>{"/data/a.png", "/data/b.png"}));
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].ok && outcomes[1].ok);
    EXPECT_TRUE(ScreenCapture::IsPending("/data/c.png"));

    failNext = true;  // a writer that fails without saying why still reports a reason
    ScreenCapture::EndOfFrame();
    ASSERT_TRUE(ScreenCapture::Last());
    EXPECT_EQ(ScreenCapture::Last()->path, "/data/c.png");
    EXPECT_FALSE(ScreenCapture::Last()->ok);
    EXPECT_FALSE(ScreenCapture::Last()->error.empty());
    ScreenCapture::EndOfFrame();
    EXPECT_EQ(written.size(), 3u) << "nothing more was asked for";
}

TEST_F(ScreenCaptureTest, WithoutAScreenOrAFileARequestFailsAtOnceWithOneLine) {
    ScreenCapture::CaptureScreenshot("/data/tmp.png");  // headless: no writer
    ScreenCapture::SetWriter([](const std::string&, std::string&) { return true; });
    ScreenCapture::CaptureScreenshot("");
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_FALSE(outcomes[0].ok);
    EXPECT_EQ(outcomes[0].path, "/data/tmp.png");
    EXPECT_FALSE(outcomes[1].ok);
    EXPECT_FALSE(ScreenCapture::IsPending(""));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("/data/tmp.png was not written"), std::string::npos) << lines[0];
}

}  // namespace
