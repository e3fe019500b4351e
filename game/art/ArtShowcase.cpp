// ArtShowcase: a scanline-free rasteriser (edge functions over each triangle's box) with
// perspective-correct attributes, a near-plane clip and a depth test, lit with the game
// renderer's formula; then the two list pictures built from the game's own art.
#include "game/art/ArtShowcase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "game/art/ArtPaint.h"
#include "game/art/ArtScenery.h"
#include "game/art/ArtSky.h"
#include "game/art/ArtStep.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;

namespace ArtShowcase {
namespace {

// Draw cuts triangles off at this view depth, so the divisions by view.z in Triangle never meet
// zero or a negative depth.
constexpr float kNear = 0.1f;
// The renderer's light: the direction it travels.
const Vector3 kLightDir = Vector3{-0.35f, -0.85f, 0.4f}.Normalized();

// Texel centres lie at half-integer positions, hence the shift by 0.5: on a texture 4 wide, u =
// 0.5 gives fx = 1.5, an even blend of texels 1 and 2. Coordinates outside 0..1 hold the edge
// texel and do not wrap. The texture must be valid, with four bytes a texel; callers check that
// first.
Color SampleBilinear(const engine::TextureData& t, Vector2 uv) {
    const float fx = engine::Mathf::Clamp(uv.x * t.width - 0.5f, 0.0f, t.width - 1.0f);
    const float fy = engine::Mathf::Clamp(uv.y * t.height - 0.5f, 0.0f, t.height - 1.0f);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, t.width - 1), y1 = std::min(y0 + 1, t.height - 1);
    const float ax = fx - x0, ay = fy - y0;
    const std::uint8_t* p = t.pixels.data();
    auto at = [&](int x, int y) { return p + (static_cast<std::size_t>(y) * t.width + x) * 4; };
    const std::uint8_t *a = at(x0, y0), *b = at(x1, y0), *c = at(x0, y1), *d = at(x1, y1);
    const float wa = (1 - ax) * (1 - ay), wb = ax * (1 - ay), wc = (1 - ax) * ay, wd = ax * ay;
    constexpr float k = 1.0f / 255;
    auto mix = [&](int i) { return (wa * a[i] + wb * b[i] + wc * c[i] + wd * d[i]) * k; };
    return {mix(0), mix(1), mix(2), mix(3)};
}

Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

// One corner of a triangle on its way to the screen: where it is in the world and in view
// space, and what it carries.
struct Darkroom::Corner {
    // Clipping makes new corners with Lerp, blending each field by the same t. That is exact
    // because it happens in view space, before the perspective divide.
    Vector3 world, view, normal;
    Vector2 uv;
    Color colour;

