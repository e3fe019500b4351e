// ctest-label: window
// The GL renderer in this process, on a window of a virtual X server: small hand-made
// scenes (a square in front of a camera) drawn and captured to PNG, then read back. They
// check what the camera walk decides: the material's colour lit, culling masks, cameras in
// depth order, blend shapes moving vertices, and meshes without geometry left out; copies
// of one mesh and material drawn in one go, each in its place; textures whose pixels are let
// go once uploaded; cameras drawing into textures that are then shown; the 2D list (colours,
// fills, clips, texts), sprites, particle bursts, and the real scene after some autoplay,
// the same picture with culling and batching as without.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "tests/engine/EngineTestScene.h"

#ifdef BALLHOP_HAS_GLFW_GL
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "apps/common/AutoplayBot.h"
#include "backends/glfw_gl/GlRenderer.h"
#include "backends/glfw_gl/GlfwWindow.h"
#include "backends/glfw_gl/Mipmaps.h"
#include "engine/app/Paint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GlWindowTest.h"

using namespace engine;
namespace gl = engine::glfw_gl;

namespace {

using testimage::Pixel;

class GlRendererTest : public windowtest::GlWindowTest {
protected:
    void SetUp() override {
        OpenWindow(96, 96);
        if (IsSkipped() || HasFatalFailure()) return;
        auto data = std::make_shared<MeshData>();
        data->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        data->normals.assign(4, Vector3{0, 0, -1});
        data->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        data->indices = {0, 1, 2, 0, 2, 3};
        data->blendShapes = {{"aside", std::vector<Vector3>(4, Vector3{10, 0, 0})}};
        square->data = data;
    }
    void TearDown() override {
        GlWindowTest::TearDown();
        s.scene.reset();
    }

    Camera* MakeCamera(float depth, Color background) {
        GameObject* o = s.Make("Camera");
        Camera* c = o->AddComponent<Camera>();
        c->depth = depth;
        c->clearFlags = CameraClearFlags::SolidColor;
        c->backgroundColor = background;
        return c;
    }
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
    // Draws the scene (and the 2D list) and reads the picture back from a PNG: its centre
    // and corner, and every pixel through At (x right, y up from the bottom-left).
    void Draw(const DrawList2D& list = {}) { DrawScene(*s.scene, list); }
    void DrawScene(const Scene& scene, const DrawList2D& list = {}) {
        DrawFrame(scene, list);
        if (HasFatalFailure()) return;
        centre = picture.AtTop(picture.width / 2, picture.height / 2);
        corner = picture.AtTop(1, 1);
        width = picture.width;
        height = picture.height;
    }
    Pixel At(int x, int y) const { return picture.At(x, y); }
    static bool Reddish(Pixel p) { return p.r > 100 && p.r > p.g + 50 && p.r > p.b + 50; }
    static bool Black(Pixel p) { return p.r < 8 && p.g < 8 && p.b < 8; }
    static bool Blue(Pixel p) { return p.b > 200 && p.r < 8 && p.g < 8; }

