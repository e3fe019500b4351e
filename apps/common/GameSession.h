// GameSession: one start of the game, as every program makes it (the desktop app, the
// simulator, the scene tests' harness, the benchmarks, and the browser app to come). One
// Options struct says what the program wants; the constructor sets the world up in this fixed
// order and the destructor takes it down in the reverse order:
//
//   1. the log (as it is, quiet, or discarded)
//   2. the resource roots: the overlay folder first, then <assets>/Resources
//   3. the profile store (PlayerPrefs' backend): a given store, else the file at storePath
//   4. the network backend for web requests (with --now or --network-skew, the time request
//      answered inside the program, and the device clock pinned to --now)
//   5. the program's own start-up (beforeServices: the desktop's window, renderer and sound)
//   6. the Android stand-ins
//   7. the ad SDK stand-in (platform/sdk), before the scene: the ad bridge decides at its
//      creation whether the SDK is there
//   8. the game-services stand-in, its store beside the profile's
//   9. the data folder (Application::persistentDataPath)
//  10. the random generator's seed, the clock, and for tests the input and the toasts' list
//  11. the scene "Game", registered and loaded, and the bot, when it plays
//
// A step that fails (the store cannot be opened, the program's own start-up says no) ends
// the start there: ok() is false, error() says why (empty when the program's step failed and
// said so itself), and what was set up is taken down again. The resource roots stay as laid
// until the next session lays its own; everything else goes back as it was.
//
// Tick() is one fixed 1/60 s frame: the bot (when it plays) adds its touches and taps to the
// frame's input, the engine's loop runs the frame, and a run that ends (the state turning to
// Stop) is counted into the report's figures. With the SDK stand-in, each tick first lets its
// listener calls of the frame before land (platform/sdk/ListenerThread.h), so the ad events
// reach the game on the same frame in every run. The desktop and browser loops call it as often
// as real time asks for, the simulator and the tests back to back. Nothing here blocks on
// anything slow, and the browser build starts no thread, so its main loop can call it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "apps/common/AutoplayBot.h"
#include "apps/common/LocalTime.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "game/flow/GameTypes.h"
#include "game/scene/GameReport.h"
#include "platform/android/AndroidStandIns.h"
#include "platform/sdk/SdkStandIn.h"

namespace engine {
class KeyValueStore;
}

namespace apps {

// What becomes of the log's lines during the session.
enum class LogLines {
    All,    // as they come, on standard error (or a test's sink)
    Quiet,  // no Info lines on standard error: a report printed on standard output stands alone
    None,   // discarded (the benchmarks)
};

// The game-services stand-in (the local player, achievements, the leaderboard).
enum class GameServices {
    None,         // not installed: the engine's failing default client
    Headless,     // installed without its built-in screens
    WithScreens,  // installed with its achievements and leaderboard screens drawn over the game
};

class GameSession {
public:
    struct Options {
        // The profile: a store given as it is (tests, benchmarks), else the SQLite file at
        // storePath (":memory:" keeps it in memory; none: DefaultStorePath()). The browser
        // build takes ":memory:" or none, which is the page's localStorage (memory where the
        // page has none, as under Node.js).
        std::shared_ptr<engine::KeyValueStore> store = {};
        std::optional<std::string> storePath = {};
        // The folder that holds Resources/ (none: the one this build was made from), and a
        // folder laid over it whose documents replace the game's own (empty: none).
        std::optional<std::string> assets = {};
        std::string overlay = {};
        std::uint32_t seed = 1;
        LogLines log = LogLines::All;
        // Web requests go out on the network (the sign-in clock's time service); without it
        // every request fails at once. The browser build asks the page's fetch().
        bool network = false;
        // --now and --network-skew (apps/common/LocalTime.h): the device clock set and run on
        // with the ticks, and the time request answered inside the program (none: the real
        // clock, and the time service asked as the network allows).
        std::optional<LocalClock> clock = {};
        // The Android stand-ins, registered with these options (none: not registered).
        std::optional<platform::android::Options> android = {};
        // The ad SDK stand-in, registered with these options (none: the game runs without the
        // SDK, as on a phone where it is missing: no ads, no analytics, no consent screen).
        std::optional<platform::sdk::Options> sdk = {};
        GameServices gameServices = GameServices::None;
        // Where the game saves its files, such as the shared screenshot (none: as it is).
        std::optional<std::string> dataFolder = {};
        // The bot plays, filling each tick's input (none: only the program's input).
        std::optional<AutoplayBot::Options> autoplay = {};
        // A start inside a process that has run other sessions (tests): engine::Input forgets
        // its keys and fingers and AndroidToast's list of shown toasts is emptied; at the end
        // the Social client goes back to the failing default and its pending calls are
        // dropped, whoever installed it.
        bool clearLeftovers = false;
        // The program's own start-up, run at step 5; false ends the start (the program has
        // said why).
        std::function<bool()> beforeServices = {};
    };

    explicit GameSession(Options options);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    bool ok() const { return started; }
    const std::string& error() const { return startError; }

    // One fixed 1/60 s tick with this input, which the caller has filled (or cleared); the
    // bot adds to it first when it plays.
    void Tick(engine::InputFrame& input);

    // Unloads the scene and loads it again on the same store: a new launch. The seed is not
    // set again; the clock starts afresh, and so does the bot.
    void Relaunch();

    // The simulator's JSON report after `frames` frames, with the figures counted so far.
    std::string Report(long long frames) const;
    GameReport::RunFigures& figures() { return runFigures; }
    const GameReport::RunFigures& figures() const { return runFigures; }

    // The bot, while it plays (null otherwise).
    AutoplayBot* bot() { return autoplayBot ? &*autoplayBot : nullptr; }

private:
    enum class Step { Nothing, Log, Roots, Store, Network, Program, Android, Sdk, Services, Scene };

    bool Start();
    void Load();
    void TakeDown();

    Options options;
    Step done = Step::Nothing;  // the last step set up
    bool started = false;
    std::string startError;

    engine::Log::Sink oldSink;
    std::optional<std::string> oldDataFolder;
    std::optional<AutoplayBot> autoplayBot;
    GameReport::RunFigures runFigures;
    GameState lastState = GameState::GDPR;
    long long clockTicks = 0;  // ticks since the start, relaunches included (--now)
};

// $XDG_DATA_HOME/ballhop/profile.sqlite, else ~/.local/share/ballhop/profile.sqlite.
std::string DefaultStorePath();

// The analytics log beside the profile's file (".../profile.analytics.jsonl" for
// ".../profile.sqlite"; none: the default profile's); empty for a profile in memory, which
// has no place beside it.
std::string AnalyticsLogBeside(const std::optional<std::string>& storePath);

// The game's assets folder for a program run by a person: $BALLHOP_ASSETS when set, else the
// one this build was made from.
std::string AssetsFolder();

}  // namespace apps
