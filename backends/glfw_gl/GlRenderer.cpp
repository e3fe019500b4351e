// GlRenderer: shaders, mesh upload, the camera walk and the PNG capture. GL entry points
// come straight from the system's libGL (GL_GLEXT_PROTOTYPES): Mesa and libglvnd export the
// whole core API, so no loader is needed. The browser build (BALLHOP_GLES) compiles the same
// source against GLES 3.0, which is WebGL2: every call made here exists there, and the shaders
// are written in the common part of GLSL 3.30 and GLSL ES 3.00, so only their first line
// differs (see Compile).
#define GL_GLEXT_PROTOTYPES 1
#include "backends/glfw_gl/GlRenderer.h"

#ifdef BALLHOP_GLES
#include <GLES3/gl3.h>
#else
#include <GL/glcorearb.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>

#include "backends/glfw_gl/Mipmaps.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"

namespace engine::glfw_gl {
namespace {

// The attribute locations are fixed here and must agree with the pointers set in Upload and
// PointInstances. A mat4 attribute takes four locations and a mat3 three, so aModel fills 4 to 7
// and aNormal3 fills 8 to 10. The normal may leave here with any length, because the fragment
// shader normalises it.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;   // per instance
layout(location = 8) in mat3 aNormal3;  // per instance: the rotation with the inverse scale
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = aNormal3 * aNormal;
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
// The triangle's vHeight runs from 0 at the bottom edge to 2 at its far corner, of which 0 to 1
// falls on the screen. The smoothstep flattens both ends of the gradient: at height 0.25 it gives
// 0.0625 * 2.5, so about 16% of the top colour is mixed in.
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

// Sprites and particles: unlit, the vertex colour times the picture.
constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";
// A pixel this faint is dropped before it can touch colour or depth. With an opaque vertex colour,
// a texel alpha of 1/255 (0.0039) is discarded and 2/255 (0.0078) is kept.
constexpr const char* kQuadFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
    if (fragColor.a < 0.004) discard;
}
)";

// The 2D list: images (with the buttons' shine band) and distance-field glyphs.
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aBox;
layout(location = 4) in vec3 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec2 vBox;
out vec3 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vBox = aBox;
    vParams = aParams;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";
// The third parameter picks the branch: above 0.5 it is a glyph, whose alpha is read as a distance
// to the edge. For images the band's centre moves from -0.3 to 1.3 as its place goes from 0 to 1.
// The slant shifts it by at most 0.175 and it fades out at 0.12, so at either end it lies just
// outside the box and no shine shows.
constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec2 vBox;
in vec3 vParams;  // image: shine strength, band place, kind; glyph: edge, smoothing, kind
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    if (vParams.z > 0.5) {
        float a = smoothstep(vParams.x - vParams.y, vParams.x + vParams.y, t.a);
        fragColor = vec4(vColor.rgb, vColor.a * a);
        return;
    }
    vec4 c = vColor * t;
    if (vParams.x > 0.0) {
        // A slanted bright band sweeping from left to right.
        float centre = vParams.y * 1.6 - 0.3;
        float d = abs(vBox.x + (vBox.y - 0.5) * 0.35 - centre);
        c.rgb += vec3(vParams.x * (1.0 - smoothstep(0.0, 0.12, d))) * c.a;
    }
    fragColor = c;
}
)";

