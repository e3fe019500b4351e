// AnimationClip: keyframed curves of local position, Euler rotation and scale, written in
// code, plus animation events at clip times. A clip lasts `length` seconds at animator speed 1
// and either loops or holds its last pose.
//
// Each curve animates one property axis of the animated object ("" as path) or of a
// descendant found by a child path ("Model", "Model/Face"). Between keys a curve is linear,
// smooth (flat at every key, ease in and out) or constant (steps at each key); before its
// first key it holds the first value, after its last key the last one.
// Rotation: an object whose rotation the clip animates gets all three Euler angles from the
// clip; an angle without a curve is 0. Position and scale axes without a curve are not
// written. Angles are in degrees, and curves pass through them as numbers, so a key of 0
// and one of 360 make a full turn.
//
//   auto clip = std::make_shared<AnimationClip>("Bounce", 1.0f, true);
//   clip->AddCurve("", AnimatedProperty::PositionY, {{0, 0}, {0.5f, 2}, {1, 0}},
//                  Interpolation::Smooth);
//   clip->AddEvent(0.0f, "GetTriggerTag");
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
};

enum class Interpolation { Linear, Smooth, Constant };

struct Keyframe {
    float time = 0;  // seconds into the clip
    float value = 0;
};

struct AnimationCurve {
    std::string path;  // "" for the animated object itself
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // sorted by time when added to a clip (one key per time)
    Interpolation interpolation = Interpolation::Linear;

    float Evaluate(float time) const;
};

struct AnimationEvent {
    float time = 0;  // seconds into the clip, 0..length
    std::string functionName;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);

    const std::string& name() const { return name_; }
    // Seconds at speed 1; never below a small positive minimum.
    float length() const { return length_; }
    bool loop() const { return loop_; }

    AnimationClip& AddCurve(std::string path, AnimatedProperty property, std::vector<Keyframe> keys,
                            Interpolation interpolation = Interpolation::Linear);
    // Events are kept sorted by time (stable for equal times); times are clamped into the clip.
    AnimationClip& AddEvent(float time, std::string functionName);

    const std::vector<AnimationCurve>& curves() const { return curves_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    // The animated paths, each with the curve index per property (-1 for none), for the
    // animator's pose pass.
    struct Track {
        std::string path;
        int curve[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
        bool hasPosition = false, hasRotation = false, hasScale = false;
    };
    const std::vector<Track>& tracks() const { return tracks_; }

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationCurve> curves_;
    std::vector<AnimationEvent> events_;
    std::vector<Track> tracks_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
