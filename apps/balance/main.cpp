// ballhop-balance: the balancing tool. Thousands of seeded runs of the game by bots of graded
// skill, played in worker processes on every core, summed up in one folder a designer reads:
// every run as a line of JSON (runs.jsonl), the summary (summary.json), the costs of the study
// itself (timing.json), and the plots as PNG files and one self-contained page (index.html).
//
//   ballhop-balance --runs 1000 --profiles novice,casual,expert --out study/
//   ballhop-balance --runs 200 --resources shipped/ --against steeper/ --out compare/
//   ballhop-balance --runs 1000 --shard 2/3 --out part2/   (then: merge)
//   ballhop-balance merge --out study/ part1/ part2/ part3/
//
// The run lines and the summary depend on the study only (its profiles, workloads, seeds,
// limits and documents), never on --jobs or the shards: the runs are listed in one fixed
// order, each played in a fresh game session from a fresh profile, and written in that order.
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/balance/Profiles.h"
#include "apps/balance/Summary.h"
#include "apps/balance/WorkerPool.h"
#include "apps/balance/Workloads.h"
#include "apps/common/GameSession.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The exit status for wrong arguments and for whatever else goes through Fail, such as a file that
// cannot be written. A study whose plots alone failed ends with 1 instead, and failed runs do not
// change the status.
constexpr int kUsageError = 2;

// The defaults are written out here by hand, so a change in Options has to be made in this text
// too.
const char* const kUsage =
    "usage: ballhop-balance [--runs N] [--profiles LIST] [--profile-file FILE]\n"
    "                       [--workloads LIST] [--seed N] [--jobs N] [--shard I/N]\n"
    "                       [--resources DIR] [--against DIR] [--max-minutes M]\n"
    "                       [--attempts N] [--days N] [--runs-per-launch N] [--now TIME]\n"
    "                       [--sim PATH] [--no-plots] [--cold] [--process-per-run]\n"
    "                       --out DIR\n"
    "       ballhop-balance merge [--no-plots] --out DIR SLICE_DIR...\n"
    "Plays seeded runs of the game by bots of graded skill and writes, in the --out folder,\n"
    "runs.jsonl (one line a run), summary.json, timing.json, PNG plots and index.html.\n"
    "  --runs N            runs a profile and workload (default 100); seeds --seed to\n"
    "                      --seed + N - 1\n"
    "  --profiles LIST     comma-separated profiles (default novice,casual,skilled,expert)\n"
    "  --profile-file FILE more profiles: {\"profiles\": [{\"name\": ..., \"reactionFrames\": N,\n"
    "                      \"noise\": X, \"wrongMove\": P, \"watchVideos\": B, \"seed\": N}]}\n"
    "  --workloads LIST    endless, challenge, firstdays (default endless)\n"
    "  --seed N            the first run's seed (default 1)\n"
    "  --jobs N            worker processes at once (default: the cores); each plays run\n"
    "                      after run, a fresh game session each\n"
    "  --shard I/N         play only the I-th of N slices of the runs (merge joins them)\n"
    "  --resources DIR     a folder laid over the game's resources (stage, price documents)\n"
    "  --against DIR       compare: the same runs again over this folder; the plots show\n"
    "                      both, the summary the change in median run length\n"
    "  --max-minutes M     a run's cap in minutes of play (default 20)\n"
    "  --attempts N        challenge: attempts a level may take before the run stops (10)\n"
    "  --days N            firstdays: launches, a day apart (default 7)\n"
    "  --runs-per-launch N firstdays: runs played a launch (default 5)\n"
    "  --now TIME          firstdays: the first launch's clock (default 2026-12-25T09:00:00Z)\n"
    "  --sim PATH          firstdays: the simulator (default: ballhop-sim beside this tool)\n"
    "  --no-plots          write no plots or page\n"
    "  --cold              each worker paints the game's pictures itself (by default the\n"
    "                      tool builds the scene once first and its workers share them)\n"
    "  --process-per-run   a new worker process for every run (slower; the same run lines)\n";

// Returns the status as well as printing, so a caller can stop with "return Fail(...)".
int Fail(const std::string& message) {
    std::fprintf(stderr, "ballhop-balance: %s\n", message.c_str());
    return kUsageError;
}

