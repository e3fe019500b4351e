#include "game/art/ArtEndUi.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TextureData.h"
#include "game/art/ArtUi.h"

namespace ArtEndUi {
namespace {

using engine::Vector2;

constexpr int kSamples = 4;  // per pixel and axis

// What a shape gives at a point: its colour and coverage (alpha), straight (not premultiplied).
using Shade = std::function<Color(float x, float y)>;

Color Mix(const Color& a, const Color& b, float t) {
    return Color::Lerp(a, b, t);
}
Color Lighter(const Color& c, float t) {
    return Mix(c, Color::white(), t);
}
Color Darker(const Color& c, float t) {
    return Mix(c, {0, 0, 0, c.a}, t);
}
// Paints `shade` over sample points in pixel units (origin bottom-left, y up), averaged.
SpritePtr Paint(const std::string& name, int w, int h, const Shade& shade) {
    auto data = std::make_shared<engine::TextureData>(w, h);
    constexpr float kStep = 1.0f / kSamples;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const Color c =
                        shade(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) * kStep,
                              static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) * kStep);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const Color out =
                a > 0 ? Color{r / a, g / a, b / a, a / (kSamples * kSamples)} : Color::clear();
            data->SetPixel(x, y, out);
        }
    }
    auto texture = std::make_shared<engine::Texture>(name, std::move(data));
    return std::make_shared<engine::Sprite>(
        name, texture, engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
}

// Signed distance to a rounded box centred at c with half sizes hx, hy and corner radius r.
float RoundedBox(float x, float y, Vector2 c, float hx, float hy, float r) {
    const float qx = std::fabs(x - c.x) - hx + r;
    const float qy = std::fabs(y - c.y) - hy + r;
    const float ox = std::fmax(qx, 0.0f), oy = std::fmax(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::fmin(std::fmax(qx, qy), 0.0f) - r;
}

bool InPolygon(float x, float y, const std::vector<Vector2>& p) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x)
            in = !in;
    }
    return in;
}

std::vector<Vector2> StarPoints(float cx, float cy, float outer, float inner) {
    std::vector<Vector2> p;
    for (int i = 0; i < 10; ++i) {
        const float angle = 1.5707963f + static_cast<float>(i) * 0.62831853f;
        const float r = i % 2 == 0 ? outer : inner;
        p.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
    }
    return p;
}

// The toy-plastic look of a button face at height share t (0 bottom, 1 top) of a shape.
Color Plastic(const Color& colour, float t, float lipShare) {
    if (t < lipShare) return Darker(colour, 0.28f);
    return Mix(Darker(colour, 0.06f), Lighter(colour, 0.28f), (t - lipShare) / (1 - lipShare));
}

SpritePtr Cached(const std::string& key, const std::function<SpritePtr()>& make) {
    static ArtUi::SpriteCache cache;
    return cache.Get(key, make);
}

std::string Key(const char* kind, const Color& c, int w = 0, int h = 0) {
    return ArtUi::ColourKey(kind, c, w, h);
}

}  // namespace

SpritePtr Backdrop() {
    return Cached("Backdrop", [] {
        return Paint("EndBackdrop", 4, 4, [](float, float) {
            return Color{0.08f, 0.10f, 0.26f, 0.62f};
        });
    });
}

SpritePtr Card(Color band) {
    return Cached(Key("Card", band), [band] {
        constexpr int w = 300, h = 410;
        constexpr float bandHeight = 62, border = 5, radius = 30;
        const Color cream{1.0f, 0.985f, 0.95f, 1};
        const Color edge{0.86f, 0.89f, 0.97f, 1};
        return Paint("EndCard", w, h, [=](float x, float y) {
            const float d =
                RoundedBox(x, y, {w / 2.0f, h / 2.0f}, w / 2.0f - 1, h / 2.0f - 1, radius);
            if (d > 0) return Color::clear();
            if (d > -border) return edge;
            if (y > h - bandHeight - border) {
                const float t = (y - (h - bandHeight - border)) / bandHeight;
                return Mix(band, Lighter(band, 0.25f), t);
            }
            // A soft shade towards the bottom of the cream.
            return Mix(Darker(cream, 0.05f), cream, y / h);
        });
    });
}

SpritePtr Pill(Color colour, int w, int h) {
    return Cached(Key("Pill", colour, w, h), [=] {
        const float r = h / 2.0f - 1;
        return Paint("EndPill", w, h, [=](float x, float y) {
            const float d = RoundedBox(x, y, {w / 2.0f, h / 2.0f}, w / 2.0f - 1, h / 2.0f - 1, r);
            if (d > 0) return Color::clear();
            Color c = Plastic(colour, y / h, 0.14f);
            // The shine: a pale band across the upper half.
            const float shine =
                RoundedBox(x, y, {w / 2.0f, h * 0.72f}, w / 2.0f - r * 0.7f, h * 0.12f, h * 0.12f);
            if (shine < 0) c = Lighter(c, 0.35f);
            return c;
        });
    });
}

SpritePtr Disc(Color colour) {
    return Cached(Key("Disc", colour), [=] {
        constexpr int s = 128;
        return Paint("EndDisc", s, s, [=](float x, float y) {
            const float dx = x - s / 2.0f, dy = y - s / 2.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > s / 2.0f - 1) return Color::clear();
            Color c = Plastic(colour, y / s, 0.12f);
            const float hx = x - s * 0.5f, hy = y - s * 0.7f;
            if (hx * hx / (s * s * 0.09f) + hy * hy / (s * s * 0.012f) < 1) c = Lighter(c, 0.35f);
            return c;
        });
    });
}

