// UIBehaviour: the base of the UI components that take part in painting or in pointer events,
// and PointerEventData, what the event system (engine/ui/EventSystem.h) hands them.
//
// Events go to handlers found from the hit object upward: a press (down, up, click) to the
// nearest object, the hit one or an ancestor, with an enabled component that HandlesPress();
// a drag to the nearest one that HandlesDrag(). A button inside a scroll view therefore gets
// the press and the scroll view the drag; once the finger has moved further than the drag
// threshold, the drag starts and the press is cancelled (no click) unless the same component
// handles both (a slider).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
    int pointerId = -1;
    Vector2 position;       // screen pixels, origin bottom-left
    Vector2 delta;          // moved since the last event of this pointer
    Vector2 pressPosition;  // where it went down
    bool dragging = false;
    bool eligibleForClick = false;       // still a click if it goes up now
    GameObject* pointerPress = nullptr;  // object whose component took the press
    GameObject* pointerDrag = nullptr;   // object whose component takes the drag
    GameObject* hit = nullptr;           // the topmost hit object under the pointer now
};

class UIBehaviour : public Component {
public:
    // Tells the event system to forget a handler that goes away while a finger holds it.
    ~UIBehaviour() override;

    // A component on the same object (label->GetComponent<RectTransform>()).
    template <class T>
    T* GetComponent() const {
        return gameObject() ? gameObject()->GetComponent<T>() : nullptr;
    }
    virtual bool HandlesPress() const { return false; }
    virtual bool HandlesDrag() const { return false; }
    virtual void OnPointerDown(PointerEventData&) {}
    // The finger lifted (or was cancelled); `data.hit` is what is under it now.
    virtual void OnPointerUp(PointerEventData&) {}
    // Down and up inside the same handler with no drag in between.
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace engine
