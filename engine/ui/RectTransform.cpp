/*
 * Works out where a UI object lies on screen by laying out its chain of parents from the topmost
 * canvas down. Layout is the core: it gives the matrix from the object's own frame to screen
 * pixels and the rectangle in that frame, and the queries run it afresh for the current screen
 * size. Questions about a screen point go the other way, through the inverse matrix.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace engine {

bool UiMatrix::Inverse(UiMatrix& out) const {
    const float det = a * d - b * c;
    // Written as a negated test so that a NaN determinant is refused too.
    if (!(std::fabs(det) > 1e-12f)) {
        out = UiMatrix{};
        return false;
    }
    const float inv = 1.0f / det;
    // The fields of this matrix are still read while out is written, so out must be a different
    // object.
    out.a = d * inv;
    out.b = -b * inv;
    out.c = -c * inv;
    out.d = a * inv;
    out.tx = -(out.a * tx + out.c * ty);
    out.ty = -(out.b * tx + out.d * ty);
    return true;
}

float UiMatrix::ScaleFactor() const {
    return std::sqrt(std::fabs(a * d - b * c));
}

RectTransform& RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    return *this;
}

RectTransform& RectTransform::Pin(Vector2 anchor, Vector2 size, Vector2 position) {
    anchorMin = anchor;
    anchorMax = anchor;
    sizeDelta = size;
    anchoredPosition = position;
    return *this;
}

// Recurses to the root first; the first object down the chain with a Canvas takes the whole
// screen, and each one below it is placed in its parent's rectangle.
bool RectTransform::Layout(const Transform* t, Vector2 screenSize, UiMatrix& toScreen,
                           Rect& localRect) {
    if (!t) return false;
    UiMatrix parentToScreen;
    Rect parentRect;
    if (!Layout(t->parent(), screenSize, parentToScreen, parentRect)) {
        // No canvas above: this is a root canvas, or not a UI object at all.
        if (!t->gameObject()->GetComponent<Canvas>()) return false;
        toScreen = Canvas::ToScreen(screenSize);
        localRect = Canvas::CanvasRect(screenSize);
        return true;
    }
    UiMatrix toParent;
    UiLocalLayout(*t, parentRect, toParent, localRect);
    // The right-hand matrix applies first: own frame to parent, then parent to screen.
    toScreen = parentToScreen * toParent;
    return true;
}

Rect RectTransform::rect() const {
    UiMatrix m;
    Rect r;
    if (!Layout(transform(), Canvas::CurrentScreenSize(), m, r)) return {};
    return r;
}

void RectTransform::GetWorldCorners(Vector2 out[4]) const {
    UiMatrix m;
    Rect r;
    if (!Layout(transform(), Canvas::CurrentScreenSize(), m, r)) {
        for (int i = 0; i < 4; ++i) out[i] = {};
        return;
    }
    UiCorners(m, r, out);
}

Rect RectTransform::ScreenRect() const {
    Vector2 c[4];
    GetWorldCorners(c);
    return UiBounds(c);
}

Vector2 RectTransform::ScreenCenter() const {
    UiMatrix m;
    Rect r;
    if (!Layout(transform(), Canvas::CurrentScreenSize(), m, r)) return {};
    return m.Apply({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    UiMatrix m, inv;
    Rect r;
    if (!Layout(transform(), Canvas::CurrentScreenSize(), m, r) || !m.Inverse(inv)) return false;
    local = inv.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    UiMatrix m, inv;
    Rect r;
    if (!Layout(transform(), Canvas::CurrentScreenSize(), m, r) || !m.Inverse(inv)) return false;
    // Testing in the object's own frame lets a plain rectangle test work for a turned object.
    return r.Contains(inv.Apply(screen));
}

}  // namespace engine
