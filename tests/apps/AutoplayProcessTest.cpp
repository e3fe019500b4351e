// ctest-label: thread
// The simulator's autoplay and its new flags as real processes: an hour of endless play in
// one run reaching the last stage row, the same report for the same seed and another for
// another seed; the first challenge level cleared; deaths and their routes with no ad SDK;
// the --until flags; script touch lines reaching the game; the report's new fields; exit
// status 2 for every bad value.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/apps/SimProcessSupport.h"

namespace {

using nlohmann::json;

std::vector<std::string> Cat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The shipped endless document: its last row and that row's speed.
struct LastStage {
    int row = -1;
    double speed = 0;
};
LastStage ShippedLastStage() {
    std::ifstream in(std::string(BALLHOP_ASSETS_DIR) + "/Resources/Configure/StageConfigure.json");
    const json doc = json::parse(in, nullptr, false);
    LastStage last;
    if (doc.is_discarded() || !doc.contains("infoList")) return last;
    last.row = static_cast<int>(doc["infoList"].size()) - 1;
    last.speed = doc["infoList"].back()["speed"].get<double>();
    return last;
}

// An optimised build plays the whole hour; the sanitizer build, some ten times slower, stops
// each run once it has landed 2000 steps (the last stage row begins at step 963), which is
// what the hour has to show, within the test's time.
#ifdef NDEBUG
const std::vector<std::string> kHourStop{};
#else
const std::vector<std::string> kHourStop{"--until-steps", "2000"};
#endif

TEST(AutoplayProcess, AnHourOfEndlessPlayIsOneRunPastTheLastStageAndTheSeedDecidesIt) {
    const LastStage last = ShippedLastStage();
    ASSERT_GE(last.row, 1) << "the shipped stage document is unreadable";
    const std::vector<std::string> args =
        Cat({"--autoplay", "--mode", "normall", "--frames", "216000", "--report"}, kHourStop);
    simtest::Sims sims;
    sims.Start("a", Cat(args, {"--seed", "7"}));
    sims.Start("b", Cat(args, {"--seed", "7"}));
    sims.Start("c", Cat(args, {"--seed", "8"}));
    const simtest::Result a = sims.Wait("a"), b = sims.Wait("b"), c = sims.Wait("c");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    ASSERT_EQ(c.exitCode, 0) << c.err;

    for (const simtest::Result* r : {&a, &c}) {
        const json report = r->Report();
        ASSERT_TRUE(report.is_object()) << r->out;
        EXPECT_EQ(report["mode"], "normall");
        EXPECT_EQ(report["gameState"], "Play") << r->out;
        EXPECT_EQ(report["deaths"], 0) << r->out;
        EXPECT_EQ(report["startGameNum"], 1) << "one run: " << r->out;
        EXPECT_GE(report["stepNum"].get<int>(), 2000) << r->out;
        EXPECT_EQ(report["nowLevel"], last.row) << r->out;
        EXPECT_NEAR(report["speed"].get<double>(), last.speed, 1e-3) << r->out;
        EXPECT_GT(report["coin"].get<int>(), 0) << "gems are aimed at: " << r->out;
        EXPECT_GT(report["bestCombo"].get<int>(), 20) << "combo points are aimed at: " << r->out;
#ifdef NDEBUG
        EXPECT_EQ(report["frames"], 216000);
#endif
    }
    EXPECT_EQ(a.out, b.out) << "the same seed plays the same hour";
    EXPECT_NE(a.out, c.out) << "another seed lays another track";
}

TEST(AutoplayProcess, ChallengeAutoplayClearsTheFirstLevel) {
    simtest::Sims sims;
    const simtest::Result r =
        sims.Run("clear", {"--autoplay", "--mode", "challenge", "--seed", "7", "--frames", "20000",
                           "--until-state", "StageClear", "--report"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json report = r.Report();
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["gameState"], "StageClear");
    EXPECT_EQ(report["nowChallengLevelNum"], 1);
    EXPECT_EQ(report["mode"], "challenge");
    EXPECT_EQ(report["deaths"], 0);
    EXPECT_EQ(report["challengeStartGameNum"], 1);
    EXPECT_EQ(report["lastRaised"], "ChallengeAgainPanel");
    EXPECT_LT(report["frames"].get<int>(), 20000) << "stopped on the first StageClear frame";
    // Level 0 is the fresh pool with the flag on step 20.
    EXPECT_EQ(report["stepNum"], 20);
}

TEST(AutoplayProcess, WithNoSdkAnEndlessDeathRaisesTheGameOverScreen) {
    simtest::Sims sims;
    const simtest::Result r =
        sims.Run("die", {"--no-sdk", "--autoplay-miss", "12", "--mode", "normall", "--frames",
                         "20000", "--until-state", "Stop", "--report"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json report = r.Report();
    ASSERT_TRUE(report.is_object()) << r.out;
    EXPECT_EQ(report["gameState"], "Stop");
    EXPECT_EQ(report["deaths"], 1);
    EXPECT_EQ(report["stepNum"], 12) << "the aimed miss is the 12th landing";
    EXPECT_EQ(report["lastRaised"], "AgainPanel");
    // Both revive offers skipped (no video without the SDK), the game-over screen counted.
    EXPECT_EQ(report["advertisementShowNum"], 1);
    EXPECT_EQ(report["buyReviveShowNum"], 1);
    EXPECT_EQ(report["againShowNum"], 1);
}

// Long runs pass through deaths: each endless death goes through the game-over screen's
// "again", each challenge death back to the start screen, and the bot starts the next run.
TEST(AutoplayProcess, AimedMissesMakeRunAfterRun) {
    struct Case {
        const char* mode;
        const char* runsField;
    };
    const Case cases[] = {{"normall", "startGameNum"}, {"challenge", "challengeStartGameNum"}};
    simtest::Sims sims;
    for (const Case& c : cases)
        sims.Start(c.mode, {"--no-sdk", "--autoplay-miss", "9", "--mode", c.mode, "--seed", "3",
                            "--frames", "30000", "--report"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const simtest::Result r = sims.Wait(c.mode);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const json report = r.Report();
        ASSERT_TRUE(report.is_object()) << r.out;
        const int deaths = report["deaths"].get<int>();
        EXPECT_GE(deaths, 20) << r.out;
        // Every death was followed by a new run, the one under way when the frames ran out
        // not yet dead.
        const bool inRun = report["gameState"] == "Play" || report["gameState"] == "Guid";
        EXPECT_EQ(report[c.runsField].get<int>(), deaths + (inRun ? 1 : 0)) << r.out;
        EXPECT_LT(report["stepNum"].get<int>(), 9) << r.out;
        EXPECT_EQ(report["nowChallengLevelNum"], 0) << "no level of 20 landings is cleared";
    }
}

TEST(AutoplayProcess, UntilFlagsStopOnTheirFrame) {
    simtest::Sims sims;
    const simtest::Result steps = sims.Run("steps", {"--autoplay", "--mode", "normall", "--frames",
                                                     "100000", "--until-steps", "40", "--report"});
    ASSERT_EQ(steps.exitCode, 0) << steps.err;
    json report = steps.Report();
    ASSERT_TRUE(report.is_object()) << steps.out;
    EXPECT_EQ(report["stepNum"], 40);
    const int stepFrames = report["frames"].get<int>();
    EXPECT_LT(stepFrames, 100000);

    // One frame earlier the 40th landing had not come yet.
    const simtest::Result before =
        sims.Run("before", {"--autoplay", "--mode", "normall", "--frames",
                            std::to_string(stepFrames - 1), "--report"});
    report = before.Report();
    ASSERT_TRUE(report.is_object()) << before.out;
    EXPECT_EQ(report["stepNum"], 39);

    const simtest::Result start =
        sims.Run("start", {"--frames", "5000", "--until-state", "Start", "--report"});
    ASSERT_EQ(start.exitCode, 0) << start.err;
    report = start.Report();
    ASSERT_TRUE(report.is_object()) << start.out;
    EXPECT_EQ(report["gameState"], "Start");
    EXPECT_LT(report["frames"].get<int>(), 60) << "the start screen comes within the first second";

    // Not met: the run goes its whole length, says so, and still succeeds.
    const simtest::Result never =
        sims.Run("never", {"--frames", "300", "--until-state", "StageClear", "--report"});
    ASSERT_EQ(never.exitCode, 0) << never.err;
    report = never.Report();
    ASSERT_TRUE(report.is_object()) << never.out;
    EXPECT_EQ(report["frames"], 300);
    EXPECT_NE(never.err.find("--until condition was not met in 300 frames"), std::string::npos)
        << never.err;
}

// The script's finger reaches the game: held down through the run it is a second finger
// beside the bot's (two fingers do not steer; and whenever the bot lifts its own to take a
// new grip, the thumb steers with the reference the start button took under it), so the run
// goes otherwise; a thumb that rests and lifts before the run starts changes nothing.
TEST(AutoplayProcess, AScriptFingerOnTheScreenDuringTheRunChangesIt) {
    simtest::Sims sims;
    const std::vector<std::string> args{"--autoplay", "--mode",   "normall", "--seed",
                                        "5",          "--frames", "20000",   "--until-steps",
                                        "40",         "--report"};
    const std::string held =
        sims.Write("held.txt", "# a thumb resting on the screen\n1 down 100 1200\n");
    const std::string early = sims.Write("early.txt", "1 down 100 1200\n3 move 120 1100\n5 up\n");
    const simtest::Result free = sims.Run("free", args);
    const simtest::Result thumb = sims.Run("thumb", Cat(args, {"--script", held}));
    const simtest::Result lifted = sims.Run("lifted", Cat(args, {"--script", early}));
    ASSERT_EQ(free.exitCode, 0) << free.err;
    ASSERT_EQ(thumb.exitCode, 0) << thumb.err;
    ASSERT_EQ(lifted.exitCode, 0) << lifted.err;
    ASSERT_TRUE(free.Report().is_object()) << free.out;
    ASSERT_TRUE(thumb.Report().is_object()) << thumb.out;
    EXPECT_NE(thumb.out, free.out);
    EXPECT_EQ(lifted.out, free.out);
}

TEST(AutoplayProcess, TheReportHasTheNewFieldsAndFpsOnlyWhenTimed) {
    simtest::Sims sims;
    const std::vector<std::string> args{"--autoplay", "--mode", "normall",
                                        "--frames",   "900",    "--report"};
    const simtest::Result plain = sims.Run("plain", args);
    const simtest::Result timed = sims.Run("timed", Cat(args, {"--timing"}));
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    ASSERT_EQ(timed.exitCode, 0) << timed.err;
    const json a = plain.Report(), b = timed.Report();
    ASSERT_TRUE(a.is_object() && b.is_object()) << plain.out << timed.out;
    for (const char* field : {"combo", "deaths", "panel", "focus", "playerX", "playerZ",
                              "advertisementShowNum", "buyReviveShowNum", "againShowNum"}) {
        EXPECT_TRUE(a.contains(field)) << field << " missing from " << plain.out;
    }
    EXPECT_EQ(a["panel"], "PlayPanel");
    EXPECT_EQ(a["focus"], a["panel"]) << "the play screen has the focus";
    EXPECT_GT(a["playerZ"].get<double>(), 0.0) << "the run has moved forward";
    EXPECT_FALSE(a.contains("fps")) << "reports stay reproducible unless timed";
    ASSERT_TRUE(b.contains("fps")) << timed.out;
    EXPECT_GT(b["fps"].get<double>(), 0.0);
    json withoutFps = b;
    withoutFps.erase("fps");
    EXPECT_EQ(withoutFps, a) << "timing changes nothing of the run";
}

TEST(AutoplayProcess, BadValuesExitWithTwoAndSayWhy) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string script;  // written to a file and passed with --script when not empty
        std::string says;
    };
    const Case cases[] = {
        {"unknown mode", {"--mode", "x"}, "", "--mode takes normall or challenge, not 'x'"},
        {"unknown state", {"--until-state", "Nope"}, "", "--until-state takes GDPR, Start"},
        {"state in lower case", {"--until-state", "play"}, "", "not 'play'"},
        {"miss zero",
         {"--autoplay-miss", "0"},
         "",
         "--autoplay-miss takes a whole number of at least 1"},
        {"miss not a number", {"--autoplay-miss", "x"}, "", "--autoplay-miss takes a whole number"},
        {"until steps zero",
         {"--until-steps", "0"},
         "",
         "--until-steps takes a whole number of at least 1"},
        {"until steps negative", {"--until-steps", "-3"}, "", "--until-steps takes a whole number"},
        {"down without y", {}, "30 down 10\n", "line 1: expected '<frame> down X Y'"},
        {"move with extra",
         {},
         "1 down 1 1\n30 move 10 10 10\n",
         "line 2: expected '<frame> move X Y'"},
        {"off the screen", {}, "30 down 800 10\n", "line 1: X must be a number from 0 to 720"},
        {"below the screen",
         {},
         "30 down 10 1281\n",
         "line 1: X must be a number from 0 to 720 and Y from 0 to 1280"},
        {"not a number", {}, "30 down a 10\n", "line 1: X must be a number"},
        {"trailing garbage", {}, "30 down 10x 10\n", "line 1: X must be a number"},
        {"move while up", {}, "30 move 10 10\n", "line 1: move while the finger is up"},
        {"up while up", {}, "30 up\n", "line 1: up while the finger is up"},
        {"up with a word", {}, "1 down 1 1\n30 up now\n", "line 2: expected '<frame> up'"},
        {"down twice", {}, "40 down 2 2\n30 down 1 1\n", "line 1: the finger is already down"},
    };
    simtest::Sims sims;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        if (!c.script.empty())
            args.insert(args.end(),
                        {"--script", sims.Write("bad" + std::to_string(n) + ".txt", c.script)});
        args.insert(args.end(), {"--frames", "5"});
        const simtest::Result r = sims.Run("bad" + std::to_string(n++), args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("ballhop-sim: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

}  // namespace
