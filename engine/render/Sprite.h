// Sprite: a named picture, a rectangle of a texture (the step's score digits, the combo
// words). Sprites are made by the art code and found by path (Resources::LoadSprite).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::string name_, TexturePtr texture_ = {}, Rect rect_ = {0, 0, 1, 1})
        : name(std::move(name_)), texture(std::move(texture_)), rect(rect_) {}

    std::string name;
    TexturePtr texture;
    Rect rect{0, 0, 1, 1};      // in texture pixels
    Vector2 pivot{0.5f, 0.5f};  // share of the rectangle, from its lower-left corner
    float pixelsPerUnit = 100;  // texture pixels per world unit
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
