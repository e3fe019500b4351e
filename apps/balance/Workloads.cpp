/*
 * Turns the spec of one run into one line of JSON, either by ticking a game session frame by frame
 * under a bot or, for the first days, by launching the simulator once a day as a child process.
 * PlayRun picks the way; Endless and Challenge build their session from SessionFor, feed it blank
 * input, compare the game's state with that of the frame before, and read the final figures while
 * the session still stands. FirstDays carries the player from launch to launch in one profile file
 * and reads reports back from files. A run that cannot be played throws, so callers of PlayRun
 * must expect exceptions.
 */
#include "apps/balance/Workloads.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "apps/common/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/store/MemoryStore.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/ModelItem.h"
#include "platform/sdk/SdkStandIn.h"

// POSIX has programs declare this themselves; RunProgram hands it on, so a child sees the tool's
// own environment.
extern char** environ;

namespace balance {

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Measured on the steady clock, so a change of the system's time during a run cannot bend the
// costs.
double SecondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// The skill comes from the profile and the run's seed together. FirstDays takes the same SkillFor
// result but passes it to the simulator as flags.
AutoplayBot::Options BotFor(const RunSpec& spec) {
    return {.offers = spec.profile.watchVideos ? AutoplayBot::Offers::Watch
                                               : AutoplayBot::Offers::Decline,
            .skill = spec.profile.SkillFor(spec.seed)};
}

// The session a worker plays a run in: a fresh profile in memory, the SDK stand-in, nothing
// logged. A worker plays many runs one after the other, so each session forgets what the one
// before left in the input and the toasts' list, as in a process that has played nothing.
apps::GameSession::Options SessionFor(const RunSpec& spec) {
    return {
        .store = std::make_shared<engine::MemoryStore>(),
        .assets = apps::AssetsFolder(),
        .overlay = spec.overlay,
        .seed = spec.seed,
        .log = apps::LogLines::None,
        .android = platform::android::Options{.openWebAddress = {}, .drawToasts = false},
        .sdk = platform::sdk::Options{.seed = spec.seed},
        .gameServices = apps::GameServices::Headless,
        .autoplay = BotFor(spec),
        .clearLeftovers = true,
    };
}

// The fields that name a run, shared by the three workloads. The variant is left out when empty,
// and RunKey in main.cpp reads a missing one as "", the name of the only variant outside a
// comparison. Merge sorts by these fields, so renaming one breaks the order.
json Head(const RunSpec& spec) {
    json line = json::object();
    line["workload"] = ToString(spec.workload);
    line["profile"] = spec.profile.name;
    if (!spec.variant.empty()) line["variant"] = spec.variant;
    line["seed"] = spec.seed;
    return line;
}

// Endless and Challenge call this before their session is destroyed; FirstDays takes the same two
// figures from the simulator's reports instead.
void AddAds(json& line) {
    const platform::sdk::Figures sdk = platform::sdk::GetFigures();
    line["interstitials"] = sdk.interstitialsShown;
    line["rewarded"] = sdk.rewardedShown;
}

// One endless run from a fresh profile, to its game-over screen.
json Endless(const RunSpec& spec, const Limits& limits, RunCost& cost) {
    // The clock starts before the session is built, so startSeconds holds the scene's construction
    // and none of the play.
    const auto started = Clock::now();
    apps::GameSession session(SessionFor(spec));
    if (!session.ok()) throw std::runtime_error("the game did not start: " + session.error());
    cost.startSeconds = SecondsSince(started);

    json deathSpeeds = json::array();
    bool modeChosen = false, over = false;
    // Kept from the frame before, so that a change of state can be told from a state that lasts.
    GameState last = GameManager::Instance()->gameState;
    engine::InputFrame input;
    long long frame = 0;
    for (; frame < limits.maxFrames && !over; ++frame) {
        GameManager* gm = GameManager::Instance();
        // The flag lets this happen once. The type is set before Init, and both come before the
        // frame's Tick.
        if (!modeChosen && gm->gameState == GameState::Start) {
            // As the start screen's mode button does, before the first run.
            gm->SetM_GameStageType(GameStageType::normall);
            gm->Init();
            modeChosen = true;
        }
        input.Clear();
        session.Tick(input);
        gm = GameManager::Instance();
        // Counts the step into Stop, not the frames spent there: a stop that lasts 90 frames adds
        // one speed. A run with revives can therefore list several.
        if (gm->gameState == GameState::Stop && last != GameState::Stop)
            deathSpeeds.push_back(gm->Speed());
        last = gm->gameState;
        const AgainPanel* again = AgainPanel::Instance();
        // The loop adds to frame before it tests this, so the frame that brought the panel up is
        // counted too.
        over = again && again->IsShowing();
    }
    cost.frames = frame;

    const auto reporting = Clock::now();
    const GameManager* gm = GameManager::Instance();
    const PlayerInfo* info = PlayerInfo::Instance();
    json line = Head(spec);
    line["steps"] = info ? info->StepNum() : 0;
    line["score"] = info ? info->NowScore() : 0;
    line["deaths"] = session.figures().deaths;
    line["revives"] = session.bot() ? session.bot()->RevivesWatched() : 0;
    line["stage"] = gm->NowLevel();
    line["level"] = gm->NowChallengLevelNum();
    line["gems"] = info ? info->Coin() : 0;
    // Frames are turned into seconds at 60 a second: the default cap of 72000 frames gives 1200
    // seconds.
    line["time"] = static_cast<double>(frame) / 60.0;
    line["frames"] = frame;
    // A run whose panel appears on the very last allowed frame is not capped, as the panel decides
    // and not the frame count.
    line["capped"] = !over;
    line["deathSpeeds"] = std::move(deathSpeeds);
    AddAds(line);
    cost.reportSeconds = SecondsSince(reporting);
    return line;
}

// The challenge levels in order from a fresh profile.
json Challenge(const RunSpec& spec, const Limits& limits, RunCost& cost) {
    const auto started = Clock::now();
    apps::GameSession session(SessionFor(spec));
    if (!session.ok()) throw std::runtime_error("the game did not start: " + session.error());
    cost.startSeconds = SecondsSince(started);

    const int levels =
        static_cast<int>(GameManager::Instance()->challengeStageList.infoList.size());
    std::vector<int> attempts;
    // Stands unless the loop breaks for another reason, so running out of frames needs no step of
    // its own.
    std::string stop = "frames";
    int steps = 0;
    GameState last = GameManager::Instance()->gameState;
    engine::InputFrame input;
    long long frame = 0;
    for (; frame < limits.maxFrames; ++frame) {
        GameManager* gm = GameManager::Instance();
        // Tested on each frame, without a flag as in Endless: the mode is set again whenever the
        // game is at its start in another mode.
        if (gm->gameState == GameState::Start &&
            gm->M_GameStageType() != GameStageType::challenge) {
            gm->SetM_GameStageType(GameStageType::challenge);
            gm->Init();
        }
        input.Clear();
        session.Tick(input);
        gm = GameManager::Instance();
        const GameState state = gm->gameState;
        const int cleared = gm->NowChallengLevelNum();
        // Checked before the attempts are counted, so a cleared count equal to the number of
        // levels never becomes an index into attempts.
        if (cleared >= levels) {
            stop = "all";
            // A break skips the loop's own increment, so the frame just played is added by hand
            // here and at the cap below.
            ++frame;
            break;
        }
        // Entering Play from Revive carries on the same attempt, so it is not counted. With two
        // levels cleared, a new start counts in attempts[2], and the list first grows to three
        // entries.
        if (state == GameState::Play && last != GameState::Play && last != GameState::Revive) {
            // A new attempt at the level after the ones cleared.
            if (static_cast<int>(attempts.size()) <= cleared)
                attempts.resize(static_cast<std::size_t>(cleared) + 1, 0);
            // Tested before counting: with a cap of 10, the eleventh start ends the run and the
            // list still shows 10 for that level.
            if (attempts[static_cast<std::size_t>(cleared)] >= limits.attemptCap) {
                stop = "cap";
                ++frame;
                break;
            }
            ++attempts[static_cast<std::size_t>(cleared)];
        }
        if (state == GameState::Stop && last != GameState::Stop) {
            if (const PlayerInfo* info = PlayerInfo::Instance()) steps += info->StepNum();
        }
        last = state;
    }
    cost.frames = frame;

    const auto reporting = Clock::now();
    const GameManager* gm = GameManager::Instance();
    const PlayerInfo* info = PlayerInfo::Instance();
    json line = Head(spec);
    line["level"] = gm->NowChallengLevelNum();
    line["attempts"] = attempts;
    line["stop"] = stop;
    line["deaths"] = session.figures().deaths;
    line["revives"] = session.bot() ? session.bot()->RevivesWatched() : 0;
    line["steps"] = steps;
    line["gems"] = info ? info->Coin() : 0;
    line["time"] = static_cast<double>(frame) / 60.0;
    line["frames"] = frame;
    line["capped"] = stop == "frames";
    AddAds(line);
    cost.reportSeconds = SecondsSince(reporting);
    return line;
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fields of a launch's report that the first days keep, where the report has them (the
// economy's fields come with the collection and the calendar).
constexpr const char* kKeptFields[] = {"coin",    "bestScore",  "startGameNum", "lanchGameNum",
                                       "nowBall", "ownedBalls", "ownedSkins",   "ownedScenes",
                                       "signDay", "signWeeks",  "gemsEarned",   "gemsSpent"};

json FirstDays(const RunSpec& spec, const Limits& limits, RunCost& cost) {
    namespace fs = std::filesystem;
    // mkdtemp writes the folder's real name over the six X's, so the pattern must be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/ballhop-balance-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (!made) throw std::runtime_error("cannot make a scratch folder");
    const fs::path dir = made;
    // Removes the folder on the way out by exception as well. The error code overload keeps the
    // destructor from throwing while another exception is under way.
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};

    const AutoplayBot::Skill skill = spec.profile.SkillFor(spec.seed);
    json days = json::array();
    int coin = 0;
    for (int day = 0; day < limits.days; ++day) {
        // The store is the same file on each day, which is what makes seven launches one player.
        // The game's seed moves by 7919 a day (seed 1 gives 1, 7920, 15839) and the bot's by 1, so
        // the days differ but can be repeated. The frame cap covers the whole launch: 72000 frames
        // times 5 runs is 360000.
        std::vector<std::string> args = {
            limits.simPath,
            "--store",
            (dir / "profile.sqlite").string(),
            "--seed",
            std::to_string(spec.seed + 7919u * static_cast<std::uint32_t>(day)),
            "--mode",
            "normall",
            "--frames",
            std::to_string(limits.maxFrames * limits.runsPerLaunch),
            "--until-runs",
            std::to_string(limits.runsPerLaunch),
            "--bot-delay",
            std::to_string(skill.reactionFrames),
            "--bot-noise",
            std::to_string(skill.noise),
            "--bot-wrong",
            std::to_string(skill.wrongMove),
            "--bot-seed",
            std::to_string(skill.seed + static_cast<std::uint32_t>(day)),
            "--report",
        };
        if (!spec.profile.watchVideos) args.push_back("--autoplay-decline");
        if (!spec.overlay.empty()) args.insert(args.end(), {"--resources", spec.overlay});
        const std::string now = DaysLater(limits.firstNow, day);
        if (limits.simTakesNow) args.insert(args.end(), {"--now", now});
        const std::string out = (dir / "out").string(), err = (dir / "err").string();
        const auto started = Clock::now();
        const int status = RunProgram(args, out, err);
        // For this workload startSeconds adds up the whole of each launch, play included.
        cost.startSeconds += SecondsSince(started);
        if (status != 0) {
            std::string why = ReadAll(err);
            if (why.size() > 300) why.resize(300);
            throw std::runtime_error("ballhop-sim ended with status " + std::to_string(status) +
                                     " on day " + std::to_string(day + 1) + ": " + why);
        }
        // With exceptions turned off, bad JSON gives a discarded value, which is no object and so
        // fails the test below.
        const json report = json::parse(ReadAll(out), nullptr, false);
        if (!report.is_object()) throw std::runtime_error("ballhop-sim printed no report");
        json d = json::object();
        d["day"] = day + 1;
        if (limits.simTakesNow) d["now"] = now;
        for (const char* field : kKeptFields)
            if (report.contains(field)) d[field] = report[field];
        const int coinNow = report.value("coin", 0);
        // The change since the launch before, with the first day measured from 0: coins of 40 and
        // then 25 give 40 and -15.
        d["gemsChange"] = coinNow - coin;
        coin = coinNow;
        d["interstitials"] = report.value("interstitialsShown", 0);
        d["rewarded"] = report.value("rewardedShown", 0);
        d["time"] = report.value("frames", 0LL) / 60.0;
        cost.frames += report.value("frames", 0LL);
        days.push_back(std::move(d));
    }
    const auto reporting = Clock::now();
    json line = Head(spec);
    line["nowGiven"] = limits.simTakesNow;
    line["days"] = std::move(days);
    line["gems"] = coin;
    double time = 0;
    // Summed from the line itself, as the days array has been moved into it and is no longer to be
    // read.
    for (const auto& d : line["days"]) time += d["time"].get<double>();
    line["time"] = time;
    cost.reportSeconds = SecondsSince(reporting);
    return line;
}

}  // namespace

