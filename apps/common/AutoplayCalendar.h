// AutoplayCalendar: the autoplay bot's hand with the screens of a due daily sign-in, so long
// simulated play goes through the days too. On the start screen, while any of them is up, it
// keeps the bot from starting a run and goes through them by their buttons, as a player would,
// one tap (down one frame, up the next, with a finger of its own) once a button has been
// pressable for kReadFrames frames:
//   the show-model dialog of a mystery ball won: its close button;
//   the sign-in reward card: its double button while it can still be used (the video that
//     follows is watched to the end by the bot, like every ad card), then its close button;
//   the calendar: its close button.
// A screen without its button (a build without that layout, such as a show-model dialog with no
// close button of its own) is closed by a call instead, as its button would close it.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class GameObject;
}

class AutoplayCalendar {
public:
    static constexpr int kFingerId = 9;
    // Frames a button stays pressable before the tap (the card pops in for a second).
    static constexpr int kReadFrames = 75;

    // In the start state, before the start button: true while a sign-in screen is up (the bot
    // then waits), with this frame's tap put into the input.
    bool Fill(engine::InputFrame& input);
    // A new scene: nothing of the old one is pressed or waited for.
    void Reset();

    int DoublesTapped() const { return doublesTapped; }
    int CalendarsClosed() const { return calendarsClosed; }
    int BallsShown() const { return ballsShown; }

private:
    enum class Want { None, ShowModelClose, Double, CardClose, CalendarClose };
    // The button to press next, or null with Want::None when nothing is up.
    engine::GameObject* Wanted(Want& want) const;
    void CloseByCall(Want want);

    bool tapDown = false;
    engine::Vector2 tapPos;
    const engine::GameObject* pending = nullptr;  // the button being waited for
    int pressableFrames = 0;
    int doublesTapped = 0;
    int calendarsClosed = 0;
    int ballsShown = 0;
};
