// ArtPaint: the distance functions, blends and canvas of every painted picture (see the
// header).
#include "game/art/ArtPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace ArtPaint {

using engine::Mathf;

float CapsuleSd(Vector2 p, Vector2 a, Vector2 b, float r) {
    const Vector2 pa = p - a, ba = b - a;
    const float denom = ba.x * ba.x + ba.y * ba.y;
    // h is the place along the line nearest to p, 0 at a and 1 at b. When both ends coincide it is
    // 0 and the shape becomes a circle.
    const float h = denom > 0 ? Mathf::Clamp01((pa.x * ba.x + pa.y * ba.y) / denom) : 0.0f;
    return Length(pa - ba * h) - r;
}

float ArcSd(Vector2 p, Vector2 c, float r, float t, float a0, float a1) {
    const Vector2 d = p - c;
    // Measures the angle from a0 and wraps it into one turn, so arcs across the atan2 jump work:
    // from 170 to 190 degrees, a point at -175 becomes 15, within the span of 20. a1 must not be
    // below a0.
    float x = std::atan2(d.y, d.x) - a0;
    while (x < 0) x += 2 * kPi;
    while (x >= 2 * kPi) x -= 2 * kPi;
    if (x <= a1 - a0) return std::fabs(Length(d) - r) - t;
    const Vector2 e0 = c + Vector2{std::cos(a0), std::sin(a0)} * r;
    const Vector2 e1 = c + Vector2{std::cos(a1), std::sin(a1)} * r;
    // Beyond the ends the nearest part is one of two circles of radius t, which make the round
    // caps.
    return std::min(Length(p - e0), Length(p - e1)) - t;
}

float PolygonSd(Vector2 p, std::span<const Vector2> v) {
    // The nearest edge by squared distance; inside by the crossings of a ray to +x.
    float d2 = Mathf::Infinity;
    bool inside = false;
    // j trails i and starts at the last corner, so the closing edge is included. With no corners
    // the loop is skipped and the distance stays infinite, outside everywhere.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vector2 e = v[j] - v[i], w = p - v[i];
        const float denom = e.x * e.x + e.y * e.y;
        const float h = denom > 0 ? Mathf::Clamp01((w.x * e.x + w.y * e.y) / denom) : 0.0f;
        const Vector2 off = w - e * h;
        d2 = std::min(d2, off.x * off.x + off.y * off.y);
        const bool a = v[i].y > p.y, b = v[j].y > p.y;
        // The division is reached only when the edge's ends lie on different sides of the ray, so
        // their heights differ.
        if (a != b && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    const float d = std::sqrt(d2);
    return inside ? -d : d;
}

float EllipseSd(Vector2 p, Vector2 c, Vector2 radii) {
    // The implicit ellipse divided by its gradient: exact on the edge, close enough near it.
    const Vector2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
    const float k0 = Length(q);
    // At the centre the gradient vanishes and the formula below would be 0 / 0. The nearest edge
    // is the shorter radius away.
    if (k0 <= 0) return -std::min(radii.x, radii.y);
    const float k1 = Length({q.x / radii.x, q.y / radii.y});
    // For radii 20 and 10 and a point 22 to the right, k0 is 1.1 and k1 is 0.055, which gives 2.
    return k0 * (k0 - 1) / k1;
}

std::vector<Vector2> StarPoints(Vector2 c, int points, float outer, float inner, float turnDeg) {
    std::vector<Vector2> v;
    v.reserve(static_cast<std::size_t>(points) * 2);
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate, half a tip's spacing apart: 36 degrees for five points.
        const float a = (90 + turnDeg) * kPi / 180 + static_cast<float>(i) * kPi / points;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return v;
}

Color Over(const Color& dst, const Color& src, float coverage) {
    const float a = src.a * coverage;
    // A fully transparent pixel still holds some colour, which must not tint the result.
    if (dst.a <= 0) return {src.r, src.g, src.b, a};
    // With both alphas 0.5 the result is 0.75, and the source weighs 0.5 / 0.75, two thirds of the
    // colour.
    const float outA = a + dst.a * (1 - a);
    if (outA <= 0) return Color::clear();
    const float under = dst.a * (1 - a);
    auto ch = [&](float s, float d) { return (s * a + d * under) / outA; };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), outA};
}

engine::TexturePtr MakeTexture(std::string name, engine::TextureData data) {
    return std::make_shared<engine::Texture>(
        std::move(name), std::make_shared<const engine::TextureData>(std::move(data)));
}

engine::SpritePtr MakeSprite(std::string name, engine::TextureData data) {
    // The size is read before the data is moved into the texture.
    const auto w = static_cast<float>(data.width), h = static_cast<float>(data.height);
    engine::TexturePtr texture = MakeTexture(name, std::move(data));
    return std::make_shared<engine::Sprite>(std::move(name), std::move(texture),
                                            engine::Rect{0, 0, w, h});
}

std::string ColourKey(const char* kind, const Color& c, int w, int h) {
    return std::string(kind) + std::to_string(c.r) + "," + std::to_string(c.g) + "," +
           std::to_string(c.b) + "," + std::to_string(w) + "x" + std::to_string(h);
}

}  // namespace ArtPaint