// What the command line asked for, filled by Parse and then read only. Values are checked there
// for form and range; whether folders, profiles and workloads exist is found out in Study or
// Merge.
struct Options {
    int runs = 100;
    std::string profiles = "novice,casual,skilled,expert";
    std::optional<std::string> profileFile;
    std::string workloads = "endless";
    std::uint32_t seed = 1;
    // 0 stands for no --jobs, and Study then counts the cores; the flag itself takes nothing below
    // 1.
    int jobs = 0;
    int shardIndex = 1, shardCount = 1;
    // Tells "--shard 1/1" from no --shard at all: both play every run, but just the first writes a
    // slice.json.
    bool sharded = false;
    std::optional<std::string> resources, against;
    double maxMinutes = 20;
    int attempts = 10;
    int days = 7;
    int runsPerLaunch = 5;
    std::string now = "2026-12-25T09:00:00Z";
    std::optional<std::string> sim;
    std::uint32_t crashSeed = 0;
    bool plots = true;
    bool warm = true;  // workers start from a process that has painted the game's pictures
    bool processPerRun = false;  // a worker plays one run and ends
    std::string out;
    bool merge = false;
    std::vector<std::string> slices;
    bool help = false;
};

// Takes the text only if the whole of it is a number in range, so "12x" and "" are refused. errno
// is cleared first, because strtoll sets it on overflow but never resets it. out is written on
// success alone.
bool WholeNumber(const std::string& text, long long min, long long max, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno || *end || v < min || v > max) return false;
    out = v;
    return true;
}

