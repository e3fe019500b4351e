// Templates, sprites and renderers: factories by path building into the current scene (awoken
// as usual), unknown and self-nesting templates, the sprite registry, per-renderer material
// copies, material properties and blend-shape weights.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../support/AllocationCounter.h"
#include "EngineTestScene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

using namespace engine;

namespace {

// Checks how objects built from path-named templates enter the current scene and when they awake,
// then covers sprite lookup, material copies and properties, and blend-shape weights. The
// TemplatesTest fixture registers a template of two nested objects whose Marker components append
// their object's name to the list behind gAwoken. That pointer is set only while a fixture test
// runs. Templates and sprites sit in static registries, so TearDown clears both. The RendererTest
// cases work without the fixture.
std::vector<std::string>* gAwoken = nullptr;

struct Marker : Component {
    BALLHOP_COMPONENT(Marker)
    void Awake() override {
        // The null check lets a Marker awake when no fixture list is installed.
        if (gAwoken) gAwoken->push_back(gameObject()->name);
    }
};

struct TemplatesTest : ::testing::Test {
    EngineTestScene s;
    std::vector<std::string> awoken;
    void SetUp() override {
        gAwoken = &awoken;
        Templates::Register("SphereModel/0/Ball", [](Transform* parent) {
            GameObject* root = GameObject::Create("Ball", parent);
            GameObject* face = GameObject::Create("jichubiaoqing", root->transform());
            // The child gets its Marker before the root does, and the awake order expected below,
            // "jichubiaoqing" then "Ball", matches this.
            face->AddComponent<Marker>();
            root->AddComponent<Marker>();
            return root;
        });
    }
    void TearDown() override {
        Templates::Clear();
        SpriteRegistry::Clear();
        // The list belongs to the fixture, so the pointer is cleared before the list is destroyed.
        gAwoken = nullptr;
    }
};

}  // namespace

TEST_F(TemplatesTest, InstantiateBuildsUnderTheParentAndAwakesAtOnceDuringPlay) {
    EXPECT_TRUE(Templates::Has("SphereModel/0/Ball"));
    EXPECT_FALSE(Templates::Has("SphereModel/0/Other"));
    GameObject* holder = s.Make("SphereModelObjList");
    GameObject* a = Templates::Instantiate("SphereModel/0/Ball", holder->transform());
    GameObject* b = Templates::Instantiate("SphereModel/0/Ball");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), holder->transform());
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_EQ(a->scene(), s.scene.get());
    // Only the first copy can match this path, because the second has no parent and so is not
    // under the holder.
    EXPECT_EQ(s.scene->Find("SphereModelObjList/Ball/jichubiaoqing"),
              a->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(awoken, (std::vector<std::string>{"jichubiaoqing", "Ball", "jichubiaoqing", "Ball"}));
}

TEST_F(TemplatesTest, DuringASceneBuildTheCopiesAwakeWithTheRest) {
    s.scene->BeginBuild();
    Templates::Instantiate("SphereModel/0/Ball");
    EXPECT_TRUE(awoken.empty());
    // Awake is held back from BeginBuild until here, then runs for both Markers of the one copy.
    s.scene->EndBuild();
    EXPECT_EQ(awoken.size(), 2u);
}

TEST_F(TemplatesTest, UnknownSelfNestingAndEmptyTemplatesGiveNothing) {
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Nope"), nullptr);
    EXPECT_EQ(log.Count("no template at 'Nope'"), 1);
    Templates::Register("Loop",
                        [](Transform* parent) { return Templates::Instantiate("Loop", parent); });
    // The factory asks for its own path again, so only a depth limit ends the recursion. The null
    // then passes up through each level, yet "built nothing" may be logged just once and not per
    // level.
    EXPECT_EQ(Templates::Instantiate("Loop"), nullptr);
    EXPECT_EQ(log.Count("nests too deep"), 1);
    EXPECT_EQ(log.Count("'Loop' built nothing"), 1);
    Templates::Register("Empty", [](Transform*) -> GameObject* { return nullptr; });
    EXPECT_EQ(Templates::Instantiate("Empty"), nullptr);
    EXPECT_EQ(log.Count("'Empty' built nothing"), 1);
    // One line for "Nope", two for "Loop" and one for "Empty"; any extra line, such as a repeat
    // while the nesting unwinds, would break the total.
    EXPECT_EQ(log.lines.size(), 4u);
    // A template replaced keeps its path.
    Templates::Register("SphereModel/0/Ball",
                        [](Transform* p) { return GameObject::Create("New", p); });
    EXPECT_EQ(Templates::Instantiate("SphereModel/0/Ball")->name, "New");
}

