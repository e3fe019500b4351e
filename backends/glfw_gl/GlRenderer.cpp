// GlRenderer: shaders, mesh upload, the camera walk and the PNG capture. GL entry points
// come straight from the system's libGL (GL_GLEXT_PROTOTYPES): Mesa and libglvnd export the
// whole core API, so no loader is needed.
#define GL_GLEXT_PROTOTYPES 1
#include "backends/glfw_gl/GlRenderer.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"

namespace engine::glfw_gl {
namespace {

constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uNormal;  // turns normals: the rotation with the inverse scale
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(uNormal) * aNormal;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Hemisphere ambient + wrapped key light + rim: soft shading with no black sides, which
// suits the round, toy-like shapes.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uHasTexture;
uniform vec3 uCamPos;
uniform vec3 uLightDir;  // the direction the light travels
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 sky = vec3(0.62, 0.70, 0.86);
    vec3 ground = vec3(0.46, 0.38, 0.34);
    vec3 ambient = mix(ground, sky, n.y * 0.5 + 0.5);
    float wrap = max((dot(n, -uLightDir) + 0.35) / 1.35, 0.0);
    vec3 key = vec3(1.0, 0.96, 0.88) * wrap * 0.62;
    vec3 toEye = normalize(uCamPos - vWorld);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.28;
    vec4 base = uColor * vColor;
    if (uHasTexture) base *= texture(uTexture, vUv);
    vec3 lit = base.rgb * (ambient * 0.62 + key) + vec3(rim);
    fragColor = vec4(lit, base.a);
}
)";

// A full-screen triangle with a vertical gradient from the horizon to the sky's top.
constexpr const char* kSkyVertex = R"(#version 330 core
out float vHeight;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vHeight = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";
constexpr const char* kSkyFragment = R"(#version 330 core
in float vHeight;
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
out vec4 fragColor;
void main() {
    float t = smoothstep(0.0, 1.0, clamp(vHeight, 0.0, 1.0));
    fragColor = vec4(mix(uSkyHorizon, uSkyTop, t), 1.0);
}
)";

unsigned Compile(GLenum kind, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) *error = std::string("shader: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned Link(const char* vertex, const char* fragment, std::string* error) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error) *error = std::string("program: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

bool HasWeights(const SkinnedMeshRenderer& s) {
    for (int i = 0; i < s.blendShapeCount(); ++i)
        if (s.GetBlendShapeWeight(i) != 0) return true;
    return false;
}

}  // namespace

struct GlRenderer::GpuMesh {
    std::shared_ptr<const MeshData> source;  // held, so its address names it while cached
    GLuint vao = 0, positions = 0, normals = 0, uvs = 0, colors = 0, indices = 0;
    GLsizei indexCount = 0;
    GLsizei vertexCount = 0;
    bool blended = false;  // the position buffer holds blended positions
    ~GpuMesh() {
        const GLuint buffers[] = {positions, normals, uvs, colors, indices};
        glDeleteBuffers(5, buffers);
        glDeleteVertexArrays(1, &vao);
    }
};

struct GlRenderer::GpuTexture {
    std::shared_ptr<const TextureData> source;
    GLuint id = 0;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    meshes_.clear();
    textures_.clear();
    if (program_) glDeleteProgram(program_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

bool GlRenderer::Init(std::string* error) {
    program_ = Link(kMeshVertex, kMeshFragment, error);
    skyProgram_ = Link(kSkyVertex, kSkyFragment, error);
    if (!program_ || !skyProgram_) return false;
    uModel_ = glGetUniformLocation(program_, "uModel");
    uNormal_ = glGetUniformLocation(program_, "uNormal");
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uCamPos_ = glGetUniformLocation(program_, "uCamPos");
    uLightDir_ = glGetUniformLocation(program_, "uLightDir");
    uTexture_ = glGetUniformLocation(program_, "uTexture");
    uHasTexture_ = glGetUniformLocation(program_, "uHasTexture");
    uSkyTop_ = glGetUniformLocation(skyProgram_, "uSkyTop");
    uSkyHorizon_ = glGetUniformLocation(skyProgram_, "uSkyHorizon");
    glGenVertexArrays(1, &skyVao_);
    return true;
}

unsigned GlRenderer::TextureFor(const Texture* texture) {
    if (!texture || !texture->data || !texture->data->IsValid()) return 0;
    auto& slot = textures_[texture];
    if (slot && slot->source == texture->data) return slot->id;
    slot = std::make_unique<GpuTexture>();
    slot->source = texture->data;
    const TextureData& d = *texture->data;
    glGenTextures(1, &slot->id);
    glBindTexture(GL_TEXTURE_2D, slot->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, d.width, d.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 d.pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return slot->id;
}

GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    const MeshData* g = mesh.data.get();
    if (!g || g->positions.empty()) return nullptr;
    auto& slot = meshes_[&mesh];
    if (slot && slot->source.get() == g) return slot.get();
    if (!g->IsValid()) {
        if (!slot || slot->source)
            Log::Error("GlRenderer: mesh '" + mesh.name +
                       "' has inconsistent vertex data; not drawn");
        slot = std::make_unique<GpuMesh>();  // remembered, so the log line comes once
        return nullptr;
    }

    slot = std::make_unique<GpuMesh>();
    GpuMesh& m = *slot;
    m.source = mesh.data;
    m.vertexCount = static_cast<GLsizei>(g->positions.size());
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);

    glGenBuffers(1, &m.positions);
    glBindBuffer(GL_ARRAY_BUFFER, m.positions);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g->positions.size() * sizeof(Vector3)),
                 g->positions.data(), g->blendShapes.empty() ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
    glEnableVertexAttribArray(0);

