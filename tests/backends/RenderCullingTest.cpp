// Culling and batching in the renderer's CPU half, headless (no GL context). Small scenes
// in front of one camera: what it sees stays in its pass whatever the object's placement
// (parents' scale and turn, blend shapes bending the mesh into view, a sprite on the edge),
// what it cannot see (behind it, beside it, past the far plane, parked far away) is left
// out; switched-off cameras and inactive or destroyed objects leave no pass and no item;
// opaque copies of one mesh and material go in one run. Then the real scene after some
// autoplay: every mesh with a triangle in the main camera's view is in its pass, and what is
// parked or clearly off screen is not.
#include <gtest/gtest.h>

#ifdef BALLHOP_HAS_GLFW_GL
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "apps/common/AutoplayBot.h"
#include "backends/glfw_gl/RenderPlan.h"
#include "engine/app/Paint2D.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/GameManager.h"
#include "tests/engine/EngineTestScene.h"
#include "tests/support/GameHarness.h"

using namespace engine;
using engine::glfw_gl::RenderPlan;

namespace {

// A point of clip space.
using Clip = std::array<float, 4>;

Clip ToClip(const Matrix4x4& m, const Vector3& p) {
    Clip c{};
    for (int r = 0; r < 4; ++r) c[r] = m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3);
    return c;
}

// How far inside one of the six sides of the view a point lies (negative: outside).
float Side(const Clip& c, int side) {
    const float v = c[side / 2];
    return side % 2 == 0 ? c[3] + v : c[3] - v;
}

// True when some part of the triangle lies in the view: what is left of it after cutting
// it by the six sides is not empty.
bool TriangleInView(const Clip& a, const Clip& b, const Clip& c) {
    std::vector<Clip> polygon{a, b, c}, next;
    for (int side = 0; side < 6 && !polygon.empty(); ++side) {
        next.clear();
        for (std::size_t i = 0; i < polygon.size(); ++i) {
            const Clip& p = polygon[i];
            const Clip& q = polygon[(i + 1) % polygon.size()];
            const float dp = Side(p, side), dq = Side(q, side);
            if (dp >= 0) next.push_back(p);
            if ((dp >= 0) != (dq >= 0)) {
                const float t = dp / (dp - dq);
                Clip x{};
                for (int k = 0; k < 4; ++k) x[k] = p[k] + (q[k] - p[k]) * t;
                next.push_back(x);
            }
        }
        polygon.swap(next);
    }
    return !polygon.empty();
}

// The renderer's world vertices: the blend shapes at their weights, placed as the GL half
// places them.
std::vector<Vector3> WorldVertices(const Renderer& r) {
    const MeshData& data = *r.drawnMesh()->data;
    std::vector<float> weights;
    if (r.kind() == Renderer::Kind::SkinnedMesh) {
        const auto& s = static_cast<const SkinnedMeshRenderer&>(r);
        for (int i = 0; i < s.blendShapeCount(); ++i) weights.push_back(s.GetBlendShapeWeight(i));
    }
    std::vector<Vector3> out = data.BlendedPositions(weights);
    const Transform* t = r.transform();
    const Matrix4x4 model = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
    for (Vector3& p : out) p = model.MultiplyPoint3x4(p);
    return out;
}

bool SomeTriangleInView(const Renderer& r, const Matrix4x4& viewProj) {
    const MeshData& data = *r.drawnMesh()->data;
    const std::vector<Vector3> world = WorldVertices(r);
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        if (TriangleInView(ToClip(viewProj, world[data.indices[i]]),
                           ToClip(viewProj, world[data.indices[i + 1]]),
                           ToClip(viewProj, world[data.indices[i + 2]])))
            return true;
    }
    return false;
}

// Every vertex well outside one side of the view (a fifth of the view's size beyond it).
bool ClearlyOutOfView(const Renderer& r, const Matrix4x4& viewProj) {
    const std::vector<Vector3> world = WorldVertices(r);
    for (int side = 0; side < 6; ++side) {
        const bool allOut = std::all_of(world.begin(), world.end(), [&](const Vector3& p) {
            const Clip c = ToClip(viewProj, p);
            return Side(c, side) < -0.2f * std::fabs(c[3]) - 0.2f;
        });
        if (allOut) return true;
    }
    return false;
}

