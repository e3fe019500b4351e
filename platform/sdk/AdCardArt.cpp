// The ad overlay's shapes: the three textures and the quads cut from them.
#include "platform/sdk/AdCardArt.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/render/TextureData.h"

namespace platform::sdk {

namespace {

using engine::Color;
using engine::DrawItem2D;
using engine::Rect;
using engine::Vector2;

constexpr int kDiscSize = 128;
constexpr int kRampHeight = 256;
constexpr float kRingThickness = 0.16f;  // of the ring texture's radius

// Coverage of a pixel whose centre is `inside` pixels inside an edge (negative: outside).
float Coverage(float inside) {
    // Gives a soft edge one pixel wide: a centre right on the edge gets 0.5, half a pixel inside
    // gets 1, half a pixel outside gets 0.
    return engine::Mathf::Clamp01(inside + 0.5f);
}

std::shared_ptr<const engine::TextureData> MakeDisc() {
    auto data = std::make_shared<engine::TextureData>(kDiscSize, kDiscSize);
    const float r = kDiscSize * 0.5f;
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // The disc's radius is 63 in a 128-pixel texture, leaving a margin so its soft edge is
            // not cut off at the border. Pixels are white with the shape in the alpha, so each
            // item's colour can tint it.
            data->SetPixel(x, y, {1, 1, 1, Coverage(r - 1 - std::sqrt(dx * dx + dy * dy))});
        }
    }
    return data;
}

std::shared_ptr<const engine::TextureData> MakeRing() {
    auto data = std::make_shared<engine::TextureData>(kDiscSize, kDiscSize);
    const float r = kDiscSize * 0.5f - 1;
    // The band is described by its middle line and half its thickness. With r = 63, half is 5.04
    // and mid 57.96, so the ring runs from about 52.9 to 63.
    const float half = r * kRingThickness * 0.5f, mid = r - half;
    for (int y = 0; y < kDiscSize; ++y) {
        for (int x = 0; x < kDiscSize; ++x) {
            const float dx = x + 0.5f - kDiscSize * 0.5f, dy = y + 0.5f - kDiscSize * 0.5f;
            const float off = std::fabs(std::sqrt(dx * dx + dy * dy) - mid);
            data->SetPixel(x, y, {1, 1, 1, Coverage(half - off)});
        }
    }
    return data;
}

std::shared_ptr<const engine::TextureData> MakeRamp() {
    auto data = std::make_shared<engine::TextureData>(2, kRampHeight);
    for (int y = 0; y < kRampHeight; ++y) {
        // Sampled at pixel centres, the alpha climbs from 0.5/256 in row 0 to 255.5/256 in the
        // last. Both columns are equal, so the ramp does not change across its width.
        const float a = (y + 0.5f) / kRampHeight;
        data->SetPixel(0, y, {1, 1, 1, a});
        data->SetPixel(1, y, {1, 1, 1, a});
    }
    return data;
}

Color Lighter(const Color& c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
Color Darker(const Color& c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}

}  // namespace

// Run by the first drawing call that finds the textures missing. Draw items point at these
// members, so this object must stay alive and in place while a list holding them is in use.
void AdCardArt::Bake() {
    disc.data = MakeDisc();
    ring.data = MakeRing();
    ramp.data = MakeRamp();
}

