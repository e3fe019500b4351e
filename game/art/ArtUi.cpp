// ArtUi: the screens' shared art, painted with ArtPaint's canvas one shape at a time.
//
// Shapes are given in pixels; distances of unions, cut-outs and rings combine with min and
// max, as usual for distance fields.
#include "game/art/ArtUi.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace ArtUi {
namespace {

namespace Pal = ArtPaint::Palette;

using namespace ArtPaint;
using engine::Mathf;
using engine::TextureData;
using engine::Vector2;
using Painter = ArtPaint::Canvas;

// ---- icons ----------------------------------------------------------------------------------

// Each icon is drawn in a square of side `S` pixels; u(...) turns unit coordinates into pixels.
struct IconPen {
    // The pen borrows the canvas, so whoever makes the pen must keep the canvas alive until the
    // drawing is done and take the pixels afterwards, as IconPixels does.
    Painter& p;
    float S;
    Vector2 u(float x, float y) const { return {x * S, y * S}; }
    float k(float v) const { return v * S; }
    template <class Sd>
    void Fill(const Sd& sd) {
        p.Paint(sd, Pal::White);
    }
    // Shapes apply in call order, so a cut has to follow the fills it should open up; a fill drawn
    // after it would cover the hole again.
    template <class Sd>
    void Cut(const Sd& sd) {
        p.Erase(sd);
    }
    void Line(Vector2 a, Vector2 b, float width) {
        // Points and width arrive in unit coordinates and the capsule wants a radius, so the width
        // is halved: 0.17 on a 64 pixel icon is 10.88 pixels, a radius of 5.44. The round ends
        // reach past both points by that radius.
        const Vector2 A = u(a.x, a.y), B = u(b.x, b.y);
        const float r = k(width) / 2;
        Fill([=](Vector2 q) { return CapsuleSd(q, A, B, r); });
    }
    void Disc(Vector2 c, float r) {
        const Vector2 C = u(c.x, c.y);
        const float R = k(r);
        Fill([=](Vector2 q) { return CircleSd(q, C, R); });
    }
    void Box(Vector2 c, Vector2 half, float r) {
        const Vector2 C = u(c.x, c.y), H = u(half.x, half.y);
        const float R = k(r);
        Fill([=](Vector2 q) { return RoundRectSd(q, C, H, R); });
    }
    void Poly(std::vector<Vector2> pts) {
        // The list is taken by value, so it can be scaled in place and then moved into the shape.
        // Callers must pass unit coordinates, because points already in pixels would be scaled
        // twice.
        for (Vector2& v : pts) v = u(v.x, v.y);
        Fill([pts = std::move(pts)](Vector2 q) { return PolygonSd(q, pts); });
    }
    void Arc(Vector2 c, float r, float width, float a0Deg, float a1Deg) {
        // Angles are in degrees, anticlockwise from the right with y pointing up, so 90 to 270 is
        // the left half of a ring. `width` is the full stroke and ArcSd gets half of it.
        const Vector2 C = u(c.x, c.y);
        const float R = k(r), T = k(width) / 2;
        const float a0 = a0Deg * kPi / 180, a1 = a1Deg * kPi / 180;
        Fill([=](Vector2 q) { return ArcSd(q, C, R, T, a0, a1); });
    }
};

// Paints one icon as a series of fills and cuts on a canvas the caller has prepared. There is no
// default case, so a value outside the enumerators paints nothing.
void DrawIcon(IconPen& pen, Icon icon) {
    switch (icon) {
        case Icon::Gear: {
            const Vector2 C = pen.u(0.5f, 0.5f);
            const float body = pen.k(0.27f), hole = pen.k(0.11f);
            const float toothHalfW = pen.k(0.075f), toothLen = pen.k(0.39f);
            // The whole wheel is one distance: the body, joined with eight teeth 45 degrees apart
            // by min, then the hole taken out by max.
            pen.Fill([=](Vector2 q) {
                float d = CircleSd(q, C, body);
                const Vector2 r = q - C;
                for (int i = 0; i < 8; ++i) {
                    const float a = i * kPi / 4;
                    // The point turned into the tooth's own axes.
                    const Vector2 t{r.x * std::cos(a) + r.y * std::sin(a),
                                    -r.x * std::sin(a) + r.y * std::cos(a)};
                    // A tooth runs along its own x axis from 0.7 of the body radius less 2 pixels
                    // out to toothLen plus 2. At 100 pixels that is 16.9 to 41, so its root sits
                    // well inside the body of radius 27 and leaves no gap. The 2 is in pixels and
                    // does not scale with the icon.
                    d = std::min(d, RoundRectSd(t, {toothLen * 0.5f + body * 0.35f, 0},
                                                {toothLen * 0.5f - body * 0.35f + 2, toothHalfW},
                                                toothHalfW * 0.4f));
                }
                // The hole comes after the loop so that it is taken from the finished union.
                return std::max(d, -CircleSd(q, C, hole));
            });
            break;
        }
        case Icon::Podium:
            // The three blocks stand on one line: centre minus half height is 0.12 for all of them
            // (0.36 - 0.24, 0.27 - 0.15, 0.23 - 0.11). Changing a height means moving its centre
            // by the same amount.
            pen.Box({0.5f, 0.36f}, {0.13f, 0.24f}, 0.04f);
            pen.Box({0.22f, 0.27f}, {0.12f, 0.15f}, 0.04f);
            pen.Box({0.78f, 0.23f}, {0.12f, 0.11f}, 0.04f);
            // StarPoints works in whatever units it is given; here they are unit coordinates,
            // since Poly does the scaling.
            pen.Poly(StarPoints({0.5f, 0.78f}, 5, 0.13f, 0.055f));
            break;
        case Icon::Trophy:
            pen.Poly({{0.26f, 0.82f},
                      {0.74f, 0.82f},
                      {0.70f, 0.55f},
                      {0.58f, 0.44f},
                      {0.42f, 0.44f},
                      {0.30f, 0.55f}});
            // The disc rounds off the cup: it reaches down to 0.39, below the polygon's flat
            // bottom at 0.44, and overlaps the top of the stem at 0.43.
            pen.Disc({0.5f, 0.55f}, 0.16f);
            pen.Arc({0.27f, 0.66f}, 0.11f, 0.05f, 90, 270);
            pen.Arc({0.73f, 0.66f}, 0.11f, 0.05f, -90, 90);
            pen.Box({0.5f, 0.33f}, {0.05f, 0.1f}, 0.01f);
            pen.Box({0.5f, 0.19f}, {0.2f, 0.06f}, 0.03f);
            break;
        case Icon::Balls: {
            pen.Disc({0.5f, 0.5f}, 0.38f);
            pen.Cut([c = pen.u(0.38f, 0.58f), r = pen.k(0.055f)](Vector2 q) {
                return CircleSd(q, c, r);
            });
            pen.Cut([c = pen.u(0.62f, 0.58f), r = pen.k(0.055f)](Vector2 q) {
                return CircleSd(q, c, r);
            });
            // The smile calls ArcSd directly because pen.Arc would fill instead of cut. The angles
            // are therefore turned into radians by hand, and T is already the half width, giving a
            // stroke 0.07 wide. 200 to 340 degrees is the lower part of the circle.
            const Vector2 C = pen.u(0.5f, 0.47f);
            const float R = pen.k(0.17f), T = pen.k(0.035f);
            pen.Cut([=](Vector2 q) { return ArcSd(q, C, R, T, 200 * kPi / 180, 340 * kPi / 180); });
            break;
        }
        case Icon::Share:
            pen.Line({0.3f, 0.5f}, {0.7f, 0.74f}, 0.07f);
            pen.Line({0.3f, 0.5f}, {0.7f, 0.26f}, 0.07f);
            pen.Disc({0.3f, 0.5f}, 0.13f);
            pen.Disc({0.72f, 0.76f}, 0.13f);
            pen.Disc({0.72f, 0.24f}, 0.13f);
            break;
        case Icon::Plus:
            pen.Line({0.5f, 0.2f}, {0.5f, 0.8f}, 0.17f);
            pen.Line({0.2f, 0.5f}, {0.8f, 0.5f}, 0.17f);
            break;
        case Icon::Close:
            pen.Line({0.26f, 0.26f}, {0.74f, 0.74f}, 0.15f);
            pen.Line({0.26f, 0.74f}, {0.74f, 0.26f}, 0.15f);
            break;
        case Icon::Back:
            pen.Line({0.28f, 0.5f}, {0.76f, 0.5f}, 0.13f);
            pen.Line({0.28f, 0.5f}, {0.5f, 0.74f}, 0.13f);
            pen.Line({0.28f, 0.5f}, {0.5f, 0.26f}, 0.13f);
            break;
        case Icon::SoundOn:
        case Icon::SoundOff:
            pen.Box({0.22f, 0.5f}, {0.08f, 0.11f}, 0.02f);
            // The cone's narrow edge is as tall as the box (0.39 to 0.61) and lies at the box's
            // centre, so the two merge into one outline.
            pen.Poly({{0.22f, 0.39f}, {0.45f, 0.2f}, {0.45f, 0.8f}, {0.22f, 0.61f}});
            if (icon == Icon::SoundOn) {
                pen.Arc({0.45f, 0.5f}, 0.15f, 0.06f, -50, 50);
                pen.Arc({0.45f, 0.5f}, 0.29f, 0.06f, -50, 50);
            } else {
                pen.Line({0.6f, 0.36f}, {0.84f, 0.64f}, 0.08f);
                pen.Line({0.6f, 0.64f}, {0.84f, 0.36f}, 0.08f);
            }
            break;
        case Icon::Vibrate: {
            pen.Box({0.5f, 0.5f}, {0.16f, 0.3f}, 0.05f);
            // The screen opening sits a little high: it spans 0.32 to 0.74 in a body of 0.2 to
            // 0.8, leaving 0.12 below and 0.06 above. Its corner radius of 2 is in pixels, not a
            // fraction of the icon.
            pen.Cut([c = pen.u(0.5f, 0.53f), h = pen.u(0.1f, 0.21f)](Vector2 q) {
                return RoundRectSd(q, c, h, 2);
            });
            for (float side : {-1.0f, 1.0f}) {
                // `side` mirrors the zigzag about the middle: x runs between 0.25 and 0.17 on the
                // left, 0.75 and 0.83 on the right.
                const float x0 = 0.5f + side * 0.25f, x1 = 0.5f + side * 0.33f;
                pen.Line({x0, 0.3f}, {x1, 0.4f}, 0.05f);
                pen.Line({x1, 0.4f}, {x0, 0.5f}, 0.05f);
                pen.Line({x0, 0.5f}, {x1, 0.6f}, 0.05f);
                pen.Line({x1, 0.6f}, {x0, 0.7f}, 0.05f);
            }
            break;
        }
        case Icon::Person: {
            pen.Disc({0.5f, 0.66f}, 0.16f);
            const Vector2 C = pen.u(0.5f, 0.16f);
            const float R = pen.k(0.3f);
            // The shoulders are the upper half of a circle: C.y - q.y is positive below the
            // centre, so max removes that part. The dome tops out at 0.46, just clear of the head,
            // which starts at 0.5.
            pen.Fill([=](Vector2 q) { return std::max(CircleSd(q, C, R), C.y - q.y); });
            break;
        }
        case Icon::Check:
            pen.Line({0.22f, 0.52f}, {0.42f, 0.3f}, 0.15f);
            pen.Line({0.42f, 0.3f}, {0.78f, 0.72f}, 0.15f);
            break;
        case Icon::Star:
            pen.Poly(StarPoints({0.5f, 0.47f}, 5, 0.42f, 0.18f));
            break;
        case Icon::Info:
            pen.Disc({0.5f, 0.76f}, 0.085f);
            pen.Line({0.5f, 0.24f}, {0.5f, 0.54f}, 0.15f);
            break;
        case Icon::Trash:
            pen.Box({0.5f, 0.74f}, {0.3f, 0.045f}, 0.03f);
            pen.Box({0.5f, 0.8f}, {0.09f, 0.05f}, 0.03f);
            pen.Poly({{0.26f, 0.66f}, {0.74f, 0.66f}, {0.69f, 0.16f}, {0.31f, 0.16f}});
            for (float x : {0.4f, 0.5f, 0.6f}) {
                // The slots, round ends included, span 0.245 to 0.575 and so stay inside the bin,
                // which runs from 0.16 to 0.66.
                pen.Cut([a = pen.u(x, 0.27f), b = pen.u(x, 0.55f), r = pen.k(0.025f)](Vector2 q) {
                    return CapsuleSd(q, a, b, r);
                });
            }
            break;
        case Icon::Lock:
            pen.Arc({0.5f, 0.56f}, 0.15f, 0.08f, 0, 180);
            // The shackle's half ring ends at x = 0.5 ± 0.15. These two strokes carry it down to
            // 0.5, below the body's top edge at 0.53, so no gap shows.
            pen.Line({0.35f, 0.56f}, {0.35f, 0.5f}, 0.08f);
            pen.Line({0.65f, 0.56f}, {0.65f, 0.5f}, 0.08f);
            pen.Box({0.5f, 0.34f}, {0.25f, 0.19f}, 0.05f);
            break;
        case Icon::Grid:
            for (float x : {0.31f, 0.69f})
                for (float y : {0.31f, 0.69f}) pen.Box({x, y}, {0.15f, 0.15f}, 0.05f);
            break;
        case Icon::Infinity:
            // The rings must overlap to read as one sign: the left one's outer edge is at 0.31 +
            // 0.16 + 0.045 = 0.515, the right one's at 0.485.
            pen.Arc({0.31f, 0.5f}, 0.16f, 0.09f, 0, 360);
            pen.Arc({0.69f, 0.5f}, 0.16f, 0.09f, 0, 360);
            break;
        case Icon::Flag:
            pen.Line({0.28f, 0.14f}, {0.28f, 0.86f}, 0.08f);
            pen.Poly({{0.3f, 0.86f}, {0.8f, 0.72f}, {0.3f, 0.54f}});
            break;
        case Icon::Door:
            pen.Box({0.4f, 0.5f}, {0.2f, 0.34f}, 0.04f);
            pen.Cut([c = pen.u(0.52f, 0.5f), r = pen.k(0.04f)](Vector2 q) {
                return CircleSd(q, c, r);
            });
            // The shaft's round end has a radius of 0.04, so starting at 0.64 it just meets the
            // door's edge at 0.6.
            pen.Line({0.64f, 0.5f}, {0.88f, 0.5f}, 0.08f);
            pen.Line({0.88f, 0.5f}, {0.78f, 0.62f}, 0.08f);
            pen.Line({0.88f, 0.5f}, {0.78f, 0.38f}, 0.08f);
            break;
        case Icon::Play:
            pen.Poly({{0.32f, 0.2f}, {0.32f, 0.8f}, {0.82f, 0.5f}});
            break;
    }
}

}  // namespace

