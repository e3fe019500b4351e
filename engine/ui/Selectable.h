// Selectable: the base of the controls (Button, Toggle, Slider): the interactable switch and
// the looks of the states.
//   normal    the target graphic in its own colour
//   pressed   while a finger that went down on the control is held inside it: the target
//             graphic's colour times pressedColor, and the object (with its children) drawn
//             at pressedScale about its pivot
//   disabled  interactable false (or a CanvasGroup above with interactable false): times
//             disabledColor; takes no presses, clicks or drags
// The looks are applied when painting only: the graphic's colour and the Transform's scale
// keep the values the game writes (a tween on the button's scale still works).
// targetGraphic is the graphic tinted; when left null it is the first Graphic on the object.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Selectable : public UIBehaviour {
public:
    bool interactable = true;
    Graphic* targetGraphic = nullptr;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

    // interactable, enabled, its object active, and no CanvasGroup above forbids it.
    bool IsInteractable() const;
    // A finger that went down on it is held inside it.
    bool IsPressed() const { return pressCount > 0 && pressInside; }

    // For the painter: the tint of the target graphic and the scale of the object now.
    Color CurrentTint() const;
    float CurrentScale() const { return IsPressed() && IsInteractable() ? pressedScale : 1.0f; }
    const Graphic* ResolvedTarget() const;

    bool HandlesPress() const override { return true; }
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    // Called by the event system as a pressing finger moves: still inside or not.
    void SetPressInside(bool inside) { pressInside = inside; }

protected:
    int pressCount = 0;  // fingers holding it
    bool pressInside = false;
};

}  // namespace engine
