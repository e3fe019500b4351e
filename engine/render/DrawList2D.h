// DrawList2D: the flat list of 2D things drawn over the 3D picture each frame, in the order
// they were added (later items on top): the UI canvas first, then the overlays (toasts, the
// game-services screens, the ad overlays). Positions are screen pixels with the origin at
// the bottom-left, as the input's pointer positions are.
//
// The list is filled just before the frame is drawn and cleared before it is filled again;
// it keeps its capacity, so a steady frame allocates nothing. A Text item points at the
// characters of a string owned by its component: the string must not change between filling
// the list and drawing it (no tick runs in between).
//
// Headless, the list is still filled (tests look at it) but nothing draws it.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// How an image is cut for a countdown or a progress bar (the share drawn is fillAmount).
enum class FillMethod : std::uint8_t {
    None,        // the whole image
    Horizontal,  // from the left edge (fillOrigin 0) or the right edge (1)
    Vertical,    // from the bottom edge (fillOrigin 0) or the top edge (1)
    Radial360,   // a pie from the top (fillOrigin 2; 0 bottom, 1 right, 3 left), clockwise or not
};

// Where a text sits in its box.
enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct DrawItem2D {
    enum class Kind : std::uint8_t { Quad, Text };
    Kind kind = Kind::Quad;

    // The item's box: its four corners in screen pixels, counter-clockwise from the
    // bottom-left one (rotation and scale of the object already applied). A Text item lays
    // its lines out in the axis-aligned box that holds the corners.
    Vector2 corners[4];
    Color color = Color::white();  // multiplies the texture (or is the colour, without one)
    Rect clip{0, 0, 0, 0};         // screen pixels; drawn only inside it (width 0: no clip)

    // Quad
    const Texture* texture = nullptr;  // null: a plain colour quad
    Rect uv{0, 0, 1, 1};               // the part of the texture, as shares of its size
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // The buttons' shine: a bright band that sweeps across the image; shinePower is its
    // strength (0: none), shineSpeedX how many sweeps a second, shineTime the clock it runs on.
    float shinePower = 0;
    float shineSpeedX = 0;
    float shineTime = 0;

    // Text (UTF-8)
    std::string_view text;
    float fontSize = 32;  // pixels, line height about 1.2 times this
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;                     // break lines at spaces to fit the box's width
    bool bold = false;                    // a heavier face where the system has one
    Color outlineColor = Color::clear();  // a soft outline around the letters (alpha 0: none)

    // The axis-aligned box that holds the corners.
    Rect Bounds() const {
        float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
        for (const Vector2& c : corners) {
            minX = c.x < minX ? c.x : minX;
            maxX = c.x > maxX ? c.x : maxX;
            minY = c.y < minY ? c.y : minY;
            maxY = c.y > maxY ? c.y : maxY;
        }
        return {minX, minY, maxX - minX, maxY - minY};
    }
    // Sets the corners to an axis-aligned rectangle.
    void SetRect(const Rect& r) {
        corners[0] = {r.x, r.y};
        corners[1] = {r.x + r.width, r.y};
        corners[2] = {r.x + r.width, r.y + r.height};
        corners[3] = {r.x, r.y + r.height};
    }
};

class DrawList2D {
public:
    void Clear() { items_.clear(); }
    void Reserve(std::size_t n) { items_.reserve(n); }
    DrawItem2D& Add(const DrawItem2D& item) { return items_.emplace_back(item); }
    const std::vector<DrawItem2D>& Items() const { return items_; }
    bool Empty() const { return items_.empty(); }

    // A plain coloured rectangle; a text in a box.
    DrawItem2D& AddRect(const Rect& r, const Color& color) {
        DrawItem2D item;
        item.SetRect(r);
        item.color = color;
        return Add(item);
    }
    DrawItem2D& AddText(const Rect& box, std::string_view text, float fontSize, const Color& color,
                        TextAnchor alignment = TextAnchor::MiddleCenter) {
        DrawItem2D item;
        item.kind = DrawItem2D::Kind::Text;
        item.SetRect(box);
        item.text = text;
        item.fontSize = fontSize;
        item.color = color;
        item.alignment = alignment;
        return Add(item);
    }

private:
    std::vector<DrawItem2D> items_;
};

}  // namespace engine