// ---- pixels ------------------------------------------------------------------------------

TextureData Card(int width, int height, float radius, const Color& fill, const Color& border,
                 float borderWidth, float lip) {
    Painter p(width, height);
    const Vector2 c{width * 0.5f, height * 0.5f};
    // One pixel is left free on every side, so the smoothed edge is not cut off by the texture's
    // border.
    const Vector2 half{width * 0.5f - 1, height * 0.5f - 1};
    const RoundRect outer{c, half, radius};
    // The face keeps the body's top edge and ends `lip` pixels higher at the bottom. With height
    // 100 and lip 10 the body spans 1 to 99 and the face 11 to 99.
    if (lip > 0) {
        // The body's darker underside shows below the face (only there, under an opaque face).
        const RoundRect face{{c.x, c.y + lip * 0.5f}, {half.x, half.y - lip * 0.5f}, radius};
        if (fill.a >= 1)
            p.Paint(Under{outer, face}, Darker(fill, 0.22f));
        else
            p.Paint(outer, Darker(fill, 0.22f));
        p.Paint(face, fill);
    } else {
        p.Paint(outer, fill);
    }
    // The border goes on last, over fill and lip, and follows the outer body rather than the face,
    // so it runs round the lip as well.
    if (borderWidth > 0 && border.a > 0) {
        p.Paint(Ring{RoundRect{c, half, radius, -borderWidth * 0.5f}, borderWidth * 0.5f}, border);
    }
    return p.Take();
}

