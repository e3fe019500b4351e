// SpriteRenderer: draws a sprite, tinted by `color`, in the plane of its object (x right,
// y up) at its world transform. No sprite, nothing drawn.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    BALLHOP_COMPONENT(SpriteRenderer)

    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
};

}  // namespace engine
