// GlRenderer: draws the active scene with OpenGL 3.3 core. Each frame it collects the
// enabled cameras on active objects, sorts them by depth and, for each, clears as the
// camera asks (a sky gradient for Skybox, the background colour, depth only, or nothing) and
// draws the MeshRenderers and SkinnedMeshRenderers whose object layer is in the camera's
// culling mask: opaque ones first, then those whose colour has alpha below 1, back to front.
//
// Geometry is the mesh's MeshData, uploaded once per mesh (a skinned mesh's blend shapes are
// applied on the CPU each frame its weights are not all zero); vertex colours multiply the
// material's colour and its main texture (TextureData, uploaded once per texture). A mesh
// without data, or with data that does not hold together, is skipped.
//
// Lighting is soft and toy-like: a hemisphere ambient (sky above, warm ground below), one
// directional key light with wrapped falloff, and a little rim light on the silhouettes.
//
// Cameras that render into a target texture are left out for now (no render textures yet).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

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

    // Draws the scene into the default framebuffer of the given pixel size.
    void Render(const Scene& scene, int framebufferWidth, int framebufferHeight);
    const Stats& LastStats() const { return stats_; }

    // Reads the default framebuffer's back buffer (what the last Render drew) and writes it
    // as a PNG file. False (with `error`) when the file cannot be written.
    static bool CapturePng(const std::string& path, int width, int height, std::string* error);

private:
    struct GpuMesh;
    struct GpuTexture;
    struct DrawItem {
        const Renderer* renderer;
        const Mesh* mesh;
        Matrix4x4 model;
        Matrix4x4 normal;
        float viewDepth;
        bool transparent;
    };

    GpuMesh* Upload(const Mesh& mesh);
    unsigned TextureFor(const Texture* texture);
    void DrawCamera(const Camera& camera, const Scene& scene, int fbWidth, int fbHeight);
    void Draw(const DrawItem& item, const Camera& camera);
    void DrawSky(const Camera& camera);

    unsigned program_ = 0, skyProgram_ = 0, skyVao_ = 0;
    int uModel_ = -1, uNormal_ = -1, uViewProj_ = -1, uColor_ = -1, uCamPos_ = -1, uLightDir_ = -1;
    int uTexture_ = -1, uHasTexture_ = -1;
    int uSkyTop_ = -1, uSkyHorizon_ = -1;
    std::unordered_map<const Mesh*, std::unique_ptr<GpuMesh>> meshes_;
    std::unordered_map<const Texture*, std::unique_ptr<GpuTexture>> textures_;
    std::vector<DrawItem> items_;         // reused frame to frame
    std::vector<const Camera*> cameras_;  // reused frame to frame
    std::vector<Vector3> blended_;        // blend-shape scratch
    Stats stats_;
};

}  // namespace engine::glfw_gl
