// EndScreensBuilder: the screens that end a run, laid out under the UI canvas: the game-over
// screen (AgainPanel), the level-cleared screen (ChallengeAgainPanel) and the two revive
// offers (AdvertisementPanel, BuyRevivePanel), each with its art, texts and buttons wired to
// the panel's handlers. The panels find their parts by the paths they name in their headers.
//
// Every panel is a full-screen object (its own Image the dimmed backdrop, which also keeps
// touches from the game beneath) holding "Bg", a 720x1280 frame at the centre that the
// opening and closing tweens scale, with the card and the controls inside it.
#pragma once

namespace engine {
class Transform;
}

namespace EndScreensBuilder {

// Paths of the buttons under the canvas, for the autoplay bot and the tests.
inline constexpr const char* kAgainButton = "AgainPanel/Bg/AgainButton";
inline constexpr const char* kWatchButton = "AgainPanel/Bg/WatchADButton";
inline constexpr const char* kShareButton = "AgainPanel/Bg/SharedButton";
inline constexpr const char* kLevelStartButton = "ChallengeAgainPanel/StartButton";
inline constexpr const char* kReviveButton = "AdvertisementPanel/Bg/ContinueButton";
inline constexpr const char* kReviveDecline = "AdvertisementPanel/Bg/NoTanksButton";
inline constexpr const char* kSecondReviveButton = "BuyRevivePanel/Bg/ContinueButton";
inline constexpr const char* kSecondReviveDecline = "BuyRevivePanel/Bg/NoTanksButton";

// Builds the four panels under the canvas.
void Build(engine::Transform* canvas);

}  // namespace EndScreensBuilder