// Needs a current GL context. Returns the shader's name, which the caller must delete, or 0 after
// a failure, with the compiler's log (cut to the buffer's size) in error when the caller passed
// one.
unsigned Compile(GLenum kind, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
#ifdef BALLHOP_GLES
    // GLSL ES 3.00 in place of the "#version 330 core" line, with the precision ES asks for.
    const char* body = std::strchr(source, '\n');
    // The first line of the source is skipped by starting after its newline, so each shader string
    // must carry its version directive, and nothing else, on that line. The null lengths passed
    // below tell GL that both parts end at their terminating zero.
    const char* parts[] = {"#version 300 es\nprecision highp float;\n", body ? body + 1 : source};
    glShaderSource(shader, 2, parts, nullptr);
#else
    glShaderSource(shader, 1, &source, nullptr);
#endif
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

// Compiles both stages and joins them into a program the caller owns, or returns 0 with nothing
// left behind. A vertex shader that did compile is deleted here when the fragment shader does not.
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
    // The shaders are still attached, so GL only marks them for deletion and frees them together
    // with the program. Nobody has to keep their names after this point.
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

// One instance of a mesh: its model matrix, then the upper 3x3 of its normal matrix, both
// column by column.
constexpr int kInstanceFloats = 16 + 9;
// 25 floats of 4 bytes make a stride of 100 bytes. FillInstances writes this layout and
// PointInstances reads it, so a change to one needs the same change in the other and in the mesh
// vertex shader.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);
// The first location of each matrix; the columns that follow use the next ones, 4 to 7 for the
// model and 8 to 10 for the normal matrix.
constexpr GLuint kModelAttribute = 4, kNormalAttribute = 8;

// Points the instance attributes of the bound vertex array at the instance buffer, from the
// given instance on.
void PointInstances(GLuint buffer, std::uint32_t firstInstance) {
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind has to
    // come before the pointers are set. The caller must already have bound the mesh's vertex
    // array, which is where they are stored.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    // GLES 3.0 has no draw call that takes a first instance, so the start is built into the
    // pointers instead. For instance 3 the base is 300 bytes: the model's second column is read
    // from 316 and the normal matrix begins at 364.
    const std::size_t base = static_cast<std::size_t>(firstInstance) * kInstanceStride;
    for (GLuint c = 0; c < 4; ++c) {
        glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + c * 4 * sizeof(float)));
    }
    for (GLuint c = 0; c < 3; ++c) {
        glVertexAttribPointer(kNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + (16 + c * 3) * sizeof(float)));
    }
}

// Tells DrawMesh whether blending would change anything. With every weight at zero, or no shapes
// at all, the mesh's own positions can be drawn without rebuilding them.
bool HasWeights(const SkinnedMeshRenderer& s) {
    for (int i = 0; i < s.blendShapeCount(); ++i)
        if (s.GetBlendShapeWeight(i) != 0) return true;
    return false;
}

}  // namespace

// The GL objects of one uploaded mesh. Names stay 0 for the streams a mesh lacks, and GL ignores 0
// when deleting, so the destructor needs no checks. An entry without a source marks a mesh whose
// data was found inconsistent (see Upload). Destroying one needs the GL context to be current.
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

// An off-screen picture a camera draws into: a colour texture that other draws can sample and a
// depth buffer used only while drawing. An fbo of 0 marks a target that could not be completed,
// which Render skips and TextureFor treats as no texture.
struct GlRenderer::RenderTarget {
    // Watched, not held: once the game lets the texture go, the target goes too (and a new
    // texture at the same address is not mistaken for it).
    std::weak_ptr<const Texture> owner;
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    ~RenderTarget() {
        glDeleteFramebuffers(1, &fbo);
        glDeleteTextures(1, &color);
        glDeleteRenderbuffers(1, &depth);
    }
};