const char* ToString(Workload w) {
    switch (w) {
        case Workload::Endless:
            return "endless";
        case Workload::Challenge:
            return "challenge";
        case Workload::FirstDays:
            return "firstdays";
    }
    // Reached only by a value outside the enum; the switch has no default, so compilers can warn
    // when a new workload is not handled.
    return "?";
}

bool WorkloadNamed(const std::string& name, Workload& out) {
    // Compares with ToString, so each name is spelled in one place. A new workload must join this
    // list to be found; out stays as it was when nothing matches.
    for (Workload w : {Workload::Endless, Workload::Challenge, Workload::FirstDays}) {
        if (name == ToString(w)) {
            out = w;
            return true;
        }
    }
    return false;
}

int RunProgram(const std::vector<std::string>& args, const std::string& out,
               const std::string& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The pointers lead into the strings of args, which must outlive the spawn, and the list has
    // to end in a null pointer.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn does not search the PATH, so args[0] has to be a path to the program.
    const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again; giving up here would leave
    // the child unreaped and its status unknown.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PlayRun(const RunSpec& spec, const Limits& limits, RunCost& cost) {
    // A crash seed of 0 means none, so a study that starts at seed 0 does not set it off.
    if (limits.crashSeed != 0 && spec.seed == limits.crashSeed) std::raise(SIGSEGV);
    json line;
    switch (spec.workload) {
        case Workload::Endless:
            line = Endless(spec, limits, cost);
            break;
        case Workload::Challenge:
            line = Challenge(spec, limits, cost);
            break;
        case Workload::FirstDays:
            line = FirstDays(spec, limits, cost);
            break;
    }
    // dump without an indent puts no line breaks in the text, which keeps one run to one line in
    // runs.jsonl.
    return line.dump();
}