TextureData CandyButton(int width, int height, float radius, const Color& colour) {
    Painter p(width, height);
    const float lip = height * 0.12f;
    const Vector2 c{width * 0.5f, height * 0.5f};
    const Vector2 half{width * 0.5f - 1, height * 0.5f - 1};
    // Raising the centre by half the lip and cutting the half height by the same amount keeps the
    // top edge in place. At height 100 the lip is 12 and the face spans 13 to 99.
    const Vector2 faceC{c.x, c.y + lip * 0.5f};
    const Vector2 faceHalf{half.x, half.y - lip * 0.5f};
    const RoundRect body{c, half, radius}, face{faceC, faceHalf, radius};
    // The body shows as the lip (only there, under an opaque face).
    if (colour.a >= 1)
        p.Paint(Under{body, face}, Darker(colour, 0.28f));
    else
        p.Paint(body, Darker(colour, 0.28f));
    const Color top = Lighter(colour, 0.25f);
    const float h = static_cast<float>(height);
    // The gradient is measured over the whole texture, not the face, so the face's lowest row is
    // already slightly lightened.
    p.Paint(face, Upwards{colour, top, 0, h});
    // The gloss: a soft white band over the upper part of the face.
    const Vector2 glossC{c.x, faceC.y + faceHalf.y * 0.45f};
    const Vector2 glossHalf{faceHalf.x - radius * 0.45f - 4, faceHalf.y * 0.3f};
    p.Paint(RoundRect{glossC, glossHalf, glossHalf.y}, Color{1, 1, 1, 0.28f});
    return p.Take();
}