// Gives nothing, with error set, at the first argument it cannot take. --help does not end the
// loop, so a wrong option after it is still an error.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    int i = 1;
    // The word counts as the command only in first place; further on it would be an unknown
    // option.
    if (argc > 1 && std::string(argv[1]) == "merge") {
        o.merge = true;
        i = 2;
    }
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop does not read that word again as an option.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        auto number = [&](long long min, long long max, long long& out) {
            std::string v;
            if (!value(v)) return false;
            if (!WholeNumber(v, min, max, out)) {
                error = arg + " takes a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", not '" + v + "'";
                return false;
            }
            return true;
        };
        long long n = 0;
        std::string v;
        if (arg == "--out") {
            if (!value(o.out)) return std::nullopt;
        } else if (arg == "--no-plots") {
            o.plots = false;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (o.merge) {
            // This branch's place in the chain matters: it comes after the options both commands
            // share and before the study's own, which are thus refused in a merge. Words without a
            // leading "--" are taken as slice folders.
            if (arg.rfind("--", 0) == 0) {
                error = "merge takes --out, --no-plots and slice folders, not '" + arg + "'";
                return std::nullopt;
            }
            o.slices.push_back(arg);
        } else if (arg == "--runs") {
            if (!number(1, 10000000, n)) return std::nullopt;
            o.runs = static_cast<int>(n);
        } else if (arg == "--profiles") {
            if (!value(o.profiles)) return std::nullopt;
        } else if (arg == "--profile-file") {
            if (!value(v)) return std::nullopt;
            o.profileFile = v;
        } else if (arg == "--workloads") {
            if (!value(o.workloads)) return std::nullopt;
        } else if (arg == "--seed") {
            // The limit leaves room below 2^32 (4294967296) for the seeds counted up from here:
            // 4000000000 with the most runs, 10000000, ends at 4009999999.
            if (!number(0, 4000000000LL, n)) return std::nullopt;
            o.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--jobs") {
            if (!number(1, 1024, n)) return std::nullopt;
            o.jobs = static_cast<int>(n);
        } else if (arg == "--shard") {
            if (!value(v)) return std::nullopt;
            long long a = 0, b = 0;
            const auto slash = v.find('/');
            // "2/3" gives a = 2 and b = 3; "3/2", "0/3" and "2" are refused. The bounds keep both
            // numbers within an int.
            if (slash == std::string::npos || !WholeNumber(v.substr(0, slash), 1, 100000, a) ||
                !WholeNumber(v.substr(slash + 1), 1, 100000, b) || a > b) {
                error = "--shard takes I/N with 1 <= I <= N, not '" + v + "'";
                return std::nullopt;
            }
            o.shardIndex = static_cast<int>(a);
            o.shardCount = static_cast<int>(b);
            o.sharded = true;
        } else if (arg == "--resources") {
            if (!value(v)) return std::nullopt;
            o.resources = v;
        } else if (arg == "--against") {
            if (!value(v)) return std::nullopt;
            o.against = v;
        } else if (arg == "--max-minutes") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            o.maxMinutes = std::strtod(v.c_str(), &end);
            // Written as !(x > 0) so that "nan" is refused too, since each comparison with it is
            // false. The upper limit also stops "inf", and keeps the cap at 360000000 frames or
            // fewer.
            if (v.empty() || *end || !(o.maxMinutes > 0) || o.maxMinutes > 100000) {
                error = "--max-minutes takes a number of minutes above 0, not '" + v + "'";
                return std::nullopt;
            }
        } else if (arg == "--attempts") {
            if (!number(1, 100000, n)) return std::nullopt;
            o.attempts = static_cast<int>(n);
        } else if (arg == "--days") {
            if (!number(1, 365, n)) return std::nullopt;
            o.days = static_cast<int>(n);
        } else if (arg == "--runs-per-launch") {
            if (!number(1, 1000, n)) return std::nullopt;
            o.runsPerLaunch = static_cast<int>(n);
        } else if (arg == "--now") {
            if (!value(o.now)) return std::nullopt;
            // Moving the time by 0 days serves as the check of its form, so what passes here can
            // also be moved by DaysLater for each later launch.
            if (balance::DaysLater(o.now, 0).empty()) {
                error = "--now takes a time such as 2026-12-25T09:00:00Z, not '" + o.now + "'";
                return std::nullopt;
            }
        } else if (arg == "--sim") {
            if (!value(v)) return std::nullopt;
            o.sim = v;
        } else if (arg == "--cold") {
            // Every worker paints the game's pictures itself (for measuring the start-up).
            o.warm = false;
        } else if (arg == "--process-per-run") {
            o.processPerRun = true;
        } else if (arg == "--crash-seed") {
            // For the tool's own tests: the worker of this seed crashes.
            if (!number(1, 4000000000LL, n)) return std::nullopt;
            o.crashSeed = static_cast<std::uint32_t>(n);
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    // Tested after the loop because options may come in any order. With --help neither this nor
    // the slice folders are asked for.
    if (!o.help && o.out.empty()) {
        error = "--out DIR is needed";
        return std::nullopt;
    }
    if (o.merge && !o.help && o.slices.empty()) {
        error = "merge needs the slice folders to join";
        return std::nullopt;
    }
    return o;
}

