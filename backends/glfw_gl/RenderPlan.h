// RenderPlan: the CPU half of drawing a frame, with no GL in it, so benchmarks and tests can
// run it without a context. Build() reads the scene's draw lists (RenderRegistry: cameras,
// mesh renderers, sprites and particle systems join them as they are made, so no frame walks
// the scene or asks a component what it is), advances the particle systems on the game
// clock, and decides everything the GL half then only submits:
//
// - the camera passes: enabled cameras that render into a target texture first (by depth),
//   then the screen's cameras by depth; each with its view, its clear and its items; a
//   switched-off camera costs nothing;
// - per pass, the items whose object layer is in the camera's culling mask and whose box
//   meets the camera's view (culling): meshes (opaque first, those sharing a mesh and a
//   material next to each other, so the GL half draws them in one go, the runs near to far
//   so the depth test spares the pixels they hide) then the see-through
//   things back to front: meshes whose colour has alpha below 1, sprites (a textured quad in
//   the object's plane) and particle systems (camera-facing quads), both built into one
//   world vertex list. A mesh's box is its geometry's (widened by how far its blend shapes
//   can move it at their weights) placed by the object's world transform and a little
//   larger, so culling never drops anything that shows; objects parked far away fall
//   outside every view;
// - the 2D list drawn over everything: quads (cut for their fill method, the radial one as a
//   fan) and texts (laid out by Font and drawn from its distance-field atlas), gathered into
//   batches that share a texture and a clip rectangle, in the list's order.
//
// Each mesh renderer's world placement is worked out once per frame, whatever the number
// of passes. Every vector is kept from frame to frame, so a steady frame allocates nothing.
// Stats count what the GL half will issue (draw calls, vertices), the 2D batches included,
// and what culling left out.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Font.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class ParticleSystem;
class Renderer;
class Scene;
class SpriteRenderer;
class Texture;
}  // namespace engine

namespace engine::glfw_gl {

// A vertex of the world's quads (sprites, particles).
struct WorldVertex {
    Vector3 position;
    Vector2 uv;
    Color color;
};

// A vertex of the 2D list. kind 0: an image (p0 the shine's strength, p1 where the band is,
// 0..1 across); kind 1: a glyph of the distance-field atlas (p0 the field's threshold, p1
// its smoothing). (s, t) is the point's place in its item's box, 0..1.
struct Vertex2D {
    float x, y, u, v;
    Color color;
    float s, t, p0, p1, kind;
};

class RenderPlan {
public:
    struct Item {
        enum class Kind : std::uint8_t { Mesh, Quads };
        Kind kind = Kind::Mesh;
        bool transparent = false;
        bool additive = false;
        float viewDepth = 0;
        float runDepth = 0;       // opaque: the nearest view depth of its run
        std::uint32_t order = 0;  // gathered order, for stable ties
        // Mesh
        const Renderer* renderer = nullptr;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        Matrix4x4 model, normal;
        // Opaque meshes drawn together: the first of a run of items with the same mesh and
        // material holds the run's length; the others hold 0 (the GL half skips them).
        std::uint32_t runLength = 1;
        // Quads: a range of worldIndices, with one texture
        const Texture* texture = nullptr;
        std::uint32_t firstIndex = 0, indexCount = 0;
    };
    struct Pass {
        const Camera* camera = nullptr;
        const Texture* target = nullptr;  // null: the screen
        int width = 0, height = 0;        // the viewport
        Matrix4x4 viewProj;
        Vector3 eye;
        std::uint32_t firstItem = 0, itemCount = 0;
    };
    struct Batch2D {
        const Texture* texture = nullptr;  // null: plain colour
        std::uint32_t firstIndex = 0, indexCount = 0;
        bool clipped = false;
        int scissor[4] = {0, 0, 0, 0};  // framebuffer pixels: x, y, width, height
    };
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        long long vertices = 0;
        int particles = 0;
        int culled = 0;  // meshes, sprites and particle systems outside a pass's view
    };

