/*
 * Helpers for painting graphics: they combine colours, place an item's corners and clip, and tell
 * whether the placed item would show.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/UiLayout.h"

namespace engine {

Color Graphic::FinalColor(const Color& c, const UiPaintContext& ctx) {
    // Group alpha scales only the alpha channel: 0.5 under a group of 0.5 gives 0.25 with a white
    // tint.
    return {c.r * ctx.tint.r, c.g * ctx.tint.g, c.b * ctx.tint.b, c.a * ctx.tint.a * ctx.alpha};
}

void Graphic::PlaceQuad(DrawItem2D& item, const Rect& localRect, const UiPaintContext& ctx) {
    UiCorners(ctx.toScreen, localRect, item.corners);
    item.clip = ctx.clip;
}

bool Graphic::OnScreen(const DrawItem2D& item, const UiPaintContext& ctx) {
    const Rect b = item.Bounds();
    const Rect screen{0, 0, ctx.screenSize.x, ctx.screenSize.y};
    // A box of zero width or height draws nothing.
    if (!(b.width > 0 && b.height > 0) || !UiOverlaps(b, screen)) return false;
    return ctx.clip.width <= 0 || UiOverlaps(b, ctx.clip);
}

}  // namespace engine
