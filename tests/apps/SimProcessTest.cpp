// ctest-label: thread
// The simulator as a real process (ballhop-sim, started with posix_spawn, its output caught
// in files): the JSON report and the launch count kept in its SQLite profile across runs,
// a value written during a run surviving SIGKILL, a clear exit status 2 for every bad
// command line, the scene dump, and the same run twice for the same seed and script.
// The time service is pointed at a closed local port, so no run leaves the machine.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "backends/sqlite/SqliteStore.h"
#include "game/profile/PlayerInfoKey.h"
#include "tests/apps/SimProcessSupport.h"
#include "tests/support/LoopbackHttpServer.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string rather than a failure, since inserting its
// empty buffer adds no characters; a test sees that as empty output.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes the parent folders first, so a nested path such as resources/Configure needs no separate
// step, and replaces a file that is already there.
void WriteTextFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// What Run hands back; exitCode stays -1 both when the program could not start and when a signal
// ended it, so a check for 0 or 2 fails in either case.
struct SimRun {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string out, err;
};

// GoogleTest builds a new fixture object for each test, so profiles, scripts and output files of
// one test are not seen by another.
class SimProcess : public ::testing::Test {
protected:
    fs::path dir;
    fs::path overlay;

    void SetUp() override {
        // mkdtemp replaces the six X characters in place, which is why the path is held in a
        // writable string and copied to dir after the call.
        std::string templ = (fs::path(::testing::TempDir()) / "sim-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        // A time service that refuses at once: a local port nobody listens on.
        int closedPort = 0;
        {
            // The server is opened just to be given a free port number. The inner scope ends its
            // life before the settings are written, so the port has to be copied out while it
            // still exists.
            testsupport::LoopbackHttpServer closed(
                [](const std::string&) { return testsupport::LoopbackReply{}; });
            closedPort = closed.Port();
        }
        overlay = dir / "resources";
        // These settings take effect for runs that pass the overlay folder with --resources; Spawn
        // does not add it by itself.
        WriteTextFile(overlay / "Configure" / "GameSettings.json",
                      "{\"timeServiceHost\": \"http://127.0.0.1:" + std::to_string(closedPort) +
                          "\", \"developerKey\": true}\n");
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir, ec);
    }

    // Starts the simulator with these arguments, its output going to out/err files.
    pid_t Spawn(const std::vector<std::string>& args, const std::string& name) {
        // The program path must come first, as args[0]. No --store is added here, unlike in
        // simtest::Sims, so each test has to name its own store.
        std::vector<std::string> all{BALLHOP_SIM_PATH};
        all.insert(all.end(), args.begin(), args.end());
        return simtest::Spawn(std::move(all), (dir / (name + ".out")).string(),
                              (dir / (name + ".err")).string());
    }

    // Blocks until the child ends, with no time limit of its own, so the arguments must make the
    // run finish. The name picks the .out and .err files, which are read after the wait, when the
    // child has written all it will write.
    SimRun Run(const std::vector<std::string>& args, const std::string& name = "run") {
        SimRun r;
        const pid_t pid = Spawn(args, name);
        if (pid < 0) return r;
        int status = 0;
        ::waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit; after a signal the -1 is left in
        // place.
        if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
        r.out = ReadFile(dir / (name + ".out"));
        r.err = ReadFile(dir / (name + ".err"));
        return r;
    }

    // Returns the path to put after --script. Scripts that must exist at the same time need
    // different names, because a second one under the same name replaces the first.
    std::string Script(const std::string& text, const std::string& name = "script.txt") {
        WriteTextFile(dir / name, text);
        return (dir / name).string();
    }

    // Parsing runs with exceptions off: bad text gives a discarded value, for which is_object() is
    // false, so callers check that before reading fields.
    static nlohmann::json Report(const SimRun& r) {
        // --report prints exactly one JSON line on standard output.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        return nlohmann::json::parse(r.out, nullptr, false);
    }
};

}  // namespace

