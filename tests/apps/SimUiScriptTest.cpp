// ctest-label: thread
// The simulator's UI lines: `<frame> tap X Y` (reference pixels placed through the canvas
// scaling) and `<frame> click PATH` (a tap at a control's centre, through the same event
// system), read in-process on a small canvas and run in the real game as a process: a tap
// and a click on the start screen's start control both start a run, bad click lines exit 2
// with the reason, a hidden control is not tapped, and --dump-scene lists the UI rects.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "apps/sim/SimScript.h"
#include "tests/apps/SimProcessSupport.h"
#include "tests/engine/UiTestScene.h"

using namespace engine;

namespace {

// The script's input for frames 1..n, one frame at a time, into the scene.
void Play(UiTestScene& s, SimScript& script, int frames, std::string* error = nullptr) {
    for (int f = 1; f <= frames; ++f) {
        std::string e, warning;
        script.Fill(f, s.input);
        if (!script.FillClicks(f, *s.scene, s.input, e, warning)) {
            if (error) *error = e;
            return;
        }
        s.Frames(1);
    }
}

}  // namespace

TEST(SimUiScript, TapsArePlacedThroughTheCanvasScaling) {
    struct Case {
        int w, h;
        float x, y;  // script point, reference pixels from the top-left
        Vector2 screen;
    };
    const Case cases[] = {
        {720, 1280, 360, 640, {360, 640}},
        {720, 1280, 0, 0, {0, 1280}},
        {1080, 2400, 360, 640, {540, 1200}},  // the reference centred on a tall phone
        {1080, 2400, 0, 0, {0, 2160}},
        {1920, 1080, 720, 1280, {1263.75f, 0}},  // the landscape window's right side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        UiTestScene s(c.w, c.h);
        std::string error;
        auto script = SimScript::Parse(
            "7 tap " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n", error);
        ASSERT_TRUE(script) << error;
        InputFrame down, up, none;
        script->Fill(7, down);
        script->Fill(8, up);
        script->Fill(9, none);
        ASSERT_EQ(down.pointers.size(), 1u);
        EXPECT_EQ(down.pointers[0].kind, PointerEvent::Kind::Down);
        EXPECT_NEAR(down.pointers[0].position.x, c.screen.x, 0.01f);
        EXPECT_NEAR(down.pointers[0].position.y, c.screen.y, 0.01f);
        ASSERT_EQ(up.pointers.size(), 1u);
        EXPECT_EQ(up.pointers[0].kind, PointerEvent::Kind::Up);
        EXPECT_EQ(up.pointers[0].position, down.pointers[0].position);
        EXPECT_TRUE(none.pointers.empty());
    }
}

TEST(SimUiScript, BadTapAndClickLinesAreRefused) {
    const char* bad[][2] = {
        {"5 tap 100", "expected '<frame> tap X Y'"},
        {"5 tap 800 10", "X must be a number from 0 to 720"},
        {"5 click", "expected '<frame> click PATH'"},
        {"5 down 10 10\n6 tap 20 20", "already down"},  // one finger
        {"5 tap 10 10\n6 up", "up while the finger is up"},
        // The lift of a tap or a click comes a frame later: no frame past the last one.
        {"9223372036854775807 tap 10 10", "past the last one"},
        {"9223372036854775807 click UI/Canvas/StartPanel", "past the last one"},
        {"9223372036854775807 down 10 10", "past the last one"},
        {"99999999999999999999 tap 10 10", "expected '<frame> <event> ...'"},
    };
    for (const auto& [text, why] : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(SimScript::Parse(text, error));
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
}

TEST(SimUiScript, ClickTapsTheControlsCentreThroughTheEventSystem) {
    UiTestScene s(1080, 1920);
    int clicks = 0;
    GameObject* panel = s.Stretched("Panel");
    s.MakeButton("Go Button", panel->transform(), {1, 0}, {200, 100}, &clicks, {-150, 100});
    GameObject* later = s.Box("Later", panel->transform(), {0.5f, 0.5f}, {100, 100});
    later->AddComponent<Image>();
    auto* toggle = later->AddComponent<Toggle>();
    later->SetActive(false);
    std::string error;
    // Names with spaces are fine: the path is the rest of the line.
    auto script =
        SimScript::Parse("3 click Canvas/Panel/Go Button  \n9 click Canvas/Panel/Later\n", error);
    ASSERT_TRUE(script) << error;
    EXPECT_TRUE(script->CheckClicks(*s.scene, error))
        << "an inactive control is checked at its frame";
    Play(s, *script, 5);
    EXPECT_EQ(clicks, 1);
    // The lift was at the centre, on the frame after the down.
    EXPECT_FALSE(Input::GetMouseButton(0));

    // At its frame the toggle is still inactive: that is an error then.
    error.clear();
    Play(s, *script, 10, &error);
    EXPECT_NE(error.find("line 2: click 'Canvas/Panel/Later': the object is inactive at frame 9"),
              std::string::npos)
        << error;
    later->SetActive(true);
    auto again = SimScript::Parse("2 click Canvas/Panel/Later\n", error);
    Play(s, *again, 4);
    EXPECT_FALSE(toggle->isOn());

    // Paths to nothing, or to objects with nothing to click, are refused at load.
    const char* wrong[][2] = {
        {"1 click Canvas/Panel/Missing", "there is no object at that path"},
        {"1 click Canvas/Panel", "has no button, toggle or slider"},
        {"1 click Nowhere", "there is no object at that path"},
    };
    for (const auto& [text, why] : wrong) {
        SCOPED_TRACE(text);
        auto bad = SimScript::Parse(text, error);
        ASSERT_TRUE(bad) << error;
        EXPECT_FALSE(bad->CheckClicks(*s.scene, error));
        EXPECT_NE(error.find(why), std::string::npos) << error;
    }
    // A control off the canvas is refused too.
    s.Make("Loose")->AddComponent<Button>();
    auto loose = SimScript::Parse("1 click Loose", error);
    EXPECT_FALSE(loose->CheckClicks(*s.scene, error));
    EXPECT_NE(error.find("not on a UI canvas"), std::string::npos) << error;
}

TEST(SimUiScript, HiddenOrCoveredControlsWarn) {
    UiTestScene s;
    int clicks = 0, coverClicks = 0;
    GameObject* panel = s.Stretched("Panel");
    s.MakeButton("Button", panel->transform(), {0.5f, 0.5f}, {200, 100}, &clicks);
    std::string error, warning;
    auto script = SimScript::Parse("2 click Canvas/Panel/Button\n", error);
    ASSERT_TRUE(script);
    panel->transform()->localPosition = {99999, 99999, 99999};
    script->Fill(2, s.input);
    ASSERT_TRUE(script->FillClicks(2, *s.scene, s.input, error, warning));
    EXPECT_TRUE(s.input.pointers.empty()) << "no finger goes down off the screen";
    EXPECT_NE(warning.find("off screen"), std::string::npos) << warning;
    s.Frames(1);
    warning.clear();
    ASSERT_TRUE(script->FillClicks(3, *s.scene, s.input, error, warning));
    EXPECT_TRUE(s.input.pointers.empty()) << "and none is lifted";

    // Covered: the tap goes to what lies on top, as a finger's would, with a warning.
    panel->transform()->localPosition = {0, 0, 0};
    s.MakeButton("Cover", nullptr, {0.5f, 0.5f}, {400, 400}, &coverClicks);
    auto covered = SimScript::Parse("2 click Canvas/Panel/Button\n", error);
    warning.clear();
    for (int f = 1; f <= 4; ++f) {
        covered->Fill(f, s.input);
        ASSERT_TRUE(covered->FillClicks(f, *s.scene, s.input, error, warning));
        s.Frames(1);
    }
    EXPECT_NE(warning.find("something else lies over"), std::string::npos) << warning;
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(coverClicks, 1);
}

namespace {

// The start screen's start control's centre in script pixels (reference, top-left), from the
// simulator's own UI rect dump.
bool StartButtonPoint(const std::string& dump, float& x, float& y) {
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        const std::string key = "UI/Canvas/StartPanel/StartButton rect=(";
        if (line.rfind(key, 0) != 0) continue;
        float rx = 0, ry = 0, rw = 0, rh = 0;
        if (std::sscanf(line.c_str() + key.size(), "%f,%f %fx%f", &rx, &ry, &rw, &rh) != 4)
            return false;
        x = rx + rw / 2;
        y = 1280 - (ry + rh / 2);
        return true;
    }
    return false;
}

}  // namespace

TEST(SimUiScript, TapAndClickOnTheStartControlStartARunInTheGame) {
    simtest::Sims sims;
    const simtest::Result dump = sims.Run("dump", {"--frames", "20", "--dump-scene"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("\nUI/Canvas rect=(0.0,0.0 720.0x1280.0)\n"), std::string::npos);
    EXPECT_NE(dump.out.find("UI/Canvas/PlayPanel rect="), std::string::npos);
    EXPECT_NE(dump.out.find(" off screen"), std::string::npos)
        << "hidden panels show as off screen";
    float x = 0, y = 0;
    ASSERT_TRUE(StartButtonPoint(dump.out, x, y)) << dump.out;

    const std::string click =
        sims.Write("click.txt", "30 click UI/Canvas/StartPanel/StartButton\n");
    const std::string tap =
        sims.Write("tap.txt", "30 tap " + std::to_string(x) + " " + std::to_string(y) + "\n");
    sims.Start("none", {"--frames", "60", "--report"});
    sims.Start("click", {"--frames", "60", "--report", "--script", click});
    sims.Start("tap", {"--frames", "60", "--report", "--script", tap});
    const auto none = sims.Wait("none").Report();
    const simtest::Result clicked = sims.Wait("click");
    const simtest::Result tapped = sims.Wait("tap");
    ASSERT_EQ(clicked.exitCode, 0) << clicked.err;
    ASSERT_EQ(tapped.exitCode, 0) << tapped.err;
    EXPECT_EQ(none["gameState"], "Start");
    EXPECT_NE(clicked.Report()["gameState"], "Start") << clicked.out;
    EXPECT_EQ(clicked.Report()["gameState"], tapped.Report()["gameState"]);
    EXPECT_EQ(clicked.Report()["panel"], tapped.Report()["panel"]);
    EXPECT_EQ(clicked.err.find("ballhop-sim:"), std::string::npos) << "no warning: " << clicked.err;
}

TEST(SimUiScript, BadClickLinesExitWithTwo) {
    simtest::Sims sims;
    struct Case {
        const char* script;
        const char* why;
    };
    const Case cases[] = {
        {"30 click UI/Canvas/StartPanel/NoSuchButton\n", "there is no object at that path"},
        {"30 click UI/Canvas\n", "the object has no button, toggle or slider"},
        {"30 click GameManager\n", "the object has no button, toggle or slider"},
        {"30 click\n", "expected '<frame> click PATH'"},
        {nullptr, "is not a readable file"},  // the script path names a folder
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string name = "bad" + std::to_string(n++);
        std::string path;
        if (c.script) {
            path = sims.Write(name + ".txt", c.script);
        } else {
            path = sims.File(name + ".d");
            std::filesystem::create_directory(path);
        }
        sims.Start(name, {"--frames", "60", "--report", "--script", path});
    }
    n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script ? c.script : "(a folder)");
        const simtest::Result r = sims.Wait("bad" + std::to_string(n++));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.why), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << "refused before the run: " << r.out;
    }

    // A control on a hidden panel: a warning, no tap, and the run goes on.
    const simtest::Result hidden = sims.Run(
        "hidden", {"--frames", "60", "--report", "--script",
                   sims.Write("hidden.txt", "30 click UI/Canvas/PlayPanel/StartButton\n")});
    EXPECT_EQ(hidden.exitCode, 0) << hidden.err;
    EXPECT_NE(hidden.err.find("off screen (hidden) at frame 30; nothing is tapped"),
              std::string::npos)
        << hidden.err;
    EXPECT_EQ(hidden.Report()["gameState"], "Start");
}
