// ScaleOverTime: a routine that eases the local scale of one or more objects, each from its
// own start value to its own target, together over one time in seconds, with the
// "easeOutExpo" curve the collection screen's item animations use, ending exactly on the
// targets. A time of 0 or less sets the targets at once. Items start it under a name
// (StartRoutine) so that a new animation can stop the one still running.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

struct ScaleStep {
    engine::Transform* target = nullptr;  // skipped when null
    engine::Vector3 from;
    engine::Vector3 to;
};

engine::Routine ScaleOverTime(std::vector<ScaleStep> steps, float seconds);
engine::Routine ScaleOverTime(engine::Transform* target, engine::Vector3 from, engine::Vector3 to,
                              float seconds);
