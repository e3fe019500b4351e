// ArtEndUi: the end screens' pictures (see the header), painted layer over layer with
// ArtPaint's canvas: a shape's body first, then the regions that change its colour (a lip,
// a band, a facet, a shine) as the body cut by a half-plane or another shape.
#include "game/art/ArtEndUi.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/art/ArtPaint.h"

namespace ArtEndUi {
namespace {

namespace Pal = ArtPaint::Palette;

using namespace ArtPaint;
using engine::Mathf;
using engine::Vector2;

ArtPaint::SpriteCache cache;

SpritePtr Sprite(const char* name, Canvas& canvas) {
    return ArtPaint::MakeSprite(name, canvas.Take());
}

// The toy-plastic look of a button: a darker lip along the bottom `lipShare` of the body's
// height, above it a face lighter towards the top, and a pale shine given by `shine`.
template <class Body, class Shine>
void Plastic(Canvas& p, const Body& body, const Shine& shine, const Color& colour, float height,
             float lipShare) {
    const float lipTop = height * lipShare;
    const Both face{body, Above{lipTop}};
    if constexpr (KnowsSections<Body>) {
        // The body shows as the lip (only there, under an opaque face).
        if (colour.a >= 1)
            p.Paint(Under{body, face}, Darker(colour, 0.28f));
        else
            p.Paint(body, Darker(colour, 0.28f));
    } else {
        p.Paint(body, Darker(colour, 0.28f));
    }
    const Color bottom = Darker(colour, 0.06f), top = Lighter(colour, 0.28f);
    p.Paint(face, Upwards{bottom, top, lipTop, height - lipTop});
    p.Paint(Both{body, shine}, Color{1, 1, 1, 0.35f});
}

}  // namespace

void ForgetPainted() {
    cache.Clear();
}

SpritePtr Backdrop() {
    return cache.Get("Backdrop", [] {
        Canvas p(4, 4);
        p.Paint([](Vector2) { return -1.0f; }, Pal::Night);
        return Sprite("EndBackdrop", p);
    });
}

SpritePtr Card(Color band) {
    return cache.Get(ArtPaint::ColourKey("Card", band), [band] {
        constexpr int w = 600, h = 820;
        constexpr float bandHeight = 124, border = 10, radius = 60;
        const Vector2 c{w / 2.0f, h / 2.0f}, half{w / 2.0f - 1, h / 2.0f - 1};
        const RoundRect outer{c, half, radius};
        const RoundRect inner{c, half, radius, -border};
        constexpr float bandBottom = h - bandHeight - border;
        Canvas p(w, h);
        // Each layer is painted only where the opaque one over it leaves it showing.
        static_assert(Pal::Cream.a >= 1);
        p.Paint(Under{outer, inner}, Pal::Mist);
        const Color cream = Pal::Cream, creamLow = Darker(Pal::Cream, 0.05f);
        const Both top{inner, Above{bandBottom}};
        // A soft shade towards the bottom of the cream.
        if (band.a >= 1)
            p.Paint(Under{inner, top}, Upwards{creamLow, cream, 0, h});
        else
            p.Paint(inner, Upwards{creamLow, cream, 0, h});
        const Color bandTop = Lighter(band, 0.25f);
        p.Paint(top, Upwards{band, bandTop, bandBottom, bandHeight});
        return Sprite("EndCard", p);
    });
}

SpritePtr Pill(Color colour, int w, int h) {
    return cache.Get(ArtPaint::ColourKey("Pill", colour, w, h), [=] {
        const int W = 2 * w, H = 2 * h;  // painted at the size shown
        const float r = H / 2.0f - 1;
        const Vector2 c{W / 2.0f, H / 2.0f}, half{W / 2.0f - 1, H / 2.0f - 1};
        const Vector2 shineC{W / 2.0f, H * 0.72f}, shineHalf{W / 2.0f - r * 0.7f, H * 0.12f};
        Canvas p(W, H);
        Plastic(p, RoundRect{c, half, r}, RoundRect{shineC, shineHalf, shineHalf.y}, colour,
                static_cast<float>(H), 0.14f);
        return Sprite("EndPill", p);
    });
}

SpritePtr Disc(Color colour) {
    return cache.Get(ArtPaint::ColourKey("Disc", colour), [=] {
        constexpr int s = 224;
        const Vector2 c{s / 2.0f, s / 2.0f};
        const Vector2 shineC{s * 0.5f, s * 0.7f}, shineRadii{s * 0.3f, s * 0.11f};
        Canvas p(s, s);
        Plastic(
            p, Circle{c, s / 2.0f - 1}, [=](Vector2 q) { return EllipseSd(q, shineC, shineRadii); },
            colour, static_cast<float>(s), 0.12f);
        return Sprite("EndDisc", p);
    });
}

namespace {
// The countdown's ring: white, `alpha` opaque, a band 24 pixels wide inside the edge.
SpritePtr Annulus(const char* name, float alpha) {
    constexpr int s = 280;
    constexpr float outer = s / 2.0f - 2, inner = s / 2.0f - 26;
    const Vector2 c{s / 2.0f, s / 2.0f};
    Canvas p(s, s);
    p.Paint(
        [=](Vector2 q) {
            return std::fabs(Length(q - c) - (outer + inner) / 2) - (outer - inner) / 2;
        },
        Color{1, 1, 1, alpha});
    return Sprite(name, p);
}
}  // namespace

SpritePtr Ring() {
    return cache.Get("Ring", [] { return Annulus("EndRing", 1.0f); });
}

SpritePtr RingTrack() {
    return cache.Get("RingTrack", [] { return Annulus("EndRingTrack", 0.28f); });
}

SpritePtr Star() {
    return cache.Get("Star", [] {
        constexpr int s = 96;
        const Vector2 c{s / 2.0f, s / 2.0f - 2};
        const auto outline = StarPoints(c, 5, s / 2.0f - 1, s * 0.22f);
        const auto fill = StarPoints(c, 5, s / 2.0f - 8, s * 0.22f - 4);
        const Color light = Lighter(Pal::Sun, 0.55f);
        Canvas p(s, s);
        p.Paint([&](Vector2 q) { return PolygonSd(q, outline); }, Pal::Rust);
        p.Paint([&](Vector2 q) { return PolygonSd(q, fill); }, Upwards{Pal::Sun, light, 0, s});
        return Sprite("EndStar", p);
    });
}

SpritePtr Gem() {
    return cache.Get("Gem", [] {
        constexpr int s = 64;
        const std::vector<Vector2> outline{{4, 40}, {16, 56}, {48, 56}, {60, 40}, {32, 6}};
        auto body = [&](Vector2 q) { return PolygonSd(q, outline); };
        // The facets below the table meet the point along lines 0.35 pixels out per pixel down.
        const float slope = std::sqrt(1 + 0.35f * 0.35f);
        Canvas p(s, s);
        p.Paint(body, Pal::Gem);
        p.Paint([&](Vector2 q) { return std::max(body(q), 40 - q.y); }, Lighter(Pal::Gem, 0.45f));
        p.Paint(
            [&](Vector2 q) {
                return std::max({body(q), q.y - 40, (q.x - 32 + (40 - q.y) * 0.35f) / slope});
            },
            Lighter(Pal::Gem, 0.15f));
        p.Paint(
            [&](Vector2 q) {
                return std::max({body(q), q.y - 40, (32 + (40 - q.y) * 0.35f - q.x) / slope});
            },
            Darker(Pal::Gem, 0.25f));
        return Sprite("EndGem", p);
    });
}

SpritePtr Crown() {
    return cache.Get("Crown", [] {
        constexpr int s = 64;
        const std::vector<Vector2> outline{{6, 10},  {58, 10}, {60, 48}, {46, 30},
                                           {32, 54}, {18, 30}, {4, 48}};
        auto body = [&](Vector2 q) { return PolygonSd(q, outline); };
        const Color light = Lighter(Pal::Sun, 0.5f);
        Canvas p(s, s);
        p.Paint(body, Upwards{Pal::Sun, light, 0, s});
        p.Paint([&](Vector2 q) { return std::max(body(q), q.y - 18); }, Darker(Pal::Sun, 0.2f));
        return Sprite("EndCrown", p);
    });
}

SpritePtr Play() {
    return cache.Get("Play", [] {
        constexpr int s = 64;
        const std::vector<Vector2> tri{{16, 8}, {16, 56}, {58, 32}};
        Canvas p(s, s);
        p.Paint([&](Vector2 q) { return PolygonSd(q, tri); }, Pal::White);
        return Sprite("EndPlay", p);
    });
}

SpritePtr Video() {
    return cache.Get("Video", [] {
        constexpr int s = 64;
        const std::vector<Vector2> lens{{40, 32}, {60, 46}, {60, 18}};
        Canvas p(s, s);
        p.Paint(
            [&](Vector2 q) {
                return std::min(RoundRectSd(q, {22, 32}, {20, 14}, 6), PolygonSd(q, lens));
            },
            Pal::White);
        return Sprite("EndVideo", p);
    });
}

SpritePtr Heart() {
    return cache.Get("Heart", [] {
        constexpr int s = 128;
        // The heart is drawn in its own units: the classic implicit heart, about 1.3 wide,
        // `k` pixels to the unit, centred.
        constexpr float k = s * 0.40f;
        const Vector2 o{s / 2.0f, s * 0.46f};
        auto unit = [=](Vector2 q) { return Vector2{(q.x - o.x) / k, (q.y - o.y) / k}; };
        auto heart = [=](Vector2 q) {
            const Vector2 u = unit(q);
            const float x2 = u.x * u.x, y2 = u.y * u.y, a = x2 + y2 - 1;
            const float f = a * a * a - x2 * y2 * u.y;
            const float gx = 6 * u.x * a * a - 2 * u.x * y2 * u.y;
            const float gy = 6 * u.y * a * a - 3 * x2 * y2;
            const float g = std::sqrt(gx * gx + gy * gy);
            // The implicit value over its slope is a distance only near the edge: kept to
            // the edge band, so no pixel is taken for far inside or outside.
            return g > 0 ? std::clamp(f / g * k, -2.0f, 2.0f) : (f < 0 ? -2.0f : 2.0f);
        };
        const Color bottom = Darker(Pal::Cherry, 0.1f), top = Lighter(Pal::Cherry, 0.25f);
        Canvas p(s, s);
        p.Paint(heart, [&](Vector2 q) { return Mix(bottom, top, (unit(q).y + 1.2f) / 2.4f); });
        p.Paint(
            [&](Vector2 q) {
                return EllipseSd(q, o + Vector2{-0.45f, 0.45f} * k, Vector2{0.2f, 0.1265f} * k);
            },
            Color{1, 1, 1, 0.7f});
        // Eyes and a smile.
        for (float ex : {-0.36f, 0.36f})
            p.Paint(
                [&](Vector2 q) {
                    return CircleSd(q, o + Vector2{ex, 0.15f} * k, 0.11f * k);
                },
                Pal::CherryInk);
        const Vector2 mouth = o + Vector2{0, -0.02f} * k;
        p.Paint(
            [&](Vector2 q) {
                return std::max({std::fabs(Length(q - mouth) - 0.36f * k) - 0.05f * k,
                                 q.y - (o.y - 0.12f * k), std::fabs(q.x - o.x) - 0.3f * k});
            },
            Pal::CherryInk);
        return Sprite("EndHeart", p);
    });
}

SpritePtr Dot() {
    return cache.Get("Dot", [] {
        constexpr int s = 32;
        Canvas p(s, s);
        p.Paint(
            [](Vector2 q) {
                return CircleSd(q, {s / 2.0f, s / 2.0f}, s / 2.0f - 1);
            },
            Pal::White);
        return Sprite("EndDot", p);
    });
}

}  // namespace ArtEndUi
