// PlayScreensBuilder: the layouts of the play screen, the tutorial and the consent screens on
// the UI canvas (720 x 1280 reference, y up), with their art (ArtPlayUi) and every object
// their panels find by path, the controls wired to the panels' and the steering's handlers.
//
//   PlayPanel    the score at the top (endless), the progress bar between two level badges
//                (challenge), the combo counter with its burst and the places it may pop at,
//                and the round resume button.
//   GuidPanel    a dimmed overlay with a card of five pictured steps, the ball hopping along
//                them with its score popups, the pointing hand beneath, and a button over the
//                whole screen bound to the steering's tutorial handler.
//   GDPRPanel    the consent card ("Bg1"; "Bg2" is a second copy of the layout, unused): the
//                age and its slider, the personalised-ads switch (On, with Off over it), the
//                two policy buttons, the covered accept button and the close button.
//   AgreenMentPanel  the second agreement card, whose buttons do nothing.
#pragma once

namespace engine {
class Transform;
}

namespace PlayScreensBuilder {

// Paths under the canvas, for the simulator's scripts and the tests.
inline constexpr const char* kPlayPanel = "PlayPanel";
inline constexpr const char* kResumeButton = "PlayPanel/StartButton";
inline constexpr const char* kGuidPanel = "GuidPanel";
inline constexpr const char* kGuidButton = "GuidPanel/GuidButton";
inline constexpr const char* kConsentPanel = "GDPRPanel";
inline constexpr const char* kConsentSlider = "GDPRPanel/Bg1/Slider";
inline constexpr const char* kConsentAccept = "GDPRPanel/Bg1/Button/AcceptButton";
inline constexpr const char* kConsentAcceptCover = "GDPRPanel/Bg1/Button/AcceptButton/Bg";
inline constexpr const char* kConsentClose = "GDPRPanel/Bg1/CloseButton";
inline constexpr const char* kConsentOn = "GDPRPanel/Bg1/On";
inline constexpr const char* kConsentOff = "GDPRPanel/Bg1/Off";
inline constexpr const char* kConsentLeft = "GDPRPanel/Bg1/LeftButton";
inline constexpr const char* kConsentRight = "GDPRPanel/Bg1/RightButton";

// The age slider's range.
inline constexpr float kAgeMin = 0;
inline constexpr float kAgeMax = 100;
// The tutorial's pictured steps, in hop order, in the frame "GuidPanel/Bg2".
inline constexpr int kGuidSteps = 5;
inline constexpr int kGuidPopups = 3;

// The play screen and the tutorial under the canvas.
void BuildPlay(engine::Transform* canvas);
// The consent screen and the second agreement panel under the canvas (laid over the screens
// made before them).
void BuildConsent(engine::Transform* canvas);

}  // namespace PlayScreensBuilder
