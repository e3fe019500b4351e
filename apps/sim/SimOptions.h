// The simulator's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct SimOptions {
    std::uint32_t seed = 1;
    long long frames = 600;
    std::optional<std::string> store;      // the profile's SQLite file; ":memory:" keeps it in memory
    std::optional<std::string> resources;  // laid over assets/Resources
    std::optional<std::string> script;     // timed input
    bool dumpScene = false;
    bool online = false;  // the network is used only when asked for: runs stay reproducible
    bool report = false;
    bool help = false;
};

// Parses argv; on a bad command line returns nothing and sets `error`.
std::optional<SimOptions> ParseSimOptions(int argc, char** argv, std::string& error);

extern const char* const kSimUsage;