// Nothing means the file is missing, unreadable or not a regular file; an empty file gives an
// empty string. The type is checked first, as opening a folder as a stream can succeed on Linux.
std::optional<std::string> ReadFile(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Closed before the stream is tested, so an error that shows up only when the buffer is flushed,
// such as a full disk, still gives false.
bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

// A document of the game's resources as the game would find it: in the overlay, else the
// game's own.
json ResourceDocument(const std::string& overlay, const std::string& name) {
    std::optional<std::string> text;
    if (!overlay.empty()) text = ReadFile(overlay + "/" + name);
    if (!text) text = ReadFile(apps::AssetsFolder() + "/Resources/" + name);
    // A missing document gives null and a broken one a discarded value. Neither is an object, so
    // callers need the one is_object test. A broken document in the overlay does not fall back to
    // the game's own.
    return text ? json::parse(*text, nullptr, false) : json();
}

// What the study's plots need of a document folder: the endless stages' boundaries and
// speeds, the challenge levels, the balls' prices.
std::optional<json> Variant(const std::string& name, const std::string& overlay,
                            std::string& error) {
    // This object becomes part of the study that Merge compares, and its "name" is what RunKey
    // looks up.
    json v = {{"name", name}, {"resources", overlay}};
    const json stages = ResourceDocument(overlay, "Configure/StageConfigure.json");
    json steps = json::array(), speeds = json::array();
    if (stages.is_object() && stages.contains("infoList") && stages["infoList"].is_array()) {
        for (const auto& row : stages["infoList"]) {
            // Steps and speeds are added together, so both lists stay equally long and entry i of
            // each belongs to the same stage.
            if (!row.is_object()) continue;
            steps.push_back(row.value("stepNum", 0));
            speeds.push_back(row.value("speed", 0.0));
        }
    }
    v["stageSteps"] = steps;
    v["stageSpeeds"] = speeds;
    const json levels =
        ResourceDocument(overlay, "Configure/ChallengeModel/ChallengeConfigure.json");
    v["challengeLevels"] =
        levels.is_object() && levels.contains("infoList") && levels["infoList"].is_array()
            ? levels["infoList"].size()
            : 0;
    std::string why;
    // The scene is built in a forked process, which takes it away when it ends, and the prices
    // come back as JSON text. An empty list is sent as "[]", so an empty string can only mean that
    // the process failed.
    const std::string prices =
        balance::InWorker([&overlay] { return json(balance::BallPrices(overlay)).dump(); }, why);
    if (prices.empty()) {
        error = "cannot build the game's scene to read the ball prices: " + why;
        return std::nullopt;
    }
    v["ballPrices"] = json::parse(prices, nullptr, false);
    return v;
}

// Follows the link Linux keeps to the running program. Without it the bare name is used, which
// means a file in the current folder, as neither access nor posix_spawn searches the PATH.
std::string SimBesideThisTool() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("ballhop-sim") : (self.parent_path() / "ballhop-sim").string();
}

// The order every study lists its runs in: variant, workload, profile, seed.
std::vector<long long> RunKey(const json& study, const json& line) {
    // The place of a name in one of the study's lists; a null field means the list holds plain
    // strings. An unknown name gives -1 and so sorts first.
    auto indexOf = [](const json& list, const std::string& name, const char* field) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& item = field ? list[i][field] : list[i];
            if (item == name) return static_cast<long long>(i);
        }
        return -1LL;
    };
    // Vectors compare element by element, so variant weighs most and seed least. Variant B, first
    // workload, second profile and seed 7 give {1, 0, 1, 7}. Study nests its loops in this same
    // order, and the two must change together.
    return {indexOf(study["variants"], line.value("variant", ""), "name"),
            indexOf(study["workloads"], line.value("workload", ""), nullptr),
            indexOf(study["profiles"], line.value("profile", ""), "name"), line.value("seed", 0LL)};
}

// The environment comes before the path built into the program, and a variable set to nothing
// counts as unset.
std::string PlotScript() {
    if (const char* env = std::getenv("BALLHOP_BALANCE_PLOTS"); env && *env) return env;
    return BALLHOP_BALANCE_PLOTS;
}

// Writes the run lines, the summary and the plots of a study into `out`.
int WriteStudy(const Options& o, const fs::path& out, const json& study, std::vector<json> lines,
               const std::vector<json>& failures) {
    // The lines are written in the order given, so callers must have put them in the study's order
    // before.
    std::string runs;
    for (const json& l : lines) runs += l.dump() + "\n";
    if (!WriteFile(out / "runs.jsonl", runs))
        return Fail("cannot write " + (out / "runs.jsonl").string());
    const json summary = balance::Summarise(study, lines, failures);
    if (!WriteFile(out / "summary.json", summary.dump(1) + "\n"))
        return Fail("cannot write " + (out / "summary.json").string());
    // From here on the data is on disk, so trouble with the plots costs no runs.
    if (!o.plots) return 0;
    const std::string script = PlotScript();
    // Debian's python3, which has python3-matplotlib, before whatever python3 the PATH finds.
    std::vector<std::string> args = {"/usr/bin/python3", script, out.string()};
    // RunProgram needs a path in args[0], so the search of the PATH is left to /usr/bin/env, which
    // takes the name python3 as its argument. A python named in the environment is used without
    // the test.
    if (const char* python = std::getenv("BALLHOP_BALANCE_PYTHON"); python && *python)
        args[0] = python;
    else if (::access(args[0].c_str(), X_OK) != 0)
        args = {"/usr/bin/env", "python3", script, out.string()};
    const int status =
        balance::RunProgram(args, (out / "plots.log").string(), (out / "plots.log").string());
    if (status != 0) {
        std::fprintf(stderr,
                     "ballhop-balance: the plots could not be drawn (python3 %s: status %d; see "
                     "%s; python3-matplotlib is needed); the runs and summary are written\n",
                     script.c_str(), status, (out / "plots.log").string().c_str());
        return 1;
    }
    std::error_code ec;
    // The log is kept only when drawing fails, as the message above points the reader to it.
    fs::remove(out / "plots.log", ec);
    return 0;
}

