// ArtPaint: the toolkit every picture of the game is painted with: signed distances of the
// shapes (circle, round rect, capsule, arc, polygon, star points), the colour blends (Over,
// Mix, Lighter, Darker), a Canvas that paints one shape at a time, and the sprite cache.
//
// Distances are in pixels, negative inside. A shape's edge is anti-aliased analytically from
// its distance: a pixel's coverage is 0.5 minus the distance at its centre, clamped to 0..1,
// so edges come out smooth at the size a picture is painted, and painting costs one distance
// per pixel. Unions, cut-outs and rings combine with min and max, as usual for distance fields.
// A shape is any function object from a point (pixels, origin bottom-left, y up) to a
// distance; a fill is a colour or a function object from a point to a colour. Both are
// template arguments, so the inner loop calls them directly.
//
// Row 0 of a texture is its bottom row (v = 0), as the renderer uploads them. Colours are
// straight (not premultiplied) alpha.
#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureData.h"

namespace ArtPaint {

using engine::Color;
using engine::Vector2;

inline constexpr float kPi = 3.14159265f;

// ---- distances (pixels, negative inside) ---------------------------------------------------

inline float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline float CircleSd(Vector2 p, Vector2 c, float r) {
    return Length(p - c) - r;
}
// A box centred at c with half sizes `half` and corners of radius r (at most the half sizes).
inline float RoundRectSd(Vector2 p, Vector2 c, Vector2 half, float r) {
    r = std::min(r, std::min(half.x, half.y));
    const float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
// A line from a to b with round ends, `r` thick on each side.
float CapsuleSd(Vector2 p, Vector2 a, Vector2 b, float r);
// An arc of a ring round c: radius r, half-thickness t, from angle a0 to a1 (radians, counter
// clockwise from +x), with round ends.
float ArcSd(Vector2 p, Vector2 c, float r, float t, float a0, float a1);
// A polygon, any winding, convex or not.
float PolygonSd(Vector2 p, std::span<const Vector2> v);
// An ellipse centred at c with radii `radii` (close to the true distance near the edge).
float EllipseSd(Vector2 p, Vector2 c, Vector2 radii);

// A star of `points` tips round c, tips `outer` and notches `inner` from the middle; the first
// tip points straight up, turned `turnDeg` degrees counter-clockwise.
std::vector<Vector2> StarPoints(Vector2 c, int points, float outer, float inner, float turnDeg = 0);

// 0 below e0, 1 above e1, and a smooth S between.
inline float SmoothStep(float e0, float e1, float x) {
    const float t = engine::Mathf::Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// ---- shapes that know their rows ----------------------------------------------------------

// Shapes whose rows the canvas can split without asking every pixel: Row(y, edge, inner, outer)
// gives, for the row of pixel centres at height y, the stretch of x where the distance is at
// most -edge (filled straight away) and the stretch beyond which it is at least edge (left
// alone); only the pixels between them are asked for their distance. A stretch may have a hole
// (a ring's middle). Stretches err on the small side inside and the large side outside, so
// rounding only ever sends a pixel to be asked.
struct Span {
    float lo = 1, hi = 0;  // from lo to hi; empty when lo > hi
    static constexpr Span All() { return {-engine::Mathf::Infinity, engine::Mathf::Infinity}; }
    bool Empty() const { return lo > hi; }
    Span And(Span o) const { return {std::max(lo, o.lo), std::min(hi, o.hi)}; }
};
// A span less a hole in it.
struct Stretch {
    Span span, hole;
};
inline constexpr float kSpanSlack = 1.0f / 256;
template <class S>
concept KnowsRows = requires(const S& s, float y, Stretch& a) {
    s.Row(y, y, a, a);
};
// Shapes that can say, along a row, where their distance is at most a level.
template <class S>
concept KnowsSections = requires(const S& s, float y) {
    { s.Section(y, y) } -> std::same_as<Span>;
};

// Row() of a shape with sections: what lies at most -edge, and what lies closer than edge.
template <class S>
void RowOf(const S& s, float y, float edge, Stretch& inner, Stretch& outer) {
    inner = {s.Section(y, -edge - kSpanSlack), {}};
    outer = {s.Section(y, edge + kSpanSlack), {}};
}

// A round rect as RoundRectSd gives it, grown by `grow` pixels (negative: shrunk), so a border's
// inner edge is the same box with the border's width taken off.
struct RoundRect {
    Vector2 c, half;
    float r;
    float grow = 0;
    float operator()(Vector2 p) const { return RoundRectSd(p, c, half, r) - grow; }
    void Row(float y, float edge, Stretch& inner, Stretch& outer) const {
        RowOf(*this, y, edge, inner, outer);
    }
    // Where the distance is at most `level` along the row: the box grown by grow + level, its
    // corners' radius grown too (down to sharp corners when it shrinks past them).
    Span Section(float y, float level) const {
        level += grow;
        const float rr = std::min(r, std::min(half.x, half.y));
        const float hx = half.x + level, hy = half.y + level, rad = std::max(rr + level, 0.0f);
        const float dy = std::fabs(y - c.y);
        if (hx <= 0 || hy <= 0 || dy > hy) return {};
        const float into = dy - (hy - rad);  // how far into the corners' rows
        const float w =
            into <= 0 ? hx : hx - rad + std::sqrt(std::max(rad * rad - into * into, 0.0f));
        return {c.x - w, c.x + w};
    }
};

// A circle as CircleSd gives it.
struct Circle {
    Vector2 c;
    float r;
    float operator()(Vector2 p) const { return CircleSd(p, c, r); }
    void Row(float y, float edge, Stretch& inner, Stretch& outer) const {
        RowOf(*this, y, edge, inner, outer);
    }
    Span Section(float y, float level) const {
        const float R = r + level, dy = y - c.y;
        if (R <= 0 || std::fabs(dy) > R) return {};
        const float w = std::sqrt(std::max(R * R - dy * dy, 0.0f));
        return {c.x - w, c.x + w};
    }
};

// A band `half` pixels to either side of a shape's outline (a border, a ring).
template <class S>
struct Ring {
    S line;
    float half;
    float operator()(Vector2 p) const { return std::fabs(line(p)) - half; }
    void Row(float y, float edge, Stretch& inner, Stretch& outer) const requires KnowsSections<S> {
        // |d| - half <= level: the line's distance from -half - level to half + level.
        inner = {line.Section(y, half - edge - kSpanSlack),
                 line.Section(y, -half + edge + kSpanSlack)};
        outer = {line.Section(y, half + edge + kSpanSlack),
                 line.Section(y, -half - edge - kSpanSlack)};
    }
};
template <class S>
Ring(S, float) -> Ring<S>;

// The part of the picture at or above the height y0 (a half-plane, its distance y0 - y).
struct Above {
    float y0;
    float operator()(Vector2 p) const { return y0 - p.y; }
    void Row(float y, float edge, Stretch& inner, Stretch& outer) const {
        RowOf(*this, y, edge, inner, outer);
    }
    Span Section(float y, float level) const { return y0 - y <= level ? Span::All() : Span{}; }
};

// Where both shapes are (the larger distance of the two).
template <class A, class B>
struct Both {
    A a;
    B b;
    float operator()(Vector2 p) const { return std::max(a(p), b(p)); }
    void Row(float y, float edge, Stretch& inner,
             Stretch& outer) const requires KnowsRows<A> && KnowsRows<B> {
        Stretch ia, oa, ib, ob;
        a.Row(y, edge, ia, oa);
        b.Row(y, edge, ib, ob);
        // Holes are let go of outside (more pixels asked) and empty the inside.
        const bool holes = !ia.hole.Empty() || !ib.hole.Empty();
        inner = {holes ? Span{} : ia.span.And(ib.span), {}};
        outer = {oa.span.And(ob.span), {}};
    }
    Span Section(float y, float level) const requires KnowsSections<A> && KnowsSections<B> {
        return a.Section(y, level).And(b.Section(y, level));
    }
};
template <class A, class B>
Both(A, B) -> Both<A, B>;

// What an opaque layer painted over `a` leaves of it to see: `a` less the part of `b` more than
// about a pixel inside `b`'s edge. Painting that instead of the whole of `a` gives the same
// pixels, as long as `b` is then painted over it in an opaque fill (it covers the rest whole),
// and fills nothing twice.
template <class A, class B>
struct Under {
    A a;
    B over;
    // Where `over` covers a pixel whole, 1.5 pixels in from its edge, the distance here is at
    // least 0.5, so nothing is painted; a pixel `over` covers only in part is painted as `a` is.
    static constexpr float kGap = 1.5f;
    float operator()(Vector2 p) const { return std::max(a(p), -over(p) - kGap); }
    void Row(float y, float edge, Stretch& inner,
             Stretch& outer) const requires KnowsSections<A> && KnowsSections<B> {
        // max(a, -over - gap) <= level: a at most level, over at least -gap - level.
        inner = {a.Section(y, -edge - kSpanSlack), over.Section(y, edge - kGap + kSpanSlack)};
        outer = {a.Section(y, edge + kSpanSlack), over.Section(y, -edge - kGap - kSpanSlack)};
    }
};
template <class A, class B>
Under(A, B) -> Under<A, B>;

// ---- blends --------------------------------------------------------------------------------

// `src` over `dst` with the given coverage (0..1).
Color Over(const Color& dst, const Color& src, float coverage);
// From a to b by t, every channel (alpha too); t is not clamped.
inline Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// Towards white, or towards black, by t; alpha kept.
inline Color Lighter(const Color& c, float t) {
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}
inline Color Darker(const Color& c, float t) {
    return {c.r * (1 - t), c.g * (1 - t), c.b * (1 - t), c.a};
}

// A fill that runs from `bottom` at height y0 to `top` at y0 + height (clamped beyond). Its
// colour depends on the height alone, so the canvas takes it once a row.
struct Upwards {
    static constexpr bool kByRow = true;
    Color bottom, top;
    float y0, height;
    Color operator()(Vector2 p) const {
        return Mix(bottom, top, engine::Mathf::Clamp01((p.y - y0) / height));
    }
};

// ---- the canvas ----------------------------------------------------------------------------

// A pixel rectangle [x0, x1) x [y0, y1); painting is limited to it (and to the canvas).
struct Box {
    int x0 = 0, y0 = 0, x1 = 1 << 30, y1 = 1 << 30;
    // The pixels within `margin` of the rectangle from lo to hi (pixel coordinates).
    static Box Around(Vector2 lo, Vector2 hi, float margin = 1) {
        return {static_cast<int>(std::floor(lo.x - margin)),
                static_cast<int>(std::floor(lo.y - margin)),
                static_cast<int>(std::ceil(hi.x + margin)) + 1,
                static_cast<int>(std::ceil(hi.y + margin)) + 1};
    }
};
inline constexpr Box kEverywhere{};

// The canvas keeps its pixels as the texture will, 8 bits a channel, and blends each shape in
// straight away, as a painter would.
class Canvas {
public:
    Canvas(int w, int h) : data_(w, h) {}
    // Starts from the pixels of a picture painted before.
    explicit Canvas(engine::TextureData under) : data_(std::move(under)) {}

    int w() const { return data_.width; }
    int h() const { return data_.height; }

    // Paints the inside of `sd` in `fill` (a colour, or a colour per point) over what is there.
    template <class Sd, class Fill>
    void Paint(const Sd& sd, const Fill& fill, Box box = kEverywhere) {
        constexpr bool kOneColourARow = std::is_convertible_v<Fill, Color> || requires {
            Fill::kByRow;
        };
        // The colour of the row last filled, as bytes (a whole colour is taken once).
        Color colour = kOneColourARow ? FillAt(fill, {0, 0.5f}) : Color::clear();
        Pattern bytes = PatternOf(colour);
        float colourY = 0.5f;
        Each(
            box, sd, 0.5f,
            [&](Vector2 p, std::uint8_t* px, float d) {
                const float cov = engine::Mathf::Clamp01(0.5f - d);
                if (cov > 0) Store(px, Blend(Load(px), FillAt(fill, p), cov));
            },
            [&](std::uint8_t* first, std::uint8_t* last, int x, float y) {
                if constexpr (kOneColourARow) {
                    if (!std::is_convertible_v<Fill, Color> && y != colourY) {
                        colour = FillAt(fill, {0, y});
                        bytes = PatternOf(colour);
                        colourY = y;
                    }
                    if (colour.a >= 1) {
                        FillRun(first, last, bytes);
                        return;
                    }
                    // See-through: a run of like pixels comes out alike, blended once.
                    while (first != last) {
                        std::uint8_t* end = first + 4;
                        while (end != last && std::memcmp(end, first, 4) == 0) end += 4;
                        FillRun(first, end, PatternOf(Blend(Load(first), colour, 1)));
                        first = end;
                    }
                    return;
                }
                for (std::uint8_t* px = first; px != last; px += 4, ++x)
                    Store(px, Blend(Load(px), FillAt(fill, {static_cast<float>(x) + 0.5f, y}), 1));
                (void)x;
            });
    }
    template <class Sd>
    void Paint(const Sd& sd, const Color& c, Box box = kEverywhere) {
        Paint<Sd, Color>(sd, c, box);
    }
    // Clears the inside of `sd` (a cut-out through everything painted so far).
    template <class Sd>
    void Erase(const Sd& sd, Box box = kEverywhere) {
        Each(
            box, sd, 0.5f,
            [](Vector2, std::uint8_t* px, float d) {
                Color c = Load(px);
                c.a *= 1 - engine::Mathf::Clamp01(0.5f - d);
                Store(px, c);
            },
            [](std::uint8_t* first, std::uint8_t* last, int, float) {
                for (std::uint8_t* px = first; px != last; px += 4) px[3] = 0;
            });
    }
    // A soft glow round the outline of `sd`: alpha falls from `c.a` on the outline to nothing
    // `reach` pixels away on either side.
    template <class Sd>
    void Glow(const Sd& sd, const Color& c, float reach, Box box = kEverywhere) {
        Each(
            box, sd, reach,
            [&](Vector2, std::uint8_t* px, float d) {
                const float t = 1 - engine::Mathf::Clamp01(std::fabs(d) / reach);
                if (t > 0) Store(px, Over(Load(px), c, t * t));
            },
            [](std::uint8_t*, std::uint8_t*, int, float) {});
    }

    // Hands over the pixels painted so far; the canvas is left empty.
    engine::TextureData Take() { return std::move(data_); }

private:
    template <class Fill>
    static Color FillAt(const Fill& fill, Vector2 p) {
        if constexpr (std::is_convertible_v<Fill, Color>)
            return fill;
        else
            return fill(p);
    }
    static Color Blend(const Color& dst, const Color& src, float cov) {
        return cov >= 1 && src.a >= 1 ? src : Over(dst, src, cov);
    }
    // One colour's bytes over a few pixels, copied into runs a block at a time.
    static constexpr int kPatternPixels = 16;
    struct Pattern {
        std::uint8_t bytes[4 * kPatternPixels];
    };
    static Pattern PatternOf(const Color& c) {
        Pattern p;
        Store(p.bytes, c);
        for (int i = 1; i < kPatternPixels; ++i) std::memcpy(p.bytes + 4 * i, p.bytes, 4);
        return p;
    }
    static void FillRun(std::uint8_t* first, std::uint8_t* last, const Pattern& p) {
        for (; last - first >= static_cast<std::ptrdiff_t>(sizeof p.bytes); first += sizeof p.bytes)
            std::memcpy(first, p.bytes, sizeof p.bytes);
        std::memcpy(first, p.bytes, static_cast<std::size_t>(last - first));
    }
    // A pixel's bytes as TextureData reads and writes them.
    static Color Load(const std::uint8_t* px) {
        return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
    }
    static void Store(std::uint8_t* px, const Color& c) {
        auto byte = [](float v) {
            return static_cast<std::uint8_t>(engine::Mathf::Clamp01(v) * 255.0f + 0.5f);
        };
        px[0] = byte(c.r);
        px[1] = byte(c.g);
        px[2] = byte(c.b);
        px[3] = byte(c.a);
    }
    // Calls edge(point, pixel, distance) for the pixels of the box whose distance is within
    // `edge` of the outline and inside(first, last, x, y) for runs of pixels further in (x, y:
    // the first one's column and centre height); pixels further out are left alone. A distance
    // is never more than the way to the outline, so a pixel |d| away from it leaves about
    // |d| - edge pixels along the row on the same side, which need not be asked again; runs
    // that follow on from one another are joined, so a row is filled in as few runs as it has.
    template <class Sd, class Edge, class Inside>
    void Each(Box box, const Sd& sd, float edge, const Edge& onEdge, const Inside& inside) {
        const int x0 = std::max(box.x0, 0), x1 = std::min(box.x1, w());
        const int y0 = std::max(box.y0, 0), y1 = std::min(box.y1, h());
        if constexpr (KnowsRows<Sd>) {
            EachByRows(x0, x1, y0, y1, sd, edge, onEdge, inside);
            return;
        }
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* row = data_.pixels.data() + static_cast<std::size_t>(y) * w() * 4;
            const float py = static_cast<float>(y) + 0.5f;
            int from = x0, to = x0;  // the run inside under way
            for (int x = x0; x < x1;) {
                const Vector2 p{static_cast<float>(x) + 0.5f, py};
                const float d = sd(p);
                const float beyond = std::fabs(d) - edge;
                // (Written so that a distance that is not a number counts as on the edge.)
                if (!(beyond >= 0)) {
                    onEdge(p, row + 4 * x, d);
                    ++x;
                    continue;
                }
                const int end = x + 1 + Further(beyond, x1 - x - 1);
                if (d < 0) {
                    if (x != to) {
                        if (from < to) inside(row + 4 * from, row + 4 * to, from, py);
                        from = x;
                    }
                    to = end;
                }
                x = end;
            }
            if (from < to) inside(row + 4 * from, row + 4 * to, from, py);
        }
    }
    // Each for a shape that knows its rows: the stretch inside is filled at once, and only the
    // pixels between it and the stretch outside are asked for their distance.
    template <class Sd, class Edge, class Inside>
    void EachByRows(int x0, int x1, int y0, int y1, const Sd& sd, float edge, const Edge& onEdge,
                    const Inside& inside) {
        // The pixels [first, last) whose centres lie in a span, within the box.
        auto pixels = [&](Span s, int& first, int& last) {
            auto from = [&](float x) {
                const float i = std::ceil(x - 0.5f);
                return i <= static_cast<float>(x0)   ? x0
                       : i >= static_cast<float>(x1) ? x1
                                                     : static_cast<int>(i);
            };
            if (s.Empty()) {
                first = last = x0;
                return;
            }
            first = from(s.lo);
            last = std::max(first, from(std::nextafter(s.hi, engine::Mathf::Infinity)));
        };
        // A stretch as up to two runs of pixels [a, b).
        struct Runs {
            int n = 0, a[2], b[2];
        };
        auto runs = [&](const Stretch& s) {
            Runs r;
            int sa, sb, ha, hb;
            pixels(s.span, sa, sb);
            pixels(s.hole, ha, hb);
            if (ha >= hb || hb <= sa || ha >= sb) {
                if (sa < sb) r.a[r.n] = sa, r.b[r.n++] = sb;
                return r;
            }
            if (sa < ha) r.a[r.n] = sa, r.b[r.n++] = ha;
            if (hb < sb) r.a[r.n] = hb, r.b[r.n++] = sb;
            return r;
        };
        for (int y = y0; y < y1; ++y) {
            std::uint8_t* row = data_.pixels.data() + static_cast<std::size_t>(y) * w() * 4;
            const float py = static_cast<float>(y) + 0.5f;
            auto ask = [&](int a, int b) {
                for (int x = a; x < b; ++x) {
                    const Vector2 p{static_cast<float>(x) + 0.5f, py};
                    onEdge(p, row + 4 * x, sd(p));
                }
            };
            Stretch in, out;
            sd.Row(py, edge, in, out);
            const Runs outs = runs(out), ins = runs(in);
            for (int o = 0; o < outs.n; ++o) {
                int at = outs.a[o];
                for (int i = 0; i < ins.n; ++i) {
                    const int a = std::max(ins.a[i], at), b = std::min(ins.b[i], outs.b[o]);
                    if (a >= b) continue;
                    ask(at, a);
                    inside(row + 4 * a, row + 4 * b, a, py);
                    at = b;
                }
                ask(at, outs.b[o]);
            }
        }
    }
    // How many of the next pixels along a row (at most `most`) lie on the same side as one
    // `beyond` pixels past the edge band; a small slack keeps rounding of the distance from
    // ever letting a pixel through.
    static int Further(float beyond, int most) {
        const float n = beyond - kSlack;
        return n < static_cast<float>(most) ? std::max(static_cast<int>(n), 0) : most;
    }
    static constexpr float kSlack = 1.0f / 64;

    engine::TextureData data_;  // rows from the bottom
};

// ---- sprites -------------------------------------------------------------------------------

engine::TexturePtr MakeTexture(std::string name, engine::TextureData data);
// A sprite covering the whole of new pixels (what the UI's images draw).
engine::SpritePtr MakeSprite(std::string name, engine::TextureData data);

// Sprites made once by key and shared for the rest of the process (their pixels never
// change). Each art file keeps its own cache, so its keys need only be unique within that file.
class SpriteCache {
public:
    template <class Make>
    engine::SpritePtr Get(const std::string& key, const Make& make) {
        auto it = sprites_.find(key);
        if (it == sprites_.end()) it = sprites_.emplace(key, make()).first;
        return it->second;
    }
    // Forgets every sprite, so the next Get paints it again (the benchmark's fresh start;
    // pictures already handed out stay as they are).
    void Clear() { sprites_.clear(); }

private:
    std::map<std::string, engine::SpritePtr> sprites_;
};
// A cache key of a kind of picture, its colour and size: "Pill0.2,0.5,0.9,120x40".
std::string ColourKey(const char* kind, const Color& c, int w = 0, int h = 0);

}  // namespace ArtPaint