void AdCardArt::RoundRect(engine::DrawList2D& list, const Rect& r, float radius,
                          const Color& colour, const Rect& clip) {
    if (!Baked()) Bake();
    if (r.width <= 0 || r.height <= 0) return;
    // Held to half the shorter side, so that opposite corners cannot overlap: a 200x60 box asked
    // for radius 50 gets 30.
    const float c = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    auto plain = [&](const Rect& box) {
        // A fully rounded pill leaves no height for its side columns, so empty pieces are dropped
        // here.
        if (box.width <= 0 || box.height <= 0) return;
        list.AddRect(box, colour).clip = clip;
    };
    // The middle column, full height; the side columns between the corners.
    plain({r.x + c, r.y, r.width - 2 * c, r.height});
    // The columns and corners meet without overlapping; with a translucent colour, an overlap
    // would show as a darker patch.
    plain({r.x, r.y + c, c, r.height - 2 * c});
    plain({r.x + r.width - c, r.y + c, c, r.height - 2 * c});
    if (c <= 0) return;
    DrawItem2D corner;
    corner.texture = &disc;
    corner.color = colour;
    corner.clip = clip;
    const float right = r.x + r.width - c, top = r.y + r.height - c;
    const Rect boxes[4] = {
        {r.x, r.y, c, c}, {right, r.y, c, c}, {right, top, c, c}, {r.x, top, c, c}};
    // Each corner takes the matching quarter of the disc texture, in the same order as boxes:
    // bottom-left, bottom-right, top-right, top-left. Reordering one array without the other would
    // turn the curves the wrong way.
    const Rect uvs[4] = {
        {0, 0, 0.5f, 0.5f}, {0.5f, 0, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0, 0.5f, 0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        corner.SetRect(boxes[i]);
        corner.uv = uvs[i];
        list.Add(corner);
    }
}

void AdCardArt::Disc(engine::DrawList2D& list, Vector2 centre, float radius, const Color& colour,
                     const Rect& clip) {
    if (!Baked()) Bake();
    if (radius <= 0) return;
    DrawItem2D item;
    item.texture = &disc;
    item.color = colour;
    item.clip = clip;
    item.SetRect({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
    list.Add(item);
}

void AdCardArt::CandyPill(engine::DrawList2D& list, const Rect& r, const Color& colour) {
    // The dark pill shows below the raised face as a lip. For a height of 100 the lip is 12 and
    // the face is 88 tall with radius 44, and each later layer is drawn over the one before.
    const float lip = r.height * 0.12f;
    RoundRect(list, r, r.height * 0.5f, Darker(colour, 0.28f));
    const Rect face{r.x, r.y + lip, r.width, r.height - lip};
    const float faceRadius = face.height * 0.5f;
    RoundRect(list, face, faceRadius, colour);
    // The face's upper half, lighter: the top of the game's buttons catches the light.
    const Rect upper{face.x + faceRadius * 0.3f, face.y + face.height * 0.5f,
                     face.width - faceRadius * 0.6f, face.height * 0.5f - 2};
    RoundRect(list, upper, upper.height * 0.5f, Lighter(colour, 0.14f));
    // The gloss is a translucent white pill within the face's upper half: on a face 88 tall it
    // starts about 51 up and is about 23 high.
    const Rect gloss{face.x + faceRadius * 0.6f, face.y + face.height * 0.58f,
                     face.width - faceRadius * 1.2f, face.height * 0.26f};
    RoundRect(list, gloss, gloss.height * 0.5f, Color{1, 1, 1, 0.28f});
}

void AdCardArt::Ring(engine::DrawList2D& list, Vector2 centre, float radius, const Color& colour,
                     float share) {
    if (!Baked()) Bake();
    // Written as !(share > 0) so that NaN draws nothing as well; a share above 1 is cut to a full
    // ring below.
    if (radius <= 0 || !(share > 0)) return;
    DrawItem2D item;
    item.texture = &ring;
    item.color = colour;
    item.SetRect({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
    item.fillMethod = engine::FillMethod::Radial360;
    item.fillOrigin = 2;  // from the top
    item.fillClockwise = true;
    item.fillAmount = std::min(share, 1.0f);
    list.Add(item);
}

void AdCardArt::Gradient(engine::DrawList2D& list, const Rect& r, const Color& bottom,
                         const Color& top, const Rect& clip) {
    if (!Baked()) Bake();
    if (r.width <= 0 || r.height <= 0) return;
    // The bottom colour is laid flat over the whole box and the top colour fades in over it
    // through the ramp, so halfway up they mix about evenly when both are opaque. A clear bottom
    // colour leaves just the fade.
    if (bottom.a > 0) list.AddRect(r, bottom).clip = clip;
    if (top.a <= 0) return;
    DrawItem2D item;
    item.texture = &ramp;
    item.color = top;
    item.clip = clip;
    item.SetRect(r);
    list.Add(item);
}

}  // namespace platform::sdk
