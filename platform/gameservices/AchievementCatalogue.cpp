// The stand-in's configuration of Ballhop's achievements and its leaderboard.
#include "platform/gameservices/AchievementCatalogue.h"

#include <algorithm>
#include <array>

namespace platform::gameservices {

namespace {

// Keeps the achievements and leaderboards in constant tables, handed out whole as spans or
// searched by id through FindIn. The tables live for the whole run, so the spans, pointers and
// string views given out never dangle. The row count is part of the type: a new row needs it
// raised, since too small a count does not compile and too large a one leaves blank entries at the
// end.
constexpr std::array<AchievementDefinition, 23> kAchievements = {{
    {"achievement_100_points", "Warming Up", "Score 100 in an endless run"},
    {"achievement_300_points", "Hopper", "Score 300 in an endless run"},
    {"achievement_1000_points", "Thousand Club", "Score 1,000 in an endless run"},
    {"achievement_2000_points", "High Flyer", "Score 2,000 in an endless run"},
    {"achievement_3000_points", "Sky Walker", "Score 3,000 in an endless run"},
    {"achievement_5000_points", "Cloud Runner", "Score 5,000 in an endless run"},
    {"achievement_10000_points", "Legend of the Steps", "Score 10,000 in an endless run"},
    {"achievement_1_characters", "New Friend", "Own a ball"},
    {"achievement_3_characters", "Small Crew", "Own 3 balls"},
    {"achievement_5_characters", "Ball Pit", "Own 5 balls"},
    {"achievement_10_characters", "Collector", "Own 10 balls"},
    {"achievement_all_characters", "Complete Collection", "Own every ball"},
    {"achievement_3_games", "Getting Started", "Finish 3 games"},
    {"achievement_10_games", "Regular", "Finish 10 games"},
    {"achievement_30_games", "Devoted", "Finish 30 games"},
    {"achievement_100_games", "Hooked", "Finish 100 games"},
    {"achievement_500_games", "Marathon", "Finish 500 games"},
    {"achievement_1000_games", "Unstoppable", "Finish 1,000 games"},
    {"achievement_10_combos", "Combo Starter", "Land a combo of 10"},
    {"achievement_30_combos", "Combo Artist", "Land a combo of 30"},
    {"achievement_50_combos", "Combo Master", "Land a combo of 50"},
    {"achievement_70_combos", "Combo Wizard", "Land a combo of 70"},
    {"achievement_100_combos", "Perfect Flow", "Land a combo of 100"},
}};

constexpr std::array<LeaderboardDefinition, 1> kLeaderboards = {{
    {"leaderboard_global_ranking", "Global Ranking"},
}};

// Serves both tables, as it needs nothing of T but an `id`. The scan is linear and the first match
// wins, so ids should be unique within a table.
template <class T, std::size_t N>
const T* FindIn(const std::array<T, N>& table, std::string_view id) {
    const auto it =
        std::find_if(table.begin(), table.end(), [&](const T& d) { return d.id == id; });
    // The end iterator must not be dereferenced, hence the test before &*it turns a match into a
    // pointer into the table.
    return it == table.end() ? nullptr : &*it;
}

}  // namespace

std::span<const AchievementDefinition> Achievements() {
    return kAchievements;
}

// The whole id has to match, case included: "achievement_3_games" is found, "achievement_3" gives
// null.
const AchievementDefinition* FindAchievement(std::string_view id) {
    return FindIn(kAchievements, id);
}

// The span views the table itself; nothing is copied.
std::span<const LeaderboardDefinition> Leaderboards() {
    return kLeaderboards;
}

const LeaderboardDefinition* FindLeaderboard(std::string_view id) {
    return FindIn(kLeaderboards, id);
}

}  // namespace platform::gameservices
