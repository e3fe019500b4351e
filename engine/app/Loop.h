// The fixed-step loop. One Tick is one frame of 1/60 s: the clock advances, the frame's
// pointer input is offered to the overlays (engine/render/Overlay.h) and becomes current,
// finished web requests and game-services replies are handed over, the active scene runs its
// frame (see engine/core/Scene.h for the order inside it), and a scene load requested during
// the frame happens at its end. The desktop and browser loops call Tick as often as real time
// asks for (from a clamped accumulator) and then draw once; the simulator calls it back to
// back.
#pragma once

#include "engine/input/Input.h"

namespace engine {

class Loop {
public:
    static void Tick(const InputFrame& input);
};

}  // namespace engine
