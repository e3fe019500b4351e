// ArtEffects: the particle pictures as distance-shaped alpha, and each effect's description.
#include "game/art/ArtEffects.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "game/art/ArtPaint.h"
#include "game/art/Palette.h"

using engine::Color;
using engine::ParticleSystem;
using engine::TextureData;

namespace ArtEffects {
namespace {

namespace Pal = ArtPaint::Palette;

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
    static const engine::TexturePtr t = ArtPaint::MakeTexture("ParticleSoftDot", SoftDotPixels(64));
    return t;
}
const engine::TexturePtr& Star() {
    static const engine::TexturePtr t = ArtPaint::MakeTexture("ParticleStar", StarPixels(64));
    return t;
}
const engine::TexturePtr& ConfettiStrip() {
    static const engine::TexturePtr t =
        ArtPaint::MakeTexture("ParticleConfetti", ConfettiPixels(32, 32));
    return t;
}

namespace {

using Shape = ParticleSystem::ShapeType;

// One effect's look: the particle system's settings (the rest keep the system's defaults),
// its colours and its picture.
enum class Picture { SoftDot, Star, Confetti };
struct Look {
    ParticleSystem::Main main;
    ParticleSystem::Emission emission;
    ParticleSystem::Shape shape;
    // Over the particle's life: its size from sizeStart to sizeEnd times the start size, after
    // popping up over the first growIn of it, and its colour through lifeColors.
    float sizeStart = 1, sizeEnd = 1, growIn = 0;
    std::vector<Color> lifeColors;
    std::vector<Color> startColors;
    Picture picture = Picture::SoftDot;
    bool additive = false;
};

// Fades in from nothing, holds, and fades out: the soft ends every effect has.
const std::vector<Color> kFadeOut{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 0}};
// The game's candy colours, shared by the confetti.
const std::vector<Color> kCandy{Pal::Pink, Pal::Sun, Pal::Mint, Pal::Sky, Pal::Lilac, Pal::Orange};

enum LookName {
    kCloudPuff,
    kConfetti,
    kStarExplosion,
    kDebris,
    kStarBurst,
    kPass100,
    kPass1000Confetti,
    kPass1000Stars,
    kLooks_
};

const Look& LookOf(LookName name) {
    static const Look kLooks[] = {
        // A creamy ring of puffs that swells and melts, flat along the step; the effect sits
        // at the step's root, 0.4 under its top.
        {.main = {.duration = 0.3f,
                  .startLifetime = {0.45f, 0.7f},
                  .startSpeed = {1.2f, 2.0f},
                  .startSize = {0.6f, 0.9f},
                  .startRotation = {0, 360},
                  .angularVelocity = {20, 60},
                  .gravity = {0, 0.6f, 0},
                  .drag = 3.5f,
                  .maxParticles = 16},
         .emission = {.burstCount = 12},
         .shape = {.type = Shape::Hemisphere,
                   .radius = 0.25f,
                   .scale = {1, 0.35f, 1},
                   .offset = {0, 0.55f, 0}},
         .sizeStart = 0.7f,
         .sizeEnd = 1.5f,
         .growIn = 0.15f,
         .lifeColors = {{1, 1, 1, 1}, {1, 1, 1, 0.8f}, {1, 1, 1, 0}},
         .startColors = {{1, 1, 1, 1}, {1, 0.97f, 0.9f, 1}, {0.94f, 0.97f, 1, 1}}},
        // Strips in the candy colours thrown up out of the step's top, tumbling and
        // fluttering down.
        {.main = {.duration = 0.2f,
                  .startLifetime = {0.9f, 1.4f},
                  .startSpeed = {3.0f, 5.0f},
                  .startSize = {0.14f, 0.22f},
                  .angularVelocity = {180, 540},
                  .gravity = {0, -7, 0},
                  .drag = 1.6f,
                  .maxParticles = 40},
         .emission = {.burstCount = 32},
         .shape = {.type = Shape::Cone, .coneAngle = 40, .offset = {0, 0.3f, 0}},
         .growIn = 0.08f,
         .lifeColors = kFadeOut,
         .startColors = kCandy,
         .picture = Picture::Confetti},
        // The flash: one warm glow that pops and fades.
        {.main = {.duration = 0.1f,
                  .startLifetime = {0.35f, 0.35f},
                  .startSpeed = {0, 0},
                  .startSize = {1.6f, 1.6f},
                  .maxParticles = 2},
         .emission = {.burstCount = 1},
         .shape = {.offset = {0, 0.3f, 0}},
         .sizeStart = 0.6f,
         .sizeEnd = 1.3f,
         .lifeColors = {{1, 1, 1, 0.9f}, {1, 1, 1, 0}},
         .startColors = {{1, 0.55f, 0.4f, 1}},
         .additive = true},
        // Small sparks flung out and falling.
        {.main = {.duration = 0.1f,
                  .startLifetime = {0.5f, 0.9f},
                  .startSpeed = {3, 6},
                  .startSize = {0.08f, 0.16f},
                  .gravity = {0, -6, 0},
                  .drag = 1.5f,
                  .maxParticles = 24},
         .emission = {.burstCount = 20},
         .shape = {.type = Shape::Sphere, .offset = {0, 0.3f, 0}},
         .sizeEnd = 0.3f,
         .lifeColors = kFadeOut,
         .startColors = {Pal::Sun, Pal::Orange, Pal::Red},
         .additive = true},
        // Fat spinning stars that pop out in a ring and shrink away.
        {.main = {.duration = 0.1f,
                  .startLifetime = {0.6f, 0.8f},
                  .startSpeed = {2.5f, 3.5f},
                  .startSize = {0.3f, 0.45f},
                  .angularVelocity = {90, 240},
                  .drag = 3,
                  .maxParticles = 12},
         .emission = {.burstCount = 8},
         .shape = {.type = Shape::Circle, .offset = {0, 0.3f, 0}},
         .sizeEnd = 0.2f,
         .growIn = 0.15f,
         .lifeColors = kFadeOut,
         .startColors = {Pal::Red, Pal::Sun, Pal::Orange},
         .picture = Picture::Star},
        // A golden ring of stars round the ball (which bounces above the player's root),
        // rising as it spreads; it follows the ball.
        {.main = {.duration = 0.2f,
                  .startLifetime = {0.7f, 1.0f},
                  .startSpeed = {2.5f, 3.2f},
                  .startSize = {0.25f, 0.4f},
                  .angularVelocity = {60, 200},
                  .gravity = {0, 1.5f, 0},
                  .drag = 2.5f,
                  .worldSpace = false,
                  .maxParticles = 24},
         .emission = {.burstCount = 18},
         .shape =
             {.type = Shape::Sphere, .radius = 0.3f, .scale = {1, 0.2f, 1}, .offset = {0, 0.9f, 0}},
         .sizeEnd = 0.4f,
         .growIn = 0.12f,
         .lifeColors = kFadeOut,
         .startColors = {Pal::Sun, {1, 0.93f, 0.55f, 1}, Pal::White},
         .picture = Picture::Star},
        // A fountain of confetti over the ball.
        {.main = {.duration = 0.4f,
                  .startLifetime = {1.2f, 1.8f},
                  .startSpeed = {5, 8},
                  .startSize = {0.16f, 0.26f},
                  .angularVelocity = {180, 600},
                  .gravity = {0, -8, 0},
                  .drag = 1.2f,
                  .worldSpace = false,
                  .maxParticles = 90},
         .emission = {.burstCount = 40, .rateOverTime = 100},
         .shape = {.type = Shape::Cone, .coneAngle = 30, .offset = {0, 0.9f, 0}},
         .lifeColors = kFadeOut,
         .startColors = kCandy,
         .picture = Picture::Confetti},
        // A shower of stars in every colour, wide round the ball.
        {.main = {.duration = 0.3f,
                  .startLifetime = {0.9f, 1.3f},
                  .startSpeed = {3.5f, 5.5f},
                  .startSize = {0.3f, 0.5f},
                  .angularVelocity = {90, 300},
                  .gravity = {0, -3, 0},
                  .drag = 1.8f,
                  .worldSpace = false,
                  .maxParticles = 40},
         .emission = {.burstCount = 30},
         .shape = {.type = Shape::Hemisphere, .radius = 0.4f, .offset = {0, 0.9f, 0}},
         .sizeEnd = 0.3f,
         .growIn = 0.1f,
         .lifeColors = kFadeOut,
         .startColors = {Pal::Sun, Pal::Pink, Pal::Sky, Pal::Mint},
         .picture = Picture::Star},
    };
    static_assert(std::size(kLooks) == kLooks_);
    return kLooks[name];
}

// The one painter: copies a look's description onto the particle system.
void Wear(ParticleSystem& p, LookName name) {
    const Look& look = LookOf(name);
    p.main = look.main;
    p.emission = look.emission;
    p.shape = look.shape;
    p.overLifetime.sizeStart = look.sizeStart;
    p.overLifetime.sizeEnd = look.sizeEnd;
    p.overLifetime.growIn = look.growIn;
    p.overLifetime.colors = look.lifeColors;
    p.startColors = look.startColors;
    switch (look.picture) {
        case Picture::SoftDot:
            p.texture = SoftDot();
            break;
        case Picture::Star:
            p.texture = Star();
            break;
        case Picture::Confetti:
            p.texture = ConfettiStrip();
            break;
    }
    p.additive = look.additive;
}

}  // namespace

void CloudPuff(ParticleSystem& p) {
    Wear(p, kCloudPuff);
}
void Confetti(ParticleSystem& p) {
    Wear(p, kConfetti);
}
void StarExplosion(ParticleSystem& p) {
    Wear(p, kStarExplosion);
}
void StarBurstDebris(ParticleSystem& p) {
    Wear(p, kDebris);
}
void StarBurst(ParticleSystem& p) {
    Wear(p, kStarBurst);
}
void Pass100(ParticleSystem& p) {
    Wear(p, kPass100);
}
void Pass1000(ParticleSystem& p, int index) {
    Wear(p, index == 1 ? kPass1000Confetti : kPass1000Stars);
}

}  // namespace ArtEffects
