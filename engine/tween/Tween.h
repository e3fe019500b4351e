// Tween: move, scale and value tweens on scene objects, driven in the scene's Tweens stage
// (see engine/core/Scene.h for where that stage sits in the frame).
//
//   Tween::ScaleTo(bg, {.scale = Vector3{0, 0, 0}, .time = 0.4f, .ease = Ease::InExpo,
//                       .onComplete = [this] { AnimEnd(); }});
//   Tween::MoveBy(step, {.y = 0.5f, .time = 0.6f, .ease = Ease::Linear, .isLocal = true});
//   Tween::ValueTo(obj, 0, 1, {.time = 0.4f}, [this](float v) { ImageAnimUpDate(v); });
//
// Targets. `position` / `scale` give all three axes; `x`, `y`, `z` give single axes and win
// over the vector's. Axes left out are never written, so other code may move them meanwhile.
//   MoveTo     to the given position (world, or local with isLocal)
//   MoveFrom   jumps to the given position when it starts, then moves back to where it was
//   MoveBy     moves by the given amount, in world axes (in the parent's axes with isLocal);
//              applied as a per-frame increment, so it adds to other movement of the object
//   ScaleTo    to the given local scale
//   ScaleFrom  jumps to the given local scale when it starts, then scales back
//   ScaleBy    multiplies the local scale by the given factors
//   ValueTo    a float from `from` to `to`, handed to onUpdate every step
//
// Timing. A tween waits `delay` seconds, then takes its start values and runs for `time`
// seconds (Time::deltaTime per frame; the delay's left-over carries into the first step).
// A tween started before or during the Tweens stage takes its first step in that frame's
// stage; one started by a completion callback during the stage takes it in the next frame.
// Tweens of an object that is not active in the hierarchy wait without advancing.
// On reaching the end the exact end value is written, then:
//   LoopType::None      the tween ends and onComplete runs (after it has left Count()),
//   LoopType::Loop      it jumps back to its start on the next frame and runs again,
//                       onComplete at the end of each cycle,
//   LoopType::PingPong  it runs back to its start, then forth again, onComplete each leg.
// (Loops keep exact time: each leg lasts `time`, the frame's left-over carried on.)
// onStart runs when the delay is over, before the first step.
//
// When a move or scale tween starts, a running tween of the same kind and method on the
// same object (MoveTo and MoveTo, ScaleBy and ScaleBy...) is dropped: the newer one wins.
// Stop(obj) ends every tween of the object without calling onComplete; Pause(obj) freezes
// them (delays included) until Resume(obj). Callbacks may start and stop tweens freely,
// on the same object too. Tweens of a destroyed object are dropped with it.
//
// Storage is a pool per scene whose slots are reused, so starting a tween every landing costs
// no allocation once the pool has grown to the game's needs (callbacks that capture more than
// a pointer or two may still allocate inside std::function).
#pragma once

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {

class GameObject;

enum class LoopType { None, Loop, PingPong };

struct TweenArgs {
    // Every member has a default, so designated initializers may leave any of them out.
    std::optional<Vector3> position = std::nullopt;
    std::optional<Vector3> scale = std::nullopt;
    std::optional<float> x = std::nullopt;
    std::optional<float> y = std::nullopt;
    std::optional<float> z = std::nullopt;
    float time = 1;
    float delay = 0;
    Ease ease = Ease::OutExpo;  // the library's default curve
    LoopType loop = LoopType::None;
    bool isLocal = false;  // move tweens: local position instead of world position
    std::function<void()> onComplete = nullptr;
    std::function<void()> onStart = nullptr;
};

class Tween {
public:
    static void MoveTo(GameObject* target, TweenArgs args);
    static void MoveFrom(GameObject* target, TweenArgs args);
    static void MoveBy(GameObject* target, TweenArgs args);
    static void ScaleTo(GameObject* target, TweenArgs args);
    static void ScaleFrom(GameObject* target, TweenArgs args);
    static void ScaleBy(GameObject* target, TweenArgs args);
    static void ValueTo(GameObject* owner, float from, float to, TweenArgs args,
                        std::function<void(float)> onUpdate);

    // Every tween of that object (not of its children).
    static void Stop(GameObject* target);
    static void Pause(GameObject* target);
    static void Resume(GameObject* target);
    // Tweens of the object that have not ended (waiting, running or paused).
    static int Count(GameObject* target);
};

}  // namespace engine
