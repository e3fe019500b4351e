// The balancing tool as a process (ballhop-balance, beside the simulator): small studies
// played through, as CI affords them, each run with a frame cap so that a strong bot's run
// ends. The skill order of the built-in profiles, the same bytes for one worker or several,
// for a process a run or workers that play run after run, and for a study cut in slices and
// merged, a comparison with a stage document whose speed climbs twice as fast, the plots and
// the page, the first days, a worker that crashes (alone, or midway through the runs it
// plays), and a clear exit status 2 for bad input.
//
// Under the sanitizers the studies are many times slower and they are a release tool's, so
// they run in the release build only.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/Process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

std::string BalancePath() {
    return (fs::path(BALLHOP_SIM_PATH).parent_path() / "ballhop-balance").string();
}

struct Outcome {
    int exitCode = -1;
    std::string err;
};

class BalanceStudy : public ::testing::Test {
protected:
    void SetUp() override {
        if (kSanitized) GTEST_SKIP() << "the balancing studies run in the release build";
        dir = testproc::MakeTempDir("balance");
        ASSERT_FALSE(dir.empty());
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }

    // Runs ballhop-balance with these arguments (a folder name for --out is made inside the
    // scratch folder by the caller: Out("name")).
    Outcome Balance(std::vector<std::string> args) {
        args.insert(args.begin(), BalancePath());
        const std::string err = (dir / ("err-" + std::to_string(++calls))).string();
        const pid_t pid = testproc::Spawn(args, {}, (dir / "out").string(), err);
        EXPECT_GT(pid, 0);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testproc::ReadFile(err)};
    }
    std::string Out(const std::string& name) const { return (dir / name).string(); }
    static std::string Read(const std::string& folder, const char* file) {
        return testproc::ReadFile(fs::path(folder) / file);
    }
    static json Summary(const std::string& folder) {
        return json::parse(Read(folder, "summary.json"), nullptr, false);
    }
    static std::vector<json> Runs(const std::string& folder) {
        std::vector<json> lines;
        std::ifstream in(fs::path(folder) / "runs.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    fs::path dir;
    int calls = 0;
};

// A stage document like the shipped one whose speed climbs twice as fast from the first
// stage's.
void WriteSteeperStages(const fs::path& folder) {
    std::ifstream in(fs::path(BALLHOP_ASSETS_DIR) / "Resources/Configure/StageConfigure.json");
    json doc = json::parse(in);
    const double first = doc["infoList"][0]["speed"].get<double>();
    for (auto& row : doc["infoList"])
        row["speed"] = first + 2 * (row["speed"].get<double>() - first);
    fs::create_directories(folder / "Configure");
    std::ofstream(folder / "Configure/StageConfigure.json") << doc.dump(1);
}

TEST_F(BalanceStudy, TheNoviceFallsSoonerThanTheCasualPlayerWhoFallsSoonerThanTheExpert) {
    const std::string out = Out("order");
    const Outcome r = Balance({"--runs", "80", "--profiles", "novice,casual,expert", "--workloads",
                               "endless", "--max-minutes", "4", "--no-plots", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json s = Summary(out);
    ASSERT_TRUE(s.is_object());
    const json& endless = s["results"]["-"]["endless"];
    const double novice = endless["novice"]["medianSteps"],
                 casual = endless["casual"]["medianSteps"],
                 expert = endless["expert"]["medianSteps"];
    EXPECT_LT(novice, casual);
    EXPECT_LT(casual, expert);
    for (const char* p : {"novice", "casual", "expert"}) EXPECT_EQ(endless[p]["runs"], 80) << p;
    // The ones who watch the videos are revived; the novice declines.
    EXPECT_EQ(endless["novice"]["meanRevives"], 0);
    EXPECT_GT(endless["casual"]["meanRevives"], 0);
    // Every line says what a designer plots.
    for (const json& line : Runs(out)) {
        for (const char* field : {"seed", "profile", "steps", "score", "deaths", "revives", "stage",
                                  "level", "gems", "time", "deathSpeeds"})
            ASSERT_TRUE(line.contains(field)) << field << " in " << line.dump();
        if (!line["capped"].get<bool>()) {
            EXPECT_GE(line["deaths"].get<int>(), 1) << line.dump();
            EXPECT_EQ(line["deathSpeeds"].size(), line["deaths"].get<std::size_t>()) << line.dump();
        }
    }
}

TEST_F(BalanceStudy, OneWorkerOrManyAndSlicesMergedGiveTheSameBytes) {
    const std::vector<std::string> study = {"--runs",        "9",
                                            "--profiles",    "novice,skilled",
                                            "--workloads",   "endless,challenge",
                                            "--seed",        "40",
                                            "--max-minutes", "2",
                                            "--attempts",    "3",
                                            "--no-plots"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = study;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    // One worker that plays all the runs one after the other (endless and challenge, every
    // profile), painting the game's pictures itself, and five forked from a tool that painted
    // them once, each playing whichever runs come its way, against a process for every run.
    ASSERT_EQ(Balance(with({"--jobs", "1", "--cold", "--out", Out("one")})).exitCode, 0);
    ASSERT_EQ(Balance(with({"--jobs", "5", "--out", Out("five")})).exitCode, 0);
    ASSERT_EQ(Balance(with({"--jobs", "3", "--process-per-run", "--out", Out("each")})).exitCode,
              0);
    const std::string runs = Read(Out("each"), "runs.jsonl");
    EXPECT_EQ(std::count(runs.begin(), runs.end(), '\n'), 9 * 2 * 2);
    for (const char* other : {"one", "five"}) {
        EXPECT_EQ(Read(Out(other), "runs.jsonl"), runs) << other;
        EXPECT_EQ(Read(Out(other), "summary.json"), Read(Out("each"), "summary.json")) << other;
    }
    EXPECT_EQ(json::parse(Read(Out("one"), "timing.json"))["workersStarted"], 1);
    EXPECT_EQ(json::parse(Read(Out("each"), "timing.json"))["workersStarted"], 9 * 2 * 2);

    for (const char* shard : {"1/3", "2/3", "3/3"}) {
        const std::string name = std::string("slice") + shard[0];
        const Outcome r = Balance(with({"--jobs", "2", "--shard", shard, "--out", Out(name)}));
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }
    // Given in any order.
    const Outcome merged = Balance({"merge", "--no-plots", "--out", Out("merged"), Out("slice3"),
                                    Out("slice1"), Out("slice2")});
    ASSERT_EQ(merged.exitCode, 0) << merged.err;
    EXPECT_EQ(Read(Out("merged"), "runs.jsonl"), runs);
    EXPECT_EQ(Read(Out("merged"), "summary.json"), Read(Out("one"), "summary.json"));

    // A slice given twice, or slices of another study, are refused.
    EXPECT_EQ(Balance({"merge", "--out", Out("twice"), Out("slice1"), Out("slice1")}).exitCode, 2);
    ASSERT_EQ(Balance({"--runs", "3", "--profiles", "novice", "--workloads", "endless",
                       "--max-minutes", "1", "--shard", "2/3", "--no-plots", "--out", Out("other")})
                  .exitCode,
              0);
    const Outcome mixed = Balance({"merge", "--out", Out("mixed"), Out("slice1"), Out("other")});
    EXPECT_EQ(mixed.exitCode, 2);
    EXPECT_NE(mixed.err.find("another study"), std::string::npos) << mixed.err;
}

TEST_F(BalanceStudy, ASteeperSpeedRampMovesTheSurvivalCurveLeft) {
    WriteSteeperStages(dir / "steeper");
    const std::string out = Out("compare");
    const Outcome r = Balance({"--runs", "50", "--profiles", "casual,skilled", "--workloads",
                               "endless", "--max-minutes", "4", "--against",
                               (dir / "steeper").string(), "--no-plots", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const json s = Summary(out);
    auto aliveAt = [](const json& curve, double steps) {
        double alive = 1;
        for (std::size_t i = 0; i < curve["steps"].size(); ++i)
            if (curve["steps"][i].get<double>() <= steps) alive = curve["alive"][i];
        return alive;
    };
    for (const char* profile : {"casual", "skilled"}) {
        SCOPED_TRACE(profile);
        const json& c = s["compare"][profile];
        EXPECT_EQ(c["pairs"], 50);
        EXPECT_LT(c["medianStepsB"].get<double>(), c["medianStepsA"].get<double>());
        EXPECT_DOUBLE_EQ(c["change"].get<double>(),
                         c["medianStepsB"].get<double>() - c["medianStepsA"].get<double>());
        EXPECT_LE(c["interval95"][0].get<double>(), c["change"].get<double>());
        EXPECT_GE(c["interval95"][1].get<double>(), c["change"].get<double>());
        // The curves: at the shipped document's median fewer of the steeper runs are alive.
        const double median = c["medianStepsA"];
        EXPECT_LT(aliveAt(s["results"]["B"]["endless"][profile]["survival"], median),
                  aliveAt(s["results"]["A"]["endless"][profile]["survival"], median));
    }
    EXPECT_LT(s["compare"]["skilled"]["interval95"][1].get<double>(), 0)
        << "the skilled player's change is told from none";
    // Both documents' stage boundaries are there to be marked, the speeds as each says.
    EXPECT_EQ(s["study"]["variants"][0]["stageSteps"], s["study"]["variants"][1]["stageSteps"]);
    EXPECT_GT(s["study"]["variants"][1]["stageSpeeds"].back().get<double>(),
              s["study"]["variants"][0]["stageSpeeds"].back().get<double>());
}

// The width and height of a PNG file, from its header; 0 x 0 when it is no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    return {word(16), word(20)};
}

TEST_F(BalanceStudy, ThePlotsAndThePageShowTheStudy) {
    const std::string out = Out("plots");
    const Outcome r =
        Balance({"--runs", "6", "--profiles", "novice,expert", "--workloads", "endless,challenge",
                 "--max-minutes", "2", "--attempts", "2", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string page = Read(out, "index.html");
    for (const char* plot :
         {"survival.png", "deaths.png", "challenge.png", "economy.png", "ads.png"}) {
        const std::string png = Read(out, plot);
        const auto [w, h] = PngSize(png);
        EXPECT_GE(w, 600u) << plot;
        EXPECT_GE(h, 300u) << plot;
        // A plot with curves, axes and labels is no blank picture.
        EXPECT_GT(png.size(), 15000u) << plot;
        EXPECT_NE(page.find(std::string("alt=\"") + plot + "\" src=\"data:image/png;base64,"),
                  std::string::npos)
            << plot << " is inside the page";
    }
    EXPECT_EQ(page.find("src=\"http"), std::string::npos) << "the page stands alone";
    EXPECT_NE(page.find("expert"), std::string::npos);
    // The challenge figures the plot draws: a share for every level tried.
    const json s = Summary(out);
    const json& expert = s["results"]["-"]["challenge"]["expert"];
    EXPECT_EQ(expert["runs"], 6);
    ASSERT_FALSE(expert["clearRate"].empty());
    EXPECT_GT(expert["clearRate"][0].get<double>(), 0.5);
    const json timing = json::parse(Read(out, "timing.json"));
    EXPECT_GT(timing["simulatedHours"].get<double>(), 0);
    EXPECT_GT(timing["meanWorkerStartSeconds"].get<double>(), 0);
}

TEST_F(BalanceStudy, ACrashingWorkerIsReportedWithItsSeedAndTheStudyGoesOn) {
    const std::string out = Out("crash");
    const Outcome r =
        Balance({"--runs", "4", "--profiles", "novice", "--workloads", "endless", "--seed", "10",
                 "--crash-seed", "12", "--max-minutes", "1", "--no-plots", "--out", out});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("seed 12 crashed (signal 11"), std::string::npos) << r.err;
    const std::vector<json> runs = Runs(out);
    ASSERT_EQ(runs.size(), 3u);
    for (const json& line : runs) EXPECT_NE(line["seed"], 12);
    const json s = Summary(out);
    ASSERT_EQ(s["failures"].size(), 1u);
    EXPECT_EQ(s["failures"][0]["seed"], 12);
    EXPECT_EQ(s["results"]["-"]["endless"]["novice"]["runs"], 3);
}

TEST_F(BalanceStudy, ARunThatCrashesMidwayThroughAWorkersRunsLosesOnlyThatRun) {
    // One worker: it plays seeds 10 and 11, dies on 12, and the worker that takes its place
    // plays 13 and 14 as the first one would have.
    const std::vector<std::string> study = {
        "--runs",    "5",  "--profiles",    "casual", "--workloads", "endless,challenge",
        "--seed",    "10", "--max-minutes", "1",      "--attempts",  "2",
        "--no-plots"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> args = study;
        args.insert(args.end(), more.begin(), more.end());
        return args;
    };
    const Outcome r = Balance(with({"--jobs", "1", "--crash-seed", "12", "--out", Out("crash")}));
    EXPECT_EQ(r.exitCode, 0) << r.err;
    for (const char* workload : {"endless", "challenge"})
        EXPECT_NE(r.err.find(std::string("the worker of the ") + workload +
                             " run of profile casual seed 12 crashed (signal 11"),
                  std::string::npos)
            << r.err;
    ASSERT_EQ(Balance(with({"--jobs", "2", "--out", Out("whole")})).exitCode, 0);

    std::vector<json> expected;
    for (const json& line : Runs(Out("whole")))
        if (line["seed"] != 12) expected.push_back(line);
    EXPECT_EQ(Runs(Out("crash")), expected);
    const json s = Summary(Out("crash"));
    ASSERT_EQ(s["failures"].size(), 2u);
    for (const json& f : s["failures"]) {
        EXPECT_EQ(f["seed"], 12);
        EXPECT_EQ(f["profile"], "casual");
    }
    EXPECT_EQ(s["failures"][0]["workload"], "endless");
    EXPECT_EQ(s["failures"][1]["workload"], "challenge");
    EXPECT_EQ(s["results"]["-"]["challenge"]["casual"]["runs"], 4);
    EXPECT_EQ(json::parse(Read(Out("crash"), "timing.json"))["workersStarted"], 3);
}

TEST_F(BalanceStudy, BadInputIsAClearErrorWithStatusTwo) {
    std::ofstream(dir / "broken.json")
        << "{\"profiles\": [{\"name\": \"x\", \"noise\": \"lots\"}]}";
    std::ofstream(dir / "a-file") << "not a folder";
    struct Case {
        std::vector<std::string> args;
        const char* said;
    };
    const std::string broken = (dir / "broken.json").string();
    const std::string underFile = (dir / "a-file" / "study").string();
    const std::vector<Case> cases = {
        {{"--profiles", "novice,wizard", "--out", Out("x")}, "unknown profile 'wizard'"},
        {{"--profile-file", broken, "--out", Out("x")}, "\"noise\""},
        {{"--profile-file", (dir / "none.json").string(), "--out", Out("x")}, "cannot read"},
        {{"--shard", "4/3", "--out", Out("x")}, "--shard"},
        {{"--shard", "0/3", "--out", Out("x")}, "--shard"},
        {{"--shard", "2", "--out", Out("x")}, "--shard"},
        {{"--out", underFile}, "output folder"},
        {{"--workloads", "endless,marathon", "--out", Out("x")}, "unknown workload"},
        {{"--runs", "0", "--out", Out("x")}, "--runs"},
        {{"--resources", (dir / "nowhere").string(), "--out", Out("x")}, "not a readable folder"},
        {{"--runs", "2"}, "--out"},
        {{"merge", "--out", Out("m"), (dir / "nowhere").string()}, "holds no study"},
    };
    for (const Case& c : cases) {
        const Outcome r = Balance(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args[0] << " " << c.args[1];
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.said << " in: " << r.err;
    }
    EXPECT_FALSE(fs::exists(Out("x") + "/runs.jsonl")) << "no run is played on bad input";
}

TEST_F(BalanceStudy, TheFirstDaysLaunchOneProfileADayApart) {
    const std::string out = Out("days");
    const Outcome r =
        Balance({"--runs", "2", "--profiles", "casual", "--workloads", "firstdays", "--days", "3",
                 "--runs-per-launch", "2", "--max-minutes", "2", "--no-plots", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<json> runs = Runs(out);
    ASSERT_EQ(runs.size(), 2u);
    for (const json& line : runs) {
        ASSERT_EQ(line["days"].size(), 3u) << line.dump();
        int launches = 0, held = 0;
        for (const json& day : line["days"]) {
            // One profile file: each launch is counted on top of the last, and the gems held
            // carry over.
            EXPECT_EQ(day["lanchGameNum"], ++launches) << line.dump();
            EXPECT_EQ(day["coin"].get<int>(), held + day["gemsChange"].get<int>()) << line.dump();
            held = day["coin"];
            EXPECT_GT(day["time"].get<double>(), 0);
        }
        EXPECT_GE(line["days"][2]["startGameNum"].get<int>(), 2 * 2) << line.dump();
    }
    if (!runs[0]["nowGiven"].get<bool>())
        GTEST_SKIP() << "this ballhop-sim does not take --now yet: the launches ran on its own "
                        "clock, so the calendar's days and the balls owned are not checked";
    for (const json& line : runs) {
        EXPECT_EQ(line["days"][0]["now"], "2026-12-25T09:00:00Z");
        EXPECT_EQ(line["days"][2]["now"], "2026-12-27T09:00:00Z");
        // The bot claims the calendar at each launch: one day further each time, and the third
        // day is a mystery ball, which the player then plays with.
        for (int d = 0; d < 3; ++d) EXPECT_EQ(line["days"][d]["signDay"], d + 1) << line.dump();
        EXPECT_EQ(line["days"][1]["ownedBalls"], 1) << line.dump();
        EXPECT_EQ(line["days"][2]["ownedBalls"], 2) << line.dump();
        EXPECT_EQ(line["days"][2]["nowBall"][0], 1) << "a ball of the calendar's group";
    }
}

}  // namespace
