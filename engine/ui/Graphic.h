// Graphic: the base of what a canvas draws (Image, Text). Its colour multiplies what it draws
// (alpha included, and every CanvasGroup's alpha above it). A graphic with raycastTarget on is
// what the pointer hits: touches go to the topmost such graphic under the finger (see
// engine/ui/EventSystem.h), even when it is fully transparent, so an invisible full-screen
// image blocks what lies under it. Painting emits DrawItem2D entries into the frame's list; what
// lies wholly off screen or outside its clip is left out. An object carries at most one graphic.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// What the painter knows of one object when it asks its graphic to paint.
struct UiPaintContext {
    UiMatrix toScreen;            // the object's frame to screen pixels (pressed scale applied)
    Rect localRect;               // the object's rectangle in its own frame
    Rect clip{0, 0, 0, 0};        // screen clip, width 0: none
    float alpha = 1;              // product of the CanvasGroup alphas above
    Color tint = Color::white();  // a Selectable's colour tint for this graphic
    Vector2 screenSize;
};

class Graphic : public UIBehaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    void SetAlpha(float a) { color.a = a; }

    // Adds this graphic's items to the list.
    virtual void Paint(DrawList2D& list, const UiPaintContext& ctx) const = 0;

protected:
    // The colour to draw with: color x tint x group alpha.
    static Color FinalColor(const Color& c, const UiPaintContext& ctx);
    // Fills the item's corners from the object's rectangle (or a part of it) and the clip.
    static void PlaceQuad(DrawItem2D& item, const Rect& localRect, const UiPaintContext& ctx);
    // Whether a placed item shows on the screen and inside its clip (else it is not added).
    static bool OnScreen(const DrawItem2D& item, const UiPaintContext& ctx);
};

}  // namespace engine
