// ArtEffects: the particle pictures as distance-shaped alpha, and each effect's description.
#include "game/art/ArtEffects.h"

#include <algorithm>
#include <cmath>
#include <memory>

using engine::Color;
using engine::ParticleSystem;
using engine::TextureData;

namespace ArtEffects {
namespace {

// The game's candy colours, shared by the confetti and the pass effects.
const Color kPink{1.0f, 0.45f, 0.68f, 1};
const Color kYellow{1.0f, 0.86f, 0.25f, 1};
const Color kMint{0.40f, 0.92f, 0.72f, 1};
const Color kSky{0.38f, 0.72f, 1.0f, 1};
const Color kLilac{0.72f, 0.55f, 1.0f, 1};
const Color kOrange{1.0f, 0.62f, 0.28f, 1};
const Color kGold{1.0f, 0.80f, 0.22f, 1};

// Fades in from nothing, holds, and fades out: the soft ends every effect has.
std::vector<Color> FadeOut(float hold = 1) {
    return {{1, 1, 1, 1}, {1, 1, 1, hold}, {1, 1, 1, 0}};
}

engine::TexturePtr Make(const char* name, TextureData data) {
    return std::make_shared<engine::Texture>(name,
                                             std::make_shared<const TextureData>(std::move(data)));
}

void White(TextureData& t, int x, int y, float alpha) {
    t.SetPixel(x, y, {1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)});
}

}  // namespace

TextureData SoftDotPixels(int size) {
    TextureData t(size, size);
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - c, y - c) / (size * 0.5f);
            // A round body with a soft rim: bright inside, feathered out.
            const float a = 1 - std::clamp((d - 0.35f) / 0.65f, 0.0f, 1.0f);
            White(t, x, y, a * a * (3 - 2 * a));
        }
    return t;
}

TextureData StarPixels(int size) {
    TextureData t(size, size);
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x - c, dy = y - c;
            const float r = std::hypot(dx, dy) / (size * 0.5f);
            // Five rounded points: the star's radius swings between 0.5 and 0.95 with the angle.
            const float a = std::atan2(dx, dy);
            const float wave = 0.5f + 0.5f * std::cos(5 * a);
            const float edge = 0.48f + 0.47f * std::pow(wave, 1.6f);
            const float inside = std::clamp((edge - r) * size * 0.25f, 0.0f, 1.0f);
            const float glow = std::max(0.0f, 1 - r) * 0.25f;  // a little halo
            White(t, x, y, std::max(inside, glow));
        }
    return t;
}

TextureData ConfettiPixels(int width, int height) {
    TextureData t(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // A strip with rounded ends, a third as tall as wide, lit a little along its middle.
            const float u = (x + 0.5f) / width * 2 - 1, v = (y + 0.5f) / height * 2 - 1;
            const float body = std::clamp((0.36f - std::fabs(v)) * height * 0.5f, 0.0f, 1.0f);
            const float ends = std::clamp((1 - std::fabs(u)) * width * 0.25f, 0.0f, 1.0f);
            const float a = body * ends;
            const float shade = 0.85f + 0.15f * (1 - std::fabs(v) / 0.36f);
            t.SetPixel(x, y, {shade, shade, shade, a});
        }
    return t;
}

const engine::TexturePtr& SoftDot() {
    static const engine::TexturePtr t = Make("ParticleSoftDot", SoftDotPixels(64));
    return t;
}
const engine::TexturePtr& Star() {
    static const engine::TexturePtr t = Make("ParticleStar", StarPixels(64));
    return t;
}
const engine::TexturePtr& ConfettiStrip() {
    static const engine::TexturePtr t = Make("ParticleConfetti", ConfettiPixels(32, 32));
    return t;
}

void CloudPuff(ParticleSystem& p) {
    // A creamy ring of puffs that swells and melts, flat along the step.
    p.main.duration = 0.3f;
    p.main.startLifetime = {0.45f, 0.7f};
    p.main.startSpeed = {1.2f, 2.0f};
    p.main.startSize = {0.6f, 0.9f};
    p.main.startRotation = {0, 360};
    p.main.angularVelocity = {20, 60};
    p.main.drag = 3.5f;
    p.main.gravity = {0, 0.6f, 0};
    p.main.maxParticles = 16;
    p.emission.burstCount = 12;
    p.shape.type = ParticleSystem::ShapeType::Hemisphere;
    p.shape.scale = {1, 0.35f, 1};
    p.shape.radius = 0.25f;
    p.shape.offset = {0, 0.55f, 0};  // the effect sits at the step's root, 0.4 under its top
    p.overLifetime.sizeStart = 0.7f;
    p.overLifetime.sizeEnd = 1.5f;
    p.overLifetime.growIn = 0.15f;
    p.overLifetime.colors = {{1, 1, 1, 1}, {1, 1, 1, 0.8f}, {1, 1, 1, 0}};
    p.startColors = {{1, 1, 1, 1}, {1, 0.97f, 0.9f, 1}, {0.94f, 0.97f, 1, 1}};
    p.texture = SoftDot();
}

void Confetti(ParticleSystem& p) {
    // Strips in the candy colours thrown up, tumbling and fluttering down.
    p.main.duration = 0.2f;
    p.main.startLifetime = {0.9f, 1.4f};
    p.main.startSpeed = {3.0f, 5.0f};
    p.main.startSize = {0.14f, 0.22f};
    p.main.angularVelocity = {180, 540};
    p.main.gravity = {0, -7, 0};
    p.main.drag = 1.6f;
    p.main.maxParticles = 40;
    p.emission.burstCount = 32;
    p.shape.type = ParticleSystem::ShapeType::Cone;
    p.shape.coneAngle = 40;
    p.shape.offset = {0, 0.3f, 0};  // out of the step's top
    p.overLifetime.colors = FadeOut();
    p.overLifetime.growIn = 0.08f;
    p.startColors = {kPink, kYellow, kMint, kSky, kLilac, kOrange};
    p.texture = ConfettiStrip();
}

