// ctest-label: thread
// The device services against the desktop's Android stand-ins, in the real scene headless:
// the bridge calls as the stand-ins receive them (class, member, arguments, order) for a
// vibration, a toast, opening a web address and sharing the screenshot; the stored vibration
// switch that gates the phone; which addresses reach the browser; the share's file in the data
// folder and the toast that says where it went; toasts that queue and expire on the game clock
// and are painted over the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/AutoplayBot.h"
#include "engine/app/Loop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/java/Activity.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Overlay.h"
#include "engine/render/ScreenCapture.h"
#include "game/device/AndroidToast.h"
#include "game/device/AndroidUtil.h"
#include "game/device/VibrateHD.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "platform/android/AndroidStandIns.h"
#include "tests/support/GameHarness.h"

namespace {

namespace fs = std::filesystem;
namespace java = engine::java;
namespace android = platform::android;
using CallKind = android::BridgeCall::Kind;

// A call as the test expects it: kind, class, member and the arguments that matter (a string
// or number, or "*" for an object).
struct ExpectedCall {
    CallKind kind;
    std::string owner;
    std::string member;
    std::vector<std::string> args;
};

std::string ShowCall(const java::Value& v) {
    switch (v.GetKind()) {
        case java::Value::Kind::String:
            return v.as<std::string>();
        case java::Value::Kind::Int:
        case java::Value::Kind::Long:
            return std::to_string(v.as<std::int64_t>());
        case java::Value::Kind::Object:
            return "*";
        case java::Value::Kind::Null:
            return "null";
        default:
            return v.Describe();
    }
}

std::string ShowCall(const android::BridgeCall& c) {
    std::string text = c.owner + "." + c.member + "(";
    for (std::size_t i = 0; i < c.args.size(); ++i) text += (i ? ", " : "") + ShowCall(c.args[i]);
    return text + ")";
}

void ExpectCalls(const std::vector<android::BridgeCall>& calls,
                 const std::vector<ExpectedCall>& expected) {
    std::string seen;
    for (const auto& c : calls) seen += "  " + ShowCall(c) + "\n";
    ASSERT_EQ(calls.size(), expected.size()) << seen;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, expected[i].kind) << i << "\n" << seen;
        EXPECT_EQ(calls[i].owner, expected[i].owner) << i << "\n" << seen;
        EXPECT_EQ(calls[i].member, expected[i].member) << i << "\n" << seen;
        ASSERT_EQ(calls[i].args.size(), expected[i].args.size()) << i << "\n" << seen;
        for (std::size_t a = 0; a < calls[i].args.size(); ++a)
            EXPECT_EQ(ShowCall(calls[i].args[a]), expected[i].args[a]) << i << "\n" << seen;
    }
}

const std::string kActivity(java::kActivityClassName);

class AndroidDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
        std::string templ = (fs::path(::testing::TempDir()) / "device-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dataDir = templ;
        engine::Application::persistentDataPath = dataDir.string();
        engine::ScreenCapture::SetWriter({});
        engine::ScreenCapture::Reset();
        VibrateHD::Forget();
        android::ClearRecord();
        android::Register({.openWebAddress =
                               [this](const std::string& address, std::string&) {
                                   launched.push_back(address);
                                   return true;
                               },
                           .drawToasts = true});
        game = std::make_unique<GameHarness>();
        game->Frames(2);
        // What the scene did at start is not the test's (signing in to the game services
        // fails headless, and says so in a toast).
        android::Toasts()->Cancel();
        android::ClearRecord();
        lines.clear();
    }
    void TearDown() override {
        game.reset();
        android::Unregister();
        VibrateHD::Forget();
        engine::ScreenCapture::SetWriter({});
        engine::ScreenCapture::Reset();
        engine::Application::persistentDataPath = ".";
        engine::Log::SetSink(oldSink);
        std::error_code ec;
        fs::remove_all(dataDir, ec);
    }

    int Lines(engine::LogLevel level, std::string_view part) const {
        int n = 0;
        for (const auto& [l, text] : lines) n += l == level && text.find(part) != std::string::npos;
        return n;
    }
    // A writer that stands in for the window's: writes a small file where it is told.
    void InstallWriter(bool works = true) {
        engine::ScreenCapture::SetWriter([works](const std::string& path, std::string& error) {
            if (!works) {
                error = "the back buffer could not be read";
                return false;
            }
            std::ofstream(path, std::ios::binary) << "\x89PNG picture";
            return true;
        });
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;
    engine::Log::Sink oldSink;
    fs::path dataDir;
    std::vector<std::string> launched;
    std::unique_ptr<GameHarness> game;
};

