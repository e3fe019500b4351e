/*
 * Turns plain descriptions of nodes, images and labels into canvas objects with their components.
 * Every path ends in the one Node function that creates the object and places its rectangle; the
 * graphic and click functions then add to that object. The overloads taking a separate parent
 * write it into their own copy of the description and pass it on.
 */
#include "game/scene/UiBuild.h"

#include <utility>

#include "engine/ui/RectTransform.h"

namespace UiBuild {

engine::GameObject* Node(const NodeDesc& node) {
    engine::GameObject* go = engine::GameObject::Create(node.name, node.parent);
    auto* rt = go->AddComponent<engine::RectTransform>();
    // Without a span both anchors are the same point and size is the full size. With one, the
    // rectangle stretches with its parent and size is added to the spanned area.
    rt->anchorMin = node.span ? node.span->min : node.anchor;
    rt->anchorMax = node.span ? node.span->max : node.anchor;
    rt->sizeDelta = node.size;
    rt->anchoredPosition = node.pos;
    rt->pivot = node.pivot;
    // A zero angle leaves the rotation as created; other angles turn the node about z, in the
    // plane of the screen.
    if (node.angle != 0)
        go->transform()->localRotation = engine::Quaternion::Euler(0, 0, node.angle);
    return go;
}

engine::Transform* Frame(const NodeDesc& node) {
    return Node(node)->transform();
}

// Each field listed is overwritten, so what a caller omits comes from ImageDesc's defaults, not
// the component's.
engine::Image* Image(engine::GameObject* go, ImageDesc image) {
    auto* i = go->AddComponent<engine::Image>();
    i->sprite = std::move(image.sprite);
    i->color = image.colour;
    i->raycastTarget = image.hit;
    i->material = std::move(image.material);
    i->type = image.type;
    i->fillMethod = image.fillMethod;
    i->fillAmount = image.fillAmount;
    i->fillOrigin = image.fillOrigin;
    i->fillClockwise = image.fillClockwise;
    i->preserveAspect = image.preserveAspect;
    return i;
}

engine::Image* Image(const NodeDesc& node, ImageDesc image) {
    return Image(Node(node), std::move(image));
}

engine::Text* Label(engine::GameObject* go, LabelDesc label) {
    auto* t = go->AddComponent<engine::Text>();
    t->text = std::move(label.text);
    t->fontSize = label.fontSize;
    t->color = label.colour;
    t->bold = label.bold;
    t->outlineColor = label.outline;
    t->alignment = label.alignment;
    t->wrap = label.wrap;
    t->raycastTarget = label.hit;
    return t;
}

engine::Text* Label(const NodeDesc& node, LabelDesc label) {
    return Label(Node(node), std::move(label));
}

// Adds a new Button component on each call, so call it once per object. The object also needs a
// graphic that accepts hits, or clicks will not find it.
engine::Button* OnClick(engine::GameObject* go, std::function<void()> handler) {
    auto* button = go->AddComponent<engine::Button>();
    button->onClick.Add(std::move(handler));
    return button;
}

engine::GameObject* Button(const NodeDesc& node, ImageDesc image, std::function<void()> handler) {
    engine::GameObject* go = Node(node);
    // Overrides the caller's setting, since a button whose picture ignores hits would never be
    // clicked.
    image.hit = true;
    Image(go, std::move(image));
    OnClick(go, std::move(handler));
    return go;
}

// Any parent already set in the description is replaced; the caller's own description stays
// untouched because node is a copy.
engine::GameObject* Node(Parent parent, NodeDesc node) {
    node.parent = parent.transform;
    return Node(node);
}

engine::Transform* Frame(Parent parent, NodeDesc node) {
    node.parent = parent.transform;
    return Frame(node);
}

engine::Image* Image(Parent parent, NodeDesc node, ImageDesc image) {
    node.parent = parent.transform;
    return Image(node, std::move(image));
}

engine::Text* Label(Parent parent, NodeDesc node, LabelDesc label) {
    node.parent = parent.transform;
    return Label(node, std::move(label));
}

engine::GameObject* Button(Parent parent, NodeDesc node, ImageDesc image,
                           std::function<void()> handler) {
    node.parent = parent.transform;
    return Button(node, std::move(image), std::move(handler));
}

}  // namespace UiBuild