    static Corner Lerp(const Corner& a, const Corner& b, float t) {
        return {Vector3::Lerp(a.world, b.world, t), Vector3::Lerp(a.view, b.view, t),
                Vector3::Lerp(a.normal, b.normal, t), Vector2::Lerp(a.uv, b.uv, t),
                Color::Lerp(a.colour, b.colour, t)};
    }
};

// Members initialise in the order the class declares them, so w_ and h_ must stay declared ahead
// of aspect_, colour_ and depth_, which are computed from them. Sizes and supersample below 1 are
// raised to 1. A 200 x 100 picture at supersample 2 works on 400 x 200 samples.
Darkroom::Darkroom(int width, int height, const Shot& shot, int supersample)
    : w_(std::max(width, 1) * std::max(supersample, 1)),
      h_(std::max(height, 1) * std::max(supersample, 1)),
      ss_(std::max(supersample, 1)),
      shot_(shot),
      turn_(engine::Quaternion::Euler(shot.pitch, shot.yaw, 0)),
      tanHalf_(std::tan(shot.fov * 0.5f * engine::Mathf::Deg2Rad)),
      aspect_(static_cast<float>(w_) / static_cast<float>(h_)),
      colour_(static_cast<std::size_t>(w_) * h_, Color{1, 1, 1, 1}),
      depth_(static_cast<std::size_t>(w_) * h_, engine::Mathf::Infinity) {}

// Overwrites the colour of each sample but leaves depth_ alone, so it has to run before Draw:
// called later, it would paint over the meshes while their depths still blocked anything drawn
// behind them.
void Darkroom::Sky(const engine::TextureData& gradient) {
    if (!gradient.IsValid()) return;
    // The gradient by elevation, looked up rather than sampled per ray.
    constexpr int kSteps = 256;
    // One entry more than kSteps, because a ray straight up gives v = 1 and index 256. A ray with
    // y = 0.5 reads entry 128.
    std::array<Color, kSteps + 1> table;
    for (int i = 0; i <= kSteps; ++i)
        table[i] = SampleBilinear(gradient, {0.5f, static_cast<float>(i) / kSteps});
    for (int y = 0; y < h_; ++y) {
        // The sample's centre mapped to -1..1 and scaled by the field of view; this is the reverse
        // of the projection in Triangle, so sky and meshes share one camera. With h_ = 4, row 0
        // gives -0.75 * tanHalf_.
        const float ny = (2.0f * (y + 0.5f) / h_ - 1) * tanHalf_;
        for (int x = 0; x < w_; ++x) {
            const float nx = (2.0f * (x + 0.5f) / w_ - 1) * tanHalf_ * aspect_;
            const Vector3 ray = (turn_ * Vector3{nx, ny, 1}).Normalized();
            // The dome's texture runs up with the height above the horizon, clamped below it.
            const float v = engine::Mathf::Clamp01(ray.y);
            colour_[static_cast<std::size_t>(y) * w_ + x] = table[static_cast<int>(v * kSteps)];
        }
    }
}

// Each row gets a single colour and the camera plays no part. With bottom 0.05 and top 0.75, the
// middle of the picture reads the gradient at 0.4. Like Sky, it replaces what is already there, so
// it comes before Draw.
void Darkroom::Backdrop(const engine::TextureData& gradient, float bottom, float top) {
    if (!gradient.IsValid()) return;
    for (int y = 0; y < h_; ++y) {
        const float v = bottom + (top - bottom) * (y + 0.5f) / h_;
        const Color c = SampleBilinear(gradient, {0.5f, v});
        std::fill_n(colour_.begin() + static_cast<std::ptrdiff_t>(y) * w_, w_, c);
    }
}

// The mesh is only moved, never turned or scaled, so its normals serve as world normals unchanged.
// Normals, uvs and colours are looked up by position index: each array must be empty, which
// selects a default, or as long as the positions.
void Darkroom::Draw(const engine::MeshData& mesh, const Vector3& offset,
                    const engine::TextureData* texture, const Color& tint) {
    if (!mesh.IsValid()) return;
    // turn_ takes view directions to the world, as Sky uses it; the inverse brings world points
    // into view space, where z is the depth ahead of the eye.
    const engine::Quaternion toView = turn_.Inverse();
    auto corner = [&](std::uint32_t i) {
        Corner c;
        c.world = mesh.positions[i] + offset;
        c.view = toView * (c.world - shot_.eye);
        c.normal = mesh.normals.empty() ? Vector3::up() : mesh.normals[i];
        c.uv = mesh.uvs.empty() ? Vector2{0, 0} : mesh.uvs[i];
        c.colour = mesh.colors.empty() ? Color::white() : mesh.colors[i];
        return c;
    };
    const engine::TextureData* tex = texture && texture->IsValid() ? texture : nullptr;
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::array<Corner, 3> in = {corner(mesh.indices[t]), corner(mesh.indices[t + 1]),
                                          corner(mesh.indices[t + 2])};
        // Clip against the near plane: up to four corners remain, drawn as a fan.
        std::array<Corner, 4> out;
        int n = 0;
        for (int k = 0; k < 3; ++k) {
            const Corner& a = in[k];
            const Corner& b = in[(k + 1) % 3];
            const bool aIn = a.view.z >= kNear, bIn = b.view.z >= kNear;
            if (aIn) out[n++] = a;
            // The two depths lie on opposite sides of the plane, so the divisor cannot be zero.
            // From z = -0.9 to z = 1.1, t = 1.0 / 2.0 = 0.5, which lands on 0.1. One corner in
            // front leaves three points, two leave four, and none leaves n at 0, so the fan loop
            // draws nothing.
            if (aIn != bIn)
                out[n++] = Corner::Lerp(a, b, (kNear - a.view.z) / (b.view.z - a.view.z));
        }
        for (int k = 1; k + 1 < n; ++k) Triangle(out[0], out[k], out[k + 1], tex, tint);
    }
}