TextureData Disc(int size, const Color& fill, const Color& ring, float ringWidth) {
    Painter p(size, size);
    const Vector2 c{size * 0.5f, size * 0.5f};
    const float r = size * 0.5f - 1;
    p.Paint(Circle{c, r}, fill);
    // The ring's centre line is moved in by half its width so that its outer edge matches the
    // disc's. At size 64 with a ring of 4, the radius is 31 and the ring covers 27 to 31.
    if (ringWidth > 0 && ring.a > 0)
        p.Paint(Ring{Circle{c, r - ringWidth * 0.5f}, ringWidth * 0.5f}, ring);
    return p.Take();
}

TextureData IconPixels(Icon icon, int size) {
    Painter p(size, size);
    IconPen pen{p, static_cast<float>(size)};
    DrawIcon(pen, icon);
    return p.Take();
}

TextureData GemPixels(int size) {
    Painter p(size, size);
    const float S = static_cast<float>(size);
    auto u = [S](float x, float y) { return Vector2{x * S, y * S}; };
    const Color base = Pal::Gem, dark = Darker(Pal::Gem, 0.3f), light = Lighter(Pal::Gem, 0.55f);
    const std::vector<Vector2> outline = {u(0.5f, 0.08f), u(0.94f, 0.6f), u(0.76f, 0.86f),
                                          u(0.24f, 0.86f), u(0.06f, 0.6f)};
    // Subtracting 1.5 from the distance grows the outline by 1.5 pixels. The base colour painted
    // next covers all but that rim, so this has to come first.
    p.Paint([outline](Vector2 q) { return PolygonSd(q, outline) - 1.5f; }, Darker(base, 0.45f));
    p.Paint([outline](Vector2 q) { return PolygonSd(q, outline); }, base);
    // Facets: the crown's top, the two sides of the pavilion.
    const std::vector<Vector2> table = {u(0.3f, 0.6f), u(0.7f, 0.6f), u(0.62f, 0.84f),
                                        u(0.38f, 0.84f)};
    p.Paint([table](Vector2 q) { return PolygonSd(q, table); }, light);
    const std::vector<Vector2> left = {u(0.06f, 0.6f), u(0.3f, 0.6f), u(0.5f, 0.08f)};
    p.Paint([left](Vector2 q) { return PolygonSd(q, left); }, dark);
    // These star points are in pixels already, because the polygon is painted directly and not
    // through IconPen.
    const std::vector<Vector2> spark = StarPoints(u(0.72f, 0.72f), 4, S * 0.09f, S * 0.025f);
    p.Paint([spark](Vector2 q) { return PolygonSd(q, spark); }, Pal::White);
    return p.Take();
}

