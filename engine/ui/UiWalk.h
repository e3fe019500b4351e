// UiWalk: the one walk over the canvases that painting and hit testing share. It visits the
// objects of every drawing root canvas of a scene in draw order (canvases by sortingOrder,
// parents before children, siblings in order) with what each needs: its frame on screen, its
// rectangle, the clip of the masks above, the group alpha and switches. Inactive objects and
// their subtrees are skipped, as are subtrees parked far off screen (rectangle more than one
// screen size outside the screen: a hidden panel). Engine-internal; the game uses Paint2D and
// EventSystem.
#pragma once

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class GameObject;
class Scene;
class Selectable;

struct UiNode {
    GameObject* object = nullptr;
    UiMatrix toScreen;           // the object's frame to screen pixels, pressed scale applied
    Rect localRect;              // its rectangle in its own frame
    Rect clip{0, 0, 0, 0};       // the masks above (width 0: none); the screen when hit testing
    float alpha = 1;             // CanvasGroup alphas above, multiplied
    bool interactable = true;    // no CanvasGroup above forbids interaction
    bool blocksRaycasts = true;  // no CanvasGroup above lets the pointer through
    const Selectable* selectable = nullptr;  // the nearest Selectable, on it or above it
};

// `visit` is a plain function pointer and a context, so the walk allocates nothing.
using UiVisit = void (*)(const UiNode& node, void* context);
void UiWalk(const Scene* scene, Vector2 screenSize, UiVisit visit, void* context);

// Whether a screen point lies inside a node's rectangle and clip.
bool UiNodeContains(const UiNode& node, Vector2 screen);
// Intersection of two clips (width 0 means none).
Rect UiIntersectClip(const Rect& a, const Rect& b);

}  // namespace engine
