// EventSystem: turns the frame's touches (engine/input/Input.h; the desktop mouse arrives as
// the primary finger) into pointer events on the UI.
//
// Where in the frame: it is a component, and its Update handles the touches of the frame, so
// it runs in the Update step in creation order. The game scene creates it on "UI", right after
// GameManager and UIManager, before the panels: clicks reach their listeners early in Update,
// and overlays (engine/render/Overlay.h) have already taken the pointers they cover.
//
// Hit testing: from the top down, the last-drawn graphic first (later canvas, later sibling,
// child over parent); only graphics with raycastTarget on, enabled, on an active object,
// inside their (possibly turned) rectangle, inside every clipping Mask above and on screen;
// a subtree under a CanvasGroup with blocksRaycasts off, or parked far off screen (a hidden
// panel), is never hit. The same walk paints (engine/app/Paint2D.h), so what is hit is what
// is seen.
//
// Per finger: down finds the hit graphic and, from it upward, the press handler (Button,
// Toggle, Slider) and the drag handler (ScrollRect, Slider); a move past dragThreshold
// (reference pixels, scaled like the canvas) starts the drag, which cancels the press unless
// the same component handles both; up raises the click when the press is not cancelled and
// the finger is still over the same press handler. A finger lifted or cancelled ends its
// drag. Up to Input::kMaxTouches fingers at once; the state is a fixed array, and hit
// testing reuses one buffer, so a steady frame allocates nothing.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

class EventSystem : public Component {
public:
    BALLHOP_COMPONENT(EventSystem)

    static EventSystem* current() { return current_; }

    float dragThreshold = 10;  // reference pixels

    // The topmost raycast-target graphic at a screen point of the current screen, or null.
    Graphic* Raycast(Vector2 screen);
    // Whether a finger (a touch's fingerId; -1: the mouse, that is the primary finger) is
    // over a raycast target now.
    bool IsPointerOverGameObject(int fingerId = -1);
    // The object whose component takes a press at this screen point (null: none); what a tap
    // there would press. For the simulator's checks and tests.
    GameObject* PressTargetAt(Vector2 screen);

    ~EventSystem() override;
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // Drops every reference to a handler (called as a UI component goes away).
    void Forget(const UIBehaviour* handler);

    // Finds, from `hit` upward, the nearest enabled component that handles presses (drags).
    static UIBehaviour* FindPressHandler(GameObject* hit);
    static UIBehaviour* FindDragHandler(GameObject* hit);

private:
    struct PointerState {
        bool active = false;
        PointerEventData data;
        UIBehaviour* press = nullptr;
        UIBehaviour* drag = nullptr;
    };
    PointerState* StateFor(int fingerId, bool create);
    void Down(PointerState& s, const Touch& t);
    void Move(PointerState& s, const Touch& t);
    void Up(PointerState& s, const Touch& t, bool canceled);
    float ThresholdPixels() const;

    std::array<PointerState, Input::kMaxTouches> pointers_{};
    static inline EventSystem* current_ = nullptr;
};

}  // namespace engine