    EngineTestScene s;
    MeshPtr square = std::make_shared<Mesh>("Square");
    Pixel centre{}, corner{};
    int width = 0, height = 0;
};

std::string ShowRgb(Pixel p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

TEST_F(GlRendererTest, LitMaterialColourAndCullingMask) {
    Camera* camera = MakeCamera(0, {0, 0, 0, 1});
    MeshRenderer* r = MakeSquare<MeshRenderer>({0.9f, 0.1f, 0.1f, 1});
    r->mesh = square;
    Draw();
    EXPECT_TRUE(Reddish(centre)) << centre.r << "," << centre.g << "," << centre.b;
    EXPECT_TRUE(Black(corner));
    EXPECT_EQ(renderer->LastStats().drawCalls, 1);
    EXPECT_EQ(renderer->LastStats().vertices, 4);

    r->gameObject()->layer = 8;
    camera->cullingMask = ~(1 << 8);
    Draw();
    EXPECT_TRUE(Black(centre)) << "a layer outside the mask was drawn";
    EXPECT_EQ(renderer->LastStats().drawCalls, 0);

    r->gameObject()->SetActive(false);
    camera->cullingMask = ~0;
    Draw();
    EXPECT_TRUE(Black(centre)) << "an inactive object was drawn";
}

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

    skinned->SetBlendShapeWeight(0, 20);  // 2 units aside: still in view, off the centre
    Draw();
    EXPECT_TRUE(Black(centre)) << "the blend shape was not applied";
    EXPECT_EQ(renderer->LastStats().drawCalls, 1);

    skinned->SetBlendShapeWeight(0, 0);  // and back: the base positions are restored
    Draw();
    EXPECT_TRUE(Reddish(centre));

    skinned->enabled = false;
    MakeSquare<MeshRenderer>({0.1f, 0.9f, 0.1f, 1})->mesh = std::make_shared<Mesh>("NoData");
    Draw();
    EXPECT_TRUE(Black(centre));
    EXPECT_EQ(renderer->LastStats().skippedNoData, 1);
}

TEST_F(GlRendererTest, MainTextureTintsAndBrokenMeshesAreLeftOut) {
    MakeCamera(0, {0, 0, 0, 1});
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
    broken->indices.back() = 99;
    r->mesh = std::make_shared<Mesh>("Broken", broken);
    LogCapture log;
    Draw();
    Draw();
    EXPECT_TRUE(Black(centre));
    EXPECT_EQ(log.Count("inconsistent vertex data"), 1);
}

TEST_F(GlRendererTest, CopiesOfOneMeshAndMaterialDrawInOneGoEachInItsPlace) {
    MakeCamera(0, {0, 0, 0, 1});
    const Color red{0.9f, 0.1f, 0.1f, 1};
    MeshRenderer* left = MakeSquare<MeshRenderer>(red);
    left->mesh = square;
    const auto place = [&](MeshRenderer* r, Vector3 at, float size) {
        r->transform()->localPosition = at;
        r->transform()->localScale = {size, size, size};
    };
    place(left, {-1.5f, 0, 5}, 0.5f);
    MeshRenderer* right = MakeSquare<MeshRenderer>(red);
    right->mesh = square;
    right->sharedMaterial = left->sharedMaterial;
    place(right, {1.5f, 0, 5}, 0.5f);
    MeshRenderer* top = MakeSquare<MeshRenderer>(red);  // its own material, the same look
    top->mesh = square;
    place(top, {0, 1.5f, 5}, 0.5f);
    MeshRenderer* green = MakeSquare<MeshRenderer>({0.1f, 0.9f, 0.1f, 1});
    green->mesh = square;
    place(green, {0, -1.5f, 5}, 0.5f);
    Draw();
    // At depth 5 the 96-pixel view is 5.77 units across: 1.5 units is 25 pixels.
    EXPECT_TRUE(Reddish(At(23, 48))) << ShowRgb(At(23, 48));
    EXPECT_TRUE(Reddish(At(73, 48))) << ShowRgb(At(73, 48));
    EXPECT_TRUE(Reddish(At(48, 73))) << ShowRgb(At(48, 73));
    const Pixel below = At(48, 23);
    EXPECT_TRUE(below.g > below.r + 50) << ShowRgb(below);
    EXPECT_TRUE(Black(centre));
    EXPECT_EQ(renderer->LastStats().drawCalls, 2) << "the three red squares in one go";
    EXPECT_EQ(renderer->LastStats().vertices, 16);
}

TEST_F(GlRendererTest, TexturesReleasedAfterUploadStillShowAndKeepTheirSize) {
    renderer->SetReleasePixelsAfterUpload(true);
    MakeCamera(0, {0, 0, 0, 1});
    MeshRenderer* r = MakeSquare<MeshRenderer>({1, 1, 1, 1});
    r->mesh = square;
    r->transform()->localPosition = {-1.6f, 0, 5};
    auto pixels = std::make_shared<TextureData>(2, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x) pixels->SetPixel(x, y, {0.1f, 0.9f, 0.1f, 1});
    auto green = std::make_shared<Texture>("Green", pixels);
    r->sharedMaterial->mainTexture = green;
    // A sprite showing the right half of a red and green picture.
    auto redGreen = std::make_shared<TextureData>(2, 1);
    redGreen->SetPixel(0, 0, {1, 0, 0, 1});
    redGreen->SetPixel(1, 0, {0, 1, 0, 1});
    GameObject* o = s.Make("Half");
    o->transform()->localPosition = {1.6f, 0, 5};
    auto* sr = o->AddComponent<SpriteRenderer>();
    auto halves = std::make_shared<Texture>("RG", redGreen);
    sr->sprite = std::make_shared<Sprite>("Green half", halves, Rect{1, 0, 1, 1});
    sr->sprite->pixelsPerUnit = 0.5f;  // 2 x 2 units
    const auto isGreen = [](Pixel p) { return p.g > p.r + 50; };
    for (int frame = 0; frame < 2; ++frame) {
        Draw();
        EXPECT_TRUE(isGreen(At(22, 48))) << "frame " << frame << ": " << ShowRgb(At(22, 48));
        EXPECT_TRUE(isGreen(At(74, 48))) << "frame " << frame << ": " << ShowRgb(At(74, 48));
        ASSERT_TRUE(green->data && halves->data);
        EXPECT_TRUE(green->data->IsReleased());
        EXPECT_TRUE(halves->data->IsReleased());
        EXPECT_EQ(halves->data->width, 2);
        EXPECT_EQ(halves->data->height, 1);
    }
    EXPECT_EQ(pixels.use_count(), 1) << "the renderer still holds the pixels";
}

TEST_F(GlRendererTest, CameraWithATargetTextureDrawsIntoItAndTheTextureShowsThatPicture) {
    // The icon camera sees only layer 9: a green square on a blue ground.
    Camera* icon = MakeCamera(5, {0, 0, 1, 1});
    icon->cullingMask = 1 << 9;
    auto target = std::make_shared<Texture>("IconTexture");
    icon->targetTexture = target;
    icon->targetWidth = icon->targetHeight = 32;
    MakeSquare<MeshRenderer>({0.1f, 0.9f, 0.1f, 1}, 9)->mesh = square;

    // The screen camera sees a big square wearing the texture, and a 2D quad shows it too.
    Camera* screen = MakeCamera(0, {0, 0, 0, 1});
    screen->cullingMask = ~(1 << 9);
    MeshRenderer* board = MakeSquare<MeshRenderer>({1, 1, 1, 1});
    board->mesh = square;
    board->gameObject()->transform()->localPosition = {0, 0, 2};
    board->sharedMaterial->mainTexture = target;
    DrawList2D list;
    list.AddRect({70, 70, 24, 24}, Color::white()).texture = target.get();
    Draw(list);

    const auto green = [](Pixel p) { return p.g > p.r + 50 && p.g > p.b + 50; };
    const auto blue = [](Pixel p) { return p.b > p.r + 50 && p.b > p.g + 50; };
    EXPECT_TRUE(green(centre)) << ShowRgb(centre);
    EXPECT_TRUE(blue(At(12, 48))) << ShowRgb(At(12, 48)) << ": the texture's blue ground";
    EXPECT_TRUE(green(At(82, 82))) << ShowRgb(At(82, 82)) << ": the 2D quad shows the picture";
    EXPECT_TRUE(blue(At(71, 71))) << ShowRgb(At(71, 71));
    EXPECT_TRUE(Black(corner)) << ShowRgb(corner);
    EXPECT_EQ(renderer->LastStats().cameras, 2);

    // Resized as the collection's icons are: a new texture of another size, the old one let go.
    auto bigger = std::make_shared<Texture>("IconTexture2");
    icon->targetTexture = bigger;
    icon->targetWidth = icon->targetHeight = 48;
    board->sharedMaterial->mainTexture = bigger;
    target.reset();
    DrawList2D again;
    again.AddRect({70, 70, 24, 24}, Color::white()).texture = bigger.get();
    Draw(again);
    EXPECT_TRUE(green(centre)) << ShowRgb(centre);
    EXPECT_TRUE(green(At(82, 82))) << ShowRgb(At(82, 82));
}

TEST_F(GlRendererTest, DrawList2DDrawsColoursFillsAndTextsOverTheScene) {
    MakeCamera(0, {0, 0, 0, 1});
    MakeSquare<MeshRenderer>({0.1f, 0.1f, 0.9f, 1})->mesh = square;  // under the list
    DrawList2D list;
    list.AddRect({0, 0, 30, 30}, {1, 0, 0, 1});
    DrawItem2D& pie = list.AddRect({50, 50, 40, 40}, Color::white());
    pie.fillMethod = FillMethod::Radial360;
    pie.fillAmount = 0.25f;
    pie.fillOrigin = 2;  // from the top, clockwise: the top-right quarter
    DrawItem2D& bar = list.AddRect({0, 36, 40, 8}, {1, 1, 0, 1});
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    list.AddText({0, 50, 46, 46}, "W", 40, {0, 1, 0, 1});
    Draw(list);

    EXPECT_TRUE(Reddish(At(15, 15))) << ShowRgb(At(15, 15));
    const auto white = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    struct Probe {
        int x, y;
        bool filled;
    };
    for (const Probe& p :
         {Probe{80, 80, true}, Probe{60, 80, false}, Probe{60, 60, false}, Probe{80, 60, false}})
        EXPECT_EQ(white(At(p.x, p.y)), p.filled)
            << p.x << "," << p.y << " " << ShowRgb(At(p.x, p.y));
    EXPECT_TRUE(At(8, 40).r > 200 && At(8, 40).g > 200) << ShowRgb(At(8, 40));
    EXPECT_LT(At(32, 40).g, 50) << "the horizontal fill stops at half";
    int letter = 0;
    for (int y = 50; y < 96; ++y)
        for (int x = 0; x < 46; ++x) letter += At(x, y).g > 180 && At(x, y).r < 80;
    EXPECT_GT(letter, 40) << "the text's glyph was not drawn";
    EXPECT_TRUE(Blue(centre) || centre.b > centre.r + 50) << "the scene stays under the list";
    // Three untextured quads share one batch, the text is the second: plus the one mesh.
    EXPECT_EQ(renderer->LastStats().drawCalls, 3);
}

TEST_F(GlRendererTest, TextSitsInItsBoxByAnchorAndWearsItsOutline) {
    MakeCamera(0, {0, 0, 0, 1});
    struct Case {
        TextAnchor anchor;
        bool left, bottom;  // the quarter of the box the letters land in
    };
    for (const Case& c :
         {Case{TextAnchor::UpperLeft, true, false}, Case{TextAnchor::LowerRight, false, true},
          Case{TextAnchor::LowerLeft, true, true}}) {
        DrawList2D list;
        DrawItem2D& text = list.AddText({4, 4, 88, 88}, "Hi", 28, {0, 1, 0, 1}, c.anchor);
        text.outlineColor = {1, 0, 0, 1};
        Draw(list);
        long sumX = 0, sumY = 0, green = 0, red = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Pixel p = At(x, y);
                if (p.g > 150 && p.r < 100) {
                    sumX += x;
                    sumY += y;
                    ++green;
                }
                red += p.r > 150 && p.g < 100;
            }
        ASSERT_GT(green, 20) << static_cast<int>(c.anchor);
        EXPECT_EQ(sumX / green < width / 2, c.left) << static_cast<int>(c.anchor);
        EXPECT_EQ(sumY / green < height / 2, c.bottom) << static_cast<int>(c.anchor);
        EXPECT_GT(red, 10) << "no outline round the letters";
    }
}

