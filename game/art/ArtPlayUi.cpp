// ArtPlayUi: the play, tutorial and consent screens' pictures (see the header). Shapes of
// its own (the burst, the hand, the glow, the popup star) are painted here from signed
// distances; the rest is the shared screen art of ArtUi, painted once and kept.
#include "game/art/ArtPlayUi.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/TextureData.h"
#include "game/art/ArtPaint.h"
#include "game/art/ArtUi.h"
#include "game/art/Palette.h"

namespace ArtPlayUi {
namespace {

namespace Pal = ArtPaint::Palette;

using namespace ArtPaint;
using engine::TextureData;
using engine::Vector2;
using Painter = ArtPaint::Canvas;

// Hands out the screens' sprites through one shared cache: each function asks for its picture by
// key, and the painting code it passes along runs when that key has nothing stored. Pictures are
// either composed here on a canvas, layer over layer from back to front, or taken ready-made from
// ArtUi, then wrapped as a named sprite. Whatever varies a picture, such as colour or size, has to
// be part of its key, or one variant would be returned for another. Heights count upwards from the
// bottom edge.
ArtPaint::SpriteCache cache;

}  // namespace

// Empties the whole cache, so the next request for each picture paints it again.
void ForgetPainted() {
    cache.Clear();
}

// ---- play screen -----------------------------------------------------------------------------

SpritePtr Burst() {
    return cache.Get("Burst", [] {
        constexpr int s = 200;
        Painter p(s, s);
        const Vector2 c{s / 2.0f, s / 2.0f};
        const auto rim = StarPoints(c, 12, 98, 74);
        const auto body = StarPoints(c, 12, 88, 66);
        // The white star goes down first and the smaller coloured one covers its middle, leaving a
        // rim 10 pixels deep at the tips (98 - 88) and 8 in the notches (74 - 66).
        p.Paint([&](Vector2 q) { return PolygonSd(q, rim); }, Color::white());
        p.Paint([&](Vector2 q) { return PolygonSd(q, body); },
                Upwards{Pal::Orange, Pal::Sun, 0, static_cast<float>(s)});
        return ArtUi::MakeSprite("PlayComboBurst", p.Take());
    });
}

SpritePtr BarTrack() {
    return cache.Get("BarTrack", [] {
        return ArtUi::MakeSprite("PlayBarTrack",
                                 ArtUi::Card(440, 40, 20, Color::white(), {1, 1, 1, 1}, 0));
    });
}

SpritePtr BarFill() {
    // Same size and corner radius as BarTrack, so the fill matches the track's outline; a radius
    // of 20 on a height of 40 makes the ends half circles.
    return cache.Get("BarFill", [] {
        return ArtUi::MakeSprite("PlayBarFill", ArtUi::CandyButton(440, 40, 20, Pal::Amber));
    });
}

SpritePtr Badge(Color colour) {
    // The colour is in the key, giving each colour its own entry even though all the sprites carry
    // the name PlayBadge.
    return cache.Get(ArtPaint::ColourKey("Badge", colour), [colour] {
        return ArtUi::MakeSprite("PlayBadge", ArtUi::Disc(96, colour, Color::white(), 7));
    });
}

SpritePtr ResumeButton() {
    return cache.Get("ResumeButton", [] {
        constexpr int s = 220;
        TextureData disc = ArtUi::Disc(s, Pal::Grass, Color::white(), 10);
        const TextureData icon = ArtUi::IconPixels(ArtUi::Icon::Play, 110);
        // The white triangle over the disc's middle, nudged right so it looks centred.
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x) {
                const Color top = icon.GetPixel(x, y);
                if (top.a <= 0) continue;
                // For a 110 pixel icon this gives offsets of 61 across and 55 up, which keeps
                // every write inside the 220 pixel disc.
                const int dx = x + (s - icon.width) / 2 + 6, dy = y + (s - icon.height) / 2;
                const Color under = disc.GetPixel(dx, dy);
                // Only the icon's alpha is used, as the strength of the white. Taking the larger
                // alpha as the target keeps the disc solid under soft edges: a pixel of 0.5 over
                // an opaque disc aims for 1, not 0.5.
                disc.SetPixel(dx, dy, Mix(under, {1, 1, 1, std::max(under.a, top.a)}, top.a));
            }
        return ArtUi::MakeSprite("PlayResumeButton", std::move(disc));
    });
}

// ---- tutorial --------------------------------------------------------------------------------

SpritePtr StepSlab(Color colour) {
    return cache.Get(ArtPaint::ColourKey("StepSlab", colour), [colour] {
        return ArtUi::MakeSprite("GuidStep", ArtUi::CandyButton(180, 64, 26, colour));
    });
}

