/*
 * Turns the game's enum values into printable names by using each value as an index into a fixed
 * table. Each ToString overload owns one table and hands it to Pick, which does the bounds check
 * for them all. The order of a table must therefore follow the numeric values of its enum. The
 * returned views point at string literals, so a caller may keep them for as long as the program
 * runs.
 */
#include "game/flow/GameTypes.h"

#include <array>

namespace {
// N is deduced from the table passed in, so the bound follows the table's declared size.
template <std::size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, int index) {
    // An enum can hold a number that has no enumerator, for instance after a cast from int: 7 as a
    // GameState fails 7 < 7 and gives "?".
    return index >= 0 && static_cast<std::size_t>(index) < N
               ? names[static_cast<std::size_t>(index)]
               : std::string_view("?");
}
}  // namespace

std::string_view ToString(GameState state) {
    // The size is written out: a surplus name fails to compile, but a forgotten one leaves an
    // empty view at the end, which prints as nothing rather than "?".
    static constexpr std::array<std::string_view, 7> kNames = {
        "GDPR", "Start", "Guid", "Play", "Stop", "Revive", "StageClear"};
    return Pick(kNames, static_cast<int>(state));
}

std::string_view ToString(GameStageType type) {
    static constexpr std::array<std::string_view, 2> kNames = {"normall", "challenge"};
    return Pick(kNames, static_cast<int>(type));
}

std::string_view ToString(UIPanelType type) {
    // Position is all that ties a name to its panel: NuvikPanel is 17, so its name must stay the
    // eighteenth entry.
    static constexpr std::array<std::string_view, 19> kNames = {"None",
                                                                "StartPanel",
                                                                "PlayPanel",
                                                                "GuidPanel",
                                                                "AdvertisementPanel",
                                                                "SettingPanel",
                                                                "StopPanel",
                                                                "CreditsPanel",
                                                                "CollectPanel",
                                                                "UnLockPanel",
                                                                "ShowModelPanel",
                                                                "BuyRevivePanel",
                                                                "ShopPanel",
                                                                "AgainPanel",
                                                                "DailySignPanel",
                                                                "AgreenMentPanel",
                                                                "EmptyAllDataPanel",
                                                                "NuvikPanel",
                                                                "ChallengeAgainPanel"};
    return Pick(kNames, static_cast<int>(type));
}

std::string_view ToString(PlayerInfoType type) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "All",   "Coin",   "NowScore", "BestScore", "ChallengeBestScore", "ChallengeLevel",
        "Sound", "Vibrate"};
    return Pick(kNames, static_cast<int>(type));
}