TEST_F(AndroidDeviceTest, AVibrationLooksTheServiceUpOnceAndVibratesForItsMilliseconds) {
    VibrateHD::SmallVibrate();
    VibrateHD::LargeVibrate();
    ExpectCalls(android::Calls(),
                {{CallKind::Field, kActivity, "currentActivity", {}},
                 {CallKind::Method, kActivity, "getApplication", {}},
                 {CallKind::Method, "android.app.Application", "getSystemService", {"vibrator"}},
                 {CallKind::Method, "android.os.Vibrator", "vibrate", {"35"}},
                 {CallKind::Method, "android.os.Vibrator", "vibrate", {"85"}}});
    EXPECT_EQ(android::Calls()[3].args[0].GetKind(), java::Value::Kind::Long)
        << "vibrate takes a Java long";
    const auto shakes = android::Vibrations();
    ASSERT_EQ(shakes.size(), 2u);
    EXPECT_EQ(shakes[0].ms, 35);
    EXPECT_EQ(shakes[1].ms, 85);
    EXPECT_DOUBLE_EQ(shakes[1].at, engine::Time::time());
}

// The stored switch, read at launch, gates every vibration of a real run: the bot misses on
// purpose, and the death (85 ms) reaches the vibrator only with vibration on.
TEST_F(AndroidDeviceTest, TheStoredVibrationSwitchGatesTheDeathShake) {
    for (const int stored : {1, 0}) {
        SCOPED_TRACE("VibrateKey " + std::to_string(stored));
        PlayerInfo::Instance()->SetIsVibrate(stored);
        game->Relaunch();
        VibrateHD::Forget();
        android::ClearRecord();
        ASSERT_EQ(PlayerInfo::Instance()->isVibrate, stored);

        AutoplayBot bot(AutoplayBot::Options{1});
        engine::InputFrame input;
        for (int i = 0; i < 4000 && GameManager::Instance()->gameState != GameState::Stop; ++i) {
            input.Clear();
            bot.Fill(input);
            engine::Loop::Tick(input);
        }
        ASSERT_EQ(GameManager::Instance()->gameState, GameState::Stop) << "the bot never died";
        const auto shakes = android::Vibrations();
        if (stored == 1) {
            ASSERT_FALSE(shakes.empty());
            EXPECT_EQ(shakes.back().ms, 85);
        } else {
            EXPECT_TRUE(shakes.empty());
            for (const auto& c : android::Calls()) {
                EXPECT_NE(c.member, "getApplication") << "not even the service is looked up";
                EXPECT_NE(c.owner, "android.os.Vibrator");
            }
        }
    }
}

TEST_F(AndroidDeviceTest, AToastIsMadeWithTheApplicationContextAndShownForItsLength) {
    AndroidToast::Toast("connection failure", AndroidToast::eToastType::eShort);
    AndroidToast::Toast("Video is loading…. ", AndroidToast::eToastType::eLong);
    const ExpectedCall context{CallKind::Method, kActivity, "getApplicationContext", {}};
    ExpectCalls(
        android::Calls(),
        {{CallKind::Field, kActivity, "currentActivity", {}},
         context,
         {CallKind::Static, "android.widget.Toast", "makeText", {"*", "connection failure", "0"}},
         {CallKind::Method, "android.widget.Toast", "show", {}},
         {CallKind::Field, kActivity, "currentActivity", {}},
         context,
         {CallKind::Static, "android.widget.Toast", "makeText", {"*", "Video is loading…. ", "1"}},
         {CallKind::Method, "android.widget.Toast", "show", {}}});
    const java::Value passed = android::Calls()[2].args[0];
    EXPECT_TRUE(passed.as<java::Object>().IsInstanceOf("android.app.Application"));

    EXPECT_EQ(android::ToastsShown(),
              (std::vector<std::string>{"connection failure", "Video is loading…. "}));
    android::ToastOverlay* toasts = android::Toasts();
    ASSERT_NE(toasts, nullptr);
    ASSERT_NE(toasts->Current(), nullptr);
    EXPECT_EQ(toasts->Current()->text, "connection failure");
    EXPECT_EQ(toasts->Current()->seconds, 2.0);
    EXPECT_EQ(toasts->Waiting(), 1u);
    game->Frames(121);
    ASSERT_NE(toasts->Current(), nullptr);
    EXPECT_EQ(toasts->Current()->seconds, 3.5) << "eLong is Android's long toast";
}

