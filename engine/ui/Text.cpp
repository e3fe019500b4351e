/*
 * Turns a text into one draw item, or none when it would not be seen.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Paint(DrawList2D& list, const UiPaintContext& ctx) const {
    if (text.empty()) return;
    DrawItem2D item;
    item.kind = DrawItem2D::Kind::Text;
    item.color = FinalColor(color, ctx);
    if (item.color.a <= 0) return;
    PlaceQuad(item, ctx.localRect, ctx);
    if (!OnScreen(item, ctx)) return;
    item.text = text;
    item.fontSize = fontSize * ctx.toScreen.ScaleFactor();
    if (item.fontSize <= 0) return;
    item.alignment = alignment;
    item.wrap = wrap;
    item.bold = bold;
    item.outlineColor = outlineColor;
    // The outline fades with the text: alpha 0.8 under a tint alpha of 0.5 and a context alpha of
    // 0.5 becomes 0.2.
    item.outlineColor.a *= ctx.tint.a * ctx.alpha;
    list.Add(item);
}

}  // namespace engine
