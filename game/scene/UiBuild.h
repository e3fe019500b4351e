// UiBuild: the small pieces the screen builders put their screens together from: a UI object
// pinned or stretched in its parent, an image, a label and a click handler on an object.
#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UiBuild {

// A child of `parent` with a rectangle of this size pinned at `anchor`, its pivot `pos` from
// there.
engine::GameObject* Node(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 size, engine::Vector2 pos);
// A child of `parent` stretched over it.
engine::GameObject* Stretched(const char* name, engine::Transform* parent);
// An image on `go` showing `sprite` tinted `colour`; `hit` makes it take touches.
engine::Image* Picture(engine::GameObject* go, engine::SpritePtr sprite, engine::Color colour,
                       bool hit);
// A label on `go`; labels never take touches.
engine::Text* Label(engine::GameObject* go, std::string text, float fontSize, engine::Color colour,
                    bool bold, engine::Color outline);
// A button on `go` calling `handler` when clicked.
engine::Button* OnClick(engine::GameObject* go, std::function<void()> handler);

}  // namespace UiBuild