TEST_F(TemplatesTest, SpritesByPath) {
    LogCapture log;
    auto digit = std::make_shared<Sprite>("7");
    SpriteRegistry::Register("Sprites/Score/7", digit);
    // Compares shared pointers, so the registry must hand back the very sprite that was
    // registered, not an equal one.
    EXPECT_EQ(Resources::LoadSprite("Sprites/Score/7"), digit);
    EXPECT_EQ(Resources::LoadSprite("Sprites/Score/x"), nullptr);
    EXPECT_EQ(log.Count("no sprite at 'Sprites/Score/x'"), 1);
    auto* r = s.Make("0")->AddComponent<SpriteRenderer>();
    r->sprite = Resources::LoadSprite("Sprites/Score/7");
    EXPECT_EQ(r->sprite->name, "7");
}

TEST(RendererTest, EachRendererGetsItsOwnMaterialCopyOnFirstUse) {
    EngineTestScene s;
    auto shared = std::make_shared<Material>("Step");
    shared->color = {1, 0, 0, 1};
    auto* a = s.Make("A")->AddComponent<MeshRenderer>();
    auto* b = s.Make("B")->AddComponent<MeshRenderer>();
    a->sharedMaterial = shared;
    b->sharedMaterial = shared;
    // The first call swaps this renderer's sharedMaterial for a private copy and returns a pointer
    // to it. The raw pointer stays usable because the renderer keeps the copy alive, and changes
    // through it leave the red original to the other renderer.
    Material* own = a->material();
    own->color = {0, 1, 0, 1};
    own->mainTexture = std::make_shared<Texture>("skin");
    EXPECT_EQ(a->material(), own);  // the same copy from then on
    EXPECT_EQ(b->sharedMaterial->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(b->sharedMaterial->mainTexture, nullptr);
    EXPECT_EQ(a->sharedMaterial.get(), own);
    EXPECT_EQ(own->shader, "Step");
    auto* c = s.Make("C")->AddComponent<MeshRenderer>();
    EXPECT_NE(c->material(), nullptr);  // a default one when none was set
}

TEST(RendererTest, MaterialPropertiesByName) {
    Material m;
    // An unset float reads as 0 and, further down, an unset colour as white, so only HasProperty
    // can tell unset from set.
    EXPECT_EQ(m.GetFloat("_Power"), 0);
    EXPECT_FALSE(m.HasProperty("_Power"));
    m.SetFloat("_Power", 1);
    m.SetFloat("_SpeedX", 5);
    // "_Color" and "_MainTex" are other names for the color and mainTexture fields, as the checks
    // below show; "_Tint" is read back by name.
    m.SetColor("_Color", {0.5f, 0.5f, 0.5f, 1});
    m.SetColor("_Tint", {0, 0, 1, 1});
    auto tex = std::make_shared<Texture>("t");
    m.SetTexture("_MainTex", tex);
    EXPECT_EQ(m.color, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(m.mainTexture, tex);
    EXPECT_EQ(m.GetTexture("_MainTex"), tex);
    EXPECT_EQ(m.GetColor("_Tint"), (Color{0, 0, 1, 1}));
    EXPECT_EQ(m.GetColor("_Other"), Color::white());
    EXPECT_TRUE(m.HasProperty("_SpeedX"));
    {
        AllocationCounter counter;  // a value tween sets "_Power" every frame
        // "_Power" was already set above, so the loop only overwrites an existing entry; a first
        // write is not covered by the zero count. The last value is 99 / 100, hence 0.99 below.
        for (int i = 0; i < 100; ++i) m.SetFloat("_Power", static_cast<float>(i) / 100);
        EXPECT_EQ(counter.Count(), 0u);
    }
    EXPECT_NEAR(m.GetFloat("_Power"), 0.99f, 1e-6f);
    EXPECT_EQ(m.GetFloat("_SpeedX"), 5);
}

TEST(RendererTest, BlendShapeWeightsByIndex) {
    EngineTestScene s;
    LogCapture log;
    auto* eyes = s.Make("jichubiaoqing")->AddComponent<SkinnedMeshRenderer>();
    // Five shapes make 0 to 4 the valid indexes.
    eyes->SetBlendShapeCount(5);
    eyes->SetBlendShapeWeight(4, 100);
    eyes->SetBlendShapeWeight(2, 120);  // past full is kept
    EXPECT_EQ(eyes->GetBlendShapeWeight(4), 100);
    EXPECT_EQ(eyes->GetBlendShapeWeight(2), 120);
    EXPECT_EQ(eyes->GetBlendShapeWeight(0), 0);
    eyes->SetBlendShapeWeight(5, 50);
    eyes->SetBlendShapeWeight(-1, 50);
    EXPECT_EQ(eyes->GetBlendShapeWeight(5), 0);
    // Two rejected writes, at 5 and -1, and the read at 5 make three lines: reads out of range are
    // reported too, and give 0.
    EXPECT_EQ(log.Count("out of range on 'jichubiaoqing'"), 3);
    eyes->SetBlendShapeCount(6);
    EXPECT_EQ(eyes->GetBlendShapeWeight(4), 100);  // kept when the count grows
    // Index 5 is valid now but starts at 0, so the 50 written while it was out of range was not
    // remembered.
    EXPECT_EQ(eyes->GetBlendShapeWeight(5), 0);
}
