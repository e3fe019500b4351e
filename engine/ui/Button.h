// Button: raises onClick when a finger goes down and up on it (its object or a child hit
// there), without having dragged a scroll view in between, while it is interactable. The
// click comes at the finger's lift, during the event system's step of the frame.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
public:
    BALLHOP_COMPONENT(Button)

    Event<> onClick;

    // Raises onClick if the button is interactable (what a click does; for code and the
    // simulator's tests; the simulator's click line goes through a real tap instead).
    void Press();

    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace engine
