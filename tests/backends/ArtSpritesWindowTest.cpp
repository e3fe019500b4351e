// ctest-label: window
// The painted score digits on screen, through the GL renderer on a virtual X server: a lone
// digit sprite keeps its colours, outline and orientation once uploaded and blended, and in
// the real scene a step's score shows its digits above the step, at a readable size.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "tests/engine/EngineTestScene.h"

#ifdef BALLHOP_HAS_GLFW_GL
#include "apps/common/AutoplayBot.h"
#include "backends/glfw_gl/GlRenderer.h"
#include "backends/glfw_gl/GlfwWindow.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureData.h"
#include "engine/tween/Tween.h"
#include "game/art/ArtSprites.h"
#include "game/flow/GameManager.h"
#include "game/track/StepAddScoreEffect.h"
#include "game/track/StepComboTextEffect.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "tests/support/GameHarness.h"
#include "tests/support/GlWindowTest.h"

using namespace engine;
namespace gl = engine::glfw_gl;

namespace {

using testimage::Pixel;

class ArtSpritesWindow : public windowtest::GlWindowTest {
protected:
    void SetUp() override { OpenWindow(360, 640); }

    // Draws the scene and reads the picture back (At: x right, y up from the bottom-left).
    void Draw(const Scene& scene) { DrawFrame(scene); }
    Pixel At(int x, int y) const { return picture.At(x, y); }

