// Image: a sprite (or a plain colour box without one) stretched over the object's rectangle.
// type Filled draws only a share of it (fillAmount 0..1) for countdown rings and progress
// bars: fillMethod Horizontal (fillOrigin 0 from the left, 1 from the right), Vertical
// (0 from the bottom, 1 from the top), Radial360 (a pie from fillOrigin 0 bottom, 1 right,
// 2 top, 3 left, clockwise or not). preserveAspect fits the sprite into the rectangle without
// stretching it.
//
// The buttons' shine: when the image has a material, its float properties "_Power" (strength,
// 0 none) and "_SpeedX" (sweeps a second) are read each frame and passed on to the drawing,
// with the game clock, so a tween on "_Power" fades the sweep out.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    BALLHOP_COMPONENT(Image)

    enum class Type : std::uint8_t { Simple, Filled };

    SpritePtr sprite;
    MaterialPtr material;  // optional: the shine properties
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    void Paint(DrawList2D& list, const UiPaintContext& ctx) const override;
};

}  // namespace engine