bool WarmUp(std::string& error) {
    {
        // The block ends the session before the threads are counted, so only those that outlive it
        // are seen.
        RunSpec spec;
        apps::GameSession session(SessionFor(spec));
        if (!session.ok()) {
            error = "the game did not start: " + session.error();
            return false;
        }
    }
    std::error_code ec;
    // Linux lists one entry here for each thread, so 1 means this thread alone. A fork copies just
    // the calling thread, and a lock held by another would stay locked in the child. When the
    // folder cannot be read, the check is passed over.
    const auto tasks = std::distance(std::filesystem::directory_iterator("/proc/self/task", ec),
                                     std::filesystem::directory_iterator());
    if (!ec && tasks != 1) {
        error = "the game left " + std::to_string(tasks - 1) + " threads running";
        return false;
    }
    return true;
}

std::vector<int> BallPrices(const std::string& overlay) {
    RunSpec spec;
    spec.overlay = overlay;
    // The session must stay in scope while the objects are read. Prices come in the order of the
    // scene's objects, duplicates kept, and items priced 0 or less are left out.
    apps::GameSession session(SessionFor(spec));
    std::vector<int> prices;
    if (!session.ok()) return prices;
    if (const engine::Scene* scene = engine::SceneManager::Active()) {
        for (const auto& o : scene->Objects()) {
            if (const ModelItem* item = o->GetComponent<ModelItem>(); item && item->modelCoin > 0)
                prices.push_back(item->modelCoin);
        }
    }
    return prices;
}

std::string DaysLater(const std::string& iso, int days) {
    std::tm t{};
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char z = 0;
    // All seven parts must be read, the last being the Z. The length of 20 turns away trailing
    // text and shortened fields.
    if (std::sscanf(iso.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &z) != 7 ||
        z != 'Z' || iso.size() != 20)
        return {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    // The day may run past the month's end, as timegm carries it over: 25 December plus 7 is day
    // 32, which becomes 1 January of the next year.
    t.tm_mday = d + days;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    const std::time_t when = ::timegm(&t);
    std::tm out{};
    ::gmtime_r(&when, &out);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &out);
    return text;
}

}  // namespace balance
