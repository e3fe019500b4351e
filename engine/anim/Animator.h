// Animator: plays one of its named states (each an AnimationClip) on its object and the
// object's descendants, in the scene's Animators stage (after Update, routines and tweens;
// see engine/core/Scene.h). The first state added is the one playing until Play says else.
//
// Each frame, while the component is enabled and its object active in the hierarchy:
//   normalizedTime += speed * deltaTime / clip length
// A looping clip wraps round 1 -> 0; a non-looping one stops at 1 and holds its last pose.
// Speed 0 freezes the playhead (and fires nothing); a negative speed is treated as 0.
// Animation events fire once each time the playhead crosses their time, in time order,
// across a wrap too (the events up to the end of the clip, then those from its start); an
// event exactly at the time a Play starts from fires on the first frame the playhead moves.
// An event calls every handler registered under its function name, in registration order;
// an event with no handler logs a warning once per animator and name.
// After the events, the pose at the new time is written to the animated transforms.
//
// Play(state, t) restarts that state at normalized time t (0..1), whether it was playing or
// not; it takes effect at once for normalizedTime() and GetCurrentState(), and its pose is
// written at the next Animators stage. An event handler may call Play (and set speed) on
// its own animator: the events left in that frame's sweep are dropped and the new state's
// pose is written.
//
// The pose of the last time is kept: an animator whose playhead has not moved since (one
// holding the last pose of its clip, or frozen at speed 0) writes the very same values again
// without evaluating its curves.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Animator : public Component {
public:
    BALLHOP_COMPONENT(Animator)

    float speed = 1;

    void AddState(std::string name, AnimationClipPtr clip);
    bool HasState(std::string_view name) const;

    // Restarts `state` at normalizedTime (clamped to 0..1); an unknown state logs an error and
    // changes nothing.
    void Play(std::string_view state, float normalizedTime = 0);

    // The name of the playing state ("" when there is none).
    const std::string& GetCurrentState() const;
    float normalizedTime() const { return normalizedTime_; }
    const AnimationClip* currentClip() const;

    void AddEventHandler(std::string functionName, std::function<void()> handler);

    // The Animators stage work for this animator; called by the scene's animator system.
    void Advance(float deltaTime);
    // Writes the current state's pose at the current time (done by Advance too).
    void ApplyPose();

    void Awake() override;
    void OnDestroy() override;

private:
    struct State {
        std::string name;
        AnimationClipPtr clip;
    };
    struct Handler {
        std::string name;
        std::function<void()> fn;
    };

    // Fires the events in (from, to] (or [from, to]); false when a handler called Play.
    bool FireEvents(const AnimationClip& clip, double fromSeconds, double toSeconds,
                    bool inclusiveFrom, unsigned generation);
    void Dispatch(const std::string& functionName);

    // The values ApplyPose last worked out: for the clip (and its curve count) at time `time`,
    // per track the animated axes' values and the rotation.
    struct TrackPose {
        float value[9];
        Quaternion rotation;
    };
    struct PoseMemo {
        const AnimationClip* clip = nullptr;
        std::size_t curves = 0;
        std::uint32_t timeBits = 0;
        std::vector<TrackPose> tracks;
    };

    std::vector<State> states_;
    std::deque<Handler> handlers_;  // stable while a handler adds handlers
    std::vector<std::string> warnedNames_;
    int current_ = -1;
    float normalizedTime_ = 0;
    double seconds_ = 0;           // the playhead in clip seconds, summed in double
    bool justPlayed_ = true;       // the next sweep includes its start time
    unsigned playGeneration_ = 0;  // bumped by Play, so a sweep knows it was interrupted
    bool registered_ = false;
    PoseMemo memo_;
};

}  // namespace engine
