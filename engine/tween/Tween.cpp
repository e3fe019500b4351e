// The tween pool of each scene and its Tweens-stage pass.
//
// Each scene gets one TweenWorld, created with the scene's first tween: a vector of slots
// reused through a free list, and a system at Stage::Tweens that owns the world (so the
// world goes when the scene does). An object that has ever been tweened carries a small
// hidden component whose OnDestroy drops the object's tweens, so a destroyed object is never
// touched again. Callbacks are moved out of their slot while they run: a callback may start
// tweens (the vector may grow) or stop its own, and the slot may even be reused meanwhile;
// each slot's generation tells whether it is still the same tween afterwards.
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

enum class Kind : std::uint8_t { Move, Scale, Value };

// A leg ends when it is this close to its time, so that float frame steps that add up to a
// hair under the time still end it on the frame they should.
constexpr double kTimeSlack = 1e-6;
enum class Method : std::uint8_t { To, From, By };

struct Slot {
    GameObject* target = nullptr;  // null: free
    std::uint32_t generation = 0;
    unsigned createdPass = 0;  // skipped in the pass it was created in
    Kind kind = Kind::Move;
    Method method = Method::To;
    LoopType loop = LoopType::None;
    Ease ease = Ease::OutExpo;
    std::uint8_t axes = 0;  // bit i: axis i is tweened
    bool isLocal = false;
    bool started = false;
    bool paused = false;
    bool reverse = false;  // a ping-pong leg on its way back
    float time = 1;
    // Seconds, summed in double so that a tween of n frames ends on frame n.
    double delayLeft = 0;
    double elapsed = 0;   // seconds into the current leg
    float lastEased = 0;  // relative moves: the share already applied
    Vector3 given;        // the caller's target, amount or factors (masked by axes)
    Vector3 start, end;   // values at share 0 and 1 (value tweens: x only)
    std::function<void()> onComplete, onStart;
    std::function<void(float)> onUpdate;
};

class TweenWorld;
std::unordered_map<const Scene*, TweenWorld*>& Worlds() {
    static std::unordered_map<const Scene*, TweenWorld*> worlds;
    return worlds;
}

class TweenWorld {
public:
    explicit TweenWorld(Scene* scene) : scene_(scene) {
        slots_.reserve(64);
        free_.reserve(64);
    }
    ~TweenWorld() { Worlds().erase(scene_); }
    TweenWorld(const TweenWorld&) = delete;
    TweenWorld& operator=(const TweenWorld&) = delete;

    std::size_t Allocate() {
        std::size_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = slots_.size();
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        const std::uint32_t generation = s.generation + 1;
        s = Slot{};
        s.generation = generation;
        s.createdPass = inPass_ ? pass_ : 0;
        return index;
    }

    void Release(std::size_t index) {
        Slot& s = slots_[index];
        if (!s.target) return;
        s.target = nullptr;
        s.onComplete = nullptr;
        s.onStart = nullptr;
        s.onUpdate = nullptr;
        free_.push_back(static_cast<std::uint32_t>(index));
    }

    Slot& At(std::size_t index) { return slots_[index]; }

    template <class F>
    void ForTarget(const GameObject* target, F&& f) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].target == target) f(i);
        }
    }

    void Pass();

private:
    void StepSlot(std::size_t index, float dt);
    bool Begin(std::size_t index);  // false when the tween went during onStart
    void Apply(Slot& s, float share);

    Scene* scene_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
    unsigned pass_ = 0;
    bool inPass_ = false;
};

// Drops the tweens of its object when the object goes.
class TweenHost : public Component {
public:
    BALLHOP_COMPONENT(Tween)
    void OnDestroy() override { Tween::Stop(gameObject()); }
};

TweenWorld* FindWorld(const Scene* scene) {
    auto it = Worlds().find(scene);
    return it == Worlds().end() ? nullptr : it->second;
}

TweenWorld& WorldFor(Scene* scene) {
    if (TweenWorld* w = FindWorld(scene)) return *w;
    auto world = std::make_shared<TweenWorld>(scene);
    Worlds()[scene] = world.get();
    scene->AddSystem(Scene::Stage::Tweens, [world] { world->Pass(); });
    return *world;
}

Vector3 Read(const Slot& s) {
    const Transform* t = s.target->transform();
    if (s.kind == Kind::Scale) return t->localScale;
    return s.isLocal ? t->localPosition : t->position();
}

