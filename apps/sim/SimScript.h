// Timed input for the simulator: one event a line.
//   <frame> key <Name>   the key goes down on that frame and up on the next
//   <frame> down X Y     the finger goes down at (X, Y)
//   <frame> move X Y     the finger, down, moves to (X, Y)
//   <frame> up           the finger, down, is lifted where it is
//   <frame> tap X Y      the finger goes down at (X, Y) on that frame and up on the next; X and
//                        Y are pixels of the 720x1280 reference (top-left origin) placed on
//                        the screen the way the UI canvas is (engine/ui/Canvas.h)
//   <frame> click PATH   a tap at the centre of the button, toggle or slider at that scene
//                        path ("UI/Canvas/StartPanel/StartButton"), through the same touches
//                        and event system as any tap; an unknown path, or an object with no
//                        button, toggle or slider, is an error (checked once the scene is
//                        built, for objects that are inactive then, at that frame)
// X and Y are pixels of a 720x1280 portrait screen with the origin at the top-left, as a
// designer measures a screenshot; they are converted to the engine's screen space (origin
// bottom-left, Screen::width x Screen::height). There is one finger: a down while it is down,
// or a move or up while it is not, is an error, as is a point off the screen. With --autoplay
// the script's finger is a second finger beside the bot's (and two fingers do not steer). Events of
// one frame happen in the order of their lines. Blank lines and lines starting with '#' are
// skipped.
#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/input/Input.h"

namespace engine {
class Scene;
}

class SimScript {
public:
    static constexpr float kWidth = 720;
    static constexpr float kHeight = 1280;
    static constexpr int kFingerId = 0;
    // The last frame a line may name: one short of the largest, so that a tap's or a
    // click's lift, on the frame after, can be named too.
    static constexpr long long kLastFrame = std::numeric_limits<long long>::max() - 1;

    // Nothing, with `error` naming the line, when the text has a line it does not understand.
    static std::optional<SimScript> Parse(const std::string& text, std::string& error);

    // The input of one frame (frames count from 1), clicks excepted.
    void Fill(long long frame, engine::InputFrame& input) const;

    // Checks the click lines against the built scene: false, with `error`, for a path that
    // names no object or an object with nothing to click.
    bool CheckClicks(const engine::Scene& scene, std::string& error) const;
    // Adds the touches of the click lines for this frame, aimed at the control's centre as the
    // scene stands now; the lift comes on the next frame at the same point. False, with
    // `error`, when the control is gone or inactive. A control that is not what a tap at its
    // centre would press (hidden, covered) gets a warning on `warning`, and the tap happens.
    bool FillClicks(long long frame, const engine::Scene& scene, engine::InputFrame& input,
                    std::string& error, std::string& warning);

    bool HasTouches() const { return !touches.empty() || !clicks.empty(); }

    // A script point (720x1280, top-left) in the engine's screen pixels (bottom-left).
    static engine::Vector2 ToScreen(float x, float y);
    // A tap point (720x1280 reference, top-left) on the screen through the canvas scaling.
    static engine::Vector2 TapToScreen(float x, float y);

private:
    struct TouchEvent {
        engine::PointerEvent::Kind kind;
        engine::Vector2 position;  // engine screen pixels
    };
    struct Click {
        int line;
        std::string path;
        engine::Vector2 at;    // where it went down, for the lift on the next frame
        bool skipped = false;  // off screen at its frame: no down, no lift
    };
    std::multimap<long long, engine::KeyCode> keyDown;
    std::multimap<long long, TouchEvent> touches;
    std::multimap<long long, Click> clicks;  // by the frame the finger goes down
};
