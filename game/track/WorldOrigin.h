// WorldOrigin: keeps a long run near the origin, where floats are fine-grained. The ball runs
// along +z for as long as the player lands; past 2^19 units (some nine hours of flawless
// play) a float's step is a sixteenth of a unit, the ball's per-frame advance rounds with a
// bias and it misses a step, and the picture shakes long before that. So once the ball has
// gone kShiftAt along, the whole playing world (the ball, every step, the scenery pieces,
// the following camera and the marks that say where the next step and piece go) moves back
// by one fixed distance together, in the same frame, so nothing on screen moves relative to
// anything else. The distance is a whole number of step spacings and scenery lengths and the
// positions it is taken from lie within a factor of two of it, so every subtraction is exact
// and a run stays deterministic. Runs shorter than kShiftAt are untouched.
#pragma once

namespace engine {
class Transform;
}

namespace WorldOrigin {

// The distance the world moves back: the largest whole number of (step spacing x scenery
// length) within 2^14 units. Zero when the scene has no track or scenery to keep in step.
double ShiftDistance();

// Moves the world back when `ball` has gone at least twice the shift distance along z.
// Returns the distance moved (0 when nothing moved).
double Recentre(engine::Transform* ball);

// Moves the whole playing world with `ball` back by `back` along z (forward when negative).
void MoveBack(engine::Transform* ball, float back);

}  // namespace WorldOrigin
