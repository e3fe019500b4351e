// Animators of a scene, evaluated in its Animators stage.
//
// Each scene gets one list of animators, created with its first animator, and a system at
// Stage::Animators that owns the list (so the list goes when the scene does). Animators join
// at Awake and leave at OnDestroy; an animator created during the pass (by an event handler)
// is evaluated from the next frame on.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class AnimatorList;
std::unordered_map<const Scene*, AnimatorList*>& Lists() {
    static std::unordered_map<const Scene*, AnimatorList*> lists;
    return lists;
}

class AnimatorList {
public:
    explicit AnimatorList(Scene* scene) : scene_(scene) { animators_.reserve(16); }
    ~AnimatorList() { Lists().erase(scene_); }
    AnimatorList(const AnimatorList&) = delete;
    AnimatorList& operator=(const AnimatorList&) = delete;

    void Add(Animator* a) { animators_.push_back(a); }
    void Remove(Animator* a) {
        auto it = std::find(animators_.begin(), animators_.end(), a);
        if (it == animators_.end()) return;
        if (inPass_) {
            *it = nullptr;  // compacted after the pass
            holes_ = true;
        } else {
            animators_.erase(it);
        }
    }

    void Pass() {
        inPass_ = true;
        const float dt = Time::deltaTime();
        const std::size_t count = animators_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Animator* a = animators_[i];
            if (a && a->enabled && a->gameObject()->activeInHierarchy()) a->Advance(dt);
        }
        inPass_ = false;
        if (holes_) {
            std::erase(animators_, nullptr);
            holes_ = false;
        }
    }

private:
    Scene* scene_;
    std::vector<Animator*> animators_;
    bool inPass_ = false;
    bool holes_ = false;
};

AnimatorList* ListFor(Scene* scene, bool create) {
    auto it = Lists().find(scene);
    if (it != Lists().end()) return it->second;
    if (!create) return nullptr;
    auto list = std::make_shared<AnimatorList>(scene);
    Lists()[scene] = list.get();
    scene->AddSystem(Scene::Stage::Animators, [list] { list->Pass(); });
    return list.get();
}

const std::string kNoState;
constexpr int kMaxWrapsPerFrame = 64;
// Event times are compared with this slack (seconds), so that frame steps adding up to a
// hair under an event's time still reach it on the frame they should. Every window is
// shifted by the same amount, so each event still fires exactly once per pass.
constexpr double kEventSlack = 1e-6;

}  // namespace

void Animator::Awake() {
    if (Scene* scene = gameObject()->scene()) {
        ListFor(scene, true)->Add(this);
        registered_ = true;
    }
}

void Animator::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    if (AnimatorList* list = ListFor(gameObject()->scene(), false)) list->Remove(this);
}

void Animator::AddState(std::string name, AnimationClipPtr clip) {
    if (!clip) {
        Log::Error("animator state '" + name + "' has no clip");
        return;
    }
    for (State& s : states_) {
        if (s.name == name) {
            memo_.clip = nullptr;  // the old clip may go, and a new one take its address
            s.clip = std::move(clip);
            return;
        }
    }
    states_.push_back(State{std::move(name), std::move(clip)});
    if (current_ < 0) {
        current_ = 0;
        normalizedTime_ = 0;
        seconds_ = 0;
        justPlayed_ = true;
    }
}

bool Animator::HasState(std::string_view name) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const State& s) { return s.name == name; });
}

void Animator::Play(std::string_view state, float normalizedTime) {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name != state) continue;
        current_ = static_cast<int>(i);
        normalizedTime_ = std::clamp(normalizedTime, 0.0f, 1.0f);
        seconds_ = static_cast<double>(normalizedTime_) * states_[i].clip->length();
        justPlayed_ = true;
        ++playGeneration_;
        return;
    }
    Log::Error("animator on '" + gameObject()->name + "' has no state '" + std::string(state) +
               "'");
}

const std::string& Animator::GetCurrentState() const {
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].name : kNoState;
}

const AnimationClip* Animator::currentClip() const {
    return current_ >= 0 ? states_[static_cast<std::size_t>(current_)].clip.get() : nullptr;
}

void Animator::AddEventHandler(std::string functionName, std::function<void()> handler) {
    handlers_.push_back(Handler{std::move(functionName), std::move(handler)});
}

