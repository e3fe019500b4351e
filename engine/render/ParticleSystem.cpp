// ParticleSystem: emission, motion and the over-lifetime curves of the drawing side.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
namespace {

constexpr double kMaxStep = 0.1;  // a long pause does not fling the particles

}  // namespace

// The registry keeps a raw pointer to this system, so this Join must be paired with the Leave in
// OnDestroy, under the same scene.
void ParticleSystem::Awake() {
    RenderRegistry::Join(gameObject()->scene(), this);
}

void ParticleSystem::OnDestroy() {
    RenderRegistry::Leave(gameObject()->scene(), this);
}

float ParticleSystem::Random01() {
    // xorshift32, seeded from the system's address: drawing-only randomness.
    if (rng_ == 0) rng_ = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(this)) | 1u;
    // Xorshift can never leave a state of zero, which is why the seed has its lowest bit set.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count, const Vector3& origin) {
    // A full pool drops the excess instead of replacing live particles; a zero or negative count
    // emits nothing.
    const int room = main.maxParticles - static_cast<int>(particles_.size());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Vector3 dir;
        switch (shape.type) {
            case ShapeType::Sphere:
            case ShapeType::Hemisphere: {
                // An even height along y plus an even angle around it spreads directions evenly
                // over the sphere. The max below guards the square root against rounding just
                // under zero.
                const float z = Random01() * 2 - 1;
                const float a = Random01() * 2 * Mathf::PI;
                const float r = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = {r * std::cos(a), z, r * std::sin(a)};
                if (shape.type == ShapeType::Hemisphere) dir.y = std::fabs(dir.y);
                break;
            }
            case ShapeType::Cone: {
                const float tilt = Random01() * shape.coneAngle * Mathf::Deg2Rad;
                const float a = Random01() * 2 * Mathf::PI;
                dir = {std::sin(tilt) * std::cos(a), std::cos(tilt), std::sin(tilt) * std::sin(a)};
                break;
            }
            case ShapeType::Circle: {
                const float a = Random01() * 2 * Mathf::PI;
                dir = {std::cos(a), std::sin(a), 0};
                break;
            }
        }
        // The direction is not made unit length again, so the scale also shrinks or stretches the
        // start distance and the speed along each axis.
        dir = Vector3::Scale(dir, shape.scale);
        Particle p;
        p.position = origin + dir * (shape.radius * Random01());
        p.velocity = dir * Pick(main.startSpeed);
        p.color =
            startColors.empty()
                ? Color::white()
                : startColors[std::min(startColors.size() - 1,
                                       static_cast<std::size_t>(Random01() * startColors.size()))];
        p.size = Pick(main.startSize);
        p.rotation = Pick(main.startRotation);
        p.spin = Pick(main.angularVelocity) * (Random01() < 0.5f ? -1.0f : 1.0f);
        // The floor keeps lifetime above zero, because SizeOf and ColorOf divide by it.
        p.lifetime = std::max(0.01f, Pick(main.startLifetime));
        particles_.push_back(p);
    }
}

// Order matters here: restart or stop first, then move the old particles, then emit, so new
// particles are first drawn at age 0 where they started. On the first call no time has elapsed.
void ParticleSystem::Simulate(double now) {
    if (!simulated_) {
        particles_.reserve(static_cast<std::size_t>(std::max(0, main.maxParticles)));
        simulated_ = true;
        lastTime_ = now;
    }
    // Ages follow the clock; motion takes at most kMaxStep at once.
    const float elapsed = static_cast<float>(std::max(0.0, now - lastTime_));
    // After a gap of 0.5 s particles age by 0.5 s but move, and build up emission, for only 0.1 s.
    const float dt = std::min(elapsed, static_cast<float>(kMaxStep));
    lastTime_ = now;

    // Several Play() calls between two frames make one restart. A Stop() after them still wins,
    // since the next check clears emitting_ before the burst.
    if (playCount != seenPlayCount_) {  // a Play() since the last frame: a new cycle
        seenPlayCount_ = playCount;
        cycleTime_ = 0;
        emitDebt_ = 0;
        burstDone_ = false;
        emitting_ = true;
    }
    if (!playing) emitting_ = false;

    // Age and move the flying ones; the dead leave by swapping with the last.
    const float keep = std::max(0.0f, 1 - main.drag * dt);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += elapsed;
        if (p.age >= p.lifetime) {
            // The index stays put so that the particle swapped in is aged and moved in this same
            // pass.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + main.gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }

    if (!emitting_) return;
    // Only the origin is transformed; emission directions are not turned with the object. In local
    // mode positions, velocities and gravity all stay in the object's space.
    const Vector3 origin =
        main.worldSpace ? transform()->TransformPoint(shape.offset) : shape.offset;
    if (!burstDone_) {
        burstDone_ = true;
        Emit(emission.burstCount, origin);
    }
    if (emission.rateOverTime > 0) {
        // The fraction is carried over: at 30 a second and dt 0.05 the debt is 1.5, so one is
        // emitted and 0.5 kept; the next frame reaches 2.0 and emits two.
        emitDebt_ += emission.rateOverTime * dt;
        const int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        Emit(n, origin);
    }
    cycleTime_ += elapsed;
    if (cycleTime_ >= main.duration) {
        if (main.looping) {
            // Subtracting keeps the overshoot, so 1.02 s into a 1 s cycle starts the next at 0.02.
            // The new burst comes out on the next Simulate call.
            cycleTime_ -= main.duration;
            burstDone_ = false;
        } else {
            emitting_ = false;
        }
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    float s = p.size * Mathf::Lerp(overLifetime.sizeStart, overLifetime.sizeEnd, t);
    if (overLifetime.growIn > 0 && t < overLifetime.growIn) {
        // A little overshoot as it pops up: the toy-like springiness.
        const float g = t / overLifetime.growIn;
        // The factor runs from 0 at g = 0 through 0.65 at g = 0.5 to 1 at g = 1, so the size does
        // not jump when growing in ends.
        s *= g * (1.6f - 0.6f * g);
    }
    return s;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const std::vector<Color>& keys = overLifetime.colors;
    if (keys.empty()) return p.color;
    Color k = keys.front();
    if (keys.size() > 1) {
        const float t = Mathf::Clamp01(p.age / p.lifetime) * static_cast<float>(keys.size() - 1);
        // With three keys at 75% of life t is 1.5, halfway between keys 1 and 2. At the end of
        // life t is 2, and the cap holds i at 1 with f = 1, giving the last key without reading
        // past it.
        const std::size_t i = std::min(keys.size() - 2, static_cast<std::size_t>(t));
        const float f = t - static_cast<float>(i);
        const Color& a = keys[i];
        const Color& b = keys[i + 1];
        k = {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
             a.a + (b.a - a.a) * f};
    }
    return {p.color.r * k.r, p.color.g * k.g, p.color.b * k.b, p.color.a * k.a};
}

}  // namespace engine
