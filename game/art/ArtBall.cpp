// ArtBall: looks are derived from the ball's place in the catalogue; bodies are a smooth sphere
// painted per vertex, plus the feature built from the shared shapes.
#include "game/art/ArtBall.h"

#include <cmath>
#include <iterator>

#include "game/art/ArtGeometry.h"
#include "game/art/ArtPaint.h"

using engine::Color;
using engine::MeshData;
using engine::Quaternion;
using engine::Vector3;

namespace ArtBall {
namespace {

using namespace ArtGeometry;
using ArtPaint::Darker;

constexpr int kGroupStart[] = {0, 9, 13, 22};
constexpr int kRings = 20;
constexpr int kSegments = 28;

using ArtPaint::SmoothStep;

// Patterns stay off the face: full strength behind, none on the front cap.
float AwayFromFace(const Vector3& d) {
    return 1 - SmoothStep(0.45f, 0.7f, Vector3::Dot(d, kFront));
}

Color Paint(const Look& look, const Vector3& d) {
    float t = 0;
    switch (look.pattern) {
        case Pattern::Plain:
            break;
        case Pattern::Stripes:
            t = SmoothStep(-0.25f, 0.25f, std::sin(d.y * 2.5f * kPi)) * AwayFromFace(d);
            break;
        case Pattern::Spots: {
            // Spot centres spread over the sphere on a golden spiral.
            constexpr int kSpots = 14;
            float best = -1;
            for (int i = 0; i < kSpots; ++i) {
                const float y = 1 - 2 * (i + 0.5f) / kSpots;
                const float r = std::sqrt(1 - y * y);
                const float a = 2.39996f * static_cast<float>(i);
                best = std::max(best, Vector3::Dot(d, {r * std::cos(a), y, r * std::sin(a)}));
            }
            t = SmoothStep(0.9f, 0.94f, best) * AwayFromFace(d);
            break;
        }
        case Pattern::TwoTone:
            // The lower part dipped in the second colour, below the face.
            t = SmoothStep(-0.05f, 0.05f, -(d.y + 0.55f));
            break;
    }
    Color c = Mix(look.main, look.second, t);
    // A soft sheen at the top, a little shade underneath: reads as a toy under any light.
    const float light = 1.0f + 0.12f * d.y;
    return {std::min(1.0f, c.r * light), std::min(1.0f, c.g * light), std::min(1.0f, c.b * light),
            1};
}

// A part pointing along `up` from the point on the sphere in direction `d`.
void Attach(MeshData& body, MeshData part, const Vector3& d, float tiltZ, float inset = 0.04f) {
    Place(part, Vector3::one(), Quaternion::Euler(0, 0, tiltZ), d.Normalized() * (kRadius - inset));
    body.Append(part);
}

void AddFeature(MeshData& body, const Look& look) {
    const Color accent = look.second;
    switch (look.feature) {
        case Feature::None:
            break;
        case Feature::Ears:
            for (float side : {-1.0f, 1.0f}) {
                MeshData ear = Sphere(0.14f, 8, 12, Darker(look.main, 0.1f));
                Place(ear, {1, 1, 0.6f}, Quaternion::identity(), {0, 0, 0});
                Attach(body, ear, {side * 0.6f, 0.8f, 0.1f}, 0, 0.02f);
            }
            break;
        case Feature::CatEars:
            for (float side : {-1.0f, 1.0f})
                Attach(body, Frustum(0.13f, 0, 0.24f, 10, look.main, Darker(look.main, 0.15f)),
                       {side * 0.55f, 0.83f, 0.05f}, -side * 30);
            break;
        case Feature::Horns:
            for (float side : {-1.0f, 1.0f})
                Attach(body, Frustum(0.08f, 0, 0.22f, 10, {1, 0.97f, 0.85f, 1}, {1, 0.9f, 0.6f, 1}),
                       {side * 0.45f, 0.88f, -0.05f}, -side * 22);
            break;
        case Feature::Hat: {
            MeshData hat = Frustum(0.3f, 0.3f, 0.03f, 20, accent, accent);
            MeshData crown = Frustum(0.2f, 0.18f, 0.26f, 20, accent, accent);
            Place(crown, Vector3::one(), Quaternion::identity(), {0, 0.02f, 0});
            hat.Append(crown);
            MeshData band = Frustum(0.205f, 0.2f, 0.06f, 20, {1, 1, 1, 1}, {1, 1, 1, 1});
            Place(band, Vector3::one(), Quaternion::identity(), {0, 0.03f, 0});
            hat.Append(band);
            Place(hat, Vector3::one(), Quaternion::Euler(0, 0, -8), {0.03f, kRadius - 0.06f, 0});
            body.Append(hat);
            break;
        }
        case Feature::Antenna: {
            MeshData stalk =
                Frustum(0.025f, 0.02f, 0.24f, 8, Darker(look.main, 0.3f), Darker(look.main, 0.3f));
            MeshData tip = Sphere(0.07f, 8, 12, accent);
            Place(tip, Vector3::one(), Quaternion::identity(), {0, 0.26f, 0});
            stalk.Append(tip);
            Attach(body, stalk, {0.1f, 1, 0}, -10);
            break;
        }
        case Feature::Sprout: {
            const Color green{0.35f, 0.8f, 0.35f, 1};
            MeshData stem = Frustum(0.025f, 0.02f, 0.14f, 8, green, green);
            for (float side : {-1.0f, 1.0f}) {
                MeshData leaf = Sphere(0.09f, 6, 10, {0.45f, 0.9f, 0.4f, 1});
                Place(leaf, {1.3f, 0.35f, 0.7f}, Quaternion::Euler(0, 0, side * 25),
                      {side * 0.1f, 0.15f, 0});
                stem.Append(leaf);
            }
            Attach(body, stem, {0, 1, 0}, 0);
            break;
        }
    }
}

}  // namespace

Look LookOf(int group, int ball) {
    const int start = group >= 0 && group < static_cast<int>(std::size(kGroupStart))
                          ? kGroupStart[group]
                          : 27 + group;
    const int n = start + ball;
    // The 27 balls take 27 even steps round the hue circle, ten steps on from one ball to
    // the next; balls one step apart in hue differ in saturation too.
    const float hue = 0.03f + static_cast<float>((n * 10) % 27) / 27.0f;
    const float saturation = 0.55f + 0.15f * static_cast<float>(n % 3);
    Look look;
    look.main = Hsv(hue, saturation, 0.97f);
    static constexpr Pattern kPatterns[] = {Pattern::Stripes, Pattern::Spots, Pattern::TwoTone,
                                            Pattern::Plain};
    look.pattern = kPatterns[static_cast<std::size_t>(n + group) % std::size(kPatterns)];
    static constexpr Feature kFeatures[] = {Feature::None,  Feature::Ears, Feature::CatEars,
                                            Feature::Horns, Feature::Hat,  Feature::Antenna,
                                            Feature::Sprout};
    look.feature = kFeatures[static_cast<std::size_t>(n + n / 7) % std::size(kFeatures)];
    // Stripes and spots on white or cream read best; two-tone takes a far hue.
    const float secondHue = look.pattern == Pattern::TwoTone ? hue + 0.45f : hue + 0.12f * (n % 4);
    const float secondSat = look.pattern == Pattern::TwoTone ? 0.6f : 0.12f + 0.08f * (n % 3);
    look.second = Hsv(secondHue, secondSat, 1.0f);
    if (look.pattern == Pattern::Plain) look.second = Hsv(hue + 0.5f, 0.5f, 0.95f);
    // Each face sits a little higher or lower and wider or narrower: five heights and three
    // widths, so no two neighbours share a face.
    look.faceTilt = -8.0f + 4.0f * static_cast<float>((n * 3) % 5);
    look.faceWidth = 0.94f + 0.06f * static_cast<float>((n * 2) % 3);
    return look;
}

MeshData Body(const Look& look) {
    MeshData body =
        Sphere(kRadius, kRings, kSegments, [&look](const Vector3& d) { return Paint(look, d); });
    AddFeature(body, look);
    return body;
}

MeshData Body(int group, int ball) {
    return Body(LookOf(group, ball));
}

MeshData Piece() {
    MeshData piece;
    // An octahedron squashed a little: chunky, faceted, clearly a shard.
    const Vector3 v[] = {{0.5f, 0, 0},  {-0.5f, 0, 0}, {0, 0.4f, 0},
                         {0, -0.4f, 0}, {0, 0, 0.45f}, {0, 0, -0.45f}};
    const int faces[][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0},
                            {4, 3, 0}, {1, 3, 4}, {5, 3, 1}, {0, 3, 5}};
    for (const auto& f : faces) FlatTriangle(piece, v[f[0]], v[f[1]], v[f[2]], Color::white());
    return piece;
}

}  // namespace ArtBall