// A picture on the GPU with the data it was made from. Holding the data keeps its address from
// being reused, so comparing pointers is enough to see that a texture was given new data.
struct GlRenderer::GpuTexture {
    std::shared_ptr<const TextureData> source;
    GLuint id = 0;
    ~GpuTexture() { glDeleteTextures(1, &id); }
};

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
    // The caches are emptied here because their entries delete GL objects. The whole destructor
    // makes GL calls, so the renderer has to go before its context does.
    meshes_.clear();
    textures_.clear();
    targets_.clear();
    FreeScreenBuffer();
    for (DynamicBuffer* b : {&world_, &ui_}) {
        glDeleteBuffers(1, &b->vbo);
        glDeleteBuffers(1, &b->ibo);
        glDeleteVertexArrays(1, &b->vao);
    }
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (white_) glDeleteTextures(1, &white_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (quadProgram_) glDeleteProgram(quadProgram_);
    if (uiProgram_) glDeleteProgram(uiProgram_);
    if (program_) glDeleteProgram(program_);
    if (skyProgram_) glDeleteProgram(skyProgram_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// Must succeed before the first Render, with a GL context current. It builds the programs, the
// uniform locations, the white texel and the vertex layouts of the two dynamic buffers; meshes,
// textures and targets are created later, when a draw first needs them.
bool GlRenderer::Init(std::string* error) {
    program_ = Link(kMeshVertex, kMeshFragment, error);
    skyProgram_ = Link(kSkyVertex, kSkyFragment, error);
    quadProgram_ = Link(kQuadVertex, kQuadFragment, error);
    uiProgram_ = Link(kUiVertex, kUiFragment, error);
    // All four programs are tried before the check, so when several fail the error text is that of
    // the last one. Programs that did link stay in their members and are deleted by the
    // destructor.
    if (!program_ || !skyProgram_ || !quadProgram_ || !uiProgram_) return false;
    uQuadViewProj_ = glGetUniformLocation(quadProgram_, "uViewProj");
    uQuadTexture_ = glGetUniformLocation(quadProgram_, "uTexture");
    uUiScreen_ = glGetUniformLocation(uiProgram_, "uScreen");
    uUiTexture_ = glGetUniformLocation(uiProgram_, "uTexture");
    uViewProj_ = glGetUniformLocation(program_, "uViewProj");
    uColor_ = glGetUniformLocation(program_, "uColor");
    uCamPos_ = glGetUniformLocation(program_, "uCamPos");
    uLightDir_ = glGetUniformLocation(program_, "uLightDir");
    uTexture_ = glGetUniformLocation(program_, "uTexture");
    uHasTexture_ = glGetUniformLocation(program_, "uHasTexture");
    uSkyTop_ = glGetUniformLocation(skyProgram_, "uSkyTop");
    uSkyHorizon_ = glGetUniformLocation(skyProgram_, "uSkyHorizon");
    // The sky has no vertex data, as its shader works from gl_VertexID, but the core profile still
    // refuses to draw without a vertex array bound. This one stays empty.
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceBuffer_);

    // Bound wherever a sprite or a 2D batch has no usable texture: multiplying by white leaves the
    // vertex colour as it is, so the quad and 2D shaders need no branch for a missing picture.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // GL's default minifying filter expects mipmaps, and a texture with only its base level would
    // count as incomplete under it. The filter therefore has to be set even for one texel.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // World quads: position, uv, colour.
    glGenVertexArrays(1, &world_.vao);
    // The vertex array records the attribute pointers and the index buffer bound below. Fill later
    // changes the storage of these buffers but keeps their names, so the layout is set up just
    // this once.
    glBindVertexArray(world_.vao);
    glGenBuffers(1, &world_.vbo);
    glGenBuffers(1, &world_.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, world_.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, world_.ibo);
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(WorldVertex), offset(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          offset(offsetof(WorldVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(WorldVertex),
                          offset(offsetof(WorldVertex, color)));
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);

    // 2D: position, uv, colour, box place, params.
    glGenVertexArrays(1, &ui_.vao);
    glBindVertexArray(ui_.vao);
    glGenBuffers(1, &ui_.vbo);
    glGenBuffers(1, &ui_.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, ui_.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ui_.ibo);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), offset(0));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          offset(offsetof(Vertex2D, u)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          offset(offsetof(Vertex2D, color)));
    // Two floats are read starting at s, and the next attribute reads three starting at p0. The
    // members of Vertex2D that follow those two must therefore stay adjacent and in order.
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          offset(offsetof(Vertex2D, s)));
    glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex2D),
                          offset(offsetof(Vertex2D, p0)));
    for (GLuint i = 0; i < 5; ++i) glEnableVertexAttribArray(i);
    // Unbound so that a later bind of an index buffer cannot replace the one recorded in the 2D
    // vertex array.
    glBindVertexArray(0);
    return true;
}

// Needs a current context; where GL gives no name, the result is an empty string, which
// IsSoftwareRenderer answers with false.
std::string GlRenderer::RendererName() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Looks for the names of Mesa's software rasterisers anywhere in the text, ignoring case, so extra
// words such as a version after the name do not matter.
bool GlRenderer::IsSoftwareRenderer(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swrast"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

// Takes effect at the next Render. The request is held to 0 up to the GL's maximum: 16 on a GL
// that offers 8 becomes 8, and a negative count becomes 0, both with a warning. A changed count
// frees the old buffer, because ScreenFramebuffer compares only the size and would go on using it.
void GlRenderer::SetScreenSamples(int samples) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int wanted = samples;
    samples = std::clamp(samples, 0, static_cast<int>(most));
    if (samples != wanted)
        Log::Warning("GlRenderer: " + std::to_string(wanted) +
                     " samples asked for, the GL offers " + std::to_string(most) +
                     "; drawing with " + std::to_string(samples));
    if (samples == 1) samples = 0;  // one sample is the plain picture
    if (samples != samples_) FreeScreenBuffer();
    samples_ = samples;
}

void GlRenderer::FreeScreenBuffer() {
    if (screen_.fbo) glDeleteFramebuffers(1, &screen_.fbo);
    if (screen_.color) glDeleteRenderbuffers(1, &screen_.color);
    if (screen_.depth) glDeleteRenderbuffers(1, &screen_.depth);
    // Clears the names and the size together, so the next ScreenFramebuffer call sees no buffer
    // and builds one, and a second call here deletes nothing twice.
    screen_ = {};
}