    // Both on in the game; off, every item in a layer the camera draws is kept and each
    // mesh is its own draw (to compare pictures and figures with and without them).
    struct Options {
        bool cull = true;
        bool batch = true;
    };
    Options options;

    // Builds the plan of one frame into a framebuffer of the given size. The 2D list's
    // positions are screen pixels (Screen::width x Screen::height), scaled to the framebuffer.
    void Build(const Scene& scene, const DrawList2D& list, int framebufferWidth,
               int framebufferHeight);

    const std::vector<Pass>& Passes() const { return passes_; }
    const std::vector<Item>& Items() const { return items_; }
    const std::vector<WorldVertex>& WorldVertices() const { return worldVertices_; }
    const std::vector<std::uint32_t>& WorldIndices() const { return worldIndices_; }
    const std::vector<Vertex2D>& Vertices2D() const { return vertices2D_; }
    const std::vector<std::uint32_t>& Indices2D() const { return indices2D_; }
    const std::vector<Batch2D>& Batches2D() const { return batches2D_; }
    const Stats& LastStats() const { return stats_; }
    // Screen pixels to framebuffer pixels, and the 2D projection's size.
    float ScreenWidth() const { return screenW_; }
    float ScreenHeight() const { return screenH_; }

private:
    // A mesh renderer of this frame, placed once for every pass.
    struct Placed {
        const Renderer* renderer;
        const Mesh* mesh;
        Matrix4x4 model;
        Vector3 position, scale;
        Quaternion rotation;
        Vector3 center, extents;  // its world box; extents < 0: no box (never culled)
        bool transparent;
    };
    // The six planes of a camera's view (x, y, z of the normal, then the offset), inwards.
    struct Frustum {
        float planes[6][4];
        float unit[6][4];  // the same planes with normals of length 1, for spheres
        explicit Frustum(const Matrix4x4& viewProj);
        bool Meets(const Vector3& center, const Vector3& extents) const;
        bool MeetsSphere(const Vector3& center, float radius) const;
        bool MeetsPoints(const Vector3& lo, const Vector3& hi) const;
    };

    void Collect(const Scene& scene);
    void Place(const Renderer& renderer, const Mesh& mesh);
    void BuildPass(const Camera& camera, int width, int height, const Texture* target);
    // Each builds its quads and gives false (and leaves nothing) when they lie outside the
    // view.
    bool AddSprite(const SpriteRenderer& sprite, const Matrix4x4& view, const Frustum& frustum,
                   Item& item);
    bool AddParticles(const ParticleSystem& system, const Matrix4x4& view, const Vector3& right,
                      const Vector3& up, const Frustum& frustum, Item& item);
    // Drops the world vertices and indices from these marks on.
    void Rewind(std::size_t vertices, std::size_t indices);
    void AddQuad2D(const DrawItem2D& item);
    void AddText2D(const DrawItem2D& item, const Font& font);
    // Starts or continues the 2D batch for this texture and clip.
    void Batch(const Texture* texture, const DrawItem2D& item, std::uint32_t indices);
    void Push2D(const DrawItem2D& item, float s, float t, const Vector2& uv, const Color& color,
                float p0, float p1, float kind);

    std::vector<const Camera*> targetCameras_, screenCameras_;
    std::vector<Placed> meshes_;
    std::vector<Frustum> views_;  // every pass's, to pass over what no camera can see
    std::vector<const SpriteRenderer*> sprites_;
    std::vector<const ParticleSystem*> particleSystems_;
    std::vector<ParticleSystem*> simulate_;

    std::vector<Pass> passes_;
    std::vector<Item> items_;
    std::vector<WorldVertex> worldVertices_;
    std::vector<std::uint32_t> worldIndices_;
    std::vector<Vertex2D> vertices2D_;
    std::vector<std::uint32_t> indices2D_;
    std::vector<Batch2D> batches2D_;
    std::vector<Vector2> fan_;  // radial fill scratch
    std::vector<TextLine> lines_;
    Stats stats_;
    float screenW_ = 1, screenH_ = 1, toFbX_ = 1, toFbY_ = 1;
    int fbW_ = 0, fbH_ = 0;
};

}  // namespace engine::glfw_gl