// The output folder, made and checked writable before any run is played.
bool PrepareOut(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = "cannot make the output folder '" + dir + "'" + (ec ? ": " + ec.message() : "");
        return false;
    }
    // Really creates a file, since a folder can exist and still refuse writing, for instance on a
    // read-only mount. Finding that out after a long study would lose its runs.
    const fs::path probe = fs::path(dir) / ".write-probe";
    std::ofstream test(probe);
    if (!test) {
        error = "cannot write to the output folder '" + dir + "'";
        return false;
    }
    test.close();
    fs::remove(probe, ec);
    return true;
}

// Joins slices by reading all of them into memory, checking that they belong together, and sorting
// the runs back into the study's order. The order in which the folders are given does not affect
// the order of the runs.
int Merge(const Options& o) {
    std::string error;
    std::optional<json> study;
    std::vector<json> lines, failures;
    std::vector<bool> seen;
    for (const std::string& dir : o.slices) {
        const auto summaryText = ReadFile(dir + "/summary.json");
        const auto runsText = ReadFile(dir + "/runs.jsonl");
        if (!summaryText || !runsText)
            return Fail("'" + dir + "' holds no study (summary.json and runs.jsonl)");
        const json summary = json::parse(*summaryText, nullptr, false);
        if (!summary.is_object() || !summary.contains("study"))
            return Fail(dir + "/summary.json is not a study's summary");
        // The first slice sets the study and the others must equal it field by field. Resource
        // folders are compared as typed, so slices played with "shipped" and "shipped/" count as
        // different studies.
        if (!study)
            study = summary["study"];
        else if (*study != summary["study"])
            return Fail("'" + dir +
                        "' is a slice of another study (its profiles, seeds, limits "
                        "or documents differ)");
        // A folder without a slice.json counts as 1/1, a whole study, and so can only be merged by
        // itself.
        int index = 1, count = 1;
        if (const auto slice = ReadFile(dir + "/slice.json")) {
            const json s = json::parse(*slice, nullptr, false);
            // A missing field becomes 0, which the range check below refuses.
            index = s.value("index", 0);
            count = s.value("count", 0);
        }
        if (count < 1 || index < 1 || index > count)
            return Fail(dir + "/slice.json is not a slice I/N");
        // The first slice fixes how many there are. count is at least 1 here, so an empty list
        // always means that no slice has been taken yet.
        if (seen.empty()) seen.resize(static_cast<std::size_t>(count), false);
        if (static_cast<int>(seen.size()) != count)
            return Fail("'" + dir + "' is a slice of " + std::to_string(count) +
                        ", the others of " + std::to_string(seen.size()));
        if (seen[static_cast<std::size_t>(index - 1)])
            return Fail("slice " + std::to_string(index) + "/" + std::to_string(count) +
                        " is given twice");
        seen[static_cast<std::size_t>(index - 1)] = true;
        std::istringstream in(*runsText);
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            json parsed = json::parse(line, nullptr, false);
            if (!parsed.is_object()) return Fail(dir + "/runs.jsonl has a line that is not JSON");
            lines.push_back(std::move(parsed));
        }
        // Failures travel in the summary, not in runs.jsonl, so they are collected from there and
        // summed up anew.
        for (const auto& f : summary.value("failures", json::array())) failures.push_back(f);
    }
    // A missing slice is a warning and not an error, so a partial study can be looked at early.
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!seen[i])
            std::fprintf(stderr,
                         "ballhop-balance: slice %zu/%zu is missing: the study is partial\n", i + 1,
                         seen.size());
    // Serves the failures as well, because their records carry the same workload, profile, variant
    // and seed fields as the run lines.
    auto byKey = [&](const json& a, const json& b) {
        return RunKey(*study, a) < RunKey(*study, b);
    };
    std::stable_sort(lines.begin(), lines.end(), byKey);
    std::stable_sort(failures.begin(), failures.end(), byKey);
    // The output folder is touched only after all slices have been read and checked, so a refused
    // merge leaves it as it was.
    if (!PrepareOut(o.out, error)) return Fail(error);
    std::error_code removed;
    fs::remove(fs::path(o.out) / "slice.json", removed);  // the whole study is no slice
    // The merged folder gets no timing.json from this; those costs belong to each slice's own
    // machine and run.
    return WriteStudy(o, o.out, *study, std::move(lines), failures);
}