// Two runs share one argument list and therefore one store file, so the second launch must count
// on from the first.
TEST_F(SimProcess, ReportHasEveryFieldAndTheLaunchCountPersists) {
    const std::string store = (dir / "profile.sqlite").string();
    const std::vector<std::string> args{"--seed",   "7",           "--frames",
                                        "120",      "--store",     store,
                                        "--report", "--resources", overlay.string()};
    const SimRun first = Run(args, "first");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const nlohmann::json a = Report(first);
    ASSERT_TRUE(a.is_object()) << first.out;
    for (const char* field : {"frames", "gameState", "mode", "speed", "nowLevel",
                              "nowChallengLevel", "nowChallengLevelNum", "stepNum", "nowScore",
                              "bestScore", "bestCombo", "coin", "lanchGameNum", "startGameNum"}) {
        EXPECT_TRUE(a.contains(field)) << field << " missing from " << first.out;
    }
    EXPECT_EQ(a["frames"], 120);
    EXPECT_EQ(a["gameState"], "Start");
    EXPECT_TRUE(a["mode"].is_string());
    EXPECT_TRUE(a["speed"].is_number());
    EXPECT_EQ(a["lanchGameNum"], 1);
    // No script is given, so nothing presses the key that pays gems and nothing starts a game; the
    // new profile's zeros must come through unchanged.
    EXPECT_EQ(a["coin"], 0);
    EXPECT_EQ(a["nowScore"], 0);
    EXPECT_EQ(a["startGameNum"], 0);

    const SimRun second = Run(args, "second");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const nlohmann::json b = Report(second);
    EXPECT_EQ(b["lanchGameNum"], 2);

    // Both processes have ended by now, so this reads what is really in the file, independently of
    // what the report printed.
    auto reopened = engine::SqliteStore::Open(store, nullptr);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt(PlayerInfoKey::LanchGameNumKey), 2);
    EXPECT_TRUE(reopened->GetString(PlayerInfoKey::AllModelInfoKey).has_value());
}

// The child is killed with no chance to shut down, so the values found afterwards must have been
// written while it was still running.
TEST_F(SimProcess, AValueWrittenDuringTheRunSurvivesSigkill) {
    const std::string store = (dir / "killed.sqlite").string();
    // The frame count is far beyond what the test waits for, so the run should be ended by the
    // kill and not by reaching its last frame.
    const pid_t pid = Spawn({"--seed", "3", "--frames", "1000000000", "--store", store,
                             "--resources", overlay.string(), "--script", Script("30 key A\n")},
                            "killed");
    // This must stop the test on a failed start: kill() with -1 would signal every process the
    // user is allowed to signal.
    ASSERT_GT(pid, 0);
    // Read the child's store through a second connection until the developer key's gems
    // are there, then kill the child at once.
    bool seen = false;
    std::unique_ptr<engine::SqliteStore> reader;
    // A steady clock is not moved by changes of the system time, so the limit stays 120 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!seen && std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // With WNOHANG the call gives 0 while the child runs and its pid once it has ended. That
        // also reaps it, so the test returns here: the pid must not be killed or waited for again.
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            ADD_FAILURE() << "the simulator ended early: " << ReadFile(dir / "killed.err");
            return;
        }
        // The child creates the store at its own pace, so the reader waits for the file, and an
        // open that gives null is tried again on the next round.
        if (!reader && fs::exists(store)) reader = engine::SqliteStore::Open(store, nullptr);
        if (reader) seen = reader->GetInt(PlayerInfoKey::CoinKey) == 10000;
        if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    // Collects the killed child and its status. The checks come after this, so a failing one
    // leaves no endless run behind.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(seen) << "the gems never reached the store";
    // Tells a death by signal from a run that happened to exit just before the kill.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // Closes the polling connection first, so the values below come from a fresh opening of the
    // file.
    reader.reset();

    auto reopened = engine::SqliteStore::Open(store, nullptr);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt(PlayerInfoKey::CoinKey), 10000);
    EXPECT_EQ(reopened->GetInt(PlayerInfoKey::LanchGameNumKey), 1);
}