TextureData GiftPixels(int size) {
    Painter p(size, size);
    const float S = static_cast<float>(size);
    auto u = [S](float x, float y) { return Vector2{x * S, y * S}; };
    const Color box = Pal::Coral, lid = Lighter(Pal::Coral, 0.15f), ribbon = Pal::Sun;
    // The parts are painted back to front: box, lid, ribbon, bow, shine. The lid starts at 0.53
    // and the box ends at 0.58, so the lid overlaps it.
    p.Paint([=](Vector2 q) { return RoundRectSd(q, u(0.5f, 0.33f), u(0.34f, 0.25f), S * 0.04f); },
            box);
    p.Paint([=](Vector2 q) { return RoundRectSd(q, u(0.5f, 0.62f), u(0.4f, 0.09f), S * 0.04f); },
            lid);
    // The ribbon spans 0.08 to 0.76, from the foot of the box past the lid's top at 0.71, and ends
    // behind the knot.
    p.Paint([=](Vector2 q) { return RoundRectSd(q, u(0.5f, 0.42f), u(0.07f, 0.34f), 1); }, ribbon);
    // The bow: two loops and a knot.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 a = u(0.5f, 0.73f), b = u(0.5f + side * 0.2f, 0.86f);
        // The absolute value turns the solid capsule into a band along its outline. It covers
        // 0.035 to 0.105 of the size from the segment, which leaves the loop open in the middle.
        p.Paint([=](Vector2 q) { return std::fabs(CapsuleSd(q, a, b, S * 0.07f)) - S * 0.035f; },
                ribbon);
    }
    // Both loops start at this point, so the knot is painted after them to hide the join.
    p.Paint([=](Vector2 q) { return CircleSd(q, u(0.5f, 0.73f), S * 0.07f); },
            Darker(ribbon, 0.1f));
    // A shine on the box.
    p.Paint([=](Vector2 q) { return RoundRectSd(q, u(0.27f, 0.38f), u(0.03f, 0.1f), S * 0.03f); },
            Color{1, 1, 1, 0.45f});
    return p.Take();
}