bool Holds(const RenderPlan& plan, const RenderPlan::Pass& pass, const Renderer* r) {
    const auto first = plan.Items().begin() + pass.firstItem;
    return std::any_of(first, first + pass.itemCount,
                       [r](const RenderPlan::Item& item) { return item.renderer == r; });
}

class RenderCullingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::width = 100;
        Screen::height = 100;
        auto data = std::make_shared<MeshData>();
        data->positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        data->normals.assign(4, Vector3{0, 0, -1});
        data->indices = {0, 1, 2, 0, 2, 3};
        data->blendShapes = {{"aside", std::vector<Vector3>(4, Vector3{10, 0, 0})}};
        square->data = data;
        material->color = {0.9f, 0.2f, 0.2f, 1};
        // At the origin looking along +z; 60 degrees up and down and, square, across: at
        // depth 5 the view reaches 5 tan 30 = 2.89 to each side.
        camera = s.Make("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
    }

    template <class R = MeshRenderer>
    R* Square(Vector3 at, Transform* parent = nullptr) {
        GameObject* o = s.Make("Square", parent);
        o->transform()->localPosition = at;
        R* r = o->template AddComponent<R>();
        if constexpr (std::is_same_v<R, SkinnedMeshRenderer>) {
            r->sharedMesh = square;
            r->SetBlendShapeCount(1);
        } else {
            r->mesh = square;
        }
        r->sharedMaterial = material;
        return r;
    }
    void Build() { plan.Build(*s.scene, list, 100, 100); }
    bool Drawn(const Renderer* r) const {
        return !plan.Passes().empty() && Holds(plan, plan.Passes().front(), r);
    }

    EngineTestScene s;
    MeshPtr square = std::make_shared<Mesh>("Square");
    MaterialPtr material = std::make_shared<Material>();
    Camera* camera = nullptr;
    RenderPlan plan;
    DrawList2D list;
};

TEST_F(RenderCullingTest, WhatTheCameraSeesIsKeptAndTheRestLeftOut) {
    struct Case {
        const char* what;
        Vector3 at;
        Vector3 scale;
        Vector3 turn;  // degrees
        bool seen;
    };
    const Case cases[] = {
        {"in front", {0, 0, 5}, {1, 1, 1}, {}, true},
        {"behind the camera", {0, 0, -5}, {1, 1, 1}, {}, false},
        {"far to the right", {50, 0, 5}, {1, 1, 1}, {}, false},
        {"a corner just inside the right edge", {3.8f, 3.8f, 5}, {1, 1, 1}, {}, true},
        {"just beyond the right edge", {4.0f, 0, 5}, {1, 1, 1}, {}, false},
        {"nearer than the near plane", {0, 0, 0.1f}, {0.05f, 0.05f, 1}, {}, false},
        {"past the far plane", {0, 0, 1200}, {1, 1, 1}, {}, false},
        {"parked", {99999, 99999, 99999}, {1, 1, 1}, {}, false},
        {"a long bar reaching in from the side", {10, 0, 5}, {9, 0.1f, 1}, {}, true},
        {"the same bar turned upright", {10, 0, 5}, {9, 0.1f, 1}, {0, 0, 90}, false},
        {"a square turned edge on, its side towards the view",
         {4.2f, 0, 5},
         {1, 1, 1},
         {0, 90, 0},
         false},
        {"a wide square reaching in from the side", {5, 0, 8}, {6, 1, 1}, {}, true},
        {"the wide square turned away, its near end in view",
         {5, 0, 8},
         {6, 1, 1},
         {0, 50, 0},
         true},
        {"the wide square turned the other way, all of it beside the view",
         {9, 0, 4},
         {6, 1, 1},
         {0, -60, 0},
         false},
    };
    for (const Case& c : cases) {
        MeshRenderer* r = Square(c.at);
        r->transform()->localScale = c.scale;
        r->transform()->localRotation = Quaternion::Euler(c.turn.x, c.turn.y, c.turn.z);
        Build();
        EXPECT_EQ(Drawn(r), c.seen) << c.what;
        // The check against the triangles themselves agrees where the answer is clear.
        if (c.seen) {
            EXPECT_TRUE(SomeTriangleInView(*r, plan.Passes().front().viewProj)) << c.what;
        }
        r->gameObject()->SetActive(false);
    }
}