namespace {
SpritePtr Annulus(const char* name, float alpha) {
    constexpr int s = 160;
    return Paint(name, s, s, [=](float x, float y) {
        const float dx = x - s / 2.0f, dy = y - s / 2.0f;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > s / 2.0f - 1 || d < s / 2.0f - 15) return Color::clear();
        return Color{1, 1, 1, alpha};
    });
}
}  // namespace

SpritePtr Ring() {
    return Cached("Ring", [] { return Annulus("EndRing", 1.0f); });
}

SpritePtr RingTrack() {
    return Cached("RingTrack", [] { return Annulus("EndRingTrack", 0.28f); });
}

SpritePtr Star() {
    return Cached("Star", [] {
        constexpr int s = 96;
        const auto outline = StarPoints(s / 2.0f, s / 2.0f - 2, s / 2.0f - 1, s * 0.22f);
        const auto fill = StarPoints(s / 2.0f, s / 2.0f - 2, s / 2.0f - 8, s * 0.22f - 4);
        const Color rim{0.85f, 0.42f, 0.08f, 1};
        return Paint("EndStar", s, s, [=](float x, float y) {
            if (!InPolygon(x, y, outline)) return Color::clear();
            if (!InPolygon(x, y, fill)) return rim;
            return Mix(Palette::kGold, Lighter(Palette::kGold, 0.55f), y / s);
        });
    });
}

SpritePtr Gem() {
    return Cached("Gem", [] {
        constexpr int s = 64;
        const std::vector<Vector2> outline{{4, 40}, {16, 56}, {48, 56}, {60, 40}, {32, 6}};
        const Color blue{0.25f, 0.80f, 1.00f, 1};
        return Paint("EndGem", s, s, [=](float x, float y) {
            if (!InPolygon(x, y, outline)) return Color::clear();
            if (y > 40) return Lighter(blue, 0.45f);                     // the table
            if (x < 32 - (40 - y) * 0.35f) return Lighter(blue, 0.15f);  // the left facet
            if (x > 32 + (40 - y) * 0.35f) return Darker(blue, 0.25f);   // the right facet
            return blue;
        });
    });
}

SpritePtr Crown() {
    return Cached("Crown", [] {
        constexpr int s = 64;
        const std::vector<Vector2> outline{{6, 10},  {58, 10}, {60, 48}, {46, 30},
                                           {32, 54}, {18, 30}, {4, 48}};
        return Paint("EndCrown", s, s, [=](float x, float y) {
            if (!InPolygon(x, y, outline)) return Color::clear();
            if (y < 18) return Darker(Palette::kGold, 0.2f);
            return Mix(Palette::kGold, Lighter(Palette::kGold, 0.5f), y / s);
        });
    });
}

SpritePtr Play() {
    return Cached("Play", [] {
        constexpr int s = 64;
        const std::vector<Vector2> tri{{16, 8}, {16, 56}, {58, 32}};
        return Paint("EndPlay", s, s, [=](float x, float y) {
            return InPolygon(x, y, tri) ? Color::white() : Color::clear();
        });
    });
}

SpritePtr Video() {
    return Cached("Video", [] {
        constexpr int s = 64;
        const std::vector<Vector2> lens{{40, 32}, {60, 46}, {60, 18}};
        return Paint("EndVideo", s, s, [=](float x, float y) {
            if (RoundedBox(x, y, {22, 32}, 20, 14, 6) < 0) return Color::white();
            if (InPolygon(x, y, lens)) return Color::white();
            return Color::clear();
        });
    });
}

SpritePtr Heart() {
    return Cached("Heart", [] {
        constexpr int s = 128;
        const Color red{1.0f, 0.32f, 0.42f, 1};
        const Color ink{0.35f, 0.08f, 0.15f, 1};
        return Paint("EndHeart", s, s, [=](float px, float py) {
            // The classic implicit heart, about 1.3 wide, centred.
            const float x = (px - s / 2.0f) / (s * 0.40f);
            const float y = (py - s * 0.46f) / (s * 0.40f);
            const float a = x * x + y * y - 1;
            if (a * a * a - x * x * y * y * y > 0) return Color::clear();
            // Eyes and a smile.
            for (float ex : {-0.36f, 0.36f}) {
                const float dx = x - ex, dy = y - 0.15f;
                if (dx * dx + dy * dy < 0.012f) return ink;
            }
            const float r = std::sqrt(x * x + (y + 0.02f) * (y + 0.02f));
            if (y < -0.12f && std::fabs(r - 0.36f) < 0.05f && std::fabs(x) < 0.3f) return ink;
            Color c = Mix(Darker(red, 0.1f), Lighter(red, 0.25f), (y + 1.2f) / 2.4f);
            const float hx = x + 0.45f, hy = y - 0.45f;
            if (hx * hx + hy * hy * 2.5f < 0.04f) c = Lighter(c, 0.7f);
            return c;
        });
    });
}

SpritePtr Dot() {
    return Cached("Dot", [] {
        constexpr int s = 32;
        return Paint("EndDot", s, s, [=](float x, float y) {
            const float dx = x - s / 2.0f, dy = y - s / 2.0f;
            return dx * dx + dy * dy < (s / 2.0f - 1) * (s / 2.0f - 1) ? Color::white()
                                                                       : Color::clear();
        });
    });
}

}  // namespace ArtEndUi
