/*
 * Each button builder here puts the caller's node under the given parent, gets a candy sprite cut
 * to that node's size, and then lays a label or an icon over it, raised by five percent of the
 * size.
 */
#include "game/scene/CandyKit.h"

#include <utility>

namespace CandyKit {

using namespace UiBuild;

// A negative radius asks for the default: a height of 96 gives corners of 48, so the ends are half
// circles.
engine::SpritePtr Candy(const std::string& name, int w, int h, engine::Color colour, float radius) {
    return ArtUi::MakeSprite(name,
                             ArtUi::CandyButton(w, h, radius < 0 ? h * 0.5f : radius, colour));
}

engine::Image* IconIn(Parent parent, ArtUi::Icon icon, float size, engine::Vector2 pos,
                      engine::Color colour, float angle) {
    // The cast drops the fraction for the sprite while the node keeps it: 47.04 units show a 47
    // pixel icon.
    return Image(parent, {.name = "Icon", .size = {size, size}, .pos = pos, .angle = angle},
                 {.sprite = ArtUi::IconSprite(icon, static_cast<int>(size)), .colour = colour});
}

engine::GameObject* TextButton(Parent parent, NodeDesc node, engine::Color colour, std::string text,
                               std::function<void()> onClick, float fontSize) {
    // Replaces a parent already set in the node.
    node.parent = parent.transform;
    const int w = static_cast<int>(node.size.x), h = static_cast<int>(node.size.y);
    engine::GameObject* go =
        Button(node, {.sprite = Candy(node.name, w, h, colour)}, std::move(onClick));
    Label(go, {.name = "Text", .span = kFill, .pos = {0, node.size.y * 0.05f}},
          {.text = std::move(text), .fontSize = fontSize, .outline = kCandyOutline});
    return go;
}

engine::GameObject* IconButton(Parent parent, NodeDesc node, engine::Color colour, ArtUi::Icon icon,
                               std::function<void()> onClick, float iconAngle) {
    node.parent = parent.transform;
    // The width alone sizes the disc and icon, so the node should be square.
    const float size = node.size.x;
    const int px = static_cast<int>(size);
    engine::GameObject* go =
        Button(node, {.sprite = Candy(node.name, px, px, colour)}, std::move(onClick));
    IconIn(go, icon, size * 0.56f, {0, size * 0.05f}, Palette::White, iconAngle);
    return go;
}

}  // namespace CandyKit
