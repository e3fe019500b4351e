// RectTransform: gives a UI object's Transform a 2D rectangle laid out against its parent's.
//
// Every object under a Canvas (engine/ui/Canvas.h) has a rectangle in canvas units (pixels
// of the 720x1280 reference, y up). An object's own frame has its origin at its pivot.
//   anchorMin, anchorMax  shares of the parent's rectangle (0,0 its lower-left corner,
//                         1,1 its upper-right); equal anchors pin a point, different ones
//                         stretch the rectangle with the parent
//   sizeDelta             the size beyond the span between the anchors (the size itself when
//                         the anchors are equal)
//   pivot                 the point of the rectangle, as shares of its size, that the object
//                         is placed, rotated and scaled about
//   anchoredPosition      the pivot's offset from the anchors' reference point
// So, in the parent's frame: size = (anchorMax - anchorMin) * parentSize + sizeDelta, and the
// pivot sits at parentMin + lerp(anchorMin, anchorMax, pivot) * parentSize + anchoredPosition
// + (Transform::localPosition.x, .y). The Transform's local position, rotation (about z) and
// scale still move, turn and scale the object and its children about the pivot, so tweens on
// transforms work, and a panel parked at (99999, 99999, 99999) is far off screen: it is
// neither drawn nor hit.
//
// An object under a canvas without a RectTransform (a plain grouping object, a panel built
// without one) covers its whole parent: anchors 0..1, pivot 0.5, size delta 0.
//
// The screen values below use the current screen size (Screen::width x Screen::height,
// pixels, origin bottom-left); they walk up the parent chain on each call.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct UiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vector2 Apply(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // this after o: (this * o).Apply(p) == this->Apply(o.Apply(p)).
    constexpr UiMatrix operator*(const UiMatrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // False (and the identity) when the map squashes everything onto a line or a point.
    bool Inverse(UiMatrix& out) const;
    // How much lengths grow, on average (for font sizes): sqrt(|det|).
    float ScaleFactor() const;
    static constexpr UiMatrix Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr UiMatrix Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
};

class RectTransform : public Component {
public:
    BALLHOP_COMPONENT(RectTransform)

    // Unity's defaults for a new UI object: a 100x100 box pinned at the parent's centre.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Set-up helpers for screens.
    // Stretches over the whole parent (anchors 0..1, size delta 0, anchored position 0).
    RectTransform& Stretch();
    // Pins a point of the parent (both anchors) with this size; the pivot is left alone.
    RectTransform& Pin(Vector2 anchor, Vector2 size, Vector2 position = {0, 0});

    // The rectangle in the object's own frame: lower-left corner relative to the pivot, and
    // size, in canvas units. Zero when the object is under no canvas.
    Rect rect() const;
    // The four corners on screen, counter-clockwise from the lower-left one.
    void GetWorldCorners(Vector2 out[4]) const;
    // The axis-aligned box on screen that holds the corners.
    Rect ScreenRect() const;
    // The rectangle's centre on screen.
    Vector2 ScreenCenter() const;
    // Whether a screen point lies inside the (possibly turned) rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;
    // A screen point in the object's own frame (canvas units from the pivot); false when the
    // object is under no canvas or is squashed flat.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;

    // The same values for any transform under a canvas, with or without a RectTransform, for
    // a given screen size. `toScreen` maps the object's own frame to screen pixels. False when
    // the transform is under no canvas (or is a canvas's parent).
    static bool Layout(const Transform* t, Vector2 screenSize, UiMatrix& toScreen, Rect& localRect);
};

}  // namespace engine
