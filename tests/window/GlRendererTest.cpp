// The GL renderer in this process, on a window of a virtual X server: small hand-made
// scenes (a square in front of a camera) drawn and captured to PNG, then read back. They
// check what the camera walk decides: the material's colour lit, culling masks, cameras in
// depth order, blend shapes moving vertices, and meshes without geometry left out.
#include <gtest/gtest.h>

#include <memory>

#include "tests/engine/EngineTestScene.h"
#include "tests/window/XvfbSupport.h"

#ifdef BALLHOP_HAS_GLFW_GL
#include "backends/glfw_gl/GlRenderer.h"
#include "backends/glfw_gl/GlfwWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb/stb_image.h"

using namespace engine;
namespace gl = engine::glfw_gl;

namespace {

// Channels run from 0 to 255, as read from the PNG.
struct Pixel {
    int r, g, b;
};

// Each test gets its own folder, window, renderer and scene, while the X server is shared. A test
// builds cameras and squares, calls Draw, then judges the centre and corner pixels it stored and
// the renderer's counts.
class GlRendererTest : public ::testing::Test {
protected:
    // One X server for the whole process: the window layer keeps its connection to the first
    // display it opened on. It goes when the process ends.
    static windowtest::VirtualDisplay& Display() {
        // Declared before the display, which is built from it. mkdtemp fills in the X's of templ
        // in place, so templ holds the real name once the condition has run; if it fails, the
        // plain temp folder is used.
        static windowtest::fs::path dir = [] {
            std::string templ = (windowtest::fs::path(::testing::TempDir()) / "gl-XXXXXX").string();
            return windowtest::fs::path(::mkdtemp(templ.data()) ? templ : ::testing::TempDir());
        }();
        static windowtest::VirtualDisplay display(dir);
        return display;
    }
    void SetUp() override {
        // Separate from the X server's folder, so TearDown can delete this one while the server
        // goes on running for the next test.
        std::string templ = (windowtest::fs::path(::testing::TempDir()) / "gl-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        windowtest::VirtualDisplay& x = Display();
        if (x.display.empty()) GTEST_SKIP() << x.why;
        ::setenv("DISPLAY", x.display.c_str(), 1);
        std::string error;
        // Opened after DISPLAY is set, since that variable names the X server to connect to.
        window = gl::GlfwWindow::Open({.width = 96, .height = 96}, &error);
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<gl::GlRenderer>();
        ASSERT_TRUE(renderer->Init(&error)) << error;
        auto data = std::make_shared<MeshData>();
        // A 2x2 square around the origin, its normals pointing along -z, back towards the camera
        // once MakeSquare has put it at z = 5.
        data->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        data->normals.assign(4, Vector3{0, 0, -1});
        data->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        data->indices = {0, 1, 2, 0, 2, 3};
        // At full weight this shifts all four corners by 10 along x, from -1..1 to 9..11.
        data->blendShapes = {{"aside", std::vector<Vector3>(4, Vector3{10, 0, 0})}};
        square->data = data;
    }
    // Runs after a skipped or failed SetUp too, when the pointers may be null and dir empty. The
    // renderer goes before the window, while the GL context it was set up in still exists.
    void TearDown() override {
        renderer.reset();
        window.reset();
        s.scene.reset();
        std::error_code ec;
        if (!dir.empty()) windowtest::fs::remove_all(dir, ec);
    }

    Camera* MakeCamera(float depth, Color background) {
        GameObject* o = s.Make("Camera");
        Camera* c = o->AddComponent<Camera>();
        c->depth = depth;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    }
    // The caller sets the mesh, because the field is called mesh on one renderer type and
    // sharedMesh on the other. Each square has a material of its own, so changing it affects no
    // other.
    template <class R>
    R* MakeSquare(Color colour, int layer = 0) {
        GameObject* o = s.Make("Square");
        o->layer = layer;
        o->transform()->localPosition = {0, 0, 5};
        R* r = o->template AddComponent<R>();
        r->sharedMaterial = std::make_shared<Material>();
        r->sharedMaterial->color = colour;
        return r;
    }
    // Draws the scene and reads the picture's centre and corner back from a PNG.
    void Draw() {
        Screen::width = window->width();
        Screen::height = window->height();
        renderer->Render(*s.scene, window->framebufferWidth(), window->framebufferHeight());
        const std::string path = (dir / "frame.png").string();
        std::string error;
        // A failed ASSERT here leaves only Draw, not the test: centre and corner then keep the
        // values of the previous draw.
        ASSERT_TRUE(gl::GlRenderer::CapturePng(path, window->framebufferWidth(),
                                               window->framebufferHeight(), &error))
            << error;
        int w = 0, h = 0, n = 0;
        unsigned char* p = stbi_load(path.c_str(), &w, &h, &n, 3);
        ASSERT_NE(p, nullptr);
        // Three channels were asked for, so a pixel takes 3 bytes whatever n says. In a 96x96
        // picture the centre (48, 48) starts at byte (48 * 96 + 48) * 3 = 13968.
        auto at = [&](int px, int py) {
            const unsigned char* q = p + (static_cast<std::size_t>(py) * w + px) * 3;
            return Pixel{q[0], q[1], q[2]};
        };
        centre = at(w / 2, h / 2);
        corner = at(1, 1);
        stbi_image_free(p);
        // Swapped only after the capture, as the back buffer's contents are undefined after a
        // swap.
        window->SwapBuffers();
    }
    // Compares channels with each other, because lighting changes how bright the material's red
    // comes out. Blue can be strict, since it checks a clear colour, which is not lit.
    static bool Reddish(Pixel p) { return p.r > 100 && p.r > p.g + 50 && p.r > p.b + 50; }
    static bool Black(Pixel p) { return p.r < 8 && p.g < 8 && p.b < 8; }
    static bool Blue(Pixel p) { return p.b > 200 && p.r < 8 && p.g < 8; }

    windowtest::fs::path dir;
    EngineTestScene s;
    std::unique_ptr<gl::GlfwWindow> window;
    std::unique_ptr<gl::GlRenderer> renderer;
    MeshPtr square = std::make_shared<Mesh>("Square");
    Pixel centre{}, corner{};
};

TEST_F(GlRendererTest, LitMaterialColourAndCullingMask) {
    Camera* camera = MakeCamera(0, {0, 0, 0, 1});
    MeshRenderer* r = MakeSquare<MeshRenderer>({0.9f, 0.1f, 0.1f, 1});
    r->mesh = square;
    Draw();
    EXPECT_TRUE(Reddish(centre)) << centre.r << "," << centre.g << "," << centre.b;
    EXPECT_TRUE(Black(corner));
    EXPECT_EQ(renderer->LastStats().drawCalls, 1);
    // The two triangles share corners: four vertices are counted, not six indices.
    EXPECT_EQ(renderer->LastStats().vertices, 4);

    r->gameObject()->layer = 8;
    camera->cullingMask = ~(1 << 8);
    Draw();
    EXPECT_TRUE(Black(centre)) << "a layer outside the mask was drawn";
    EXPECT_EQ(renderer->LastStats().drawCalls, 0);

    r->gameObject()->SetActive(false);
    // The mask lets layer 8 through again, so only the inactive object can explain a black centre.
    camera->cullingMask = ~0;
    Draw();
    EXPECT_TRUE(Black(centre)) << "an inactive object was drawn";
}

// Both cameras clear the whole picture, so the last one to draw decides it. At depths 0 and 1 the
// blue clear covers the square; raising the first to 2 reverses the order, and the black corner
// shows its clear came last.
TEST_F(GlRendererTest, CamerasDrawInDepthOrder) {
    Camera* low = MakeCamera(0, {0, 0, 0, 1});
    Camera* high = MakeCamera(1, {0, 0, 1, 1});
    high->cullingMask = 0;  // clears to blue and draws nothing
    MakeSquare<MeshRenderer>({0.9f, 0.1f, 0.1f, 1})->mesh = square;
    Draw();
    EXPECT_TRUE(Blue(centre)) << "the deeper camera must draw last";
    EXPECT_EQ(renderer->LastStats().cameras, 2);

    low->depth = 2;
    Draw();
    EXPECT_TRUE(Reddish(centre)) << "now the square's camera draws last";
    EXPECT_TRUE(Black(corner));
}

TEST_F(GlRendererTest, BlendShapesMoveTheVerticesAndMeshesWithoutDataAreSkipped) {
    MakeCamera(0, {0, 0, 0, 1});
    auto* skinned = MakeSquare<SkinnedMeshRenderer>({0.9f, 0.1f, 0.1f, 1});
    skinned->sharedMesh = square;
    skinned->SetBlendShapeCount(1);
    Draw();
    EXPECT_TRUE(Reddish(centre));

    skinned->SetBlendShapeWeight(0, 100);  // 10 units to the side: off the screen
    Draw();
    EXPECT_TRUE(Black(centre)) << "the blend shape was not applied";

    skinned->SetBlendShapeWeight(0, 0);  // and back: the base positions are restored
    Draw();
    EXPECT_TRUE(Reddish(centre));

    // Hides the first square, so anything at the centre could only come from the mesh without
    // data.
    skinned->enabled = false;
    MakeSquare<MeshRenderer>({0.1f, 0.9f, 0.1f, 1})->mesh = std::make_shared<Mesh>("NoData");
    Draw();
    EXPECT_TRUE(Black(centre));
    EXPECT_EQ(renderer->LastStats().skippedNoData, 1);
}

TEST_F(GlRendererTest, MainTextureTintsAndBrokenMeshesAreLeftOut) {
    MakeCamera(0, {0, 0, 0, 1});
    // White, so that any green in the picture comes from the texture.
    MeshRenderer* r = MakeSquare<MeshRenderer>({1, 1, 1, 1});
    r->mesh = square;
    auto pixels = std::make_shared<TextureData>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) pixels->SetPixel(x, y, {0.1f, 0.9f, 0.1f, 1});
    r->sharedMaterial->mainTexture = std::make_shared<Texture>("Green", pixels);
    Draw();
    EXPECT_GT(centre.g, centre.r + 50) << "the texture was not applied";

    // An index past the vertices: one log line, nothing drawn, no crash, frame after frame.
    auto broken = std::make_shared<MeshData>(*square->data);
    // The data was copied first, so square stays intact. Its four vertices allow indices 0 to 3.
    broken->indices.back() = 99;
    r->mesh = std::make_shared<Mesh>("Broken", broken);
    LogCapture log;
    Draw();
    Draw();
    EXPECT_TRUE(Black(centre));
    // Two draws but one line: the message is not repeated each frame.
    EXPECT_EQ(log.Count("inconsistent vertex data"), 1);
}

}  // namespace

#else
// Keeps the suite visible as skipped in a build that leaves out the tests above.
TEST(GlRendererTest, NeedsGlfwAndOpenGl) {
    GTEST_SKIP() << "built without GLFW/OpenGL";
}
#endif
