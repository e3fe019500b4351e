/*
 * Keeps one stored number and shows it by moving the anchors of the fill and the handle. Setters
 * and the finger all end in Set, which cleans the value, updates the visuals and then notifies.
 * Reading cleans again, because the range fields are public and may change at any time.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

float Slider::Clean(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // An infinite value also becomes the lower end, even when it is positive.
    if (!std::isfinite(v)) v = lo;
    v = Mathf::Clamp(v, lo, hi);
    // Rounding may leave the range, so it is clamped to the whole numbers inside: with 0 to 2.6,
    // 2.6 rounds to 3 and ends as 2.
    if (wholeNumbers) v = Mathf::Clamp(std::round(v), std::ceil(lo), std::floor(hi));
    return v;
}

float Slider::value() const {
    // stored itself is left alone, so a range narrowed and widened again brings the old value
    // back.
    return Clean(stored);
}

void Slider::SetValue(float v) {
    Set(v, true);
}

void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    // Taken under the current range, so a change made by the range alone does not count as a
    // change here.
    const float before = value();
    stored = Clean(v);
    UpdateVisuals();
    if (notify && stored != before) onValueChanged.Invoke(stored);
}

float Slider::normalizedValue() const {
    // An empty range has no share to compute; the fill and handle then rest at the start.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float share) {
    SetValue(Mathf::Lerp(minValue, maxValue, share));
}

void Slider::UpdateVisuals() {
    const float share = normalizedValue();
    const bool alongX = direction == Direction::LeftToRight;
    if (fillRect) {
        fillRect->anchorMin = {0, 0};
        if (alongX)
            fillRect->anchorMax = {share, 1};
        else
            fillRect->anchorMax = {1, share};
    }
    if (handleRect) {
        if (alongX) {
            // Only the anchors along the direction are written; the handle keeps its set-up across
            // it.
            handleRect->anchorMin.x = share;
            handleRect->anchorMax.x = share;
        } else {
            handleRect->anchorMin.y = share;
            handleRect->anchorMax.y = share;
        }
    }
}

void Slider::Start() {
    UpdateVisuals();
}

void Slider::LateUpdate() {
    UpdateVisuals();
}

void Slider::FollowPointer(Vector2 screen) {
    // The area the handle slides in: the handle's parent, else the fill's, else the slider.
    const Transform* area = transform();
    if (handleRect && handleRect->transform()->parent())
        area = handleRect->transform()->parent();
    else if (fillRect && fillRect->transform()->parent())
        area = fillRect->transform()->parent();
    UiMatrix toScreen, inv;
    Rect r;
    if (!RectTransform::Layout(area, Canvas::CurrentScreenSize(), toScreen, r) ||
        !toScreen.Inverse(inv))
        return;
    const Vector2 local = inv.Apply(screen);
    // r.x is relative to the pivot: in an area 200 wide with a centred pivot it is -100, so
    // local.x = 50 gives 150 / 200 = 0.75.
    const float share = direction == Direction::LeftToRight
                            ? (r.width > 0 ? (local.x - r.x) / r.width : 0)
                            : (r.height > 0 ? (local.y - r.y) / r.height : 0);
    SetNormalizedValue(Mathf::Clamp01(share));
}

void Slider::OnPointerDown(PointerEventData& data) {
    // The press is counted even when the slider is not interactable, which keeps it paired with
    // OnPointerUp.
    Selectable::OnPointerDown(data);
    if (IsInteractable()) FollowPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsInteractable()) FollowPointer(data.position);
}

}  // namespace engine
