// The painting toolkit: the canvas skips the pixels a shape's distance says are far outside
// and fills the ones far inside without asking again, so every shape the art uses must come
// out exactly as painting each pixel from its own distance would; edges are anti-aliased from
// the distance at the pixel's centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/art/ArtPaint.h"

namespace {

using ArtPaint::Canvas;
using engine::Color;
using engine::Mathf;
using engine::TextureData;
using engine::Vector2;
using Sd = std::function<float(Vector2)>;

// Every pixel from its own distance, the slow way, blended into 8-bit pixels shape by shape.
struct Reference {
    TextureData t;
    Reference(int w, int h) : t(w, h) {}
    template <class Change>
    void Each(const Change& change) {
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                t.SetPixel(x, y, change(Vector2{x + 0.5f, y + 0.5f}, t.GetPixel(x, y)));
    }
    void Paint(const Sd& sd, const std::function<Color(Vector2)>& fill) {
        Each([&](Vector2 p, Color c) {
            const float cov = Mathf::Clamp01(0.5f - sd(p));
            return cov > 0 ? ArtPaint::Over(c, fill(p), cov) : c;
        });
    }
    void Erase(const Sd& sd) {
        Each([&](Vector2 p, Color c) {
            c.a *= 1 - Mathf::Clamp01(0.5f - sd(p));
            return c;
        });
    }
    TextureData Take() const { return t; }
};

struct ShapeCase {
    std::string name;
    Sd sd;
};

std::vector<ShapeCase> Shapes() {
    using namespace ArtPaint;
    const auto star = StarPoints({40, 30}, 5, 28, 12);
    const std::vector<Vector2> concave{{5, 5}, {70, 8}, {40, 30}, {72, 55}, {8, 50}};
    return {
        {"circle",
         [](Vector2 q) {
             return CircleSd(q, {40, 30}, 25.3f);
         }},
        {"round rect",
         [](Vector2 q) {
             return RoundRectSd(q, {40, 30}, {35, 24}, 12);
         }},
        {"capsule",
         [](Vector2 q) {
             return CapsuleSd(q, {8, 10}, {70, 50}, 6.5f);
         }},
        {"star", [star](Vector2 q) { return PolygonSd(q, star); }},
        {"concave polygon", [concave](Vector2 q) { return PolygonSd(q, concave); }},
        {"ring",
         [](Vector2 q) {
             return std::fabs(CircleSd(q, {40, 30}, 20)) - 4;
         }},
        {"arc",
         [](Vector2 q) {
             return ArcSd(q, {40, 30}, 20, 3, -0.8f, 2.5f);
         }},
        {"ellipse",
         [](Vector2 q) {
             return EllipseSd(q, {40, 30}, {30, 9});
         }},
        {"union and cut",
         [](Vector2 q) {
             const float u = std::min(CircleSd(q, {25, 30}, 18), CircleSd(q, {55, 30}, 18));
             return std::max(u, -RoundRectSd(q, {40, 30}, {20, 5}, 2));
         }},
        {"band of a card",
         [](Vector2 q) {
             return std::max(RoundRectSd(q, {40, 30}, {38, 28}, 10), 44 - q.y);
         }},
    };
}

TEST(ArtPaintCanvas, EveryShapeComesOutAsPaintingEachPixelWould) {
    constexpr int w = 80, h = 60;
    const Color opaque{0.9f, 0.4f, 0.2f, 1}, seeThrough{0.2f, 0.5f, 1, 0.6f};
    auto gradient = [](Vector2 q) { return ArtPaint::Mix({1, 0, 0, 1}, {0, 0, 1, 0.8f}, q.y / h); };
    const auto under = [](Vector2 q) { return ArtPaint::RoundRectSd(q, {40, 30}, {30, 20}, 6); };
    for (const ShapeCase& s : Shapes()) {
        Canvas canvas(w, h);
        Reference ref(w, h);
        // A layer under it, the shape in three fills, and a cut through it all.
        canvas.Paint(under, seeThrough);
        ref.Paint(under, [&](Vector2) { return seeThrough; });
        canvas.Paint(s.sd, opaque);
        ref.Paint(s.sd, [&](Vector2) { return opaque; });
        canvas.Paint([&](Vector2 q) { return s.sd(q) + 3; }, seeThrough);
        ref.Paint([&](Vector2 q) { return s.sd(q) + 3; }, [&](Vector2) { return seeThrough; });
        canvas.Paint([&](Vector2 q) { return s.sd(q) + 6; }, gradient);
        ref.Paint([&](Vector2 q) { return s.sd(q) + 6; }, gradient);
        canvas.Erase([](Vector2 q) { return ArtPaint::CircleSd(q, {40, 30}, 5); });
        ref.Erase([](Vector2 q) { return ArtPaint::CircleSd(q, {40, 30}, 5); });
        const TextureData got = canvas.Take(), want = ref.Take();
        EXPECT_EQ(got.pixels, want.pixels) << s.name;
    }
}

TEST(ArtPaintCanvas, WidePicturesComeOutAsPaintingEachPixelWould) {
    // Long rows: runs inside many pixels long and joined from several leaps, a colour by row,
    // and a see-through layer over stripes, so the pixels under one run differ.
    constexpr int w = 300, h = 90;
    using namespace ArtPaint;
    const Upwards rising{{0.9f, 0.3f, 0.2f, 1}, {1, 0.9f, 0.5f, 1}, 10, 70};
    const Upwards fading{{0.2f, 0.4f, 1, 0.9f}, {1, 1, 1, 0.3f}, 0, h};
    const Color glass{1, 1, 1, 0.35f};
    auto card = [](Vector2 q) { return RoundRectSd(q, {150, 45}, {148, 44}, 30); };
    auto band = [&](Vector2 q) { return std::max(card(q) + 6, 60 - q.y); };
    auto stripes = [](Vector2 q) {
        return std::max(std::fabs(std::fmod(q.x, 24.0f) - 12) - 5, std::fabs(q.y - 45) - 40);
    };
    auto pill = [](Vector2 q) { return RoundRectSd(q, {150, 30}, {120, 12}, 12); };
    Canvas canvas(w, h);
    Reference ref(w, h);
    canvas.Paint(card, rising);
    ref.Paint(card, rising);
    canvas.Paint(band, fading);
    ref.Paint(band, fading);
    canvas.Paint(stripes, Color{0.1f, 0.1f, 0.3f, 0.5f});
    ref.Paint(stripes, [](Vector2) { return Color{0.1f, 0.1f, 0.3f, 0.5f}; });
    canvas.Paint(pill, glass);
    ref.Paint(pill, [&](Vector2) { return glass; });
    canvas.Erase([](Vector2 q) { return CapsuleSd(q, {20, 80}, {280, 10}, 3); });
    ref.Erase([](Vector2 q) { return CapsuleSd(q, {20, 80}, {280, 10}, 3); });
    EXPECT_EQ(canvas.Take().pixels, ref.Take().pixels);
}

TEST(ArtPaintCanvas, ShapesThatKnowTheirRowsComeOutAsPaintingEachPixelWould) {
    // Round rects (tiny, sharp, fully round, off the pixel grid, poking out of the picture,
    // grown and shrunk past their corners), circles and rings (a ring's middle is left alone),
    // cut by a half-plane and by each other: the stretch of a row filled without asking must be
    // exactly the pixels the distance calls inside, and the stretch skipped the ones outside.
    using namespace ArtPaint;
    constexpr int w = 90, h = 70;
    const RoundRect shapes[] = {
        {{45, 35}, {40, 30}, 12},
        {{45.3f, 34.8f}, {20.25f, 9.5f}, 30},  // radius past the half height: a pill
        {{10, 10}, {30, 25}, 0},
        {{45, 35}, {44.5f, 34.5f}, 20, -6},     // a border's inside
        {{45, 35}, {20, 15}, 4, -6},            // shrunk past its corners
        {{44.5f, 35.5f}, {30, 22}, 10, 3.25f},  // grown
        {{80, 65}, {25, 12}, 11},               // cut off by the picture's corner
        {{20.5f, 50.5f}, {1, 1}, 1},
    };
    const Color opaque{0.9f, 0.4f, 0.2f, 1}, glass{0.2f, 0.5f, 1, 0.6f};
    const Upwards rising{{0.1f, 0.8f, 0.3f, 1}, {1, 1, 0.6f, 0.7f}, 5, 60};
    for (std::size_t i = 0; i < std::size(shapes); ++i) {
        const RoundRect& r = shapes[i];
        const RoundRect other{{30, 40}, {25, 20}, 9};
        const auto band = Both{r, Above{38.5f}};
        const auto lens = Both{r, other};
        Canvas canvas(w, h);
        Reference ref(w, h);
        canvas.Paint(r, glass);
        ref.Paint(r, [&](Vector2) { return glass; });
        canvas.Paint(band, opaque);
        ref.Paint(band, [&](Vector2) { return opaque; });
        canvas.Paint(lens, rising);
        ref.Paint(lens, rising);
        canvas.Paint(RoundRect{r.c, r.half, r.r, r.grow - 5}, glass);
        ref.Paint(RoundRect{r.c, r.half, r.r, r.grow - 5}, [&](Vector2) { return glass; });
        canvas.Erase(Both{other, Above{50}});
        ref.Erase(Both{other, Above{50}});
        // A border along the shape's edge, a ring round a circle, and a ring cut by a line.
        const Ring border{RoundRect{r.c, r.half, r.r, r.grow - 2.5f}, 2.5f};
        canvas.Paint(border, opaque);
        ref.Paint(border, [&](Vector2) { return opaque; });
        const Ring hoop{Circle{r.c, r.half.y * 0.8f}, 3.2f};
        canvas.Paint(hoop, glass);
        ref.Paint(hoop, [&](Vector2) { return glass; });
        canvas.Paint(Both{hoop, Above{r.c.y}}, rising);
        ref.Paint(Both{hoop, Above{r.c.y}}, rising);
        canvas.Paint(Circle{r.c + Vector2{3.3f, -2.1f}, r.half.x * 0.4f}, opaque);
        ref.Paint(Circle{r.c + Vector2{3.3f, -2.1f}, r.half.x * 0.4f},
                  [&](Vector2) { return opaque; });
        EXPECT_EQ(canvas.Take().pixels, ref.Take().pixels) << "shape " << i;
    }
}

TEST(ArtPaintCanvas, AnUnderLayerPaintedOnlyWhereItShowsComesOutTheSame) {
    // A body painted only where the opaque face over it leaves it showing (a lip below, the
    // rims), then the face: the same pixels as painting the whole body first, for faces in a
    // colour and in a gradient, shifted off the grid, cut by a line, and a face bigger than
    // the body.
    using namespace ArtPaint;
    constexpr int w = 80, h = 60;
    const Color dark{0.3f, 0.1f, 0.1f, 1}, face{1, 0.6f, 0.3f, 1};
    const Upwards rising{{0.9f, 0.3f, 0.2f, 1}, {1, 0.9f, 0.5f, 1}, 0, h};
    const RoundRect body{{40, 30}, {36, 26}, 14};
    const RoundRect faces[] = {
        {{40, 33.5f}, {36, 22.5f}, 14},
        {{40.3f, 31.2f}, {30.5f, 20.25f}, 9},
        {{40, 30}, {36, 26}, 14},
        {{42, 28}, {39, 29}, 20},
    };
    for (std::size_t i = 0; i < std::size(faces); ++i) {
        const RoundRect& f = faces[i];
        const Both cut{f, Above{20.5f}};
        Canvas canvas(w, h), cutCanvas(w, h);
        Reference ref(w, h), cutRef(w, h);
        canvas.Paint(Under{body, f}, dark);
        canvas.Paint(f, face);
        ref.Paint(body, [&](Vector2) { return dark; });
        ref.Paint(f, [&](Vector2) { return face; });
        EXPECT_EQ(canvas.Take().pixels, ref.Take().pixels) << "face " << i;
        cutCanvas.Paint(Circle{{40, 30}, 25}, Color{0.2f, 0.4f, 1, 0.5f});
        cutRef.Paint(Circle{{40, 30}, 25}, [](Vector2) { return Color{0.2f, 0.4f, 1, 0.5f}; });
        cutCanvas.Paint(Under{body, cut}, dark);
        cutCanvas.Paint(cut, rising);
        cutRef.Paint(body, [&](Vector2) { return dark; });
        cutRef.Paint(cut, rising);
        EXPECT_EQ(cutCanvas.Take().pixels, cutRef.Take().pixels) << "cut face " << i;
    }
}

TEST(ArtPaintCanvas, EdgesAreCoveredByTheDistanceAtThePixelCentre) {
    // An edge running down the picture at x = 10.25: columns left of it are full, column 10
    // (centre 10.5) a quarter covered (its centre 0.25 past the edge), the rest clear; a box keeps
    // the paint inside it.
    Canvas canvas(20, 4);
    canvas.Paint([](Vector2 q) { return q.x - 10.25f; }, Color::white());
    canvas.Paint([](Vector2) { return -1.0f; }, Color{0, 0, 0, 1}, ArtPaint::Box{0, 3, 2, 4});
    const TextureData t = canvas.Take();
    EXPECT_EQ(t.GetPixel(9, 1), Color::white());
    EXPECT_NEAR(t.GetPixel(10, 1).a, 0.25f, 0.01f);
    EXPECT_EQ(t.GetPixel(11, 1).a, 0.0f);
    EXPECT_EQ(t.GetPixel(1, 3), (Color{0, 0, 0, 1}));
    EXPECT_EQ(t.GetPixel(2, 3), Color::white());
    EXPECT_EQ(t.GetPixel(1, 2), Color::white());
}

}  // namespace
