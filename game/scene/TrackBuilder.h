// TrackBuilder: the track of the scene "Game": the root "StepList" at the world origin with
// its pool of 21 steps "Step (0)" to "Step (20)", each laid out as StepController expects
// (see game/track/StepController.h), and the sprites the steps draw their score digits and
// combo words with (painted by ArtSprites). A sprite already registered under a path is kept.
//
// Geometry, in the track's frame (z forward, y up): a step's top face is at y = 0; the body
// collider (tag "Step", on "Step/Model", shrinking with it) is kStepWidth wide and
// kStepDepth deep. The carried objects' colliders (tags "Jewel", "ComboPoint", "ColorPoint",
// "Trap", "Flag") are trigger boxes lying on the top face, up to kCarriedTop high, as deep as
// the step; the flag's covers the whole step. A landing ray cast straight down from any
// height above kCarriedTop therefore meets a carried object before the body.
#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace TrackBuilder {

inline constexpr int kPoolSize = 21;
inline constexpr float kStepWidth = 2.0f;
inline constexpr float kStepDepth = 1.2f;
inline constexpr float kStepThickness = 0.3f;
inline constexpr float kCarriedWidth = 0.7f;
inline constexpr float kCarriedTop = 0.25f;

// Resource path of the sprite of a score digit (0 to 9).
std::string DigitSpritePath(int digit);

// Builds the track root, the pool and the sprites in the current scene.
void Build(engine::Scene& scene);

}  // namespace TrackBuilder
