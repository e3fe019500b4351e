// The key strings of the stored profile; each constant's value is its own name.
#pragma once

namespace PlayerInfoKey {
// The strings name values already saved on players' devices. Changing one makes the old value
// unreachable, and the next read falls back to its default.
inline constexpr const char* LanchGameNumKey = "LanchGameNumKey";
inline constexpr const char* StartGameNumKey = "StartGameNumKey";
inline constexpr const char* ChallengeStartGameNumKey = "ChallengeStartGameNumKey";
inline constexpr const char* BestScoreKey = "BestScoreKey";
inline constexpr const char* BestComboNumKey = "BestComboNumKey";
inline constexpr const char* CoinKey = "CoinKey";
inline constexpr const char* SoundKey = "SoundKey";
inline constexpr const char* VibrateKey = "VibrateKey";
// Written together with ModelSubIDKey by ChangeModel; the two ids identify a ball only as a pair.
inline constexpr const char* ModelMainIDKey = "ModelMainIDKey";
inline constexpr const char* ModelSubIDKey = "ModelSubIDKey";
// Holds one text for the whole ball catalogue, with records split by "/" and fields by "*".
inline constexpr const char* AllModelInfoKey = "AllModelInfoKey";
inline constexpr const char* PlayerAgeKey = "PlayerAgeKey";
inline constexpr const char* GameOverNumKey = "GameOverNumKey";
inline constexpr const char* PersonalizedAdAgreeKey = "PersonalizedAdAgreeKey";
inline constexpr const char* NextSignTimeKey = "NextSignTimeKey";
// Day within the sign-in week, 0 to 6; Sign writes it on each sign-in.
inline constexpr const char* GetGiftIDKey = "GetGiftIDKey";
inline constexpr const char* GetWeakIDKey = "GetWeakIDKey";
inline constexpr const char* ChallengBestLevelKey = "ChallengBestLevelKey";
inline constexpr const char* ChallengBestLevelNumKey = "ChallengBestLevelNumKey";
inline constexpr const char* AllStepModelInfoKey = "AllStepModelInfoKey";
inline constexpr const char* AllSceneModelInfoKey = "AllSceneModelInfoKey";
}  // namespace PlayerInfoKey
