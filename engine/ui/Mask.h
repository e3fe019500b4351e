// Mask: clips the drawing and the hits of the object's children (not of its own graphic) to
// its rectangle's axis-aligned box on screen; nested masks clip to the overlap. A scroll
// view's viewport carries one (ScrollRect adds it when the viewport has none).
#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour {
public:
    BALLHOP_COMPONENT(Mask)
};

}  // namespace engine
