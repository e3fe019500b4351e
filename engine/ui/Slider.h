// Slider: a value between minValue and maxValue shown by a fill and a handle, and, while
// interactable, set by the finger: a press on the slider (track or handle) moves the value to
// the finger and a drag follows it, clamped to the ends. wholeNumbers rounds the value to
// whole numbers. onValueChanged(float) is raised for every change of the value (SetValue, a
// press, a drag), not by SetValueWithoutNotify.
//
// The fill and handle: fillRect's anchors span from the start up to the value's share;
// handleRect's anchors pin it at that share (direction LeftToRight: along x; BottomToTop:
// along y). They are updated when the value changes and each LateUpdate (so a new maxValue
// shows). The finger's share is measured in the handle's parent rectangle (its slide area),
// else the fill's parent, else the slider's own rectangle.
// value() is always clamped to the current range (and rounded with wholeNumbers), so
// changing maxValue below the value clamps it.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    BALLHOP_COMPONENT(Slider)

    enum class Direction : std::uint8_t { LeftToRight, BottomToTop };

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    Event<float> onValueChanged;

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value's share of the range, 0..1.
    float normalizedValue() const;
    void SetNormalizedValue(float share);

    void Start() override;
    void LateUpdate() override;
    // Only an interactable slider takes drags; a progress bar lets them through.
    bool HandlesDrag() const override { return IsInteractable(); }
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;

private:
    float Clean(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vector2 screen);
    float stored = 0;
};

}  // namespace engine