TEST_F(RenderCullingTest, ParentsScaleAndTurnPlaceTheBox) {
    // The child lies at x 1.5 inside a parent scaled 3 at (0, 0, 5): its square spans 1.5..7.5
    // in x, so it shows although its own position alone would put it beyond the edge.
    GameObject* parent = s.Make("Parent");
    parent->transform()->localPosition = {0, 0, 5};
    parent->transform()->localScale = {3, 3, 3};
    MeshRenderer* scaled = Square({1.5f, 0, 0}, parent->transform());
    Build();
    EXPECT_TRUE(Drawn(scaled));

    // Turned half round, the parent puts the child behind the camera.
    parent->transform()->localRotation = Quaternion::Euler(0, 180, 0);
    parent->transform()->localPosition = {0, 0, 0};
    scaled->transform()->localPosition = {0, 0, 5};
    Build();
    EXPECT_FALSE(Drawn(scaled));
    parent->transform()->localRotation = Quaternion::Euler(0, 0, 0);
    Build();
    EXPECT_TRUE(Drawn(scaled));
}

TEST_F(RenderCullingTest, BlendShapesThatBendTheMeshIntoViewKeepIt) {
    // The shape moves every vertex 10 to the right at weight 100; weights are not clamped.
    struct Case {
        float x;
        float weight;
        bool seen;
    };
    const Case cases[] = {
        {-10, 0, false}, {-10, 100, true}, {-10, -100, false}, {10, -100, true},
        {10, 0, false},  {-20, 200, true}, {-20, 100, false},
    };
    for (const Case& c : cases) {
        SkinnedMeshRenderer* r = Square<SkinnedMeshRenderer>({c.x, 0, 5});
        r->SetBlendShapeWeight(0, c.weight);
        Build();
        EXPECT_EQ(Drawn(r), c.seen) << "at x " << c.x << ", weight " << c.weight;
        EXPECT_EQ(SomeTriangleInView(*r, plan.Passes().front().viewProj), c.seen)
            << "at x " << c.x << ", weight " << c.weight;
        r->gameObject()->SetActive(false);
    }
}

TEST_F(RenderCullingTest, SpritesAndParticlesOutOfViewAreLeftOut) {
    auto texture = std::make_shared<Texture>("White", std::make_shared<const TextureData>(4, 4));
    auto sprite = std::make_shared<Sprite>("White", texture, Rect{0, 0, 4, 4});
    sprite->pixelsPerUnit = 2;  // two units wide
    GameObject* inView = s.Make("Seen");
    inView->transform()->localPosition = {3.6f, 0, 5};  // its left edge 2.6, inside 2.89
    inView->AddComponent<SpriteRenderer>()->sprite = sprite;
    GameObject* outOfView = s.Make("Unseen");
    outOfView->transform()->localPosition = {-4.2f, 0, 5};
    outOfView->AddComponent<SpriteRenderer>()->sprite = sprite;

    GameObject* burst = s.Make("Burst");
    burst->transform()->localPosition = {0, 0, -8};  // behind the camera
    auto* particles = burst->AddComponent<ParticleSystem>();
    particles->emission.burstCount = 8;
    particles->main.startSpeed = {0, 0};
    particles->main.worldSpace = false;  // the particles go where the object goes
    particles->Play();
    s.Frames(2);
    Build();
    ASSERT_EQ(plan.Passes().size(), 1u);
    const auto quads = std::count_if(plan.Items().begin(), plan.Items().end(), [](const auto& i) {
        return i.kind == RenderPlan::Item::Kind::Quads;
    });
    EXPECT_EQ(quads, 1) << "only the sprite in view";
    EXPECT_EQ(plan.WorldIndices().size(), 6u) << "the quads left out leave no vertices";
    EXPECT_GT(particles->AliveCount(), 0) << "simulated though out of view";

    burst->transform()->localPosition = {0, 0, 8};
    Build();
    EXPECT_EQ(plan.Items().size(), 2u) << "the burst in front of the camera shows";
}