    int width = 0, height = 0;
};

bool Grey(Pixel p) {
    return std::abs(p.r - 128) < 6 && std::abs(p.g - 128) < 6 && std::abs(p.b - 128) < 6;
}
// The seven's pink fill, its highlight included.
bool Pink(Pixel p) {
    return p.r > 200 && p.r > p.g + 40 && p.b > p.g;
}
bool Dark(Pixel p) {
    return p.r < 90 && p.g < 90 && p.b < 110;
}

TEST_F(ArtSpritesWindow, LoneSevenIsDrawnPinkWithItsOutlineAndTheRightWayUp) {
    EngineTestScene s;
    GameObject* cam = s.Make("Camera");
    auto* camera = cam->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = {0.5f, 0.5f, 0.5f, 1};
    GameObject* digit = s.Make("Digit");
    digit->transform()->localPosition = {0, 0, 5};
    digit->transform()->localScale = {6, 6, 6};
    digit->AddComponent<SpriteRenderer>()->sprite = ArtSprites::Digit(7);  // 2.4 x 3.2 units
    Draw(*s.scene);

    // Where the quad lands, and the picture expected there: the texture over the grey.
    const SpritePtr seven = ArtSprites::Digit(7);
    const float w = seven->rect.width / seven->pixelsPerUnit * 6;
    const float h = seven->rect.height / seven->pixelsPerUnit * 6;
    const Vector3 lo = camera->WorldToScreenPoint({-0.5f * w, -seven->pivot.y * h, 5});
    const Vector3 hi = camera->WorldToScreenPoint({0.5f * w, (1 - seven->pivot.y) * h, 5});
    ASSERT_GT(hi.x - lo.x, 60) << "the quad should be larger than the texture's half";
    const TextureData& t = *seven->texture->data;
    auto expected = [&](int x, int y, bool flipped) {
        const float u = (x + 0.5f - lo.x) / (hi.x - lo.x), v = (y + 0.5f - lo.y) / (hi.y - lo.y);
        const int tx = std::clamp(static_cast<int>(u * t.width), 0, t.width - 1);
        int ty = std::clamp(static_cast<int>(v * t.height), 0, t.height - 1);
        if (flipped) ty = t.height - 1 - ty;
        const Color c = t.GetPixel(tx, ty);
        auto ch = [&](float k) { return static_cast<int>((k * c.a + 0.5f * (1 - c.a)) * 255); };
        return Pixel{ch(c.r), ch(c.g), ch(c.b)};
    };
    long error = 0, flippedError = 0, count = 0;
    int pink = 0, dark = 0;
    for (int y = static_cast<int>(lo.y) + 2; y < static_cast<int>(hi.y) - 2; ++y)
        for (int x = static_cast<int>(lo.x) + 2; x < static_cast<int>(hi.x) - 2; ++x) {
            const Pixel p = At(x, y), e = expected(x, y, false), f = expected(x, y, true);
            error += std::abs(p.r - e.r) + std::abs(p.g - e.g) + std::abs(p.b - e.b);
            flippedError += std::abs(p.r - f.r) + std::abs(p.g - f.g) + std::abs(p.b - f.b);
            ++count;
            pink += Pink(p) ? 1 : 0;
            dark += Dark(p) ? 1 : 0;
        }
    ASSERT_GT(count, 0);
    EXPECT_LT(error / count, 24) << "the drawn seven is not its texture";
    EXPECT_GT(flippedError, error * 2) << "drawn upside down";
    EXPECT_GT(pink, count / 10) << "no pink fill";
    EXPECT_GT(dark, count / 30) << "no dark outline";
    EXPECT_TRUE(Grey(At(2, 2))) << "corners stay clear";
}

TEST_F(ArtSpritesWindow, StepScoreShowsItsDigitsAboveTheStepInTheRealScene) {
    GameHarness game;
    AutoplayBot bot;
    Screen::width = window->framebufferWidth();
    Screen::height = window->framebufferHeight();
    for (int i = 0; i < 60 * 5; ++i) {
        game.input.Clear();
        bot.Fill(game.input);
        Loop::Tick(game.input);
    }
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Play);
    width = Screen::width;
    height = Screen::height;
    Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);

    // The nearest step ahead that the camera sees well inside the picture.
    StepController* step = nullptr;
    Vector3 seen{};
    for (StepController* s : StepList::Instance()->stepList) {
        const Vector3 p = camera->WorldToScreenPoint(
            s->stepAddScoreEffect->transform()->position() + Vector3{0.7f, 0, 0});
        const bool inside = p.z > 1 && p.x > width * 0.2f && p.x < width * 0.8f &&
                            p.y > height * 0.2f && p.y < height * 0.8f;
        if (inside && (!step || p.z < seen.z)) {
            step = s;
            seen = p;
        }
    }
    ASSERT_NE(step, nullptr) << "no step in view";

    // Each effect at full size, held there while the frame is drawn, then hidden again: what
    // it changed lies round the point above the step and is large enough to read.
    struct Case {
        const char* name;
        engine::Component* effect;
        SpriteRenderer* first;  // the picture (the first digit)
        Vector3 startScale;
        std::function<void()> play;
        Vector3 offset;          // from the effect's object to the picture's middle
        float minSpan, maxSpan;  // screen shares
    };
    StepAddScoreEffect* score = step->stepAddScoreEffect;
    StepComboTextEffect* word = step->stepComboTextEffect;
    const Case cases[] = {
        {"score digits",
         score,
         score->scoreObjList[0]->GetComponent<SpriteRenderer>(),
         score->startScale,
         [step] { step->PlayAddScoreEffect("77"); },
         {1.05f, 0.4f, 0},
         0.05f,
         0.6f},
        {"combo word",
         word,
         word->comboTextSprite,
         word->startScale,
         [word] { word->PlayEffect("great"); },
         {},
         0.15f,
         0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play();
        engine::Transform* t = c.effect->transform();
        Tween::Stop(c.effect->gameObject());
        t->localScale = c.startScale;
        Draw(*SceneManager::Active());
        const testimage::Picture shown = picture;
        // The picture's quad, bottom and top, on screen.
        const Sprite& sprite = *c.first->sprite;
        const float tall = sprite.rect.height / sprite.pixelsPerUnit * t->lossyScale().y;
        const Vector3 base = c.first->transform()->position();
        const float quadTall =
            camera->WorldToScreenPoint(base + Vector3{0, (1 - sprite.pivot.y) * tall, 0}).y -
            camera->WorldToScreenPoint(base - Vector3{0, sprite.pivot.y * tall, 0}).y;
        t->localScale = Vector3::zero();
        Draw(*SceneManager::Active());
        const Vector3 at = camera->WorldToScreenPoint(t->position() + c.offset);

        int changed = 0, far = 0, minX = width, maxX = -1, minY = height, maxY = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Pixel before = shown.At(x, y), after = At(x, y);
                const int d = std::abs(before.r - after.r) + std::abs(before.g - after.g) +
                              std::abs(before.b - after.b);
                if (d < 60) continue;
                ++changed;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                if (std::abs(x - at.x) > width * 0.3f || std::abs(y - at.y) > height * 0.15f) ++far;
            }
        EXPECT_GT(changed, width * height / 400) << "not drawn";
        EXPECT_LT(far, changed / 10) << "drawn away from the step";
        EXPECT_GT(maxX - minX, width * c.minSpan) << "too small to read";
        EXPECT_LT(maxX - minX, width * c.maxSpan) << "too large";
        // The letters fill most of their quad's height: not half hidden behind the step.
        EXPECT_GT(static_cast<float>(maxY - minY), 0.65f * quadTall);
    }
}

}  // namespace

#else
TEST(ArtSpritesWindow, NeedsGlfwAndOpenGl) {
    GTEST_SKIP() << "built without GLFW/OpenGL";
}
#endif