SpritePtr StepGlow() {
    return cache.Get("StepGlow", [] {
        constexpr int w = 240, h = 124;
        Painter p(w, h);
        const Vector2 c{w / 2.0f, h / 2.0f};
        // Half sizes of 92 by 34 put this outline 2 pixels outside a 180 by 64 StepSlab on every
        // side, with the radius raised from 26 to 28 to match. That leaves 28 pixels to the canvas
        // edge, enough for the glow's 26.
        auto outline = [&](Vector2 q) { return RoundRectSd(q, c, {92, 34}, 28); };
        p.Glow(outline, {1.0f, 0.92f, 0.35f, 1}, 26);
        // The absolute distance turns the filled shape into a line: pixels within 3 of the edge on
        // either side count as inside, so the ring is 6 wide.
        p.Paint([&](Vector2 q) { return std::fabs(outline(q)) - 3; }, {1, 1, 0.8f, 1});
        return ArtUi::MakeSprite("GuidStepGlow", p.Take());
    });
}

SpritePtr Ball() {
    return cache.Get("Ball",
                     [] { return ArtUi::MakeSprite("GuidBall", ArtUi::FaceBallPixels(120)); });
}

SpritePtr Shadow() {
    return cache.Get("Shadow", [] {
        constexpr int w = 120, h = 40;
        TextureData glow = ArtUi::Glow(120);
        TextureData flat(w, h);
        // The round glow squashed into an oval, dark and see-through.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Multiplying before dividing keeps the integer row from collapsing to 0: with a
                // glow 120 high, row 10 of 40 reads row 30. Columns are read one to one, so w must
                // not exceed the glow's width.
                const Color g = glow.GetPixel(x, y * glow.height / h);
                flat.SetPixel(x, y, {0.10f, 0.12f, 0.30f, g.a * 0.45f});
            }
        return ArtUi::MakeSprite("GuidShadow", std::move(flat));
    });
}

SpritePtr Finger() {
    return cache.Get("Finger", [] {
        constexpr int s = 160;
        constexpr float S = s;
        Painter p(s, s);
        // The smallest of several distances is the distance to their union, so the parts merge
        // into one silhouette without inner edges. Coordinates are fractions of S, letting the
        // hand scale with the canvas.
        auto hand = [&](Vector2 q) {
            float d = CapsuleSd(q, {0.46f * S, 0.50f * S}, {0.46f * S, 0.86f * S}, 0.085f * S);
            d = std::min(d,
                         RoundRectSd(q, {0.52f * S, 0.36f * S}, {0.19f * S, 0.17f * S}, 0.09f * S));
            d = std::min(d,
                         CapsuleSd(q, {0.59f * S, 0.48f * S}, {0.62f * S, 0.51f * S}, 0.07f * S));
            d = std::min(d,
                         CapsuleSd(q, {0.69f * S, 0.44f * S}, {0.71f * S, 0.46f * S}, 0.065f * S));
            d = std::min(d,
                         CapsuleSd(q, {0.35f * S, 0.36f * S}, {0.25f * S, 0.50f * S}, 0.06f * S));
            return d;
        };
        auto cuff = [&](Vector2 q) {
            return RoundRectSd(q, {0.52f * S, 0.13f * S}, {0.19f * S, 0.07f * S}, 0.04f * S);
        };
        const float outline = 0.03f * S;
        // Subtracting 0.03 * S, or 4.8 pixels, swells hand and cuff together. Painted first, the
        // ink shows only where the later layers don't cover it; no line is left between hand and
        // cuff, since the two overlap slightly.
        p.Paint([&](Vector2 q) { return std::min(hand(q), cuff(q)) - outline; }, Pal::Ink);
        p.Paint(hand, Upwards{Pal::Skin, Lighter(Pal::Skin, 0.6f), 0, S});
        p.Paint(cuff, Pal::Sky);
        // The nail and a shine on the finger.
        p.Paint(
            [&](Vector2 q) {
                return RoundRectSd(q, {0.46f * S, 0.84f * S}, {0.045f * S, 0.04f * S}, 0.03f * S);
            },
            {1, 1, 1, 0.85f});
        return ArtUi::MakeSprite("GuidFinger", p.Take());
    });
}

SpritePtr PopupStar() {
    return cache.Get("PopupStar", [] {
        constexpr int s = 120;
        Painter p(s, s);
        const Vector2 c{s / 2.0f, s / 2.0f - 2};
        const auto rim = StarPoints(c, 5, 58, 27);
        const auto body = StarPoints(c, 5, 50, 22);
        // Taking 2 off the distance pushes the edge out by 2 pixels and rounds the points, so the
        // rim reaches 60 from the centre. With the centre at height 58, 62 pixels remain above it.
        p.Paint([&](Vector2 q) { return PolygonSd(q, rim) - 2; }, Color::white());
        p.Paint([&](Vector2 q) { return PolygonSd(q, body) - 2; },
                Upwards{Pal::Orange, Pal::Sun, 0, static_cast<float>(s)});
        return ArtUi::MakeSprite("GuidPopupStar", p.Take());
    });
}