void Animator::Dispatch(const std::string& functionName) {
    bool any = false;
    // A deque: a handler may add handlers without moving the one that runs.
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (handlers_[i].name != functionName || !handlers_[i].fn) continue;
        any = true;
        handlers_[i].fn();
    }
    if (!any &&
        std::find(warnedNames_.begin(), warnedNames_.end(), functionName) == warnedNames_.end()) {
        warnedNames_.push_back(functionName);
        Log::Warning("animation event '" + functionName + "' on '" + gameObject()->name +
                     "' has no handler");
    }
}

bool Animator::FireEvents(const AnimationClip& clip, double from, double to, bool inclusiveFrom,
                          unsigned generation) {
    const double lo = inclusiveFrom ? from - kEventSlack : from + kEventSlack;
    for (const AnimationEvent& e : clip.events()) {
        if (e.time > to + kEventSlack) break;
        if (inclusiveFrom ? e.time < lo : e.time <= lo) continue;
        Dispatch(e.functionName);
        if (playGeneration_ != generation) return false;
    }
    return true;
}

void Animator::Advance(float deltaTime) {
    if (current_ < 0) return;
    const double step = static_cast<double>(std::max(speed, 0.0f)) * deltaTime;
    if (step > 0) {
        // Holds the clip even if a handler replaces the state's clip meanwhile.
        const AnimationClipPtr clip = states_[static_cast<std::size_t>(current_)].clip;
        const double length = clip->length();
        const unsigned generation = playGeneration_;
        bool inclusive = justPlayed_;
        justPlayed_ = false;
        double from = seconds_;
        double to = from + step;
        bool live = true;
        if (clip->loop()) {
            int wraps = 0;
            while (live && to >= length) {
                if (++wraps > kMaxWrapsPerFrame) {
                    to = std::fmod(to, length);
                    break;
                }
                live = FireEvents(*clip, from, length, inclusive, generation);
                from = 0;
                to -= length;
                inclusive = true;  // the new cycle's start
            }
            if (live) live = FireEvents(*clip, from, to, inclusive, generation);
        } else {
            to = std::min(to, length);
            if (to > from || inclusive) live = FireEvents(*clip, from, to, inclusive, generation);
        }
        if (live) {
            seconds_ = to;
            normalizedTime_ = static_cast<float>(to / length);
        }
    }
    ApplyPose();
}

void Animator::ApplyPose() {
    const AnimationClip* clip = currentClip();
    if (!clip) return;
    const float t = static_cast<float>(seconds_);
    const auto& curves = clip->curves();
    const auto& tracks = clip->tracks();
    std::uint32_t timeBits;
    std::memcpy(&timeBits, &t, sizeof timeBits);
    const bool known = memo_.clip == clip && memo_.curves == curves.size() &&
                       memo_.timeBits == timeBits && memo_.tracks.size() == tracks.size();
    if (!known) {
        memo_.clip = clip;
        memo_.curves = curves.size();
        memo_.timeBits = timeBits;
        memo_.tracks.resize(tracks.size());
        for (std::size_t k = 0; k < tracks.size(); ++k) {
            const AnimationClip::Track& track = tracks[k];
            TrackPose& pose = memo_.tracks[k];
            for (int i = 0; i < 9; ++i) {
                const int index = track.curve[i];
                pose.value[i] =
                    index >= 0 ? curves[static_cast<std::size_t>(index)].Evaluate(t) : 0;
            }
            if (track.hasRotation) {
                // An angle without a curve is 0, which is what the memo holds for it.
                pose.rotation = Quaternion::Euler(pose.value[3], pose.value[4], pose.value[5]);
            }
        }
    }
    for (std::size_t k = 0; k < tracks.size(); ++k) {
        const AnimationClip::Track& track = tracks[k];
        const TrackPose& pose = memo_.tracks[k];
        Transform* target = track.path.empty() ? transform() : transform()->Find(track.path);
        if (!target) continue;
        // An axis without a curve keeps its value.
        auto value = [&](int slot, float current) {
            return track.curve[slot] >= 0 ? pose.value[slot] : current;
        };
        if (track.hasPosition) {
            Vector3& p = target->localPosition;
            p = {value(0, p.x), value(1, p.y), value(2, p.z)};
        }
        if (track.hasRotation) target->localRotation = pose.rotation;
        if (track.hasScale) {
            Vector3& s = target->localScale;
            s = {value(6, s.x), value(7, s.y), value(8, s.z)};
        }
    }
}

}  // namespace engine
