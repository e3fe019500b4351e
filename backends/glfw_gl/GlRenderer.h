// GlRenderer: draws a frame with OpenGL 3.3 core. The CPU half (RenderPlan: the scene's draw
// lists, culling by layer and by the camera's view, sorting and batching, the world quads and
// the 2D vertex data) decides what is drawn; this half uploads and submits it:
//
// - cameras with a target texture first, each into a framebuffer object of its targetWidth
//   x targetHeight (colour and depth) made for that Texture; wherever the Texture is used
//   afterwards (a material's main texture, a 2D item's texture) it shows that picture;
// - then the screen's cameras by depth: each clears as it asks (a sky gradient for Skybox,
//   the background colour, depth only, or nothing) and draws its items: meshes (opaque
//   first, then see-through ones back to front, sprites and particles among them). The sky
//   goes in between, on the far plane, so the depth test spares every pixel the opaque
//   meshes already cover (a software rasteriser pays for each one);
// - last the 2D list over everything, in batches of one texture and one clip rectangle
//   (a scissor), with alpha blending; glyphs from the font's distance-field atlas.
//
// Each mesh item's placement (model and normal matrices) goes into one instance buffer per
// frame, so a run of opaque copies of one mesh and material is a single instanced draw.
// Geometry is the mesh's MeshData, uploaded once per mesh (a skinned mesh's blend shapes are
// applied on the CPU each frame its weights are not all zero); vertex colours multiply the
// material's colour and its main texture (TextureData, uploaded once per texture at its first
// draw, with its smaller levels made on the CPU: Mipmaps.h). A mesh
// without data, or with data that does not hold together, is skipped.
//
// Lighting is soft and toy-like: a hemisphere ambient (sky above, warm ground below), one
// directional key light with wrapped falloff, and a little rim light on the silhouettes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "backends/glfw_gl/RenderPlan.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"

namespace engine {
class Camera;
class Mesh;
class Renderer;
class Scene;
class Texture;
}  // namespace engine

namespace engine::glfw_gl {

class GlRenderer {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        long long vertices = 0;
        int skippedNoData = 0;  // renderers whose mesh has no geometry
    };

    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders; needs a current GL 3.3 context. False (with `error`) on failure.
    bool Init(std::string* error);

    // Draws the scene, then the 2D list over it, into the default framebuffer of the given
    // pixel size.
    void Render(const Scene& scene, const DrawList2D& list2d, int framebufferWidth,
                int framebufferHeight);
    // The scene alone (an empty 2D list).
    void Render(const Scene& scene, int framebufferWidth, int framebufferHeight);
    // What the last frame issued: cameras, draw calls and vertices (2D included).
    const Stats& LastStats() const { return stats_; }
    const RenderPlan& Plan() const { return plan_; }
    // On, a texture's pixels are let go once uploaded (Texture::ReleasePixels), so the
    // process holds each picture once, on the GPU; the font's atlas, which grows as glyphs
    // are baked, keeps its own. For a program with one renderer that reads no pixels back
    // (the desktop app); off by default, as a texture released here shows blank in another
    // renderer.
    void SetReleasePixelsAfterUpload(bool on) { releasePixels_ = on; }
    // Culling and batching (both on unless a test or a comparison turns them off).
    RenderPlan::Options& PlanOptions() { return plan_.options; }

    // Multisampling of the screen's picture. 0 (the default) draws straight into the
    // default framebuffer, with whatever samples its window was made with. 2, 4 or 8 draw
    // the screen's cameras and the 2D list into a multisampled framebuffer of the frame's
    // size, resolved into the default framebuffer's back buffer at the end of each Render
    // (so CapturePng and the swap see the smoothed picture); more than the GL offers takes
    // the most it has. Needs a current context (after Init).
    void SetScreenSamples(int samples);
    // The samples in effect: what SetScreenSamples asked for, within what the GL offers; 0
    // when the multisampled framebuffer could not be made (the frame is then drawn without).
    int ScreenSamples() const { return samples_; }
    // The current context's GL_RENDERER ("" without a context).
    static std::string RendererName();
    // Whether a GL_RENDERER string names a software rasteriser (Mesa's llvmpipe, softpipe or
    // swrast), where every sample is shaded on the CPU and multisampling costs most of a
    // frame.
    static bool IsSoftwareRenderer(std::string_view name);

    // Reads the default framebuffer's back buffer (what the last Render drew) and writes it
    // as a PNG file. False (with `error`) when the file cannot be written.
    static bool CapturePng(const std::string& path, int width, int height, std::string* error);

private:
    struct GpuMesh;
    struct GpuTexture;
    struct RenderTarget;
    // The multisampled picture of the screen (SetScreenSamples), made at the frame's size.
    struct ScreenBuffer {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct DynamicBuffer {
        unsigned vao = 0, vbo = 0, ibo = 0;
        std::size_t vboBytes = 0, iboBytes = 0;
    };

    GpuMesh* Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture* texture);
    RenderTarget* TargetFor(const std::shared_ptr<Texture>& owner, int width, int height);
    void DrawPass(const RenderPlan::Pass& pass);
    // Draws the item and the rest of its run (item.runLength instances from slot `index`).
    void DrawMesh(const RenderPlan::Item& item, std::uint32_t index);
    void FillInstances();
    void DrawQuads(const RenderPlan::Item& item, const RenderPlan::Pass& pass);
    void Draw2D(int fbWidth, int fbHeight);
    void DrawSky(const Camera& camera);
    // The framebuffer the screen's passes draw into this frame: the multisampled one, made
    // or remade at this size, or 0.
    unsigned ScreenFramebuffer(int width, int height);
    void FreeScreenBuffer();
    static void Fill(DynamicBuffer& buffer, const void* vertices, std::size_t vertexBytes,
                     const void* indices, std::size_t indexBytes);

    RenderPlan plan_;
    unsigned program_ = 0, skyProgram_ = 0, skyVao_ = 0, quadProgram_ = 0, uiProgram_ = 0;
    int uViewProj_ = -1, uColor_ = -1, uCamPos_ = -1, uLightDir_ = -1;
    int uTexture_ = -1, uHasTexture_ = -1;
    int uSkyTop_ = -1, uSkyHorizon_ = -1;
    int uQuadViewProj_ = -1, uQuadTexture_ = -1;
    int uUiScreen_ = -1, uUiTexture_ = -1;
    unsigned white_ = 0;  // a 1x1 white texture for untextured quads
    unsigned atlas_ = 0, atlasRevision_ = 0;
    const Texture* atlasTexture_ = nullptr;
    DynamicBuffer world_, ui_;
    unsigned instanceBuffer_ = 0;  // the frame's mesh placements, a slot per plan item
    std::size_t instanceBytes_ = 0;
    std::vector<float> instances_;
    bool releasePixels_ = false;
    int samples_ = 0;
    ScreenBuffer screen_;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> textures_;
    std::unordered_map<const Texture*, std::unique_ptr<RenderTarget>> targets_;
    const Texture* drawingInto_ = nullptr;  // the target of the pass being drawn
    std::vector<Vector3> blended_;          // blend-shape scratch
    std::vector<std::uint8_t> mipmap_[2];   // a texture's smaller levels, made in turn
    Stats stats_;
};

}  // namespace engine::glfw_gl
