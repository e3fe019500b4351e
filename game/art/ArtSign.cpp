// ArtSign: the calendar's pictures (see the header). Shapes in pixels, y up, painted one over
// the other with ArtPaint's canvas.
#include "game/art/ArtSign.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/ArtPaint.h"
#include "game/art/Palette.h"

namespace ArtSign {

namespace {
namespace Pal = ArtPaint::Palette;
using namespace ArtPaint;
using engine::TextureData;
using engine::Vector2;
using SignPainter = ArtPaint::Canvas;

constexpr float kDeg = kPi / 180.0f;
}  // namespace

TextureData MysteryBallPixels(int size) {
    SignPainter p(size, size);
    const float S = static_cast<float>(size);
    auto u = [S](float x, float y) { return Vector2{x * S, y * S}; };
    const Vector2 c = u(0.5f, 0.5f);
    const float r = S * 0.46f;
    // The ball: a dark rim, a body lighter towards the top, a soft shade at the bottom.
    p.Paint([=](Vector2 q) { return CircleSd(q, c, r); }, Darker(Pal::Grape, 0.35f));
    p.Paint([=](Vector2 q) { return CircleSd(q, c, r - S * 0.025f); },
            Upwards{Darker(Pal::Grape, 0.12f), Lighter(Pal::Lilac, 0.25f), c.y - r, 2 * r});
    p.Paint([=](Vector2 q) { return std::max(CircleSd(q, c, r - S * 0.025f), q.y - u(0, 0.3f).y); },
            Color{0.2f, 0.05f, 0.4f, 0.18f});
    // The question mark: a hook over the top, its stem and its dot, with a faint shadow.
    const Vector2 hook = u(0.5f, 0.6f);
    const float hr = S * 0.13f, ht = S * 0.05f;
    const float a0 = -60 * kDeg, a1 = 200 * kDeg;
    const Vector2 hookEnd = hook + Vector2{hr * std::cos(a0), hr * std::sin(a0)};
    const Vector2 stemEnd = u(0.5f, 0.40f);
    const Vector2 dot = u(0.5f, 0.26f);
    auto mark = [=](Vector2 q) {
        const float arc = ArcSd(q, hook, hr, ht, a0, a1);
        const float stem = CapsuleSd(q, hookEnd, stemEnd, ht);
        const float spot = CircleSd(q, dot, ht * 1.15f);
        return std::min({arc, stem, spot});
    };
    const Vector2 drop{S * 0.012f, -S * 0.02f};
    p.Paint([=](Vector2 q) { return mark(q - drop); }, Color{0.2f, 0.05f, 0.35f, 0.35f});
    p.Paint(mark, Pal::White);
    // The gloss.
    p.Paint(
        [=](Vector2 q) {
            return EllipseSd(q, u(0.34f, 0.78f), {S * 0.1f, S * 0.06f});
        },
        Color{1, 1, 1, 0.6f});
    return p.Take();
}

TextureData RibbonPixels(int width, int height, const engine::Color& colour) {
    SignPainter p(width, height);
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    const float tail = H * 0.55f;  // how far each tail reaches in from the side
    const Color dark = Darker(colour, 0.3f);
    // The tails: lower than the band, notched at their ends.
    for (float side : {-1.0f, 1.0f}) {
        const float outer = side < 0 ? 0.0f : W, inner = side < 0 ? tail * 1.6f : W - tail * 1.6f;
        const float notch = side < 0 ? tail * 0.55f : W - tail * 0.55f;
        const std::vector<Vector2> pts = {{outer, H * 0.05f},
                                          {inner, H * 0.05f},
                                          {inner, H * 0.7f},
                                          {outer, H * 0.7f},
                                          {notch, H * 0.375f}};
        p.Paint([pts](Vector2 q) { return PolygonSd(q, pts); }, dark);
    }
    // The band, with a lighter top and a shine.
    const Vector2 bc{W * 0.5f, H * 0.56f}, half{W * 0.5f - tail, H * 0.42f};
    p.Paint([=](Vector2 q) { return RoundRectSd(q, bc, half, H * 0.12f); },
            Upwards{Darker(colour, 0.08f), Lighter(colour, 0.2f), bc.y - half.y, 2 * half.y});
    p.Paint(
        [=](Vector2 q) {
            return RoundRectSd(q, {bc.x, bc.y + half.y * 0.55f},
                               {half.x - H * 0.15f, half.y * 0.18f}, half.y * 0.18f);
        },
        Color{1, 1, 1, 0.28f});
    return p.Take();
}

TextureData StampPixels(int size) {
    SignPainter p(size, size);
    const float S = static_cast<float>(size);
    auto u = [S](float x, float y) { return Vector2{x * S, y * S}; };
    const Vector2 c = u(0.5f, 0.5f);
    p.Paint(
        [=](Vector2 q) {
            return CircleSd(q, c + Vector2{0, -S * 0.02f}, S * 0.47f);
        },
        Color{0.05f, 0.25f, 0.1f, 0.3f});
    p.Paint([=](Vector2 q) { return CircleSd(q, c, S * 0.46f); }, Pal::White);
    p.Paint([=](Vector2 q) { return CircleSd(q, c, S * 0.39f); },
            Upwards{Darker(Pal::Leaf, 0.1f), Lighter(Pal::Leaf, 0.2f), S * 0.1f, S * 0.8f});
    const Vector2 a = u(0.3f, 0.52f), b = u(0.45f, 0.36f), d = u(0.71f, 0.66f);
    p.Paint(
        [=](Vector2 q) {
            return std::min(CapsuleSd(q, a, b, S * 0.055f), CapsuleSd(q, b, d, S * 0.055f));
        },
        Pal::White);
    return p.Take();
}

}  // namespace ArtSign