TEST_F(GlRendererTest, ClipRectangleCutsItemsAndBreaksTheBatch) {
    MakeCamera(0, {0, 0, 0, 1});
    DrawList2D list;
    list.AddRect({0, 0, 96, 96}, {0, 0, 1, 1}).clip = {0, 0, 48, 96};
    list.AddRect({0, 0, 96, 20}, {1, 0, 0, 1});  // unclipped
    Draw(list);
    EXPECT_TRUE(Blue(At(24, 60))) << ShowRgb(At(24, 60));
    EXPECT_TRUE(Black(At(72, 60))) << ShowRgb(At(72, 60)) << ": drawn outside its clip";
    EXPECT_TRUE(Reddish(At(72, 10))) << ShowRgb(At(72, 10));
    EXPECT_EQ(renderer->LastStats().drawCalls, 2);
}

TEST_F(GlRendererTest, SpriteIsATexturedQuadInItsPlaneAndFlips) {
    MakeCamera(0, {0, 0, 0, 1});
    auto pixels = std::make_shared<TextureData>(2, 1);
    pixels->SetPixel(0, 0, {1, 0, 0, 1});
    pixels->SetPixel(1, 0, {0, 1, 0, 1});
    GameObject* o = s.Make("Word");
    o->transform()->localPosition = {0, 0, 5};
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = std::make_shared<Sprite>("RedGreen", std::make_shared<Texture>("RG", pixels),
                                          Rect{0, 0, 2, 1});
    sr->sprite->pixelsPerUnit = 0.5f;  // 4 x 2 units
    Draw();
    const auto green = [](Pixel p) { return p.g > p.r + 50; };
    EXPECT_TRUE(Reddish(At(26, 48))) << ShowRgb(At(26, 48));
    EXPECT_TRUE(green(At(70, 48))) << ShowRgb(At(70, 48));
    EXPECT_TRUE(Black(At(48, 80))) << "the quad is 2 units tall";
    sr->flipX = true;
    Draw();
    EXPECT_TRUE(green(At(26, 48))) << ShowRgb(At(26, 48));
    sr->color = {1, 1, 1, 0};  // tinted away
    Draw();
    EXPECT_TRUE(Black(At(26, 48))) << ShowRgb(At(26, 48));
}