TEST_F(RenderCullingTest, OrthographicViewCulls) {
    camera->orthographic = true;
    camera->orthographicSize = 2;  // 2 up and down, 2 across
    MeshRenderer* inside = Square({2.9f, 0, 5});
    MeshRenderer* outside = Square({3.2f, 0, 5});
    Build();
    EXPECT_TRUE(Drawn(inside));
    EXPECT_FALSE(Drawn(outside));
}

TEST_F(RenderCullingTest, SwitchedOffCamerasInactiveAndDestroyedObjectsLeaveNothing) {
    MeshRenderer* r = Square({0, 0, 5});
    Build();
    ASSERT_TRUE(Drawn(r));

    camera->enabled = false;
    Build();
    EXPECT_TRUE(plan.Passes().empty()) << "a switched-off camera drew";
    camera->enabled = true;
    camera->gameObject()->SetActive(false);
    Build();
    EXPECT_TRUE(plan.Passes().empty()) << "a camera on an inactive object drew";
    camera->gameObject()->SetActive(true);

    r->enabled = false;
    Build();
    EXPECT_FALSE(Drawn(r));
    r->enabled = true;

    // Destroyed: at once out of the plan, and out of the scene's lists at the end of the frame.
    GameObject::Destroy(r->gameObject());
    Build();
    EXPECT_FALSE(Drawn(r));
    s.Frames(1);
    const SceneDrawables* lists = RenderRegistry::Of(s.scene.get());
    ASSERT_NE(lists, nullptr);
    EXPECT_TRUE(lists->meshes.empty());
    EXPECT_EQ(lists->cameras.size(), 1u);

    // A renderer added later joins at once.
    MeshRenderer* late = Square({0, 0, 6});
    Build();
    EXPECT_TRUE(Drawn(late));

    const Scene* gone = s.scene.get();
    s.scene.reset();
    EXPECT_EQ(RenderRegistry::Of(gone), nullptr) << "the scene's lists outlived it";
}

TEST_F(RenderCullingTest, OpaqueCopiesOfAMeshAndMaterialGoInOneRun) {
    MeshRenderer* a = Square({-1.5f, 0, 6});
    MeshRenderer* other = Square({0, 1.5f, 6});
    other->sharedMaterial = std::make_shared<Material>();  // white
    MeshRenderer* b = Square({1.5f, 0, 6});
    MeshRenderer* c = Square({0, -1.5f, 6});
    c->sharedMaterial = std::make_shared<Material>(*material);  // a copy of the same look
    MeshRenderer* seeThrough = Square({0, 0, 7});
    seeThrough->sharedMaterial = std::make_shared<Material>();
    seeThrough->sharedMaterial->color = {1, 1, 1, 0.5f};
    MeshRenderer* seeThrough2 = Square({0, 0, 8});
    seeThrough2->sharedMaterial = seeThrough->sharedMaterial;
    Build();
    ASSERT_EQ(plan.Items().size(), 6u);
    const auto& items = plan.Items();
    // The red run first (where its first member was gathered), then the white square, then
    // the see-through ones far to near, each on its own.
    EXPECT_EQ(items[0].renderer, a);
    EXPECT_EQ(items[0].runLength, 3u);
    EXPECT_EQ(items[1].renderer, b);
    EXPECT_EQ(items[2].renderer, c);
    EXPECT_EQ(items[1].runLength, 0u);
    EXPECT_EQ(items[2].runLength, 0u);
    EXPECT_EQ(items[3].renderer, other);
    EXPECT_EQ(items[3].runLength, 1u);
    EXPECT_EQ(items[4].renderer, seeThrough2);
    EXPECT_EQ(items[5].renderer, seeThrough);
    EXPECT_EQ(items[4].runLength, 1u);
    EXPECT_EQ(plan.LastStats().drawCalls, 4);

    plan.options.batch = false;
    Build();
    EXPECT_EQ(plan.LastStats().drawCalls, 6);
    for (const auto& item : plan.Items()) EXPECT_EQ(item.runLength, 1u);
}