    if (g->normals.size() == g->positions.size()) {
        glGenBuffers(1, &m.normals);
        glBindBuffer(GL_ARRAY_BUFFER, m.normals);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g->normals.size() * sizeof(Vector3)),
                     g->normals.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vector3), nullptr);
        glEnableVertexAttribArray(1);
    } else {
        glVertexAttrib3f(1, 0, 1, 0);
    }
    if (g->uvs.size() == g->positions.size()) {
        glGenBuffers(1, &m.uvs);
        glBindBuffer(GL_ARRAY_BUFFER, m.uvs);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g->uvs.size() * sizeof(Vector2)),
                     g->uvs.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vector2), nullptr);
        glEnableVertexAttribArray(2);
    }
    if (g->colors.size() == g->positions.size()) {
        glGenBuffers(1, &m.colors);
        glBindBuffer(GL_ARRAY_BUFFER, m.colors);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g->colors.size() * sizeof(Color)),
                     g->colors.data(), GL_STATIC_DRAW);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Color), nullptr);
        glEnableVertexAttribArray(3);
    } else {
        glVertexAttrib4f(3, 1, 1, 1, 1);
    }
    if (!g->indices.empty()) {
        glGenBuffers(1, &m.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(g->indices.size() * sizeof(std::uint32_t)),
                     g->indices.data(), GL_STATIC_DRAW);
        m.indexCount = static_cast<GLsizei>(g->indices.size());
    }
    glBindVertexArray(0);
    return &m;
}

void GlRenderer::Render(const Scene& scene, int fbWidth, int fbHeight) {
    stats_ = {};
    cameras_.clear();
    for (const auto& object : scene.Objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        for (const auto& c : object->components()) {
            auto* camera = dynamic_cast<const Camera*>(c.get());
            if (camera && camera->enabled && !camera->targetTexture) cameras_.push_back(camera);
        }
    }
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_CULL_FACE);  // the art's winding is not ours to rely on
    if (cameras_.empty()) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (const Camera* camera : cameras_) DrawCamera(*camera, scene, fbWidth, fbHeight);
    stats_.cameras = static_cast<int>(cameras_.size());
}

void GlRenderer::DrawSky(const Camera& camera) {
    glDisable(GL_DEPTH_TEST);
    glUseProgram(skyProgram_);
    const Color& bg = camera.backgroundColor;
    // The camera's background colour sits at the horizon, a deeper blue above it.
    glUniform3f(uSkyHorizon_, 0.55f + bg.r * 0.45f, 0.62f + bg.g * 0.38f, 0.70f + bg.b * 0.30f);
    glUniform3f(uSkyTop_, 0.24f + bg.r * 0.3f, 0.48f + bg.g * 0.3f, 0.86f);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats_.drawCalls;
}