TextureData SparklePixels(int size) {
    Painter p(size, size);
    const float S = static_cast<float>(size);
    const std::vector<Vector2> star = StarPoints({S * 0.5f, S * 0.5f}, 4, S * 0.46f, S * 0.1f);
    p.Paint([star](Vector2 q) { return PolygonSd(q, star); }, Pal::White);
    return p.Take();
}

TextureData FaceBallPixels(int size) {
    Painter p(size, size);
    const float S = static_cast<float>(size);
    auto u = [S](float x, float y) { return Vector2{x * S, y * S}; };
    const Vector2 c = u(0.5f, 0.5f);
    const float r = S * 0.47f;
    const float h = S;
    p.Paint([=](Vector2 q) { return CircleSd(q, c, r); },
            Upwards{Darker(Pal::Orange, 0.15f), Pal::Sun, 0, h});
    // Eyes with a glint, cheeks and a wide smile.
    for (float side : {-1.0f, 1.0f}) {
        const Vector2 eye = u(0.5f + side * 0.15f, 0.58f);
        p.Paint(
            [=](Vector2 q) {
                // The corner radius equals the half width, so the eye is an upright pill.
                return RoundRectSd(q, eye, {S * 0.05f, S * 0.08f}, S * 0.05f);
            },
            Pal::Ink);
        p.Paint(
            [=](Vector2 q) {
                // The offset is not multiplied by `side`, so both glints sit up and to the right
                // instead of mirroring each other.
                return CircleSd(q, eye + Vector2{S * 0.015f, S * 0.03f}, S * 0.018f);
            },
            Pal::White);
        p.Paint([=](Vector2 q) { return CircleSd(q, u(0.5f + side * 0.29f, 0.42f), S * 0.06f); },
                Color{1, 0.45f, 0.5f, 0.55f});
    }
    const Vector2 mc = u(0.5f, 0.44f);
    // q.y - mc.y is positive above the centre, so max keeps the lower half of the circle: a flat
    // upper edge at 0.44 and a curve down to 0.28.
    auto mouth = [=](Vector2 q) { return std::max(CircleSd(q, mc, S * 0.16f), q.y - mc.y); };
    p.Paint(mouth, Pal::Ink);
    const Vector2 tongue = u(0.5f, 0.29f);
    // The tongue's circle reaches down to 0.22, past the mouth's lowest point. Taking the max with
    // the mouth's own distance clips it to the mouth, whatever shape that has.
    p.Paint([=](Vector2 q) { return std::max(CircleSd(q, tongue, S * 0.07f), mouth(q)); },
            Pal::Coral);
    // The highlight.
    p.Paint([=](Vector2 q) { return CircleSd(q, u(0.33f, 0.8f), S * 0.07f); },
            Color{1, 1, 1, 0.55f});
    return p.Take();
}