void StarExplosion(ParticleSystem& p) {
    // The flash: one warm glow that pops and fades.
    p.main.duration = 0.1f;
    p.main.startLifetime = {0.35f, 0.35f};
    p.main.startSpeed = {0, 0};
    p.main.startSize = {1.6f, 1.6f};
    p.main.maxParticles = 2;
    p.shape.offset = {0, 0.3f, 0};
    p.emission.burstCount = 1;
    p.overLifetime.sizeStart = 0.6f;
    p.overLifetime.sizeEnd = 1.3f;
    p.overLifetime.colors = {{1, 1, 1, 0.9f}, {1, 1, 1, 0}};
    p.startColors = {{1, 0.55f, 0.4f, 1}};
    p.texture = SoftDot();
    p.additive = true;
}

void StarBurstDebris(ParticleSystem& p) {
    // Small sparks flung out and falling.
    p.main.duration = 0.1f;
    p.main.startLifetime = {0.5f, 0.9f};
    p.main.startSpeed = {3, 6};
    p.main.startSize = {0.08f, 0.16f};
    p.main.gravity = {0, -6, 0};
    p.main.drag = 1.5f;
    p.main.maxParticles = 24;
    p.emission.burstCount = 20;
    p.shape.type = ParticleSystem::ShapeType::Sphere;
    p.shape.offset = {0, 0.3f, 0};
    p.overLifetime.sizeEnd = 0.3f;
    p.overLifetime.colors = FadeOut();
    p.startColors = {kYellow, kOrange, {1, 0.4f, 0.35f, 1}};
    p.texture = SoftDot();
    p.additive = true;
}

void StarBurst(ParticleSystem& p) {
    // Fat spinning stars that pop out in a ring and shrink away.
    p.main.duration = 0.1f;
    p.main.startLifetime = {0.6f, 0.8f};
    p.main.startSpeed = {2.5f, 3.5f};
    p.main.startSize = {0.3f, 0.45f};
    p.main.angularVelocity = {90, 240};
    p.main.drag = 3;
    p.main.maxParticles = 12;
    p.emission.burstCount = 8;
    p.shape.type = ParticleSystem::ShapeType::Circle;
    p.shape.offset = {0, 0.3f, 0};
    p.overLifetime.growIn = 0.15f;
    p.overLifetime.sizeEnd = 0.2f;
    p.overLifetime.colors = FadeOut();
    p.startColors = {{1, 0.35f, 0.35f, 1}, kYellow, kOrange};
    p.texture = Star();
}

void Pass100(ParticleSystem& p) {
    // A golden ring of stars round the ball, rising as it spreads; it follows the ball.
    p.main.duration = 0.2f;
    p.main.worldSpace = false;
    p.main.startLifetime = {0.7f, 1.0f};
    p.main.startSpeed = {2.5f, 3.2f};
    p.main.startSize = {0.25f, 0.4f};
    p.main.angularVelocity = {60, 200};
    p.main.gravity = {0, 1.5f, 0};
    p.main.drag = 2.5f;
    p.main.maxParticles = 24;
    p.emission.burstCount = 18;
    p.shape.type = ParticleSystem::ShapeType::Sphere;
    p.shape.scale = {1, 0.2f, 1};
    p.shape.radius = 0.3f;
    p.shape.offset = {0, 0.9f, 0};  // round the ball, which bounces above the player's root
    p.overLifetime.growIn = 0.12f;
    p.overLifetime.sizeEnd = 0.4f;
    p.overLifetime.colors = FadeOut();
    p.startColors = {kGold, {1, 0.93f, 0.55f, 1}, {1, 1, 1, 1}};
    p.texture = Star();
}

void Pass1000(ParticleSystem& p, int index) {
    p.main.worldSpace = false;
    p.shape.offset = {0, 0.9f, 0};
    if (index == 1) {
        // A fountain of confetti over the ball.
        p.main.duration = 0.4f;
        p.main.startLifetime = {1.2f, 1.8f};
        p.main.startSpeed = {5, 8};
        p.main.startSize = {0.16f, 0.26f};
        p.main.angularVelocity = {180, 600};
        p.main.gravity = {0, -8, 0};
        p.main.drag = 1.2f;
        p.main.maxParticles = 90;
        p.emission.burstCount = 40;
        p.emission.rateOverTime = 100;
        p.shape.type = ParticleSystem::ShapeType::Cone;
        p.shape.coneAngle = 30;
        p.overLifetime.colors = FadeOut();
        p.startColors = {kPink, kYellow, kMint, kSky, kLilac, kOrange};
        p.texture = ConfettiStrip();
    } else {
        // A shower of stars in every colour, wide round the ball.
        p.main.duration = 0.3f;
        p.main.startLifetime = {0.9f, 1.3f};
        p.main.startSpeed = {3.5f, 5.5f};
        p.main.startSize = {0.3f, 0.5f};
        p.main.angularVelocity = {90, 300};
        p.main.gravity = {0, -3, 0};
        p.main.drag = 1.8f;
        p.main.maxParticles = 40;
        p.emission.burstCount = 30;
        p.shape.type = ParticleSystem::ShapeType::Hemisphere;
        p.shape.radius = 0.4f;
        p.overLifetime.growIn = 0.1f;
        p.overLifetime.sizeEnd = 0.3f;
        p.overLifetime.colors = FadeOut();
        p.startColors = {kGold, kPink, kSky, kMint};
        p.texture = Star();
    }
}

}  // namespace ArtEffects