// Returns the framebuffer the screen's cameras and the 2D list are drawn into. 0 is the window's
// own, used when multisampling is off or the size is empty. The multisampled one is kept between
// frames and rebuilt when the window's size changes. After a rebuild framebuffer 0 is bound, so
// the caller has to bind the result itself.
unsigned GlRenderer::ScreenFramebuffer(int width, int height) {
    if (samples_ == 0 || width <= 0 || height <= 0) return 0;
    if (screen_.fbo && screen_.width == width && screen_.height == height) return screen_.fbo;
    FreeScreenBuffer();
    screen_.width = width;
    screen_.height = height;
    glGenRenderbuffers(1, &screen_.color);
    glBindRenderbuffer(GL_RENDERBUFFER, screen_.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &screen_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, screen_.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width,
                                     height);
    glGenFramebuffers(1, &screen_.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, screen_.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, screen_.depth);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (complete) return screen_.fbo;
    Log::Error("GlRenderer: no " + std::to_string(samples_) + "x multisampled framebuffer of " +
               std::to_string(width) + "x" + std::to_string(height) +
               "; the screen is drawn without multisampling");
    FreeScreenBuffer();
    // Turns multisampling off until SetScreenSamples is called again; otherwise every frame would
    // repeat the failed allocation and the log line.
    samples_ = 0;
    return 0;
}