void GlRenderer::DrawCamera(const Camera& camera, const Scene& scene, int fbWidth, int fbHeight) {
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(camera);
            break;
        case CameraClearFlags::SolidColor: {
            const Color& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const Matrix4x4 view = camera.worldToCameraMatrix();
    items_.clear();
    for (const auto& object : scene.Objects()) {
        if (object->destroyPending() || !object->activeInHierarchy()) continue;
        if (object->layer < 0 || object->layer > 31 || !(camera.cullingMask & (1 << object->layer)))
            continue;
        for (const auto& c : object->components()) {
            const Renderer* r = dynamic_cast<const Renderer*>(c.get());
            if (!r || !r->enabled) continue;
            const Mesh* mesh = nullptr;
            if (auto* mr = dynamic_cast<const MeshRenderer*>(r))
                mesh = mr->mesh.get();
            else if (auto* sr = dynamic_cast<const SkinnedMeshRenderer*>(r))
                mesh = sr->sharedMesh.get();
            if (!mesh) continue;
            const Transform* t = object->transform();
            const Vector3 p = t->position();
            const Quaternion q = t->rotation();
            const Vector3 scale = t->lossyScale();
            auto inv = [](float v) { return v != 0 ? 1.0f / v : 0.0f; };
            DrawItem item{r,
                          mesh,
                          Matrix4x4::TRS(p, q, scale),
                          Matrix4x4::TRS({}, q, {inv(scale.x), inv(scale.y), inv(scale.z)}),
                          0,
                          r->sharedMaterial && r->sharedMaterial->color.a < 0.999f};
            item.viewDepth = view(2, 0) * p.x + view(2, 1) * p.y + view(2, 2) * p.z + view(2, 3);
            items_.push_back(item);
        }
    }
    // Opaque first (any order: the depth test sorts them), then see-through ones far to near.
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        return a.transparent && a.viewDepth > b.viewDepth;
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glUseProgram(program_);
    const Matrix4x4 viewProj = camera.projectionMatrix() * view;
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, viewProj.m);
    const Vector3 eye = camera.transform()->position();
    glUniform3f(uCamPos_, eye.x, eye.y, eye.z);
    const Vector3 light = Vector3{-0.35f, -0.85f, 0.4f}.Normalized();
    glUniform3f(uLightDir_, light.x, light.y, light.z);
    bool blending = false;
    for (const DrawItem& item : items_) {
        if (item.transparent && !blending) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        Draw(item, camera);
    }
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    (void)fbWidth;
    (void)fbHeight;
}

void GlRenderer::Draw(const DrawItem& item, const Camera& camera) {
    GpuMesh* m = Upload(*item.mesh);
    if (!m) {
        ++stats_.skippedNoData;
        return;
    }
    const MeshData& g = *m->source;
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(item.renderer);
    const bool blend = skinned && !g.blendShapes.empty() && HasWeights(*skinned);
    if (blend || m->blended) {
        const std::vector<Vector3>* upload = &g.positions;
        if (blend) {
            blended_.assign(g.positions.begin(), g.positions.end());
            const int shapes =
                std::min(skinned->blendShapeCount(), static_cast<int>(g.blendShapes.size()));
            for (int s = 0; s < shapes; ++s) {
                const float w = skinned->GetBlendShapeWeight(s) / 100.0f;
                const auto& delta = g.blendShapes[static_cast<std::size_t>(s)].deltas;
                if (w == 0 || delta.size() != blended_.size()) continue;
                for (std::size_t i = 0; i < blended_.size(); ++i) blended_[i] += delta[i] * w;
            }
            upload = &blended_;
        }
        glBindBuffer(GL_ARRAY_BUFFER, m->positions);
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(upload->size() * sizeof(Vector3)), upload->data());
        m->blended = blend;
    }
    const Material* material = item.renderer->sharedMaterial.get();
    const Color c = material ? material->color : Color::white();
    const unsigned texture = material ? TextureFor(material->mainTexture.get()) : 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(uTexture_, 0);
    glUniform1i(uHasTexture_, texture != 0);
    glUniform4f(uColor_, c.r, c.g, c.b, c.a);
    glUniformMatrix4fv(uModel_, 1, GL_FALSE, item.model.m);
    glUniformMatrix4fv(uNormal_, 1, GL_FALSE, item.normal.m);
    glBindVertexArray(m->vao);
    if (m->indexCount > 0)
        glDrawElements(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr);
    else
        glDrawArrays(GL_TRIANGLES, 0, m->vertexCount);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.vertices += m->vertexCount;
    (void)camera;
}

bool GlRenderer::CapturePng(const std::string& path, int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "nothing to capture (empty framebuffer)";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // an opaque picture
    // GL's rows run bottom-up, a PNG's top-down.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), static_cast<int>(row))) {
        if (error) *error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace engine::glfw_gl
