// The simulator's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "apps/common/LocalTime.h"
#include "game/flow/GameTypes.h"

struct SimOptions {
    std::uint32_t seed = 1;
    long long frames = 600;
    std::optional<std::string> store;  // the profile's SQLite file; ":memory:" keeps it in memory
    std::optional<std::string> resources;  // laid over assets/Resources
    std::optional<std::string> script;     // timed input
    std::optional<GameStageType> mode;     // chosen on the start screen before the first run
    bool autoplay = false;                 // the bot plays
    int autoplayMiss = 0;                  // the bot misses every N-th landing (0: never)
    std::optional<long long> untilSteps;   // stop once the run has landed this many steps
    std::optional<GameState> untilState;   // stop on the first frame in this state
    bool timing = false;                   // measure frames per second (wall clock) for the report
    long long sampleEvery = 0;             // a line of the scene's size every N frames (0: none)
    bool dumpScene = false;
    bool online = false;  // the network is used only when asked for: runs stay reproducible
    // --now and --network-skew: the device clock and the time request answered locally.
    std::optional<apps::LocalClock> clock;
    bool sdk = true;      // the ad SDK stand-in is there (--no-sdk: the game without it)
    bool europe = false;  // the SDK says the player is in the European Union
    std::optional<std::string> sdkConfig;     // the SDK's configuration document
    std::optional<std::string> analyticsLog;  // where analytics events go ("-": standard output)
    bool autoplayDecline = false;             // the bot declines every revive offer
    // The bot's skill (all zero: it plays as well as it can); see AutoplayBot::Skill.
    int botDelay = 0;
    float botNoise = 0;
    float botWrong = 0;
    std::uint32_t botSeed = 0;
    std::optional<int> untilRuns;  // stop once the bot has left this many game-over screens
    bool report = false;
    bool help = false;
};

// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<SimOptions> ParseSimOptions(int argc, char** argv, std::string& error);

extern const char* const kSimUsage;