TextureData Gradient(int width, int height, const Color& bottom, const Color& top) {
    TextureData d(width, height);
    for (int y = 0; y < height; ++y) {
        // Dividing by height - 1 lets the last row reach `top` exactly: five rows give 0, 0.25,
        // 0.5, 0.75 and 1. A single row would divide by zero, so it takes the bottom colour.
        const float t = height > 1 ? static_cast<float>(y) / (height - 1) : 0.0f;
        const Color c = Color::Lerp(bottom, top, t);
        for (int x = 0; x < width; ++x) d.SetPixel(x, y, c);
    }
    return d;
}

TextureData Glow(int size) {
    TextureData d(size, size);
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distance is measured from pixel centres, hence the 0.5, and scaled so that 1 is the
            // middle of an edge. The corners lie beyond 1 and are clamped to clear.
            const float dist = Length({x + 0.5f - c, y + 0.5f - c}) / c;
            const float a = Mathf::Clamp01(1 - dist);
            // Squaring makes the glow fade out gently: halfway to the edge the alpha is 0.25, not
            // 0.5. The colour stays white even where the alpha is 0.
            d.SetPixel(x, y, {1, 1, 1, a * a});
        }
    }
    return d;
}

// ---- textures ------------------------------------------------------------------------------

const char* IconName(Icon icon) {
    // The names are looked up by the enumerator's value, so they must stay in the order of Icon. A
    // new icon needs its name at the same position and a larger array size.
    static constexpr std::array<const char*, 22> kNames = {
        "Gear",    "Podium",   "Trophy",   "Balls",  "Share", "Plus", "Close", "Back",
        "SoundOn", "SoundOff", "Vibrate",  "Person", "Check", "Star", "Info",  "Trash",
        "Lock",    "Grid",     "Infinity", "Flag",   "Door",  "Play"};
    // A negative value becomes a huge index here, so the one comparison below catches both ends of
    // the range and returns the fallback name.
    const auto i = static_cast<std::size_t>(icon);
    return i < kNames.size() ? kNames[i] : "Icon";
}

engine::TexturePtr IconTexture(Icon icon, int size) {
    // The size is not part of the name, so one icon made at two sizes gives two textures with the
    // same name.
    return MakeTexture(std::string("UiIcon") + IconName(icon), IconPixels(icon, size));
}

engine::SpritePtr IconSprite(Icon icon, int size) {
    return MakeSprite(std::string("UiIcon") + IconName(icon), IconPixels(icon, size));
}

}  // namespace ArtUi
