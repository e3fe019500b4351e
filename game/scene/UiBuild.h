// UiBuild: what the screen builders put their screens together from. A screen is a list of
// calls, each with two small descriptions written with designated initializers: where the
// object sits in its parent (NodeDesc), then what it shows (ImageDesc, LabelDesc).
//
//   GameObject* bar = Button(panel, {.name = "Bar", .size = {600, 120}},
//                            {.sprite = BarSprite()}, [] { ... });
//   Label(bar->transform(), {.name = "Text", .span = kFill},
//         {.text = "BEST", .fontSize = 40, .colour = Palette::Ink});
//
// Positions are canvas units (720x1280 reference, y up) from the parent's anchor point to the
// object's pivot. Nothing takes touches unless its description says `.hit = true` (a backdrop
// that keeps touches from what lies beneath, a drag area) or it is a Button's own image.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UiBuild {

// Points of the parent's rectangle, as shares of its size from its lower-left corner.
inline constexpr engine::Vector2 kCentre{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1.0f};
inline constexpr engine::Vector2 kBottom{0.5f, 0.0f};
inline constexpr engine::Vector2 kLeft{0.0f, 0.5f};
inline constexpr engine::Vector2 kRight{1.0f, 0.5f};
inline constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
inline constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr engine::Vector2 kBottomRight{1.0f, 0.0f};

// The part of the parent a stretched rectangle spans, between two anchor points.
struct Span {
    engine::Vector2 min{0, 0};
    engine::Vector2 max{1, 1};
};
// The whole parent.
inline constexpr Span kFill{};
// The parent's top edge, full width: a band that keeps its height.
inline constexpr Span kTopEdge{{0, 1}, {1, 1}};

// Where a new UI object sits.
struct NodeDesc {
    std::string name{};
    engine::Transform* parent = nullptr;
    // The parent's point the rectangle is pinned at (both anchors)...
    engine::Vector2 anchor = kCentre;
    // ...or the part of the parent it stretches over; `size` is then what it has beyond that
    // part (0 fits it exactly).
    std::optional<Span> span{};
    engine::Vector2 size{0, 0};
    // From the anchor point (or the span's pivot point) to the pivot.
    engine::Vector2 pos{0, 0};
    // The point of the rectangle, as shares of its size, that it is placed, turned and scaled
    // about.
    engine::Vector2 pivot = kCentre;
    // A turn about the pivot, degrees counter-clockwise.
    float angle = 0;
};

// An image on an object.
struct ImageDesc {
    engine::SpritePtr sprite{};  // none: a plain rectangle of the colour
    engine::Color colour = engine::Color::white();
    bool hit = false;  // takes touches
    engine::MaterialPtr material{};
    engine::Image::Type type = engine::Image::Type::Simple;
    // How a filled image shows its share (fillAmount) of the picture.
    engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
};

// A text on an object. The game's labels are bold unless they say otherwise.
struct LabelDesc {
    std::string text{};
    float fontSize = 32;
    engine::Color colour = engine::Color::white();
    bool bold = true;
    engine::Color outline = engine::Color::clear();  // clear: none
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool wrap = true;  // breaks lines at the rectangle's width
    bool hit = false;  // takes touches
};

// A new UI object with its rectangle.
engine::GameObject* Node(const NodeDesc& node);
// A new UI object that only holds others: its transform, their parent.
engine::Transform* Frame(const NodeDesc& node);

// An image on `go`, or on a new object placed by `node`.
engine::Image* Image(engine::GameObject* go, ImageDesc image);
engine::Image* Image(const NodeDesc& node, ImageDesc image);

// A label on `go`, or on a new object placed by `node`.
engine::Text* Label(engine::GameObject* go, LabelDesc label);
engine::Text* Label(const NodeDesc& node, LabelDesc label);

// A button on `go` calling `handler` when clicked; it is pressed through the images on `go`
// and under it that take touches.
engine::Button* OnClick(engine::GameObject* go, std::function<void()> handler);

// A button placed by `node`: its image, which takes the touches, and the click's handler.
engine::GameObject* Button(const NodeDesc& node, ImageDesc image, std::function<void()> handler);

// What a new object is placed in: a transform, or the object (or a component on it) that has
// it, so a builder can place things straight in what it has just built.
struct Parent {
    Parent(engine::Transform* t) : transform(t) {}
    Parent(engine::GameObject* go) : transform(go->transform()) {}
    Parent(const engine::Component* c) : transform(c->transform()) {}
    engine::Transform* transform;
};

// The same with the parent first, as the screen builders write their layouts:
//   Label(bar, {.name = "Text", .span = kFill}, {.text = "BEST"});
// (`node.parent` is then the parent given.)
engine::GameObject* Node(Parent parent, NodeDesc node);
engine::Transform* Frame(Parent parent, NodeDesc node);
engine::Image* Image(Parent parent, NodeDesc node, ImageDesc image);
engine::Text* Label(Parent parent, NodeDesc node, LabelDesc label);
engine::GameObject* Button(Parent parent, NodeDesc node, ImageDesc image,
                           std::function<void()> handler);

}  // namespace UiBuild
