/*
 * Assembles the pool of track steps from generated meshes and painted sprites. Sprites are
 * registered first, then one set of meshes is made and shared while each step gets its body, its
 * carried objects and its effects. Components that look up parts of a step are added after those
 * parts, and the list that runs the track is added after the whole pool, so the order of calls
 * matters throughout. Parts that should not be seen at the start are parked far to the side or
 * scaled to zero rather than left out, so the tree of a step is complete from the beginning.
 */
#include "game/scene/TrackBuilder.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"
#include "game/art/ArtEffects.h"
#include "game/art/ArtPickups.h"
#include "game/art/ArtSprites.h"
#include "game/art/ArtStep.h"
#include "game/track/StepAddScoreEffect.h"
#include "game/track/StepChangeColorAnim.h"
#include "game/track/StepCloudEffect.h"
#include "game/track/StepComboTextEffect.h"
#include "game/track/StepConfettiEffect.h"
#include "game/track/StepController.h"
#include "game/track/StepDestroyAnim.h"
#include "game/track/StepList.h"
#include "game/track/StepMoveAnim.h"
#include "game/track/StepScaleAnim.h"
#include "game/track/StepStarExplosion.h"

using engine::GameObject;
using engine::Vector3;

namespace TrackBuilder {
namespace {

// The combo words: the text painted and the path the track loads it by.
constexpr const char* kComboWords[][2] = {
    {"fabulous", "UI/Num/Combo/UI_2004_fabulous"},   {"fantasy", "UI/Num/Combo/UI_2004_fantasy"},
    {"great", "UI/Num/Combo/UI_2004_great"},         {"perfect", "UI/Num/Combo/UI_2004_perfect"},
    {"wonderful", "UI/Num/Combo/UI_2004_wonderful"},
};

// The carried objects: name (also their collider's tag) and width of the collider.
struct Carried {
    const char* name;
    float width;
};
// The row order is tied to Meshes::carried, since BuildBody uses one index for both. A new row
// needs its mesh at the same position there.
constexpr Carried kCarried[] = {
    {"Jewel", kCarriedWidth}, {"ComboPoint", kCarriedWidth}, {"ColorPoint", kCarriedWidth},
    {"Trap", kCarriedWidth},  {"Flag", kStepWidth},
};
// BuildBody centres the box at 0.2 / 2 + 0.05 = 0.15, so it reaches from 0.05 to 0.25 above the
// top face. That upper end is kCarriedTop in the header; change the two together.
constexpr float kCarriedHeight = 0.2f;

// Heights of the effects above the step's top face.
constexpr float kScoreHeight = 1.4f;
constexpr float kComboWordHeight = 2.0f;
constexpr float kConfettiHeight = 0.3f;
constexpr float kStarHeight = 0.3f;

// Takes the data by value and moves it into a shared constant block, so the vertices are not
// copied again on the way into the mesh.
engine::MeshPtr Generated(const char* name, engine::MeshData data) {
    return std::make_shared<engine::Mesh>(
        name, std::make_shared<const engine::MeshData>(std::move(data)));
}

// The generated meshes, shared by the whole pool (in kCarried's order).
struct Meshes {
    engine::MeshPtr step = Generated("Step", ArtStep::Mesh(0));
    // Sized from kCarried, so a row without an initialiser here would compile and leave a null
    // mesh pointer.
    engine::MeshPtr carried[std::size(kCarried)] = {
        Generated("Jewel", ArtPickups::Gem()), Generated("ComboPoint", ArtPickups::ComboPoint()),
        Generated("ColorPoint", ArtPickups::ColorPoint()), Generated("Trap", ArtPickups::Trap()),
        Generated("Flag", ArtPickups::Flag())};
};

// The first registration under a path wins. The caller has already painted the sprite by the time
// this test runs, so keeping an older one saves no painting.
void RegisterSprite(const std::string& path, const engine::SpritePtr& sprite) {
    if (!engine::SpriteRegistry::Find(path)) engine::SpriteRegistry::Register(path, sprite);
}

GameObject* Child(engine::Scene& scene, const char* name, GameObject* parent,
                  const Vector3& localPos = {}) {
    GameObject* o = scene.CreateObject(name, parent->transform());
    o->transform()->localPosition = localPos;
    return o;
}

// Puts the mesh on a new child called "Model" instead of on the parent itself. Called on an object
// already named "Model", it yields "Model/Model", the path the step's animations look for.
void AddModel(engine::Scene& scene, GameObject* parent, const engine::MeshPtr& mesh) {
    Child(scene, "Model", parent)->AddComponent<engine::MeshRenderer>()->mesh = mesh;
}

// The tag sits on the object that owns the collider, so whatever the ray hits can be told apart
// without climbing the tree.
void AddTrigger(GameObject* o, const char* tag, const Vector3& size) {
    o->tag = tag;
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
}

// An effect's object, its particle system given its look.
GameObject* Particle(engine::Scene& scene, const char* name, GameObject* parent,
                     void (*look)(engine::ParticleSystem&), const Vector3& localPos = {}) {
    GameObject* o = Child(scene, name, parent, localPos);
    // The look is applied before the caller adds the effect's own component, which therefore
    // starts with a configured particle system.
    look(*o->AddComponent<engine::ParticleSystem>());
    return o;
}

// "Step": the body, the combo copy and the carried objects.
void BuildBody(engine::Scene& scene, GameObject* root, const Meshes& meshes) {
    GameObject* body = Child(scene, "Step", root);

    // Holds the collider and the tag, while the visible mesh hangs one level below. Scaling this
    // object shrinks both together.
    GameObject* model = Child(scene, "Model", body);
    model->tag = "Step";
    auto* box = model->AddComponent<engine::BoxCollider>();
    // Lowered by half the thickness to put the top face at y = 0: with 0.3 the box reaches from
    // -0.3 to 0.
    box->center = {0, -kStepThickness / 2, 0};
    box->size = {kStepWidth, kStepThickness, kStepDepth};
    AddModel(scene, model, meshes.step);

    // A second copy of the step's mesh without a collider, so landings never meet it. Zero scale
    // hides it until it is scaled up.
    GameObject* comboCopy = Child(scene, "ComboModelEffect", body);
    comboCopy->transform()->localScale = Vector3::zero();
    AddModel(scene, comboCopy, meshes.step);

    for (std::size_t i = 0; i < std::size(kCarried); ++i) {
        // Out of play until the step's first roll shows it.
        GameObject* carried =
            Child(scene, kCarried[i].name, body, {999, kCarriedHeight / 2 + 0.05f, 0});
        AddTrigger(carried, kCarried[i].name, {kCarried[i].width, kCarriedHeight, kStepDepth});
        AddModel(scene, carried, meshes.carried[i]);
    }

    // After the children: these find "Model" and "Model/Model" when they are created.
    body->AddComponent<StepDestroyAnim>();
    body->AddComponent<StepScaleAnim>();
    body->AddComponent<StepChangeColorAnim>();
}

// The effects hang from the root beside the body, not under it: they travel with the root, but a
// change of the body's scale does not reach them.
void BuildEffects(engine::Scene& scene, GameObject* root) {
    GameObject* score = Child(scene, "AddScoreEffect", root, {0, kScoreHeight, 0});
    score->transform()->localScale = Vector3::zero();
    score->AddComponent<StepAddScoreEffect>();

    GameObject* word = Child(scene, "ComboTextEffect", root, {0, kComboWordHeight, 0});
    word->transform()->localScale = Vector3::zero();
    // The renderer goes on before the effect component, so it is already there when that component
    // is created.
    word->AddComponent<engine::SpriteRenderer>();
    word->AddComponent<StepComboTextEffect>();

    Particle(scene, "CloudEffect", root, ArtEffects::CloudPuff)->AddComponent<StepCloudEffect>();
    Particle(scene, "ConfettiEffect", root, ArtEffects::Confetti, {0, kConfettiHeight, 0})
        ->AddComponent<StepConfettiEffect>();

    GameObject* star = Particle(scene, "StarExplosion (Red)", root, ArtEffects::StarExplosion,
                                {0, kStarHeight, 0});
    Particle(scene, "StarBurstDebris", star, ArtEffects::StarBurstDebris);
    Particle(scene, "StarBurst", star, ArtEffects::StarBurst);
    // Added after both child systems, so the whole explosion stands when the component is created.
    star->AddComponent<StepStarExplosion>();
}

}  // namespace

// The digit is not checked: 7 gives "UI/Num/Score/UI_2004_7", while 12 would give a path that
// Build registers no sprite for.
std::string DigitSpritePath(int digit) {
    return "UI/Num/Score/UI_2004_" + std::to_string(digit);
}

void Build(engine::Scene& scene) {
    // Sprites first: the track loads the combo words when it is created.
    for (int d = 0; d <= 9; ++d) RegisterSprite(DigitSpritePath(d), ArtSprites::Digit(d));
    for (const auto& [word, path] : kComboWords) RegisterSprite(path, ArtSprites::Word(word));

    // Made once outside the loop, so the pool shares six meshes, the step and its five carried
    // objects, instead of generating them for each step.
    const Meshes meshes;
    GameObject* track = scene.CreateObject("StepList");
    for (int i = 0; i < kPoolSize; ++i) {
        const std::string name = "Step (" + std::to_string(i) + ")";
        GameObject* root = scene.CreateObject(name, track->transform());
        BuildBody(scene, root, meshes);
        BuildEffects(scene, root);
        // The root's components wait until the body and effects are complete, and StepController
        // comes last so that StepMoveAnim is there as well.
        root->AddComponent<StepMoveAnim>();
        root->AddComponent<StepController>();
    }

    // Added once the pool is full, so the steps can be found at its creation. The score sprites
    // are filled in afterwards and are not yet available at that moment; they are pushed in
    // ascending order, so the index in the list equals the digit.
    auto* list = track->AddComponent<StepList>();
    for (int d = 0; d <= 9; ++d)
        list->scoreSpriteList.push_back(engine::Resources::LoadSprite(DigitSpritePath(d)));
}

}  // namespace TrackBuilder