TEST_F(GlRendererTest, ParticleBurstShowsAfterPlayAndFadesAway) {
    MakeCamera(0, {0, 0, 0, 1});
    GameObject* o = s.Make("Puff");
    o->transform()->localPosition = {0, 0, 5};
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->emission.burstCount = 30;
    fx->main.startSpeed = {0, 0.3f};
    fx->main.startSize = {1.0f, 1.2f};
    fx->main.startLifetime = {1, 1};
    fx->startColors = {{1, 0.9f, 0.1f, 1}};
    Draw();
    EXPECT_TRUE(Black(centre)) << "nothing before Play";
    fx->Play();
    for (int i = 0; i < 3; ++i) {
        s.Frames(1);
        Draw();
    }
    EXPECT_TRUE(centre.r > 120 && centre.g > 100) << ShowRgb(centre);
    EXPECT_EQ(renderer->Plan().LastStats().particles, 30);
    s.Frames(90);  // past their lifetime
    Draw();
    EXPECT_EQ(renderer->Plan().LastStats().particles, 0);
    EXPECT_TRUE(Black(centre)) << ShowRgb(centre);
}

TEST_F(GlRendererTest, RealSceneAfterAutoplayDrawsAColourfulPicture) {
    GameHarness game;
    AutoplayBot bot;
    DrawList2D list;
    Screen::width = window->framebufferWidth();
    Screen::height = window->framebufferHeight();
    for (int i = 0; i < 60 * 12; ++i) {
        game.input.Clear();
        bot.Fill(game.input);
        Loop::Tick(game.input);
    }
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Play);
    Paint2D(SceneManager::Active(), list,
            {static_cast<float>(Screen::width), static_cast<float>(Screen::height)});
    DrawScene(*SceneManager::Active(), list);
    std::set<int> colours;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Pixel p = At(x, y);
            colours.insert((p.r >> 4) << 8 | (p.g >> 4) << 4 | (p.b >> 4));
        }
    EXPECT_GT(colours.size(), 40u) << "a flat or empty picture";
    EXPECT_GT(renderer->LastStats().drawCalls, 20);
    EXPECT_GE(renderer->LastStats().cameras, 1);

    // The same frame again with every item drawn on its own and nothing culled: not one
    // pixel changes (the particles stand still, as no game time passes between the two).
    const testimage::Picture culled = picture;
    const int culledDraws = renderer->LastStats().drawCalls;
    renderer->PlanOptions() = {.cull = false, .batch = false};
    DrawScene(*SceneManager::Active(), list);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Pixel a = culled.At(x, y), b = At(x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0) << "culling or batching changed the picture";
    EXPECT_GT(renderer->LastStats().drawCalls, 3 * culledDraws / 2)
        << "most of the scene is out of view";
}