// One toast at a time, each for its length on the game clock, the next from the moment the
// one before is gone.
TEST_F(AndroidDeviceTest, ToastsQueueAndExpireOnTheGameClock) {
    android::ToastOverlay* toasts = android::Toasts();
    ASSERT_NE(toasts, nullptr);
    AndroidToast::Toast("first", AndroidToast::eToastType::eShort);
    game->Frames(30);
    AndroidToast::Toast("second", AndroidToast::eToastType::eLong);
    AndroidToast::Toast("third", AndroidToast::eToastType::eShort);

    struct At {
        int frame;  // since the first toast
        const char* showing;
    };
    // first 0..2 s, second 2..5.5 s, third 5.5..7.5 s (frames at 60 a second).
    const At timeline[] = {{30, "first"},  {119, "first"}, {121, "second"}, {329, "second"},
                           {331, "third"}, {449, "third"}, {451, nullptr}};
    int frame = 30;
    for (const At& at : timeline) {
        game->Frames(at.frame - frame);
        frame = at.frame;
        const android::ToastOverlay::Toast* now = toasts->Current();
        if (at.showing) {
            ASSERT_NE(now, nullptr) << "frame " << frame;
            EXPECT_EQ(now->text, at.showing) << "frame " << frame;
        } else {
            EXPECT_EQ(now, nullptr) << "frame " << frame << ": " << now->text;
        }
    }
    EXPECT_EQ(android::ToastsShown(), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(AndroidDeviceTest, AFloodOfToastsIsCutWithOneLineEach) {
    for (std::size_t i = 0; i < android::ToastOverlay::kMaxWaiting + 3; ++i)
        AndroidToast::Toast("t" + std::to_string(i), AndroidToast::eToastType::eShort);
    EXPECT_EQ(android::Toasts()->Waiting(), android::ToastOverlay::kMaxWaiting);
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "toasts are waiting already"), 2);
    EXPECT_EQ(android::ToastCount(), android::ToastOverlay::kMaxWaiting + 1);
}

// Painted through the engine's overlays: a dark pill of three pieces (two round ends and the
// middle) with the white text on it, centred near the bottom, fading in and out.
TEST_F(AndroidDeviceTest, TheToastIsAPillWithItsTextNearTheBottomThatFades) {
    const engine::Vector2 screen{720, 1280};
    AndroidToast::Toast("Reconnecting", AndroidToast::eToastType::eShort);
    engine::DrawList2D list;
    engine::Overlays::Paint(list, screen);
    EXPECT_TRUE(list.Empty()) << "it starts fully transparent";

    game->Frames(60);
    list.Clear();
    engine::Overlays::Paint(list, screen);
    ASSERT_EQ(list.Items().size(), 4u);
    const engine::DrawItem2D& text = list.Items()[3];
    EXPECT_EQ(text.kind, engine::DrawItem2D::Kind::Text);
    EXPECT_EQ(text.text, "Reconnecting");
    EXPECT_EQ(text.color, engine::Color::white());
    engine::Rect pill{1e9f, 1e9f, 0, 0};
    float right = 0, top = 0;
    for (int i = 0; i < 3; ++i) {
        const engine::DrawItem2D& piece = list.Items()[static_cast<std::size_t>(i)];
        EXPECT_EQ(piece.kind, engine::DrawItem2D::Kind::Quad);
        EXPECT_LT(piece.color.r + piece.color.g + piece.color.b, 0.8f) << "dark";
        EXPECT_GT(piece.color.a, 0.7f);
        const engine::Rect b = piece.Bounds();
        pill.x = std::min(pill.x, b.x);
        pill.y = std::min(pill.y, b.y);
        right = std::max(right, b.x + b.width);
        top = std::max(top, b.y + b.height);
    }
    EXPECT_NE(list.Items()[0].texture, nullptr) << "round ends";
    EXPECT_NEAR((pill.x + right) / 2, screen.x / 2, 1) << "centred";
    EXPECT_GT(pill.y, 0);
    EXPECT_LT(top, screen.y / 4) << "near the bottom";
    EXPECT_GT(right - pill.x, text.Bounds().width) << "the text sits inside the pill";

    game->Frames(55);  // 1.9 s: fading out
    list.Clear();
    engine::Overlays::Paint(list, screen);
    ASSERT_EQ(list.Items().size(), 4u);
    EXPECT_LT(list.Items()[3].color.a, 0.5f);
    game->Frames(10);
    list.Clear();
    engine::Overlays::Paint(list, screen);
    EXPECT_TRUE(list.Empty()) << "gone after 2 s";
}

