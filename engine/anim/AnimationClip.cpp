/*
 * Evaluates keyframed curves and assembles the data that an animator plays. AddCurve keeps the
 * curves in one flat list and notes each one's index in the track for its path, so a pose can be
 * written object by object. Evaluate relies on keys being in time order, which AddCurve ensures by
 * sorting.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <utility>

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    // Past this point there are at least two keys and time lies strictly between the first and
    // last, so i - 1 and i below are valid.
    if (time >= keys.back().time) return keys.back().value;
    // Few keys per curve: a straight walk finds the segment.
    std::size_t i = 1;
    while (i < keys.size() && keys[i].time < time) ++i;
    const Keyframe& a = keys[i - 1];
    const Keyframe& b = keys[i];
    const float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1.0f;
    switch (interpolation) {
        case Interpolation::Linear:
            break;
        case Interpolation::Smooth:
            // Slope is zero at both ends; a quarter of the way along, t becomes 0.15625.
            t = t * t * (3.0f - 2.0f * t);
            break;
        case Interpolation::Constant:
            t = time >= b.time ? 1.0f : 0.0f;
            break;
    }
    return a.value + (b.value - a.value) * t;
}

// The minimum length keeps divisions by length finite.
AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, 1e-4f)), loop_(loop) {}

AnimationClip& AnimationClip::AddCurve(std::string path, AnimatedProperty property,
                                       std::vector<Keyframe> keys, Interpolation interpolation) {
    std::sort(keys.begin(), keys.end(),
              [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    auto track = std::find_if(tracks_.begin(), tracks_.end(),
                              [&](const Track& t) { return t.path == path; });
    if (track == tracks_.end()) {
        tracks_.push_back(Track{path});
        track = tracks_.end() - 1;
    }
    const int slot = static_cast<int>(property);
    // A later curve for the same path and property takes over the slot; the earlier one stays in
    // curves_ but no track refers to it.
    track->curve[slot] = static_cast<int>(curves_.size());
    track->hasPosition = track->hasPosition || slot <= 2;
    track->hasRotation = track->hasRotation || (slot >= 3 && slot <= 5);
    track->hasScale = track->hasScale || slot >= 6;
    curves_.push_back(AnimationCurve{std::move(path), property, std::move(keys), interpolation});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName) {
    AnimationEvent e{std::clamp(time, 0.0f, length_), std::move(functionName)};
    // upper_bound places a new event after those with an equal time, keeping the order of adding.
    auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& o) { return t < o.time; });
    events_.insert(at, std::move(e));
    return *this;
}

}  // namespace engine
