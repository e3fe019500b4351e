// Workloads: what a worker process plays for one run of a study, and the JSON line it
// reports. Each run is a game session of its own from a fresh profile, in a worker forked
// from the tool while it runs no game; a session leaves nothing behind for the next one the
// worker plays, so a run's line depends on its workload, profile, seed and documents only,
// never on what ran before it or beside it.
//
//   endless    a fresh profile plays one endless run (revives included) until the game-over
//              screen comes up, or the frame cap;
//   challenge  a fresh profile plays the challenge levels in order, each until cleared, and
//              stops at the first level that takes more than the attempt cap, after the last
//              level, or at the frame cap;
//   firstdays  a player's first days: ballhop-sim launched once a day on one profile file,
//              with --now a day later each time, playing a few runs a launch; what each
//              launch's report says (gems, balls, calendar, ads) is kept.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "apps/balance/Profiles.h"

namespace balance {

enum class Workload { Endless, Challenge, FirstDays };
const char* ToString(Workload w);
bool WorkloadNamed(const std::string& name, Workload& out);

struct Limits {
    long long maxFrames = 20 * 60 * 60;  // a run's cap (20 minutes of play)
    int attemptCap = 10;                 // challenge: attempts a level may take
    int days = 7;                        // first days: launches, a day apart
    int runsPerLaunch = 5;               // first days: runs played a launch
    std::string simPath;                 // first days: the simulator
    std::string firstNow;                // first days: --now of the first launch (ISO 8601)
    bool simTakesNow = false;            // the simulator knows --now
    std::uint32_t crashSeed = 0;         // tests: a worker of this seed crashes (0: none)
};

struct RunSpec {
    Workload workload = Workload::Endless;
    Profile profile;
    std::uint32_t seed = 1;
    std::string variant;  // "A" or "B" in a comparison, else empty
    std::string overlay;  // the resources folder laid over the game's (empty: none)
};

// What a run cost besides its play, for the tool's timing summary.
struct RunCost {
    double startSeconds = 0;   // the game session's start (scene built)
    double reportSeconds = 0;  // writing the run's line
    long long frames = 0;      // frames played
};

// Plays the run in this process and returns its JSON line (no newline).
std::string PlayRun(const RunSpec& spec, const Limits& limits, RunCost& cost);

// Runs a program (args[0]) to its end, its standard output and error into these files; its
// exit status, or -1 when it could not start or did not exit normally.
int RunProgram(const std::vector<std::string>& args, const std::string& out,
               const std::string& err);

// Builds the game's scene once and takes it down again, in this process: the pictures the
// game paints at its start are kept for the process (their pixels never change), so workers
// forked after this start without painting them again. False, with `error`, when threads of
// the game are still running afterwards (forking would then not be safe).
bool WarmUp(std::string& error);

// The gem prices of the balls of the collection, from a scene built with this overlay.
std::vector<int> BallPrices(const std::string& overlay);

// The ISO 8601 time `days` days after `iso` ("2026-12-25T09:00:00Z"); empty when `iso` is not
// of that form.
std::string DaysLater(const std::string& iso, int days);

}  // namespace balance