// The sky is drawn after the opaque meshes, on the far plane: it must fill only what they
// leave, and still lie behind what is see-through.
TEST_F(GlRendererTest, SkyFillsWhatOpaqueMeshesLeaveAndLiesBehindSeeThroughOnes) {
    MakeCamera(0, {0.19f, 0.30f, 0.47f, 1})->clearFlags = CameraClearFlags::Skybox;
    MakeSquare<MeshRenderer>({0.9f, 0.1f, 0.1f, 1})->mesh = square;
    MeshRenderer* glass = MakeSquare<MeshRenderer>({0.9f, 0.1f, 0.1f, 0.5f});
    glass->mesh = square;
    glass->transform()->localPosition = {1.6f, 0, 5};
    glass->transform()->localScale = {0.5f, 0.5f, 0.5f};
    Draw();
    const Pixel sky = At(22, 48), seeThrough = At(74, 48);  // the same height, left and right
    EXPECT_TRUE(Reddish(centre)) << ShowRgb(centre) << ": the sky covered an opaque mesh";
    EXPECT_GT(sky.b, sky.r + 40) << ShowRgb(sky) << ": no sky around the square";
    EXPECT_GT(corner.b, corner.r + 40) << ShowRgb(corner);
    // Half red glass over the sky: redder and far less green than the sky beside it, and
    // still blue enough that the sky shows through.
    EXPECT_LT(seeThrough.g, sky.g - 30) << ShowRgb(seeThrough) << " over " << ShowRgb(sky)
                                        << ": the sky covered a see-through mesh";
    EXPECT_GT(seeThrough.r, sky.r) << ShowRgb(seeThrough) << " over " << ShowRgb(sky);
    EXPECT_GT(seeThrough.b, 80) << ShowRgb(seeThrough) << ": the sky does not show through";
    EXPECT_EQ(renderer->LastStats().drawCalls, 3);
}

