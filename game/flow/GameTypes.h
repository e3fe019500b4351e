// The game's shared enums, with the names the reports and logs print.
#pragma once

#include <string_view>

// The values index the name table in ToString, so they must run from 0 without gaps.
enum class GameState {
    GDPR = 0,
    Start = 1,
    Guid = 2,
    Play = 3,
    Stop = 4,
    Revive = 5,
    StageClear = 6
};

enum class GameStageType { normall = 0, challenge = 1 };

// A new panel appended as 19 prints "?" until the table in ToString grows to 20 names; one
// inserted in the middle shifts the names after it.
enum class UIPanelType {
    None = 0,
    StartPanel = 1,
    PlayPanel = 2,
    GuidPanel = 3,
    AdvertisementPanel = 4,
    SettingPanel = 5,
    StopPanel = 6,
    CreditsPanel = 7,
    CollectPanel = 8,
    UnLockPanel = 9,
    ShowModelPanel = 10,
    BuyRevivePanel = 11,
    ShopPanel = 12,
    AgainPanel = 13,
    DailySignPanel = 14,
    AgreenMentPanel = 15,
    EmptyAllDataPanel = 16,
    NuvikPanel = 17,
    ChallengeAgainPanel = 18,
};

enum class PlayerInfoType {
    All = 0,
    Coin = 1,
    NowScore = 2,
    BestScore = 3,
    ChallengeBestScore = 4,
    ChallengeLevel = 5,
    Sound = 6,
    Vibrate = 7,
};

// Scoped enums don't convert to int or to each other, so the argument's type alone picks the
// table.
std::string_view ToString(GameState state);
std::string_view ToString(GameStageType type);
std::string_view ToString(UIPanelType type);
std::string_view ToString(PlayerInfoType type);
