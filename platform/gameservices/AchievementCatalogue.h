// AchievementCatalogue: what the game-services stand-in knows of this game, as the phone's
// client would have it from the game's console configuration: the achievements (id, title,
// the line under the title) in the order the built-in screen lists them, and the
// leaderboards. The ids are the ones the game's achievement documents carry; a report for an
// id that is not here fails, as the real client refuses an achievement it does not know.
#pragma once

#include <span>
#include <string_view>

namespace platform::gameservices {

struct AchievementDefinition {
    std::string_view id;
    std::string_view title;
    std::string_view description;
};

struct LeaderboardDefinition {
    std::string_view id;
    std::string_view title;
};

// Every achievement of the game, in screen order.
std::span<const AchievementDefinition> Achievements();
// The definition with that id, or null.
const AchievementDefinition* FindAchievement(std::string_view id);

// The leaderboards; the first is the client's default.
std::span<const LeaderboardDefinition> Leaderboards();
const LeaderboardDefinition* FindLeaderboard(std::string_view id);

}  // namespace platform::gameservices