void Write(Slot& s, const Vector3& v) {
    Transform* t = s.target->transform();
    auto masked = [&](Vector3 current) {
        for (int i = 0; i < 3; ++i) {
            if (s.axes & (1u << i)) current[i] = v[i];
        }
        return current;
    };
    if (s.kind == Kind::Scale) {
        t->localScale = masked(t->localScale);
    } else if (s.isLocal) {
        t->localPosition = masked(t->localPosition);
    } else {
        t->SetPosition(masked(t->position()));
    }
}

void TweenWorld::Apply(Slot& s, float share) {
    const float e = EaseValue(s.ease, share);
    if (s.kind == Kind::Value) {
        const float value = s.start.x + (s.end.x - s.start.x) * e;
        // Moved out while it runs (see the top of the file); put back if the tween lives on.
        std::function<void(float)> update = std::move(s.onUpdate);
        const std::uint32_t generation = s.generation;
        const std::size_t index = static_cast<std::size_t>(&s - slots_.data());
        if (update) update(value);
        Slot& after = slots_[index];
        if (after.target && after.generation == generation && !after.onUpdate) {
            after.onUpdate = std::move(update);
        }
        return;
    }
    if (s.kind == Kind::Move && s.method == Method::By) {
        const Vector3 delta = s.given * (e - s.lastEased);
        s.lastEased = e;
        Transform* t = s.target->transform();
        if (s.isLocal) {
            t->localPosition += delta;
        } else {
            t->SetPosition(t->position() + delta);
        }
        return;
    }
    Write(s, s.start + (s.end - s.start) * e);
}

bool TweenWorld::Begin(std::size_t index) {
    Slot& s = slots_[index];
    s.started = true;
    if (s.kind != Kind::Value) {
        // The newer tween of the same kind and method on the object wins.
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& o = slots_[i];
            if (i != index && o.target == s.target && o.started && o.kind == s.kind &&
                o.method == s.method) {
                Release(i);
            }
        }
        const Vector3 current = Read(s);
        Vector3 given = current;
        for (int i = 0; i < 3; ++i) {
            if (s.axes & (1u << i)) given[i] = s.given[i];
        }
        switch (s.method) {
            case Method::To:
                s.start = current;
                s.end = given;
                break;
            case Method::From:
                s.start = given;
                s.end = current;
                Write(s, s.start);
                break;
            case Method::By:
                if (s.kind == Kind::Scale) {
                    s.start = current;
                    s.end = Vector3::Scale(current, given);
                }
                s.lastEased = 0;
                break;
        }
    }
    if (s.onStart) {
        std::function<void()> start = std::move(s.onStart);
        const std::uint32_t generation = s.generation;
        start();
        const Slot& after = slots_[index];
        return after.target && after.generation == generation;
    }
    return true;
}

void TweenWorld::StepSlot(std::size_t index, float dt) {
    {
        Slot& s = slots_[index];
        if (!s.started) {
            s.delayLeft -= dt;
            if (s.delayLeft > kTimeSlack) return;
            dt = static_cast<float>(-s.delayLeft);  // what is left of this frame after the delay
            s.delayLeft = 0;
            if (!Begin(index)) return;
        }
    }
    Slot& s = slots_[index];
    const std::uint32_t generation = s.generation;
    s.elapsed += dt;
    const bool legEnds = s.time <= 0 || s.elapsed + kTimeSlack >= s.time;
    const float raw = legEnds ? 1.0f : static_cast<float>(s.elapsed / s.time);
    Apply(s, s.reverse ? 1.0f - raw : raw);
    if (!legEnds) return;

    Slot& done = slots_[index];
    if (!done.target || done.generation != generation) return;  // stopped by its own update
    std::function<void()> complete;
    if (done.loop == LoopType::None) {
        complete = std::move(done.onComplete);
        Release(index);
        if (complete) complete();
        return;
    }
    // Loops: the end value shows this frame; the next leg goes on from what is left of this
    // frame (less than one leg) on the next one.
    const double leftover =
        done.time > 0 ? std::min(done.elapsed - done.time, static_cast<double>(done.time)) : 0.0;
    done.elapsed = leftover > kTimeSlack ? leftover : 0.0;
    if (done.loop == LoopType::PingPong) done.reverse = !done.reverse;
    complete = std::move(done.onComplete);
    if (complete) complete();
    Slot& next = slots_[index];
    if (next.target && next.generation == generation && !next.onComplete) {
        next.onComplete = std::move(complete);
    }
}