// Opaque runs go near to far, each as near as its nearest member, so what lies behind is
// left out by the depth test before it is shaded; see-through ones still go far to near.
TEST_F(RenderCullingTest, OpaqueRunsGoNearToFar) {
    MeshRenderer* far = Square({0, 0, 9});
    far->sharedMaterial = std::make_shared<Material>();
    MeshRenderer* middle = Square({1.5f, 0, 7});
    MeshRenderer* near = Square({-1.5f, 0, 4});
    near->sharedMaterial = middle->sharedMaterial;  // one run, as near as its nearer member
    MeshRenderer* glass = Square({0, 1.5f, 5});
    glass->sharedMaterial = std::make_shared<Material>();
    glass->sharedMaterial->color = {1, 1, 1, 0.5f};
    Build();
    const auto& items = plan.Items();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0].renderer, middle) << "the run holding the nearest square first";
    EXPECT_EQ(items[0].runLength, 2u);
    EXPECT_EQ(items[1].renderer, near);
    EXPECT_EQ(items[2].renderer, far);
    EXPECT_EQ(items[3].renderer, glass);

    plan.options.batch = false;
    Build();
    ASSERT_EQ(plan.Items().size(), 4u);
    EXPECT_EQ(plan.Items()[0].renderer, near);
    EXPECT_EQ(plan.Items()[1].renderer, middle);
    EXPECT_EQ(plan.Items()[2].renderer, far);
}

// The real scene, played by the bot; the plan of the frame after each tick.
TEST(RenderCullingGameTest, MainCameraKeepsEverythingItSeesAndLeavesOutParkedObjects) {
    Screen::width = 720;
    Screen::height = 1280;
    GameHarness game;
    AutoplayBot bot;
    RenderPlan plan;
    DrawList2D list;
    int checkedFrames = 0, seenTotal = 0, parkedTotal = 0, offTotal = 0;
    for (int frame = 0; frame < 60 * 25; ++frame) {
        game.input.Clear();
        bot.Fill(game.input);
        engine::Loop::Tick(game.input);
        if (frame % 150 != 149) continue;
        const Scene& scene = *SceneManager::Active();
        plan.Build(scene, list, 720, 1280);
        const Camera* main = Camera::main();
        ASSERT_NE(main, nullptr);
        const RenderPlan::Pass* pass = nullptr;
        for (const RenderPlan::Pass& p : plan.Passes())
            if (p.camera == main) pass = &p;
        ASSERT_NE(pass, nullptr);
        ++checkedFrames;
        for (const Renderer* r : RenderRegistry::Of(&scene)->meshes) {
            const GameObject& o = *r->gameObject();
            if (!r->enabled || !o.activeInHierarchy() || o.destroyPending()) continue;
            if (!(main->cullingMask & (1 << o.layer))) continue;
            const Mesh* mesh = r->drawnMesh();
            if (!mesh || !mesh->data || !mesh->data->IsValid()) continue;
            const bool held = Holds(plan, *pass, r);
            const std::string name = r->transform()->Path();
            if (SomeTriangleInView(*r, pass->viewProj)) {
                ++seenTotal;
                EXPECT_TRUE(held) << "frame " << frame << ": '" << name
                                  << "' shows but was left out";
            }
            if (r->transform()->position().Magnitude() > 5000) {
                ++parkedTotal;
                EXPECT_FALSE(held) << "frame " << frame << ": parked '" << name << "' was kept";
            } else if (ClearlyOutOfView(*r, pass->viewProj)) {
                ++offTotal;
                EXPECT_FALSE(held) << "frame " << frame << ": '" << name << "' is off screen";
            }
        }
    }
    ASSERT_EQ(GameManager::Instance()->gameState, GameState::Play);
    EXPECT_EQ(checkedFrames, 10);
    EXPECT_GT(seenTotal, 10 * checkedFrames) << "the steps and the ball are in view";
    EXPECT_GT(parkedTotal, 0) << "the collection's balls wait parked";
    EXPECT_GT(offTotal, 0) << "steps and scenery behind the camera or out of the sides";
    EXPECT_GT(plan.LastStats().culled, 0);
}

}  // namespace
#endif
