/*
 * Works out where a UI rectangle lies. UiLocalLayout turns anchors, pivot and local transform into
 * a rectangle around its own pivot and a map to the parent's frame. Once such maps are chained to
 * the screen, UiCorners, UiBounds and UiOverlaps reduce a possibly rotated rectangle to a box that
 * can be compared.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void UiLocalLayout(const Transform& t, const Rect& parentRect, UiMatrix& toParent,
                   Rect& localRect) {
    Vector2 anchorMin{0, 0}, anchorMax{1, 1}, pivot{0.5f, 0.5f}, anchored{0, 0}, sizeDelta{0, 0};
    if (const auto* rt = t.gameObject()->GetComponent<RectTransform>()) {
        anchorMin = rt->anchorMin;
        anchorMax = rt->anchorMax;
        pivot = rt->pivot;
        anchored = rt->anchoredPosition;
        sizeDelta = rt->sizeDelta;
    }
    const Vector2 lo{parentRect.x + anchorMin.x * parentRect.width,
                     parentRect.y + anchorMin.y * parentRect.height};
    const Vector2 hi{parentRect.x + anchorMax.x * parentRect.width,
                     parentRect.y + anchorMax.y * parentRect.height};
    const Vector2 span = hi - lo;
    // sizeDelta is added to the anchors' span: in a 720 wide parent, anchors 0 to 1 with -40 give
    // 680, and equal anchors with 360 give 360.
    const Vector2 size = span + sizeDelta;
    const Vector2 pivotPos{lo.x + span.x * pivot.x + anchored.x + t.localPosition.x,
                           lo.y + span.y * pivot.y + anchored.y + t.localPosition.y};
    // The pivot is the origin, so a 360x120 box with pivot 0.5, 0.5 starts at (-180, -60).
    localRect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};

    // Rotation about any axis, seen from the front: where the local x and y axes end up.
    Vector3 ex{1, 0, 0}, ey{0, 1, 0};
    if (!(t.localRotation == Quaternion::identity())) {
        ex = t.localRotation * ex;
        ey = t.localRotation * ey;
    }
    const float sx = t.localScale.x, sy = t.localScale.y;
    // Dropping z flattens the turn: 60 degrees about y leaves ex.x at 0.5, so the box comes out
    // half as wide.
    toParent = {ex.x * sx, ex.y * sx, ey.x * sy, ey.y * sy, pivotPos.x, pivotPos.y};
}

void UiCorners(const UiMatrix& m, const Rect& r, Vector2 out[4]) {
    out[0] = m.Apply({r.x, r.y});
    out[1] = m.Apply({r.x + r.width, r.y});
    out[2] = m.Apply({r.x + r.width, r.y + r.height});
    out[3] = m.Apply({r.x, r.y + r.height});
}

Rect UiBounds(const Vector2 c[4]) {
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, c[i].x);
        maxX = std::max(maxX, c[i].x);
        minY = std::min(minY, c[i].y);
        maxY = std::max(maxY, c[i].y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool UiOverlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

}  // namespace engine
