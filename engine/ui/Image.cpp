/*
 * Turns the image's settings into one quad for the draw list. A fully transparent colour or an
 * empty fill ends the work first. The sprite then decides the box and texture coordinates, and the
 * quad has to be placed before the screen test can drop it; fill and shine are added only to a
 * quad that stays.
 */
#include "engine/ui/Image.h"

#include "engine/core/Time.h"

namespace engine {

namespace {

// The largest box of the sprite's proportions inside r, centred.
Rect FitAspect(const Rect& r, const Sprite& sprite) {
    if (sprite.rect.width <= 0 || sprite.rect.height <= 0 || r.width <= 0 || r.height <= 0)
        return r;
    const float aspect = sprite.rect.width / sprite.rect.height;
    Rect out = r;
    if (r.width / r.height > aspect) {
        out.width = r.height * aspect;
        out.x = r.x + (r.width - out.width) * 0.5f;
    } else {
        // A 200x100 sprite in a 100x100 box has aspect 2: the width stays 100, the height becomes
        // 50 and y moves up by 25.
        out.height = r.width / aspect;
        out.y = r.y + (r.height - out.height) * 0.5f;
    }
    return out;
}

}  // namespace

void Image::Paint(DrawList2D& list, const UiPaintContext& ctx) const {
    DrawItem2D item;
    item.color = FinalColor(color, ctx);
    if (item.color.a <= 0) return;
    if (type == Type::Filled && fillAmount <= 0) return;
    Rect box = ctx.localRect;
    if (sprite) {
        if (preserveAspect) box = FitAspect(box, *sprite);
        item.texture = sprite->texture.get();
        const TextureData* data = sprite->texture ? sprite->texture->data.get() : nullptr;
        // The uv are shares of the texture's size, so without a known size the item keeps its
        // default uv.
        if (data && data->width > 0 && data->height > 0) {
            const float w = static_cast<float>(data->width), h = static_cast<float>(data->height);
            item.uv = {sprite->rect.x / w, sprite->rect.y / h, sprite->rect.width / w,
                       sprite->rect.height / h};
        }
    }
    PlaceQuad(item, box, ctx);
    if (!OnScreen(item, ctx)) return;
    if (type == Type::Filled) {
        item.fillMethod = fillMethod;
        item.fillAmount = Mathf::Clamp01(fillAmount);
        item.fillOrigin = fillOrigin;
        item.fillClockwise = fillClockwise;
    }
    if (material) {
        item.shinePower = material->GetFloat("_Power");
        item.shineSpeedX = material->GetFloat("_SpeedX");
        item.shineTime = static_cast<float>(Time::time());
    }
    list.Add(item);
}

}  // namespace engine
