#include "game/scene/UiBuild.h"

#include <utility>

#include "engine/ui/RectTransform.h"

namespace UiBuild {

engine::GameObject* Node(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                         engine::Vector2 size, engine::Vector2 pos) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->Pin(anchor, size, pos);
    return go;
}

engine::GameObject* Stretched(const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

engine::Image* Picture(engine::GameObject* go, engine::SpritePtr sprite, engine::Color colour,
                       bool hit) {
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = std::move(sprite);
    image->color = colour;
    image->raycastTarget = hit;
    return image;
}

engine::Text* Label(engine::GameObject* go, std::string text, float fontSize, engine::Color colour,
                    bool bold, engine::Color outline) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->color = colour;
    t->bold = bold;
    t->outlineColor = outline;
    t->raycastTarget = false;
    return t;
}

engine::Button* OnClick(engine::GameObject* go, std::function<void()> handler) {
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.Add(std::move(handler));
    return button;
}

}  // namespace UiBuild