void Darkroom::Triangle(const Corner& a, const Corner& b, const Corner& c,
                        const engine::TextureData* texture, const Color& tint) {
    // Sample space: x right, y up, one unit a sample.
    auto project = [&](const Corner& k) {
        const float sx = k.view.x / (k.view.z * tanHalf_ * aspect_);
        const float sy = k.view.y / (k.view.z * tanHalf_);
        return Vector2{(sx + 1) * 0.5f * w_, (sy + 1) * 0.5f * h_};
    };
    const Vector2 p0 = project(a), p1 = project(b), p2 = project(c);
    // Twice the signed area; its sign follows the winding. Dividing the edge functions by it
    // cancels that sign, which is why inside weights are positive either way round. Triangles seen
    // edge-on are dropped before the division.
    const float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (std::fabs(area) < 1e-6f) return;
    // The box is clamped to the sample grid, which keeps the indices into colour_ and depth_ in
    // range; a triangle wholly off the picture ends with an empty box.
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
    const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
    const int y1 = std::min(h_ - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
    if (x0 > x1 || y0 > y1) return;
    const float inv = 1 / area;
    const float iz0 = 1 / a.view.z, iz1 = 1 / b.view.z, iz2 = 1 / c.view.z;
    for (int y = y0; y <= y1; ++y) {
        const float py = y + 0.5f;
        for (int x = x0; x <= x1; ++x) {
            const float px = x + 0.5f;
            // Barycentric weights from the edge functions; both windings are drawn.
            float w0 = ((p1.x - px) * (p2.y - py) - (p2.x - px) * (p1.y - py)) * inv;
            float w1 = ((p2.x - px) * (p0.y - py) - (p0.x - px) * (p2.y - py)) * inv;
            float w2 = 1 - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            // Across the screen 1/z varies linearly and z does not. Halfway between depths 2 and
            // 6, iz = 0.25 + 0.0833 = 0.3333, so z is 3, not 4. The corrected weights below become
            // 0.75 and 0.25, which still add up to 1.
            const float iz = w0 * iz0 + w1 * iz1 + w2 * iz2;
            const float z = 1 / iz;
            const std::size_t at = static_cast<std::size_t>(y) * w_ + x;
            // At equal depth the mesh drawn first keeps the sample.
            if (z >= depth_[at]) continue;
            depth_[at] = z;
            // Perspective-correct weights.
            w0 *= iz0 * z;
            w1 *= iz1 * z;
            w2 *= iz2 * z;
            const Vector3 world = w0 * a.world + w1 * b.world + w2 * c.world;
            const Vector3 normal = w0 * a.normal + w1 * b.normal + w2 * c.normal;
            Color base{w0 * a.colour.r + w1 * b.colour.r + w2 * c.colour.r,
                       w0 * a.colour.g + w1 * b.colour.g + w2 * c.colour.g,
                       w0 * a.colour.b + w1 * b.colour.b + w2 * c.colour.b, 1};
            base = Times(base, tint);
            if (texture)
                base = Times(base, SampleBilinear(*texture, w0 * a.uv + w1 * b.uv + w2 * c.uv));
            // The sample is replaced, not blended, and Shade returns alpha 1, so alpha in the
            // texture or tint has no effect on the picture.
            colour_[at] = Shade(world, normal, base);
        }
    }
}

// The game renderer's mesh lighting, term for term.
Color Darkroom::Shade(const Vector3& world, Vector3 normal, Color base) const {
    // Blending unit normals across a triangle shortens them, so the length is restored here; one
    // that has cancelled out to nearly zero counts as pointing up.
    const float len = normal.Magnitude();
    normal = len > 1e-6f ? normal / len : Vector3::up();
    const Color sky{0.62f, 0.70f, 0.86f, 1}, ground{0.46f, 0.38f, 0.34f, 1};
    const Color ambient = Color::Lerp(ground, sky, normal.y * 0.5f + 0.5f);
    // The wrap lets light reach past the edge of shadow: 1 facing the light, about 0.26 side-on,
    // and 0 only once the dot product falls to -0.35.
    const float wrap = std::max((Vector3::Dot(normal, -kLightDir) + 0.35f) / 1.35f, 0.0f);
    const Color key{1.0f * wrap * 0.62f, 0.96f * wrap * 0.62f, 0.88f * wrap * 0.62f, 1};
    const Vector3 toEye = (shot_.eye - world).Normalized();
    // The rim grows towards silhouettes: 0 seen head-on, 0.035 at a dot product of 0.5, 0.28
    // edge-on. It is added after the base colour is multiplied in, so even black surfaces catch
    // it.
    const float facing = 1 - std::max(Vector3::Dot(normal, toEye), 0.0f);
    const float rim = facing * facing * facing * 0.28f;
    // Nothing is clamped here: a white face pointing up comes out slightly above 1 in blue, and
    // Take averages such values as they are.
    auto lit = [&](float b, float amb, float k) { return b * (amb * 0.62f + k) + rim; };
    return {lit(base.r, ambient.r, key.r), lit(base.g, ambient.g, key.g),
            lit(base.b, ambient.b, key.b), 1};
}

// Averages each ss_ x ss_ block into one pixel; w_ and h_ are multiples of ss_, so no samples are
// left over. The samples are only read, so the same room can be taken again with another radius or
// frame.
engine::TextureData Darkroom::Take(float radius, float frame) {
    const int w = w_ / ss_, h = h_ / ss_;
    engine::TextureData out(w, h);
    const float n = static_cast<float>(ss_ * ss_);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Color sum{0, 0, 0, 0};
            for (int sy = 0; sy < ss_; ++sy) {
                for (int sx = 0; sx < ss_; ++sx) {
                    const Color& c =
                        colour_[static_cast<std::size_t>(y * ss_ + sy) * w_ + (x * ss_ + sx)];
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, sum.a + c.a};
                }
            }
            out.SetPixel(x, y, {sum.r / n, sum.g / n, sum.b / n, sum.a / n});
        }
    }
    if (radius <= 0 && frame <= 0) return out;
    ArtPaint::Canvas canvas(std::move(out));
    const Vector2 centre{w * 0.5f, h * 0.5f}, half{w * 0.5f, h * 0.5f};
    // The distance is negated so that the area outside the rounded rectangle is what gets erased.
    // The frame is painted afterwards, so the erasing cannot cut into it.
    canvas.Erase([&](Vector2 p) { return -ArtPaint::RoundRectSd(p, centre, half, radius); });
    if (frame > 0) {
        // The frame's rectangle is pulled in by half the frame width and its radius shrinks
        // equally, keeping the corner centres in place: frame 6 and radius 20 give an inset of 3
        // and a radius of 17.
        const float inset = frame * 0.5f;
        canvas.Paint(ArtPaint::Ring{ArtPaint::RoundRect{centre,
                                                        {half.x - inset, half.y - inset},
                                                        std::max(radius - inset, 0.0f)},
                                    inset},
                     Color::white());
    }
    return canvas.Take();
}