SpritePtr TutorialCard() {
    return cache.Get("TutorialCard", [] {
        // Both the fill and the border are translucent, so whatever lies behind the card shows
        // through.
        return ArtUi::MakeSprite("GuidCard",
                                 ArtUi::Card(600, 760, 48, {1, 1, 1, 0.22f}, {1, 1, 1, 0.65f}, 5));
    });
}

// ---- consent screen --------------------------------------------------------------------------

SpritePtr ConsentBackdrop() {
    return cache.Get("ConsentBackdrop", [] {
        // A smooth gradient survives stretching, so 36 by 64 pixels are enough.
        return ArtUi::MakeSprite("GDPRBackdrop", ArtUi::Gradient(36, 64, Pal::SkyDeep, Pal::Sky));
    });
}

SpritePtr ConsentCard() {
    return cache.Get("ConsentCard", [] {
        constexpr int w = 640, h = 1040;
        TextureData card = ArtUi::Card(w, h, 44, Pal::Cream, {1, 1, 1, 1}, 6, 14);
        // The band along the top, inside the rounded corners.
        Painter band(std::move(card));
        band.Paint(
            [&](Vector2 q) {
                // The card's shape inset by 6 at the sides and top and by 20 at the bottom,
                // covering heights 20 to 1034. The radius of 38 is the card's 44 less the 6 pixel
                // border, which keeps the corners parallel.
                const float body =
                    RoundRectSd(q, {w / 2.0f, h / 2.0f + 7}, {w / 2.0f - 6, h / 2.0f - 13}, 38);
                // The larger of two distances keeps only what lies in both shapes, here the card's
                // inside above height 890. At height 900 the second term is -10 and the band may
                // paint; at 880 it is 10 and nothing does.
                return std::max(body, static_cast<float>(h - 150) - q.y);
            },
            Upwards{Darker(Pal::Blue, 0.05f), Lighter(Pal::Blue, 0.2f), h - 150.0f, 150});
        return ArtUi::MakeSprite("GDPRCard", band.Take());
    });
}

SpritePtr Button(Color colour, int w, int h) {
    // Width and height join the colour in the key because the pill is painted to size: its radius
    // is half the height, so the ends stay round where stretching one picture would distort them.
    return cache.Get(ArtPaint::ColourKey("Button", colour, w, h), [colour, w, h] {
        return ArtUi::MakeSprite("GDPRButton",
                                 ArtUi::CandyButton(w, h, static_cast<float>(h) / 2, colour));
    });
}

SpritePtr SliderTrack() {
    return cache.Get("SliderTrack", [] {
        return ArtUi::MakeSprite("GDPRSliderTrack", ArtUi::Card(480, 28, 14, Pal::Mist));
    });
}

SpritePtr SliderFill() {
    // Matches SliderTrack's 480 by 28 and radius 14, so the two must be resized together.
    return cache.Get("SliderFill", [] {
        return ArtUi::MakeSprite("GDPRSliderFill", ArtUi::CandyButton(480, 28, 14, Pal::Orange));
    });
}

SpritePtr SliderHandle() {
    return cache.Get("SliderHandle", [] {
        return ArtUi::MakeSprite("GDPRSliderHandle",
                                 ArtUi::Disc(72, Color::white(), Pal::Orange, 8));
    });
}

SpritePtr SwitchBody() {
    return cache.Get("SwitchBody", [] {
        return ArtUi::MakeSprite("GDPRSwitchBody", ArtUi::Card(150, 72, 36, Color::white()));
    });
}

SpritePtr SwitchKnob() {
    // At 60 across, the knob leaves 6 pixels above and below when centred in the 72 high
    // SwitchBody.
    return cache.Get("SwitchKnob", [] {
        return ArtUi::MakeSprite("GDPRSwitchKnob", ArtUi::Disc(60, Color::white(), Pal::Mist, 3));
    });
}

SpritePtr Cover(int w, int h) {
    // The "x" keeps sizes apart: without it, 12 by 3 and 1 by 23 would both become "Cover123" and
    // share one picture.
    return cache.Get("Cover" + std::to_string(w) + "x" + std::to_string(h), [w, h] {
        return ArtUi::MakeSprite("GDPRCover",
                                 ArtUi::Card(w, h, static_cast<float>(h) / 2, Color::white()));
    });
}

}  // namespace ArtPlayUi