void GlRenderer::Fill(DynamicBuffer& b, const void* vertices, std::size_t vertexBytes,
                      const void* indices, std::size_t indexBytes) {
    // The buffers grow to the largest frame seen and are rewritten in place after that.
    glBindVertexArray(b.vao);
    // The vertex array was bound first because the index buffer binding made further down belongs
    // to it. It is still bound when this returns.
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    if (vertexBytes > b.vboBytes) {
        // At least doubling keeps reallocations rare while a scene grows. With 1000 bytes held, a
        // need of 1100 gives 2000 and a need of 5000 gives 5000. Allocating with a null pointer
        // leaves the contents undefined, so the upload after it always writes from offset 0.
        b.vboBytes = std::max(vertexBytes, b.vboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vboBytes), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (vertexBytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    if (indexBytes > b.iboBytes) {
        b.iboBytes = std::max(indexBytes, b.iboBytes * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.iboBytes), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    if (indexBytes)
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices);
}

// Finds or builds the target of a camera's texture; the result is never null, but its fbo can be
// 0. Framebuffer 0 is left bound after a build, so Render binds the target only after this call.
GlRenderer::RenderTarget* GlRenderer::TargetFor(const std::shared_ptr<Texture>& owner, int width,
                                                int height) {
    const Texture* texture = owner.get();
    // The key is a bare address, which a new texture can reuse once the old one is gone. The owner
    // check on the next line catches that, and a changed size also leads to a rebuild.
    auto& slot = targets_[texture];
    if (slot && slot->width == width && slot->height == height && slot->owner.lock() == owner)
        return slot.get();
    slot = std::make_unique<RenderTarget>();
    RenderTarget& t = *slot;
    t.owner = owner;
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("GlRenderer: cannot render into texture '" + texture->name + "' of " +
                   std::to_string(width) + "x" + std::to_string(height));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        slot->fbo = 0;
        return slot.get();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return slot.get();
}

// Gives the GL texture to sample for a game texture, uploading it on first use or when its data
// was replaced, and 0 when there is nothing to show. Three sources are tried in turn: a camera's
// target, the font atlas, and the cache of ordinary pictures. An upload changes the bound 2D
// texture, so callers bind the result afterwards.
unsigned GlRenderer::TextureFor(const Texture* texture) {
    if (!texture) return 0;
    // A camera's target shows what the camera drew (never while drawing into it).
    if (auto it = targets_.find(texture); it != targets_.end()) {
        // A texture being drawn into yields 0, since sampling the attachment of the current
        // framebuffer is undefined in GL. A target that could not be completed yields 0 as well.
        if (!it->second->owner.expired())
            return texture == drawingInto_ || !it->second->fbo ? 0 : it->second->color;
        // The owner is gone, so this texture merely has the same address. The stale target is
        // dropped and the texture is handled as an ordinary one.
        targets_.erase(it);
    }
    // This lookup comes before the validity check on purpose: after ReleasePixels the data no
    // longer carries a picture, yet its GPU copy is still good. The atlas is kept out because its
    // pixels change without its data pointer changing.
    if (texture != atlasTexture_) {
        if (auto it = textures_.find(texture);
            it != textures_.end() && it->second->source == texture->data)
            return it->second->id;
    }
    if (!texture->data || !texture->data->IsValid()) return 0;
    if (texture == atlasTexture_) {
        // The font's atlas changes in place as glyphs are baked.
        const Font& font = Font::Default();
        // The revision is compared instead of the data pointer. Glyphs baked since the last upload
        // raise a mismatch, and the whole atlas is then sent again into the same GL texture.
        if (!atlas_ || atlasRevision_ != font.AtlasRevision()) {
            const TextureData& d = *texture->data;
            if (!atlas_) {
                glGenTextures(1, &atlas_);
                glBindTexture(GL_TEXTURE_2D, atlas_);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
                glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            }
            glBindTexture(GL_TEXTURE_2D, atlas_);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, d.width, d.height, 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, d.pixels.data());
            atlasRevision_ = font.AtlasRevision();
        }
        return atlas_;
    }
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
    // The smaller levels made here (Mipmaps.h), each from the one above.
    const std::uint8_t* above = d.pixels.data();
    // Runs until both sides are 1, as a complete mipmap chain requires. The two scratch buffers
    // take turns: level 1 reads the picture and writes buffer 1, level 2 reads buffer 1 and writes
    // buffer 0, so a level never overwrites the one it is made from.
    for (int level = 1, w = d.width, h = d.height; w > 1 || h > 1; ++level) {
        HalvePicture(above, w, h, mipmap_[level % 2]);
        w = MipmapSide(w);
        h = MipmapSide(h);
        above = mipmap_[level % 2].data();
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, above);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Comes after the last level is made, because the loop above reads the original pixels. From
    // here on the texture cannot be uploaded again from this data.
    if (releasePixels_) {
        // The GPU holds the picture now; the cache watches the pixel-less data instead.
        const_cast<Texture*>(texture)->ReleasePixels();
        // ReleasePixels may leave the texture with another data object. Recording the current one
        // lets the early lookup match on the next draw; a mismatch would send the texture on to
        // the validity check.
        slot->source = texture->data;
    }
    return slot->id;
}

// Returns the mesh's GPU copy, made on first use and remade when the mesh points to other data.
// Null means there is nothing to draw: no data, no positions or inconsistent streams. The pointer
// belongs to the cache and holds until the entry is replaced.
GlRenderer::GpuMesh* GlRenderer::Upload(const Mesh& mesh) {
    const MeshData* g = mesh.data.get();
    if (!g || g->positions.empty()) return nullptr;
    auto& slot = meshes_[&mesh];
    if (slot && slot->source.get() == g) return slot.get();
    if (!g->IsValid()) {
        // An entry without a source means this mesh was already reported. The line is logged when
        // there is no entry yet, or when a mesh that used to be good has turned bad.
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
    // Meshes with blend shapes get a dynamic buffer, since DrawMesh rewrites their positions
    // whenever weights are in play. The other streams never change after upload.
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
        // A mesh without a normal per vertex reads this constant for all of them, so it is lit as
        // if it faced straight up in its own space. The attribute array stays disabled, which is
        // what makes GL use the constant.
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
        // White vertex colours leave the material's colour unchanged, as the shader multiplies the
        // two.
        glVertexAttrib4f(3, 1, 1, 1, 1);
    }
    // The per-instance placement; pointed at its instances before each draw.
    for (GLuint a = kModelAttribute; a < kNormalAttribute + 3; ++a) {
        // Covers locations 4 to 10. A divisor of 1 moves these attributes on once per instance
        // rather than once per vertex, so all vertices of one copy share the same matrices.
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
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
    static const DrawList2D empty;
    Render(scene, empty, fbWidth, fbHeight);
}

// Draws one frame: the plan is built, its vertices and instances are uploaded once, the cameras'
// passes run in the plan's order, and the 2D list goes on top. With multisampling the result is
// then resolved into the window. Framebuffer 0 is bound at the end, which CapturePng relies on;
// swapping the buffers is left to the caller.
void GlRenderer::Render(const Scene& scene, const DrawList2D& list2d, int fbWidth, int fbHeight) {
    stats_ = {};
    // Targets whose texture the game has let go of are freed.
    for (auto it = targets_.begin(); it != targets_.end();)
        it = it->second->owner.expired() ? targets_.erase(it) : std::next(it);
    plan_.Build(scene, list2d, fbWidth, fbHeight);
    // Set before any draw, so that TextureFor recognises the atlas and follows its revision
    // instead of caching it like a picture that never changes.
    if (Font::Default().Available()) atlasTexture_ = &Font::Default().Atlas();
    const std::vector<WorldVertex>& wv = plan_.WorldVertices();
    const std::vector<std::uint32_t>& wi = plan_.WorldIndices();
    Fill(world_, wv.data(), wv.size() * sizeof(WorldVertex), wi.data(),
         wi.size() * sizeof(std::uint32_t));
    // All passes read the same instance buffer, each item at its own index, so it is filled once
    // before the first of them.
    FillInstances();

    glDisable(GL_CULL_FACE);  // the art's winding is not ours to rely on
    // The scissor box also limits glClear, so it has to be off before the passes clear their
    // targets.
    glDisable(GL_SCISSOR_TEST);
    const unsigned screen = ScreenFramebuffer(fbWidth, fbHeight);
    bool screenCleared = false;
    for (const RenderPlan::Pass& pass : plan_.Passes()) {
        if (pass.target) {
            RenderTarget* t = TargetFor(pass.camera->targetTexture, pass.width, pass.height);
            if (!t->fbo) continue;
            glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
            drawingInto_ = pass.target;
        } else {
            if (!screenCleared) glBindFramebuffer(GL_FRAMEBUFFER, screen);
            screenCleared = true;
            drawingInto_ = nullptr;
        }
        glViewport(0, 0, pass.width, pass.height);
        DrawPass(pass);
        ++stats_.cameras;
    }
    drawingInto_ = nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, screen);
    glViewport(0, 0, fbWidth, fbHeight);
    // No camera drew to the screen, so nothing has cleared it. Without this the 2D list would be
    // drawn over leftover contents.
    if (!screenCleared) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    Draw2D(fbWidth, fbHeight);
    if (screen) {
        // The samples resolved into the window's back buffer.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Resolving a multisampled buffer requires source and destination rectangles of the same
        // size. Only colour is copied, as the window's depth is not needed after this.
        glBlitFramebuffer(0, 0, fbWidth, fbHeight, 0, 0, fbWidth, fbHeight, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void GlRenderer::FillInstances() {
    // One slot per item (mesh items only are read), so a run's instances lie side by side.
    const std::vector<RenderPlan::Item>& items = plan_.Items();
    // Item i starts at float i * 25, so item 2 begins at 50. Slots of items that are not meshes
    // are left unwritten; they only keep the index of an item equal to its instance number.
    instances_.resize(items.size() * kInstanceFloats);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const RenderPlan::Item& item = items[i];
        if (item.kind != RenderPlan::Item::Kind::Mesh) continue;
        float* out = &instances_[i * kInstanceFloats];
        std::copy(item.model.m, item.model.m + 16, out);
        // GLSL reads matrix attributes by column, so the column is the outer step: element (row 2,
        // column 1) goes to 16 + 3 + 2 = 21.
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) out[16 + c * 3 + r] = item.normal(r, c);
    }
    if (instances_.empty()) return;
    const std::size_t bytes = instances_.size() * sizeof(float);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (bytes > instanceBytes_) {
        instanceBytes_ = std::max(bytes, instanceBytes_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceBytes_), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Draws the batches in the plan's order, later ones over earlier ones, with no depth test. Expects
// the screen's framebuffer and viewport to be set by Render, and puts scissor, blending and depth
// writing back before it returns.
void GlRenderer::Draw2D(int fbWidth, int fbHeight) {
    const std::vector<Vertex2D>& v = plan_.Vertices2D();
    if (plan_.Batches2D().empty()) return;
    const std::vector<std::uint32_t>& idx = plan_.Indices2D();
    Fill(ui_, v.data(), v.size() * sizeof(Vertex2D), idx.data(),
         idx.size() * sizeof(std::uint32_t));
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha gets its own factors so that coverage adds up properly: 0.5 over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75. With the colour's factors it would come out as 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(uiProgram_);
    // The shader divides positions by this size to reach clip space, so it must be the size in
    // which the list's vertices were laid out, not necessarily that of the framebuffer.
    glUniform2f(uUiScreen_, plan_.ScreenWidth(), plan_.ScreenHeight());
    glUniform1i(uUiTexture_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(ui_.vao);
    for (const RenderPlan::Batch2D& b : plan_.Batches2D()) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // GL counts the box in framebuffer pixels from the bottom-left corner, and the plan's
            // values are passed on unchanged.
            glScissor(b.scissor[0], b.scissor[1], b.scissor[2], b.scissor[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const unsigned texture = TextureFor(b.texture);
        glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(b.firstIndex * sizeof(std::uint32_t)));
        ++stats_.drawCalls;
    }
    stats_.vertices += static_cast<long long>(v.size());
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask. If it stayed off, the depth clear of the next frame would do
    // nothing.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    (void)fbWidth;
    (void)fbHeight;
}

void GlRenderer::DrawSky(const Camera& camera) {
    // Drawn after the opaque items, on the far plane: the depth test leaves out every pixel
    // they cover, and the sky's own depth is the cleared one, so it writes none.
    glDepthFunc(GL_LEQUAL);
    // The sky's vertices have z equal to w, which is depth 1, the same value the buffer is cleared
    // to. The less-or-equal test set above lets them pass there; a plain less would reject the
    // whole sky.
    glDepthMask(GL_FALSE);
    glUseProgram(skyProgram_);
    const Color& bg = camera.backgroundColor;
    // The camera's background colour sits at the horizon, a deeper blue above it.
    glUniform3f(uSkyHorizon_, 0.55f + bg.r * 0.45f, 0.62f + bg.g * 0.38f, 0.70f + bg.b * 0.30f);
    // The top keeps a fixed blue and follows the background only in part. A mid-grey background of
    // 0.5 gives a horizon of (0.775, 0.81, 0.85) and a top of (0.39, 0.63, 0.86).
    glUniform3f(uSkyTop_, 0.24f + bg.r * 0.3f, 0.48f + bg.g * 0.3f, 0.86f);
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    ++stats_.drawCalls;
}

// Draws one camera's items into the framebuffer Render has bound. Opaque items come first, then
// the sky, then the see-through items with depth writing off. Depth writing must be on at entry
// for the clears to work, and it is on again at the end.
void GlRenderer::DrawPass(const RenderPlan::Pass& pass) {
    const Camera& camera = *pass.camera;
    const Color& c = camera.backgroundColor;
    bool sky = false;  // drawn once the opaque items are
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour needs no clear, because the sky fills every pixel that the opaque items leave
            // open.
            glClear(GL_DEPTH_BUFFER_BIT);
            sky = true;
            break;
        case CameraClearFlags::SolidColor:
            // Into a texture the background's alpha counts (an icon on a clear ground).
            glClearColor(c.r, c.g, c.b, pass.target ? c.a : 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glUseProgram(program_);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, pass.viewProj.m);
    glUniform3f(uCamPos_, pass.eye.x, pass.eye.y, pass.eye.z);
    const Vector3 light = Vector3{-0.35f, -0.85f, 0.4f}.Normalized();
    glUniform3f(uLightDir_, light.x, light.y, light.z);
    bool blending = false;
    unsigned program = program_;  // the one in use
    // Draws the sky at most once per pass. It notes the program change so that the next item
    // switches back to its own; without that, a mesh would be drawn with the sky's shader.
    const auto drawSky = [&] {
        if (!sky) return;
        DrawSky(camera);
        sky = false;
        program = skyProgram_;
    };
    const std::vector<RenderPlan::Item>& items = plan_.Items();
    for (std::uint32_t i = pass.firstItem; i < pass.firstItem + pass.itemCount; ++i) {
        const RenderPlan::Item& item = items[i];
        // A run of equal meshes is drawn by one instanced call from its first item, and the items
        // with length 0 are the rest of that run. A run of three reads the lengths 3, 0, 0.
        if (item.runLength == 0) continue;  // drawn with the first of its run
        // Blending is switched on once and stays on to the end of the pass, so the plan has to
        // place the transparent items after the opaque ones. The sky goes before the depth mask is
        // cleared because DrawSky turns the mask on again when it ends.
        if (item.transparent && !blending) {
            drawSky();  // behind everything see-through
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            blending = true;
        }
        // Chosen for each item, as both kinds can alternate. A source of 0.6 at alpha 0.5 over 0.4
        // gives 0.3 + 0.4 = 0.7 when additive and 0.3 + 0.2 = 0.5 otherwise.
        if (blending) glBlendFunc(GL_SRC_ALPHA, item.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        if (item.kind == RenderPlan::Item::Kind::Mesh) {
            if (program != program_) {
                // Switching back needs no uniforms for the camera or the light: GL keeps them with
                // the program, and they were set at the start of this pass.
                glUseProgram(program_);
                program = program_;
            }
            DrawMesh(item, i);
        } else {
            if (program != quadProgram_) {
                glUseProgram(quadProgram_);
                // The program in use is reset to the mesh program at the start of each pass, so
                // the first quads of every pass come through here and receive that camera's
                // matrix.
                glUniformMatrix4fv(uQuadViewProj_, 1, GL_FALSE, pass.viewProj.m);
                glUniform1i(uQuadTexture_, 0);
                program = quadProgram_;
            }
            DrawQuads(item, pass);
        }
    }
    // Does nothing if a transparent item has already brought the sky in; it covers passes with
    // only opaque items or none.
    drawSky();
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void GlRenderer::DrawQuads(const RenderPlan::Item& item, const RenderPlan::Pass& pass) {
    if (item.indexCount == 0) return;
    const unsigned texture = TextureFor(item.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
    glBindVertexArray(world_.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(item.firstIndex * sizeof(std::uint32_t)));
    glBindVertexArray(0);
    ++stats_.drawCalls;
    // Counts four vertices for each quad of six indices, so 12 indices add 8.
    stats_.vertices += item.indexCount / 6 * 4;
    (void)pass;
}

// Draws the whole run that begins at this item. The index is the item's place in the plan and also
// its slot in the instance buffer, so it must be passed unchanged. The mesh program must be in
// use, as the uniforms below go to it.
void GlRenderer::DrawMesh(const RenderPlan::Item& item, std::uint32_t index) {
    GpuMesh* m = Upload(*item.mesh);
    if (!m) {
        ++stats_.skippedNoData;
        return;
    }
    const MeshData& g = *m->source;
    const auto* skinned = item.renderer->kind() == Renderer::Kind::SkinnedMesh
                              ? static_cast<const SkinnedMeshRenderer*>(item.renderer)
                              : nullptr;
    const bool blend = skinned && !g.blendShapes.empty() && HasWeights(*skinned);
    // The position buffer is shared by every renderer of the mesh. If the last draw left blended
    // positions in it, the plain ones are written back even though this item has no weights of its
    // own.
    if (blend || m->blended) {
        const std::vector<Vector3>* upload = &g.positions;
        if (blend) {
            blended_.assign(g.positions.begin(), g.positions.end());
            const int shapes =
                std::min(skinned->blendShapeCount(), static_cast<int>(g.blendShapes.size()));
            for (int s = 0; s < shapes; ++s) {
                // Weights are percentages: at 25, a delta of 0.4 moves the vertex by 0.1. Each
                // shape adds to the result of those before it, starting from the mesh's own
                // positions.
                const float w = skinned->GetBlendShapeWeight(s) / 100.0f;
                const auto& delta = g.blendShapes[static_cast<std::size_t>(s)].deltas;
                // A shape whose deltas do not match the vertex count is left out, since the loop
                // below pairs them by index.
                if (w == 0 || delta.size() != blended_.size()) continue;
                for (std::size_t i = 0; i < blended_.size(); ++i) blended_[i] += delta[i] * w;
            }
            upload = &blended_;
        }
        glBindBuffer(GL_ARRAY_BUFFER, m->positions);
        // Blending keeps the vertex count, so the new positions fit exactly into the storage made
        // by Upload.
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(upload->size() * sizeof(Vector3)), upload->data());
        m->blended = blend;
    }
    const Material* material = item.renderer->sharedMaterial.get();
    const Color c = material ? material->color : Color::white();
    // Unlike the quads, a mesh without a texture gets 0 here, and uHasTexture tells the shader not
    // to sample at all.
    const unsigned texture = material ? TextureFor(material->mainTexture.get()) : 0;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform1i(uTexture_, 0);
    glUniform1i(uHasTexture_, texture != 0);
    glUniform4f(uColor_, c.r, c.g, c.b, c.a);
    glBindVertexArray(m->vao);
    // The vertex array is shared by all draws of this mesh, so its instance pointers still refer
    // to the previous run and have to be moved each time.
    PointInstances(instanceBuffer_, index);
    const auto count = static_cast<GLsizei>(item.runLength);
    if (m->indexCount > 0)
        glDrawElementsInstanced(GL_TRIANGLES, m->indexCount, GL_UNSIGNED_INT, nullptr, count);
    else
        glDrawArraysInstanced(GL_TRIANGLES, 0, m->vertexCount, count);
    glBindVertexArray(0);
    ++stats_.drawCalls;
    stats_.vertices += static_cast<long long>(m->vertexCount) * count;
}

// Call it after Render and before the buffers are swapped, because a swap leaves the back buffer's
// contents undefined. It reads from the window's framebuffer, which Render leaves bound, with the
// samples already resolved.
bool GlRenderer::CapturePng(const std::string& path, int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "nothing to capture (empty framebuffer)";
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> pixels(row * static_cast<std::size_t>(height));
    // Makes GL pack the rows without padding, matching the row length used for the vector's size
    // and for the PNG writer.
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