void TweenWorld::Pass() {
    inPass_ = true;
    ++pass_;
    if (pass_ == 0) pass_ = 1;  // 0 marks tweens made outside a pass
    const float dt = Time::deltaTime();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.target || s.paused || s.createdPass == pass_) continue;
        if (!s.target->activeInHierarchy()) continue;
        StepSlot(i, dt);
    }
    inPass_ = false;
}

void Launch(GameObject* target, Kind kind, Method method, TweenArgs&& args,
            std::function<void(float)> onUpdate = {}, float from = 0, float to = 0) {
    if (!target) {
        Log::Warning("tween on no object ignored");
        return;
    }
    Scene* scene = target->scene();
    if (!scene) return;
    if (!target->GetComponent<TweenHost>()) target->AddComponent<TweenHost>();
    TweenWorld& world = WorldFor(scene);
    const std::size_t index = world.Allocate();
    Slot& s = world.At(index);
    s.target = target;
    s.kind = kind;
    s.method = method;
    s.loop = args.loop;
    s.ease = args.ease;
    s.isLocal = args.isLocal;
    s.time = args.time;
    s.delayLeft = args.delay;
    s.onComplete = std::move(args.onComplete);
    s.onStart = std::move(args.onStart);
    s.onUpdate = std::move(onUpdate);
    if (kind == Kind::Value) {
        s.start.x = from;
        s.end.x = to;
        return;
    }
    const std::optional<Vector3>& whole = kind == Kind::Scale ? args.scale : args.position;
    const float neutral = (kind == Kind::Scale && method == Method::By) ? 1.0f : 0.0f;
    s.given = {neutral, neutral, neutral};
    if (whole) {
        s.given = *whole;
        s.axes = 0b111;
    }
    const std::optional<float>* axis[3] = {&args.x, &args.y, &args.z};
    for (int i = 0; i < 3; ++i) {
        if (*axis[i]) {
            s.given[i] = **axis[i];
            s.axes |= static_cast<std::uint8_t>(1u << i);
        }
    }
}

}  // namespace

void Tween::MoveTo(GameObject* t, TweenArgs a) {
    Launch(t, Kind::Move, Method::To, std::move(a));
}
void Tween::MoveFrom(GameObject* t, TweenArgs a) {
    Launch(t, Kind::Move, Method::From, std::move(a));
}
void Tween::MoveBy(GameObject* t, TweenArgs a) {
    Launch(t, Kind::Move, Method::By, std::move(a));
}
void Tween::ScaleTo(GameObject* t, TweenArgs a) {
    Launch(t, Kind::Scale, Method::To, std::move(a));
}
void Tween::ScaleFrom(GameObject* t, TweenArgs a) {
    Launch(t, Kind::Scale, Method::From, std::move(a));
}
void Tween::ScaleBy(GameObject* t, TweenArgs a) {
    Launch(t, Kind::Scale, Method::By, std::move(a));
}

void Tween::ValueTo(GameObject* owner, float from, float to, TweenArgs args,
                    std::function<void(float)> onUpdate) {
    Launch(owner, Kind::Value, Method::To, std::move(args), std::move(onUpdate), from, to);
}

void Tween::Stop(GameObject* target) {
    if (!target) return;
    if (TweenWorld* w = FindWorld(target->scene()))
        w->ForTarget(target, [w](std::size_t i) { w->Release(i); });
}

void Tween::Pause(GameObject* target) {
    if (!target) return;
    if (TweenWorld* w = FindWorld(target->scene())) {
        w->ForTarget(target, [w](std::size_t i) { w->At(i).paused = true; });
    }
}

void Tween::Resume(GameObject* target) {
    if (!target) return;
    if (TweenWorld* w = FindWorld(target->scene())) {
        w->ForTarget(target, [w](std::size_t i) { w->At(i).paused = false; });
    }
}

int Tween::Count(GameObject* target) {
    int n = 0;
    if (!target) return 0;
    if (TweenWorld* w = FindWorld(target->scene()))
        w->ForTarget(target, [&n](std::size_t) { ++n; });
    return n;
}

}  // namespace engine
