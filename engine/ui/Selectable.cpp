/*
 * Decides the state of a control from its switches, its parents and the fingers on it. Pointer
 * events only keep the press count and the inside flag; tint and scale are derived from them on
 * request, so no state has to be reset when the control is disabled.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !enabled) return false;
    const GameObject* go = gameObject();
    if (!go || !go->activeInHierarchy()) return false;
    // Starts at the object itself, so a CanvasGroup on the control counts too.
    for (const Transform* t = go->transform(); t; t = t->parent()) {
        const auto* group = t->gameObject()->GetComponent<CanvasGroup>();
        if (group && group->enabled && !group->interactable) return false;
    }
    return true;
}

const Graphic* Selectable::ResolvedTarget() const {
    if (targetGraphic) return targetGraphic;
    return gameObject() ? gameObject()->GetComponent<Graphic>() : nullptr;
}

Color Selectable::CurrentTint() const {
    // Checked before the press, so a control disabled while held shows the disabled colour.
    if (!IsInteractable()) return disabledColor;
    if (IsPressed()) return pressedColor;
    return normalColor;
}

void Selectable::OnPointerDown(PointerEventData&) {
    ++pressCount;
    pressInside = true;
}

void Selectable::OnPointerUp(PointerEventData&) {
    // An up without a counted down must not make the count negative.
    if (pressCount > 0) --pressCount;
    if (pressCount == 0) pressInside = false;
}

}  // namespace engine
