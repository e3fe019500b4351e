// ArtShowcase: the pictures of the collection's step-skin and scene lists, drawn from the very
// meshes and textures the game plays with (ArtStep, ArtScenery, ArtSky), so an entry shows what
// the player gets. A small darkroom of its own renders them on the CPU: perspective from a
// camera as the game places its cameras (looking along +z, turned by pitch and yaw), a depth
// buffer, the game renderer's own lighting (hemisphere ambient, a wrapped key light from the
// same direction, a rim) and the sky gradient behind, sampled by elevation as the sky dome
// wears it. Each picture is drawn at twice its size and averaged down, then given rounded
// corners and a white frame, ready to be a sprite.
//
// The pictures are the same on every machine (nothing but arithmetic), cost a few
// milliseconds each, and are painted once, when a list is first opened.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshData.h"
#include "engine/render/TextureData.h"

namespace ArtShowcase {

// Where a picture is taken from.
struct Shot {
    engine::Vector3 eye{0, 0, 0};
    float pitch = 0;  // degrees down from the horizon
    float yaw = 0;    // degrees round the vertical axis
    float fov = 50;   // vertical, degrees
};

// A picture under way: the sky first, then meshes, then Take.
class Darkroom {
public:
    // `width` x `height` pixels in the end; drawn at `supersample` times that.
    Darkroom(int width, int height, const Shot& shot, int supersample = 2);

    // The sky gradient (ArtSky::Gradient) behind everything, by the elevation of each ray.
    void Sky(const engine::TextureData& gradient);
    // The same gradient laid straight up the picture, from `bottom` to `top` of its height
    // (0 the horizon, 1 overhead): a backdrop for things seen from above.
    void Backdrop(const engine::TextureData& gradient, float bottom, float top);
    // A mesh moved by `offset`, its vertex colours times `texture` (none: white) times
    // `tint`, lit as the game lights meshes.
    void Draw(const engine::MeshData& mesh, const engine::Vector3& offset,
              const engine::TextureData* texture = nullptr,
              const engine::Color& tint = engine::Color::white());
    // The picture at its own size, corners rounded by `radius` pixels inside a white frame
    // `frame` pixels wide (0: square and unframed).
    engine::TextureData Take(float radius = 0, float frame = 0);

    // How many of the drawn samples some mesh covers (for tests: a picture shows its meshes).
    int CoveredSamples() const;

private:
    struct Corner;
    void Triangle(const Corner& a, const Corner& b, const Corner& c,
                  const engine::TextureData* texture, const engine::Color& tint);
    engine::Color Shade(const engine::Vector3& world, engine::Vector3 normal,
                        engine::Color base) const;

    int w_, h_, ss_;
    Shot shot_;
    engine::Quaternion turn_;
    float tanHalf_, aspect_;
    std::vector<engine::Color> colour_;
    std::vector<float> depth_;  // view depth per sample; infinity where nothing is drawn
};

// A step skin as the track shows it: three steps of that skin leading away over the sky.
engine::TextureData StepSkinPicture(int skin, int width, int height);
// A scene theme (0 mountain, 1 forest, 2 sea) as a run shows it: its first two pieces along
// the track, the steps floating down the lane, the sky above.
engine::TextureData ScenePicture(int theme, int width, int height);

}  // namespace ArtShowcase
