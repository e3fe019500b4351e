// ParticleSystem: a particle effect on a scene object. The game sees the model only: Play()
// (re)starts it, Stop() stops its emission, isPlaying, PlayCount and StartedAt tell what was
// asked. What the effect looks like is its description (`main`, `emission`, `shape`,
// `overLifetime`, `texture`), given by the art code when the object is built.
//
// The particles themselves belong to the drawing side: a renderer calls Simulate once per
// drawn frame, which advances them on the game clock (Time::time(), so a paused game holds
// its effects still) in a fixed pool of main.maxParticles made on the first call, with a
// random generator of the system's own: drawing never touches the game's seeded
// engine::Random, so a run plays the same with or without a window. Headless nothing calls
// Simulate, and the model is all there is.
//
// Each Play() emits the bursts again from the start of the cycle; particles already flying
// live out their lives. Stop() ends emission, and the flying ones fade out as they would.
// Particles are drawn as camera-facing squares of their size, tinted by their colour.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"

namespace engine {

// A value picked at random between min and max for each particle.
struct ParticleRange {
    float min = 0, max = 0;
};

class ParticleSystem : public Component {
public:
    BALLHOP_COMPONENT(ParticleSystem)

    struct Main {
        float duration = 1;    // seconds of one emission cycle
        bool looping = false;  // cycles again after duration
        ParticleRange startLifetime{0.6f, 1.0f};
        ParticleRange startSpeed{1, 3};
        ParticleRange startSize{0.2f, 0.4f};
        ParticleRange startRotation{0, 360};  // degrees
        ParticleRange angularVelocity{0, 0};  // degrees a second (spin), either way
        Vector3 gravity{0, 0, 0};             // units a second squared, world axes
        float drag = 0;                       // share of the speed lost each second
        bool worldSpace = true;               // false: particles follow the object as it moves
        int maxParticles = 64;
    };
    struct Emission {
        int burstCount = 0;      // emitted at once at the start of each cycle
        float rateOverTime = 0;  // particles a second while the cycle runs
    };
    enum class ShapeType : std::uint8_t {
        Sphere,      // any direction
        Hemisphere,  // any direction with +y up
        Cone,        // around +y, within coneAngle of it
        Circle,      // outwards in the x-y plane
    };
    struct Shape {
        ShapeType type = ShapeType::Sphere;
        float radius = 0;         // particles start this far out along their direction, at most
        float coneAngle = 25;     // degrees
        Vector3 scale{1, 1, 1};   // squashes the directions (a flat puff: y small)
        Vector3 offset{0, 0, 0};  // where emission centres, from the object (its axes)
    };
    struct OverLifetime {
        float sizeStart = 1, sizeEnd = 1;  // multiplies the start size, along the life
        float growIn = 0;                  // share of the life spent popping up from 0
        // The colour runs through these, evenly along the life, multiplied by the start
        // colour (empty: the start colour throughout).
        std::vector<Color> colors;
    };

    Main main;
    Emission emission;
    Shape shape;
    OverLifetime overLifetime;
    // Start colours: each particle takes one at random (empty: white).
    std::vector<Color> startColors;
    TexturePtr texture;     // the particle's picture (none: a plain square)
    bool additive = false;  // glows: adds its light to what is behind

    void Play() {
        playing = true;
        ++playCount;
        startedAt = Time::time();
    }
    void Stop() { playing = false; }
    bool isPlaying() const { return playing; }
    int PlayCount() const { return playCount; }
    double StartedAt() const { return startedAt; }

    // ---- the drawing side ----
    struct Particle {
        Vector3 position;  // world space, or local when main.worldSpace is false
        Vector3 velocity;
        Color color;
        float size = 0;
        float rotation = 0, spin = 0;
        float age = 0, lifetime = 1;
    };
    // Joins and leaves the scene's draw lists (RenderRegistry).
    void Awake() override;
    void OnDestroy() override;

    // Advances the particles to the game clock's `now`.
    void Simulate(double now);
    // The live particles (position space as main.worldSpace says).
    const std::vector<Particle>& Particles() const { return particles_; }
    int AliveCount() const { return static_cast<int>(particles_.size()); }
    // A particle's size and colour at its age (the over-lifetime curves applied).
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

private:
    void Emit(int count, const Vector3& origin);
    float Random01();
    float Pick(const ParticleRange& r) { return r.min + (r.max - r.min) * Random01(); }

    bool playing = false;
    int playCount = 0;
    double startedAt = 0;

    std::vector<Particle> particles_;  // capacity main.maxParticles, made once
    bool simulated_ = false;
    int seenPlayCount_ = 0;
    double lastTime_ = 0;
    float cycleTime_ = 0;
    float emitDebt_ = 0;
    bool burstDone_ = true;
    bool emitting_ = false;
    std::uint32_t rng_ = 0;
};

}  // namespace engine
