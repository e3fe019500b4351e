// CanvasGroup: settings for a whole subtree: alpha multiplies every graphic under it (0: the
// subtree is not drawn but may still be hit), interactable false makes every Selectable under
// it not interactable (drawn with the disabled look, takes no clicks), blocksRaycasts false
// makes the subtree invisible to the pointer. Nested groups multiply their alphas.
#pragma once

#include "engine/ui/UIBehaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
public:
    BALLHOP_COMPONENT(CanvasGroup)

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
