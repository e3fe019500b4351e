// SpriteRenderer: draws a sprite, tinted by `color` (and the material's colour, if it has
// one), in the plane of its object (x right, y up) at its world transform: a quad of the
// sprite's rectangle divided by its pixelsPerUnit, placed by its pivot, mirrored by flipX
// and flipY. Sprites are see-through, drawn with the other transparent things back to front.
// No sprite, or a sprite without a texture, draws nothing.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    BALLHOP_COMPONENT(SpriteRenderer)

    SpriteRenderer() : Renderer(Kind::Sprite) {}

    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false, flipY = false;
};

}  // namespace engine