// Counts supersamples, not final pixels. Sky and Backdrop never write depth, so they do not count.
int Darkroom::CoveredSamples() const {
    return static_cast<int>(std::count_if(depth_.begin(), depth_.end(),
                                          [](float d) { return d < engine::Mathf::Infinity; }));
}

// ---- the list pictures ------------------------------------------------------------------------

engine::TextureData StepSkinPicture(int skin, int width, int height) {
    // Low behind the nearest step, looking down the track as the ball would see it coming.
    Darkroom room(width, height, {.eye = {0, 1.9f, -2.6f}, .pitch = 24, .fov = 44});
    // Seen from above, the steps stand against the sky from the horizon up (in play the land
    // lies under them).
    room.Backdrop(ArtSky::Gradient(), 0.05f, 0.75f);
    const engine::MeshData mesh = ArtStep::Mesh(skin);
    const engine::TextureData texture = ArtStep::Texture(skin);
    // Three steps zig-zagging away, as the track lays them.
    const Vector3 steps[] = {{0.15f, 0, 0.6f}, {-1.1f, 0.05f, 2.9f}, {1.2f, 0.1f, 5.2f}};
    // The depth test sorts out overlaps, so the steps can be drawn in any order.
    for (const Vector3& at : steps) room.Draw(mesh, at, &texture);
    // Corners and frame scale with the height, but the frame is at least 3 pixels: a height of 200
    // gives radius 20 and frame 5, while a height of 100 would give 2.5 and gets 3.
    return room.Take(height * 0.1f, std::max(3.0f, height * 0.025f));
}

engine::TextureData ScenePicture(int theme, int width, int height) {
    // Brings any integer into 0..2, negatives included: -1 becomes 2. A value outside the enum
    // would match no case in ArtScenery::Piece and give an empty mesh.
    const auto t = static_cast<ArtScenery::Theme>(((theme % 3) + 3) % 3);
    // Above and behind the start of the track, a little lower than the game camera, so the
    // land runs to the horizon under the sky.
    Darkroom room(width, height, {.eye = {0, 5.0f, -6.0f}, .pitch = 12, .fov = 52});
    room.Sky(ArtSky::Gradient());
    // The second piece starts at z = 60, exactly where the first ends, so the ground runs on
    // without a gap.
    for (int p = 0; p < 2; ++p) room.Draw(ArtScenery::Piece(t, p), {0, 0, p * ArtScenery::kLength});
    // The track floats down the lane in the first skin.
    const engine::MeshData step = ArtStep::Mesh(0);
    const engine::TextureData texture = ArtStep::Texture(0);
    for (int i = 0; i < 8; ++i) {
        // Steps alternate left and right, and each third one is drawn in towards the middle so the
        // zig-zag looks less regular: x runs -0.28, 0.8, -0.7, 0.32 and so on, well inside the
        // clear lane.
        const float x = (i % 2 == 0 ? -0.7f : 0.8f) * (i % 3 == 0 ? 0.4f : 1.0f);
        room.Draw(step, {x, 0, 1.5f + i * 2.6f}, &texture);
    }
    return room.Take(height * 0.08f, std::max(3.0f, height * 0.02f));
}

}  // namespace ArtShowcase
