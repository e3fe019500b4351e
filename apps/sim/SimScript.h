// Timed input for the simulator: one event a line.
//   <frame> key <Name>   the key goes down on that frame and up on the next
//   <frame> down X Y     the finger goes down at (X, Y)
//   <frame> move X Y     the finger, down, moves to (X, Y)
//   <frame> up           the finger, down, is lifted where it is
// X and Y are pixels of a 720x1280 portrait screen with the origin at the top-left, as a
// designer measures a screenshot; they are converted to the engine's screen space (origin
// bottom-left, Screen::width x Screen::height). There is one finger: a down while it is down,
// or a move or up while it is not, is an error, as is a point off the screen. With --autoplay
// the script's finger is a second finger beside the bot's (and two fingers do not steer). Events of
// one frame happen in the order of their lines. Blank lines and lines starting with '#' are
// skipped.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

class SimScript {
public:
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 1280;
    static constexpr int kFingerId = 0;

    // Nothing, with `error` naming the line, when the text has a line it does not understand.
    static std::optional<SimScript> Parse(const std::string& text, std::string& error);

    // The input of one frame (frames count from 1).
    void Fill(long long frame, engine::InputFrame& input) const;

    bool HasTouches() const { return !touches.empty(); }

    // A script point (720x1280, top-left) in the engine's screen pixels (bottom-left).
    static engine::Vector2 ToScreen(float x, float y);

private:
    struct TouchEvent {
        engine::PointerEvent::Kind kind;
        engine::Vector2 position;  // engine screen pixels
    };
    std::multimap<long long, engine::KeyCode> keyDown;
    std::multimap<long long, TouchEvent> touches;
};
