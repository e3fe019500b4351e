// ScrollRect: a scroll view. `content` (a RectTransform inside `viewport`) is moved by changing
// its anchoredPosition when a finger drags anywhere on the view, buttons on it included (the
// drag starts once the finger has moved past the event system's drag threshold; the press on
// the button is then cancelled, so it does not click).
//   horizontal, vertical  which axes follow the finger; the other part of a drag is ignored
//                         (a vertical drag on a horizontal-only view moves nothing, and is
//                         still the view's drag, so it does not click a button on it)
//   movementType          Unrestricted; Elastic (the content may be pulled past its edges,
//                         resisting more the further it goes, and springs back in about
//                         `elasticity` seconds when let go); Clamped (it stops at the edges)
//   inertia               after the finger lifts the content glides on with the drag's
//                         velocity, which shrinks to decelerationRate of itself each second
//                         and stops below 1 unit a second
// The edges: the content's rectangle must cover the viewport; a content smaller than the
// viewport rests at its top (vertical) or left (horizontal) edge. normalizedPosition is 0..1
// per axis (0 left/bottom end, 1 right/top end). onValueChanged(normalizedPosition) is raised
// when the content moved in a frame. The motion runs in LateUpdate (after the game's
// tweens, so a roll tween on the content is kept in bounds by the elastic pull only once it
// ends outside them). The viewport (own object when null) clips the content: a Mask is added
// to it at Start if it has none. The view keeps its last measure of the viewport and the
// content and works it out again only when something the layout reads has changed
// (UiLayoutInputs.h), so a view at rest costs a comparison per frame.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UiLayoutInputs.h"

namespace engine {

class ScrollRect : public UIBehaviour {
public:
    BALLHOP_COMPONENT(ScrollRect)

    enum class MovementType : std::uint8_t { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vector2 velocity{0, 0};  // canvas units a second
    Event<Vector2> onValueChanged;

    bool isDragging() const { return dragging; }
    void StopMovement() { velocity = {0, 0}; }

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);

    void Start() override;
    void LateUpdate() override;
    bool HandlesDrag() const override { return enabled && content != nullptr; }
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

private:
    struct Geometry {
        Rect view;             // the viewport's rectangle, in its own frame
        Rect content;          // the content's rectangle, as a box in the viewport's frame
        UiMatrix viewInverse;  // screen to the viewport's frame
    };
    // The viewport and the content measured (content must be set); false when either is
    // under no canvas or the viewport is squashed flat.
    bool Measure(Geometry& g) const;
    static bool MeasureNow(const Transform* view, const RectTransform* content, Vector2 screen,
                           Geometry& g);
    // How far the content lies outside its allowed range, in canvas units (0 inside).
    Vector2 Offset(Vector2 delta = {0, 0}) const;
    bool PointerInViewport(Vector2 screen, Vector2& local) const;
    RectTransform* View() const;
    bool dragging = false;
    Vector2 pointerStart, contentStart, prevPosition;
    bool prevValid = false;
    // The last measure and what it was worked out from.
    mutable Geometry measured;
    mutable bool measuredOk = false;
    mutable UiLayoutInputs viewInputs, contentInputs;
};

}  // namespace engine
