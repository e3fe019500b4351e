// Profiles: the players the balancing tool sends into the game. A profile is a skill of the
// autoplay bot (a reaction delay in frames, a steering noise, a chance of a wrong move per
// landing) and whether the player watches the videos offered; its seed, mixed with each run's
// seed, fixes the bot's own draws, so a profile plays a seed the same way every time.
//
// Four are built in, from a first-time player to one who rarely slips: novice, casual,
// skilled and expert. More come from a small document:
//
//   {"profiles": [{"name": "tired", "reactionFrames": 9, "noise": 0.4, "wrongMove": 0.02,
//                  "watchVideos": false, "seed": 77}]}
//
// Every field but "name" may be left out (the casual profile's value is taken); a field of the
// wrong type, a value out of range, an unknown field or a name used twice is an error, since
// a study run on a misread profile would mislead whoever reads its plots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/AutoplayBot.h"

namespace balance {

struct Profile {
    std::string name;
    int reactionFrames = 0;
    float noise = 0;
    float wrongMove = 0;
    bool watchVideos = true;
    std::uint32_t seed = 0;

    // The bot's skill for the run with this game seed.
    AutoplayBot::Skill SkillFor(std::uint32_t runSeed) const;
};

// The built-in profiles, weakest first.
const std::vector<Profile>& BuiltInProfiles();

// Reads a profile document; nothing (and `error` says why) when it is malformed.
std::optional<std::vector<Profile>> ParseProfiles(const std::string& text, std::string& error);

// The profiles named in a comma-separated list, from the built-in ones and `extra`; nothing
// (with `error`) when a name is unknown or the list is empty.
std::optional<std::vector<Profile>> PickProfiles(const std::string& names,
                                                 const std::vector<Profile>& extra,
                                                 std::string& error);

}  // namespace balance