// A texture drawn far smaller than its pixels is read from its smaller levels, which the
// renderer makes itself: a red and blue checkerboard of an odd size shows as their mean, purple.
// A missing or broken level would leave the texture incomplete (black) or one-coloured.
TEST_F(GlRendererTest, TextureDrawnSmallShowsTheMeanOfItsPixels) {
    MakeCamera(0, {0, 0, 0, 1});
    MeshRenderer* r = MakeSquare<MeshRenderer>({1, 1, 1, 1});
    r->mesh = square;
    r->transform()->localScale = {0.12f, 0.12f, 0.12f};  // about 4 pixels across
    auto checks = std::make_shared<TextureData>(64, 63);
    for (int y = 0; y < checks->height; ++y)
        for (int x = 0; x < checks->width; ++x)
            checks->SetPixel(x, y, (x + y) % 2 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    r->sharedMaterial->mainTexture = std::make_shared<Texture>("Checks", checks);
    Draw();
    EXPECT_GT(centre.r, 60) << ShowRgb(centre);
    EXPECT_GT(centre.b, 60) << ShowRgb(centre);
    EXPECT_LT(std::abs(centre.r - centre.b), 50) << ShowRgb(centre) << ": not the mean colour";
}

// The smaller levels made on the CPU are, to the bit, the ones Mesa's software rasteriser
// makes with glGenerateMipmap (what the renderer used before), even and odd sides alike.
TEST_F(GlRendererTest, MipmapLevelsAreTheOnesTheSoftwareRasteriserMakes) {
    if (gl::GlRenderer::RendererName().find("llvmpipe") == std::string::npos)
        GTEST_SKIP() << "the levels are compared with llvmpipe's, this GL is "
                     << gl::GlRenderer::RendererName();
    const int sizes[][2] = {{64, 64}, {540, 104}, {35, 35}, {7, 9}, {4, 128}, {1000, 3}};
    std::uint32_t seed = 7;
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        std::vector<std::uint8_t> level(static_cast<std::size_t>(w) * h * 4), ours, theirs;
        for (std::uint8_t& v : level)
            v = static_cast<std::uint8_t>((seed = seed * 1664525u + 1013904223u) >> 24);
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        int lw = w, lh = h;
        for (int n = 1; lw > 1 || lh > 1; ++n) {
            gl::HalvePicture(level.data(), lw, lh, ours);
            lw = gl::MipmapSide(lw);
            lh = gl::MipmapSide(lh);
            theirs.assign(ours.size(), 0);
            glGetTexImage(GL_TEXTURE_2D, n, GL_RGBA, GL_UNSIGNED_BYTE, theirs.data());
            EXPECT_EQ(ours, theirs) << w << "x" << h << ", level " << n;
            level = theirs;  // each level on its own, from the GL's level above
        }
        glDeleteTextures(1, &texture);
    }
}