// Works in a fixed order: check the input and the output folder, describe the study as JSON, list
// the runs, play them in the pool, then write slice mark, timing, lines and summary. The checks
// come first so that a mistake shows before hours of play.
int Study(const Options& o) {
    std::string error;
    std::vector<balance::Profile> extra;
    if (o.profileFile) {
        const auto text = ReadFile(*o.profileFile);
        if (!text) return Fail("cannot read the profile document '" + *o.profileFile + "'");
        auto parsed = balance::ParseProfiles(*text, error);
        if (!parsed) return Fail(*o.profileFile + ": " + error);
        extra = std::move(*parsed);
    }
    const auto profiles = balance::PickProfiles(o.profiles, extra, error);
    if (!profiles) return Fail(error);

    std::vector<balance::Workload> workloads;
    {
        std::stringstream list(o.workloads);
        std::string name;
        // Empty names are skipped and repeats dropped, with the first place kept:
        // "endless,,challenge,endless" gives endless, challenge. That order is also the order of
        // the runs.
        while (std::getline(list, name, ',')) {
            balance::Workload w;
            if (name.empty()) continue;
            if (!balance::WorkloadNamed(name, w))
                return Fail("unknown workload '" + name + "' (endless, challenge, firstdays)");
            if (std::find(workloads.begin(), workloads.end(), w) == workloads.end())
                workloads.push_back(w);
        }
        if (workloads.empty()) return Fail("--workloads names no workload");
    }
    for (const auto* dir : {&o.resources, &o.against}) {
        std::error_code ec;
        if (*dir && !fs::is_directory(**dir, ec)) return Fail("not a readable folder: " + **dir);
    }
    if (!PrepareOut(o.out, error)) return Fail(error);

    balance::Limits limits;
    // Minutes become frames at 60 a second, 3600 a minute: 20 minutes are 72000 frames and half a
    // minute is 1800.
    limits.maxFrames = static_cast<long long>(o.maxMinutes * 3600);
    limits.attemptCap = o.attempts;
    limits.days = o.days;
    limits.runsPerLaunch = o.runsPerLaunch;
    limits.firstNow = o.now;
    limits.crashSeed = o.crashSeed;
    const bool firstDays = std::find(workloads.begin(), workloads.end(),
                                     balance::Workload::FirstDays) != workloads.end();
    if (firstDays) {
        limits.simPath = o.sim.value_or(SimBesideThisTool());
        if (::access(limits.simPath.c_str(), X_OK) != 0)
            return Fail("cannot run the simulator '" + limits.simPath + "' (--sim PATH)");
        // The simulator's clock flag comes with the sign-in calendar; without it the first
        // days are played on the simulator's own clock, and the run lines say so.
        const fs::path probe = fs::path(o.out) / ".now-probe";
        // Asks the simulator by trying it: no frames and a store in memory, so no profile is left
        // behind. Any status but 0, a failed start included, counts as not knowing the flag.
        limits.simTakesNow = balance::RunProgram({limits.simPath, "--now", o.now, "--frames", "0",
                                                  "--store", ":memory:"},
                                                 probe.string(), probe.string()) == 0;
        std::error_code ec;
        fs::remove(probe, ec);
        if (!limits.simTakesNow)
            std::fprintf(stderr,
                         "ballhop-balance: %s does not take --now: the first days are "
                         "played without the calendar's clock\n",
                         limits.simPath.c_str());
    }

    // Describes what is played, for the summary and for Merge's comparison. Jobs, shard and output
    // folder are left out on purpose of that comparison: with them in, no two slices would be
    // equal.
    json study;
    study["runs"] = o.runs;
    study["firstSeed"] = o.seed;
    study["profiles"] = json::array();
    for (const auto& p : *profiles)
        study["profiles"].push_back({{"name", p.name},
                                     {"reactionFrames", p.reactionFrames},
                                     {"noise", p.noise},
                                     {"wrongMove", p.wrongMove},
                                     {"watchVideos", p.watchVideos},
                                     {"seed", p.seed}});
    study["workloads"] = json::array();
    for (auto w : workloads) study["workloads"].push_back(balance::ToString(w));
    study["limits"] = {{"maxFrames", limits.maxFrames},
                       {"attemptCap", limits.attemptCap},
                       {"days", limits.days},
                       {"runsPerLaunch", limits.runsPerLaunch},
                       {"firstNow", limits.firstNow}};
    std::vector<std::pair<std::string, std::string>> variants;
    // In a comparison A is the --resources folder, or the game's own documents without one, and B
    // the --against folder. Otherwise the single variant has an empty name, which Head leaves out
    // of the lines.
    if (o.against)
        variants = {{"A", o.resources.value_or("")}, {"B", *o.against}};
    else
        variants = {{"", o.resources.value_or("")}};
    study["variants"] = json::array();
    for (const auto& [name, overlay] : variants) {
        // Runs before WarmUp, so the process forked here for the prices does not yet share the
        // painted pictures.
        auto v = Variant(name, overlay, error);
        if (!v) return Fail(error);
        study["variants"].push_back(*v);
    }

    std::vector<balance::RunSpec> runs;
    for (const auto& [name, overlay] : variants)
        for (auto w : workloads)
            for (const auto& p : *profiles)
                for (int i = 0; i < o.runs; ++i) {
                    // Deals the seeds out in turn within each profile and workload, so each slice
                    // gets a share of them all. With 7 runs from seed 1, "--shard 2/3" keeps i = 1
                    // and 4, seeds 2 and 5. Slices never overlap, and one may be empty when there
                    // are fewer runs than slices.
                    if (i % o.shardCount != o.shardIndex - 1) continue;
                    runs.push_back({.workload = w,
                                    .profile = p,
                                    .seed = o.seed + static_cast<std::uint32_t>(i),
                                    .variant = name,
                                    .overlay = overlay});
                }

    int jobs = o.jobs;
    if (jobs < 1) {
        // The cores this process may run on (a container or taskset may give fewer than the
        // machine has).
        cpu_set_t set;
        // Should the system not tell the affinity, the count of online processors is used, and 1
        // when that fails too. The pool thus gets at least one worker.
        CPU_ZERO(&set);
        const long cores = ::sched_getaffinity(0, sizeof set, &set) == 0
                               ? CPU_COUNT(&set)
                               : ::sysconf(_SC_NPROCESSORS_ONLN);
        jobs = cores > 0 ? static_cast<int>(cores) : 1;
    }
    // Must come before RunPool, since workers share just what this process holds when it forks. A
    // failure is no reason to stop: the runs are the same, only slower to start.
    if (o.warm && !balance::WarmUp(error))
        std::fprintf(stderr, "ballhop-balance: no warm start (%s): each worker paints its own\n",
                     error.c_str());
    // Standard error is tested, not standard output, because the progress bar and the closing line
    // are both written there.
    const bool terminal = ::isatty(2) != 0;
    // Taken before and after the pool and subtracted, so that the warm start and the processes
    // forked for the ball prices do not count. The system adds a child's time only once it has
    // ended and been waited for.
    rusage selfBefore{}, childrenBefore{};
    ::getrusage(RUSAGE_SELF, &selfBefore);
    ::getrusage(RUSAGE_CHILDREN, &childrenBefore);
    const balance::PoolResult pool = balance::RunPool(
        runs, limits,
        {.jobs = jobs, .runsPerWorker = o.processPerRun ? 1 : 0, .progress = terminal});
    rusage selfAfter{}, childrenAfter{};
    ::getrusage(RUSAGE_SELF, &selfAfter);
    ::getrusage(RUSAGE_CHILDREN, &childrenAfter);
    // The CPU the runs took: the workers' (and their simulators') and the tool's own.
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    const double userSeconds = seconds(selfAfter.ru_utime) - seconds(selfBefore.ru_utime) +
                               seconds(childrenAfter.ru_utime) - seconds(childrenBefore.ru_utime);
    const double systemSeconds = seconds(selfAfter.ru_stime) - seconds(selfBefore.ru_stime) +
                                 seconds(childrenAfter.ru_stime) - seconds(childrenBefore.ru_stime);
    const double cpuSeconds = userSeconds + systemSeconds;

    std::vector<json> lines;
    double startSum = 0, reportSum = 0, simSeconds = 0;
    long long frames = 0;
    int played = 0;
    // Lines and costs share the index of runs. A failed run has an empty line and is skipped with
    // its costs, so the sums and means below cover the played runs alone, in the study's order.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (pool.lines[i].empty()) continue;
        json parsed = json::parse(pool.lines[i], nullptr, false);
        if (!parsed.is_object()) continue;
        simSeconds += parsed.value("time", 0.0);
        lines.push_back(std::move(parsed));
        startSum += pool.costs[i].startSeconds;
        reportSum += pool.costs[i].reportSeconds;
        frames += pool.costs[i].frames;
        ++played;
    }
    // A whole study's folder holds no slice mark, even where a slice was written before.
    std::error_code removed;
    if (!o.sharded) fs::remove(fs::path(o.out) / "slice.json", removed);
    // The mark Merge reads to know which part this is. The index stays counted from 1, as on the
    // command line.
    if (o.sharded &&
        !WriteFile(fs::path(o.out) / "slice.json",
                   json({{"index", o.shardIndex}, {"count", o.shardCount}}).dump() + "\n"))
        return Fail("cannot write to the output folder '" + o.out + "'");
    const double hours = simSeconds / 3600.0;
    // Kept in a file of its own because it changes with the machine and the jobs, while the
    // summary must not. As an example, 10 runs of 1200 seconds make 3.33 simulated hours, and in 4
    // seconds of wall time 0.83 a second. The tests against 0 keep a study without time or played
    // runs from dividing by it.
    const json timing = {
        {"jobs", jobs},
        {"workersStarted", pool.workersStarted},
        {"runs", runs.size()},
        {"failed", pool.failures.size()},
        {"wallSeconds", pool.wallSeconds},
        {"simulatedHours", hours},
        {"simulatedHoursPerWallSecond", pool.wallSeconds > 0 ? hours / pool.wallSeconds : 0},
        {"userSeconds", userSeconds},
        {"systemSeconds", systemSeconds},
        {"simulatedHoursPerCpuSecond", cpuSeconds > 0 ? hours / cpuSeconds : 0},
        {"framesPlayed", frames},
        {"meanWorkerStartSeconds", played ? startSum / played : 0},
        {"meanReportSeconds", played ? reportSum / played : 0},
    };
    if (!WriteFile(fs::path(o.out) / "timing.json", timing.dump(1) + "\n"))
        return Fail("cannot write to the output folder '" + o.out + "'");
    if (terminal)
        std::fprintf(stderr,
                     "ballhop-balance: %zu runs in %.1f s on %d workers: %.2f simulated hours a "
                     "second; game start %.0f ms, report %.2f ms a run\n",
                     runs.size(), pool.wallSeconds, jobs,
                     pool.wallSeconds > 0 ? hours / pool.wallSeconds : 0,
                     played ? 1000 * startSum / played : 0, played ? 1000 * reportSum / played : 0);
    // The failures go along into the summary, so runs that are missing from runs.jsonl can still
    // be found there.
    return WriteStudy(o, o.out, study, std::move(lines), pool.failures);
}

}  // namespace

// Usage goes to standard output when asked for, with status 0, and to standard error after a
// mistake, with status 2, so a script can tell the two apart.
int main(int argc, char** argv) {
    std::string error;
    const auto options = Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "ballhop-balance: %s\n%s", error.c_str(), kUsage);
        return kUsageError;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    return options->merge ? Merge(*options) : Study(*options);
}