TEST_F(AndroidDeviceTest, OpeningAnAddressIsAViewIntentInTheBrowsableCategory) {
    AndroidUtil::OpenUrl("https://play.example.com/store/apps/details?id=com.example.game");
    ExpectCalls(
        android::Calls(),
        {{CallKind::New, "android.content.Intent", "<init>", {"android.intent.action.VIEW"}},
         {CallKind::Static,
          "android.net.Uri",
          "parse",
          {"https://play.example.com/store/apps/details?id=com.example.game"}},
         {CallKind::Method, "android.content.Intent", "setData", {"*"}},
         {CallKind::Method,
          "android.content.Intent",
          "addCategory",
          {"android.intent.category.BROWSABLE"}},
         {CallKind::Field, kActivity, "currentActivity", {}},
         {CallKind::Method, kActivity, "startActivity", {"*"}}});
    EXPECT_EQ(lines.front().second,
              "going to open lnk:https://play.example.com/store/apps/details?id=com.example.game");
    EXPECT_EQ(launched, std::vector<std::string>{
                            "https://play.example.com/store/apps/details?id=com.example.game"});
}

// The addresses come from a document downloaded from outside: only plain http and https
// addresses reach the browser, each refusal is one log line, and no line of the log can be
// forged by a line break in an address.
TEST_F(AndroidDeviceTest, OnlyHttpAndHttpsAddressesReachTheBrowser) {
    struct Case {
        std::string address;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/game", true},
        {"http://example.com", true},
        {"HTTP://x", true},
        {"HtTpS://example.com:8443/a?b=c#d", true},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"-o", false},
        {"--help", false},
        {"-https://example.com", false},
        {"", false},
        {"ftp://example.com/x", false},
        {"intent://scan/#Intent;scheme=zxing;end", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"http:example.com", false},
        {"https://exa mple.com", false},
        {"https://example.com/\nW: forged line", false},
        {"https://example.com/\t", false},
        {std::string("https://example.com/\x7f"), false},
        {std::string("https://example.com/\0x", 22), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(android::Printable(c.address));
        launched.clear();
        lines.clear();
        AndroidUtil::OpenUrl(c.address);
        if (c.opens) {
            EXPECT_EQ(launched, std::vector<std::string>{c.address});
            EXPECT_EQ(Lines(engine::LogLevel::Warning, ""), 0);
        } else {
            EXPECT_TRUE(launched.empty());
            EXPECT_EQ(Lines(engine::LogLevel::Warning, "browser: not opening"), 1);
            EXPECT_EQ(lines.size(), 2u) << "the game's line and the refusal";
        }
        for (const auto& [level, text] : lines)
            EXPECT_EQ(text.find_first_of(std::string("\n\r\0", 3)), std::string::npos) << text;
    }
    EXPECT_EQ(android::OpenedAddresses().size(), 4u);
}