// Multisampling into a framebuffer of the renderer's own, resolved into the window's: edges
// come out smooth, the rest of the picture stays as it was, and it follows the frame's size.
TEST_F(GlRendererTest, MultisampledScreenSmoothsEdgesAndKeepsTheRest) {
    MakeCamera(0, {0, 0, 0, 1});
    MeshRenderer* r = MakeSquare<MeshRenderer>({0.9f, 0.1f, 0.1f, 1});
    r->mesh = square;
    r->transform()->localRotation = Quaternion::Euler(0, 0, 30);
    // Pixels between the black ground and the square's red: only an edge drawn with more
    // than one sample has them.
    const auto partial = [&] {
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) n += At(x, y).r > 40 && At(x, y).r < centre.r - 40;
        return n;
    };
    Draw();
    ASSERT_TRUE(Reddish(centre)) << ShowRgb(centre);
    const Pixel plain = centre;
    EXPECT_EQ(partial(), 0) << "edges are smooth without multisampling";
    EXPECT_EQ(renderer->ScreenSamples(), 0);

    renderer->SetScreenSamples(4);
    EXPECT_EQ(renderer->ScreenSamples(), 4);
    Draw();
    EXPECT_GT(partial(), 40) << "the square's edges are not smoothed";
    EXPECT_LE(std::abs(centre.r - plain.r) + std::abs(centre.g - plain.g), 2) << ShowRgb(centre);
    EXPECT_TRUE(Black(corner)) << ShowRgb(corner);

    // A smaller frame (as after a resize): the multisampled picture is made again at its size.
    renderer->Render(*s.scene, 48, 48);
    const std::string path = (dir / "small.png").string();
    std::string error;
    ASSERT_TRUE(gl::GlRenderer::CapturePng(path, 48, 48, &error)) << error;
    const testimage::Picture small(path);
    ASSERT_TRUE(small.ok());
    EXPECT_TRUE(Reddish(small.At(24, 24))) << ShowRgb(small.At(24, 24));
    EXPECT_TRUE(Black(small.At(1, 1))) << ShowRgb(small.At(1, 1));
    window->SwapBuffers();

    // More than the GL offers: the most it has, said once. None: the plain picture again.
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    {
        LogCapture log;
        renderer->SetScreenSamples(most + 1);
        EXPECT_EQ(renderer->ScreenSamples(), most);
        EXPECT_EQ(log.Count("samples asked for"), 1);
    }
    renderer->SetScreenSamples(0);
    Draw();
    EXPECT_EQ(partial(), 0);
    EXPECT_EQ(centre.r, plain.r) << ShowRgb(centre);
}

}  // namespace

TEST(GlRendererNames, SoftwareRasterisersAreKnownByTheirNames) {
    const struct {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"LLVMPIPE", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gl::GlRenderer::IsSoftwareRenderer(c.name), c.software) << c.name;
}

#else
TEST(GlRendererTest, NeedsGlfwAndOpenGl) {
    GTEST_SKIP() << "built without GLFW/OpenGL";
}
#endif
