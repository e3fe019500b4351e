// CandyKit: the candy widgets the screen builders share, on UiBuild's descriptions: the glossy
// pill or disc sprite, an icon centred in its parent, and candy buttons with a label or an
// icon. A sprite is cached by its name, so a button's look is shared by its name.
#pragma once

#include <functional>
#include <string>

#include "game/art/ArtUi.h"
#include "game/art/Palette.h"
#include "game/scene/UiBuild.h"

namespace CandyKit {

inline constexpr engine::Color kCandyOutline{0, 0, 0, 0.25f};  // labels on candy buttons

// A candy pill w x h (corner radius half the height unless given).
engine::SpritePtr Candy(const std::string& name, int w, int h, engine::Color colour,
                        float radius = -1);
// An icon centred in its parent (moved by `pos`).
engine::Image* IconIn(UiBuild::Parent parent, ArtUi::Icon icon, float size,
                      engine::Vector2 pos = {0, 0}, engine::Color colour = Palette::White,
                      float angle = 0);
// A candy button placed by `node`, with a label.
engine::GameObject* TextButton(UiBuild::Parent parent, UiBuild::NodeDesc node, engine::Color colour,
                               std::string text, std::function<void()> onClick,
                               float fontSize = 40);
// A round candy button placed by `node` (its width is the size), with an icon (turned by
// `iconAngle` degrees).
engine::GameObject* IconButton(UiBuild::Parent parent, UiBuild::NodeDesc node, engine::Color colour,
                               ArtUi::Icon icon, std::function<void()> onClick,
                               float iconAngle = 0);

}  // namespace CandyKit
