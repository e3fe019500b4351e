// ArtEffects: the looks of the game's particle effects. Each function describes one effect on
// the ParticleSystem the scene builder made for it (bursts, speeds, sizes, colours, gravity,
// spin, picture); the engine's drawing side does the rest. The pictures are generated here:
// a soft dot (puffs and glows), a five-pointed star and a confetti strip, made once and
// shared by every effect that wears them.
//
// The effects are bright and soft, like a toy: a creamy cloud puff where the ball lands,
// confetti in the game's candy colours for a gem, a star explosion (flash, stars, debris), and
// the pass effects at 100 (a golden ring of stars round the ball) and 1000 (a fountain of
// confetti and a shower of stars).
#pragma once

#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureData.h"

namespace ArtEffects {

// The pictures (white, shaped by their alpha, so the particles' colours tint them).
engine::TextureData SoftDotPixels(int size);
engine::TextureData StarPixels(int size);
engine::TextureData ConfettiPixels(int width, int height);
const engine::TexturePtr& SoftDot();
const engine::TexturePtr& Star();
const engine::TexturePtr& ConfettiStrip();

// The step's effects ("CloudEffect", "ConfettiEffect", "StarExplosion (Red)" with its
// "StarBurstDebris" and "StarBurst").
void CloudPuff(engine::ParticleSystem& p);
void Confetti(engine::ParticleSystem& p);
void StarExplosion(engine::ParticleSystem& p);
void StarBurstDebris(engine::ParticleSystem& p);
void StarBurst(engine::ParticleSystem& p);
// The ball's pass effects: "Pass100" and the two more of the thousands ("Pass1000 (1)",
// "Pass1000 (2)"; index 1 or 2).
void Pass100(engine::ParticleSystem& p);
void Pass1000(engine::ParticleSystem& p, int index);

}  // namespace ArtEffects