// Each case must give exit status 2, a message with the program's prefix and the stated reason,
// and nothing on standard output.
TEST_F(SimProcess, BadCommandLinesExitWithTwoAndSayWhy) {
    const fs::path regular = dir / "regular.txt";
    WriteTextFile(regular, "not a folder\n");
    struct Case {
        const char* name;
        std::vector<std::string> args;
        // Looked for as a part of standard error, so the message may have more text around it.
        std::string says;
    };
    const Case cases[] = {
        {"unknown flag", {"--bogus"}, "unknown option '--bogus'"},
        {"flag without its value", {"--frames"}, "--frames needs a value"},
        {"negative frames", {"--frames", "-1"}, "--frames takes a whole number"},
        {"frames not a number", {"--frames", "12x"}, "--frames takes a whole number"},
        {"seed out of range", {"--seed", "4294967296"}, "--seed takes a whole number"},
        {"missing script", {"--script", (dir / "nowhere.txt").string()}, "cannot read the script"},
        {"resources is a file",
         {"--resources", regular.string()},
         "--resources is not a readable folder"},
        {"resources missing",
         {"--resources", (dir / "nowhere").string()},
         "--resources is not a readable folder"},
        {"unknown event",
         {"--script", Script("30 jump A\n", "s1.txt")},
         "line 1: unknown event 'jump'"},
        {"unknown key",
         {"--script", Script("# a comment\n\n30 key Nope\n", "s2.txt")},
         "line 3: unknown key 'Nope'"},
        {"frame zero", {"--script", Script("0 key A\n", "s3.txt")}, "line 1: expected"},
        {"no frame", {"--script", Script("key A\n", "s4.txt")}, "line 1: expected"},
        {"extra word",
         {"--script", Script("30 key A B\n", "s5.txt")},
         "line 1: expected '<frame> key <Name>'"},
        {"key without name",
         {"--script", Script("30 key\n", "s6.txt")},
         "line 1: expected '<frame> key <Name>'"},
        {"store under a file",
         {"--store", (regular / "profile.sqlite").string()},
         "cannot open the profile store"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        // Never the default store in the user's home: the bad-store case brings its own.
        if (std::string(c.name) != "store under a file")
            args.insert(args.end(), {"--store", ":memory:"});
        // Keeps the run short should a bad line be accepted by mistake. In the negative case the
        // list becomes --frames -1 ... --frames 5, so the first value must be refused even though
        // a good one follows.
        args.insert(args.end(), {"--frames", "5"});
        // Here --frames has to be the last word; with the usual additions after it, --store would
        // stand where its value belongs. The whole list is therefore replaced.
        if (std::string(c.name) == "flag without its value")
            args = {"--store", ":memory:", "--frames"};
        const SimRun r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find("ballhop-sim: "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
    // Two cases use this file where a folder is needed, as resources and as the store's parent,
    // and neither may change it.
    EXPECT_EQ(ReadFile(regular), "not a folder\n") << "the file in the way is left alone";
}

TEST_F(SimProcess, DumpSceneListsPathsWithComponents) {
    const SimRun r = Run(
        {"--frames", "5", "--store", ":memory:", "--resources", overlay.string(), "--dump-scene"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Finds the dump line of exactly this path. The added space keeps "StepList" from matching
    // "StepList/Step (0)", and rfind at position 0 tests just the start of the line. A missing
    // path gives an empty string, in which no component name is found.
    auto line = [&](const std::string& path) -> std::string {
        std::istringstream in(r.out);
        std::string l;
        while (std::getline(in, l)) {
            if (l.rfind(path + " ", 0) == 0) return l;
        }
        return {};
    };
    EXPECT_NE(line("Player").find("PlayerInfo"), std::string::npos) << r.out;
    EXPECT_FALSE(line("Player/Sphere/Model").empty()) << r.out;
    EXPECT_NE(line("StepList").find("StepList"), std::string::npos);
    // Indexes 0 to 20 must be present, and the check after the loop for 21 fixes the number of
    // steps at exactly 21.
    for (int i = 0; i < 21; ++i) {
        const std::string step = line("StepList/Step (" + std::to_string(i) + ")");
        EXPECT_NE(step.find("StepController"), std::string::npos) << "step " << i << ": " << step;
    }
    EXPECT_TRUE(line("StepList/Step (21)").empty());
    EXPECT_NE(line("GameManager").find("GameManager"), std::string::npos);
}

// The stores are in memory, so both runs begin with a new profile; a shared file would raise the
// launch count in the second report and make the outputs differ.
TEST_F(SimProcess, SameSeedAndScriptGiveTheSameRun) {
    const std::string script = Script("30 key A\n45 key Escape\n46 key Escape\n200 key A\n");
    const std::vector<std::string> args{
        "--seed", "11",          "--frames",       "400",     "--store", ":memory:", "--script",
        script,   "--resources", overlay.string(), "--report"};
    const SimRun a = Run(args, "a");
    const SimRun b = Run(args, "b");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    ASSERT_EQ(b.exitCode, 0) << b.err;
    // Compares the whole output text, so a difference in any reported field fails the test.
    EXPECT_EQ(a.out, b.out);
    const nlohmann::json report = Report(a);
    // Key A is pressed at frames 30 and 200, and each press pays 10000, giving 20000.
    EXPECT_EQ(report["coin"], 20000);
    EXPECT_EQ(report["frames"], 400);
}