TEST_F(AndroidDeviceTest, WithoutALauncherNothingIsOpenedAndTheGameGoesOn) {
    android::Register({.openWebAddress = {}, .drawToasts = false});
    AndroidUtil::OpenUrl("https://example.com");
    EXPECT_TRUE(android::OpenedAddresses().empty());
    EXPECT_EQ(Lines(engine::LogLevel::Info, "no browser here"), 1);

    android::Unregister();
    lines.clear();
    EXPECT_NO_THROW(AndroidUtil::OpenUrl("https://example.com"));
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "could not be opened"), 1) << "no Android at all";
}

// The share: the capture is asked for at once, the SEND intent goes through a chooser titled
// "Share" on the UI thread, and once the window has written the frame the player is told where
// the picture is.
TEST_F(AndroidDeviceTest, SharingSavesTheScreenshotInTheDataFolderAndSaysWhere) {
    InstallWriter();
    const std::string path = (dataDir / "tmp.png").string();
    AndroidUtil::TakeScreenShotAndShare("I scored 120 in Ballhop!", "Ballhop");
    EXPECT_EQ(lines.at(0).second, path) << "the folder and /tmp.png are logged";
    EXPECT_TRUE(engine::ScreenCapture::IsPending(path));
    const std::string location = "file://" + path;
    ExpectCalls(
        android::Calls(),
        {{CallKind::Field, kActivity, "currentActivity", {}},
         {CallKind::Method, kActivity, "runOnUiThread", {"*"}},
         {CallKind::New, "android.content.Intent", "<init>", {"android.intent.action.SEND"}},
         {CallKind::Method, "android.content.Intent", "setType", {"image/*"}},
         {CallKind::Field, "android.content.Intent", "EXTRA_STREAM", {}},
         {CallKind::Static, "android.net.Uri", "parse", {location}},
         {CallKind::Method,
          "android.content.Intent",
          "putExtra",
          {"android.intent.extra.STREAM", "*"}},
         {CallKind::Field, "android.content.Intent", "EXTRA_TEXT", {}},
         {CallKind::Method,
          "android.content.Intent",
          "putExtra",
          {"android.intent.extra.TEXT", "I scored 120 in Ballhop!"}},
         {CallKind::Field, "android.content.Intent", "EXTRA_TITLE", {}},
         {CallKind::Method,
          "android.content.Intent",
          "putExtra",
          {"android.intent.extra.TITLE", "Ballhop"}},
         {CallKind::Static, "android.content.Intent", "createChooser", {"*", "Share"}},
         {CallKind::Field, kActivity, "currentActivity", {}},
         {CallKind::Method, kActivity, "startActivity", {"*"}}});
    EXPECT_TRUE(android::ToastsShown().empty()) << "nothing is said before the file is there";

    game->Frames(1);
    engine::ScreenCapture::EndOfFrame();  // the window, once it has drawn the frame
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(android::ToastsShown(), std::vector<std::string>{"Screenshot saved to " + path});
    EXPECT_EQ(android::SharedFiles(), std::vector<std::string>{path});
    ASSERT_NE(android::Toasts()->Current(), nullptr);
    EXPECT_EQ(android::Toasts()->Current()->seconds, 3.5) << "a path takes a while to read";
}

// With no picture written the player is not told it was saved, even when an old one lies in
// the folder: headless (no screen), and a window whose capture fails.
TEST_F(AndroidDeviceTest, AShareWhoseCaptureFailsSaysSo) {
    const std::string path = (dataDir / "tmp.png").string();
    std::ofstream(path) << "yesterday's picture";
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "a failing window" : "headless");
        android::ClearRecord();
        lines.clear();
        if (window) InstallWriter(false);
        AndroidUtil::TakeScreenShotAndShare("text", "title");
        engine::ScreenCapture::EndOfFrame();
        EXPECT_EQ(android::ToastsShown(),
                  std::vector<std::string>{"The screenshot could not be saved"});
        EXPECT_TRUE(android::SharedFiles().empty());
        EXPECT_EQ(Lines(engine::LogLevel::Warning, "screen capture: " + path + " was not written"),
                  1);
    }
}

}  // namespace
