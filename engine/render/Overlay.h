// Overlay: something drawn over the whole game, above the UI canvas, by a part of the outside
// world rather than by the scene: the phone's toasts, the game-services client's built-in
// screens, the ad network's full-screen videos. Overlays live outside the scene (a scene
// reload keeps them) and register themselves with Overlays.
//
// Each frame, before the scene's frame, Overlays::FilterInput offers the frame's pointer
// events to the overlays, topmost first: a modal overlay (Modal() true) takes every pointer
// event, so nothing under it is touched; others see the events and leave them in the frame.
// Keys that went down are offered the same way; an overlay that answers OnKey true takes the
// key (the Back key closing a built-in screen must not also reach the game), the rest stay.
// Overlays::Paint adds each overlay's drawing to the frame's 2D list, lowest Order first
// (ties: the order they were added).
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"

namespace engine {

class Overlay {
public:
    virtual ~Overlay() = default;
    // Higher is drawn later (on top) and is offered input first.
    virtual int Order() const { return 0; }
    // True while it takes all pointer input (a full-screen screen or video).
    virtual bool Modal() const { return false; }
    // One pointer event of this frame, in screen pixels (origin bottom-left).
    virtual void OnPointer(const PointerEvent& /*event*/, Vector2 /*screenSize*/) {}
    // A key that went down this frame; true takes it from the game and the overlays below.
    virtual bool OnKey(KeyCode /*key*/) { return false; }
    // Adds its drawing for this frame; screenSize is the screen in pixels.
    virtual void Paint(DrawList2D& list, Vector2 screenSize) = 0;
};

class Overlays {
public:
    static void Add(Overlay* overlay);
    static void Remove(Overlay* overlay);
    static const std::vector<Overlay*>& All();

    // Offers the pointer events and the keys that went down to the overlays and removes those
    // they took (every pointer event, for a modal one).
    static void FilterInput(InputFrame& frame, Vector2 screenSize);
    static void Paint(DrawList2D& list, Vector2 screenSize);
};

}  // namespace engine
