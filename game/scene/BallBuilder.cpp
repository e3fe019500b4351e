/*
 * Builds the ball in code: its bounce and turn animations, its models and broken pieces, its
 * sounds, and the scene objects that go with it. Build is the entry point; it registers templates
 * and sounds, fits out the player's Sphere and Model, then adds the managers and panels the scene
 * lacks. It makes no ball model itself: RegisterTemplates stores builder functions under paths,
 * and these share one BallArt that lives on after the call. The same group sizes shape the mesh
 * cache and drive the registration, so their indices agree.
 */
#include "game/scene/BallBuilder.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/resources/Templates.h"
#include "engine/tween/Tween.h"
#include "game/ads/ADManager.h"
#include "game/art/ArtBall.h"
#include "game/art/ArtFace.h"
#include "game/audio/SoundRecipes.h"
#include "game/ball/DestructionAnim.h"
#include "game/ball/EmojiCtrl.h"
#include "game/ball/SphereAnim.h"
#include "game/ball/SphereModelObjList.h"
#include "game/ball/selfDestruct.h"
#include "game/device/AudioManager.h"
#include "game/scene/GameScene.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/ChallengeAgainPanel.h"

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::GameObject;
using engine::Keyframe;
using engine::Transform;
using engine::Vector3;

namespace BallBuilder {
namespace {

// Half the length of the bounce clip: at equal animator speeds, a turn begun at take-off ends as
// the ball reaches the top.
constexpr float kRotationLength = 0.5f;

std::string Paren(int n) {
    return "(" + std::to_string(n) + ")";
}

// ---- clips -------------------------------------------------------------------------------

// Up from the step and back down in one second, a parabola; it touches down at its end, where
// the landing is judged and then the player is put on the step.
std::shared_ptr<AnimationClip> BounceClip() {
    auto clip = std::make_shared<AnimationClip>(kBounceState, 1.0f, true);
    std::vector<Keyframe> keys;
    constexpr int kSteps = 20;
    // Twenty steps give 21 keys, 0.05 s apart, with both ends included. The factor 4t(1-t) is 0 at
    // t = 0, 0.75 at 0.25, 1 at 0.5 and 0 again at 1, so the centre rises from kBallRadius by
    // exactly kBounceHeight and the clip ends at the height where it began.
    for (int i = 0; i <= kSteps; ++i) {
        const float t = static_cast<float>(i) / kSteps;
        keys.push_back({t, kBallRadius + kBounceHeight * 4 * t * (1 - t)});
    }
    clip->AddCurve("", AnimatedProperty::PositionY, std::move(keys));
    clip->AddEvent(1.0f, "GetTriggerTag");
    clip->AddEvent(1.0f, "UpdatePlayerPos");
    return clip;
}

// A turn of the model: x and y angles from one pose to another, smooth, holding the end.
std::shared_ptr<AnimationClip> RotationClip(std::string_view name, float x0, float x1, float y0,
                                            float y1) {
    auto clip = std::make_shared<AnimationClip>(std::string(name), kRotationLength, false);
    clip->AddCurve("", AnimatedProperty::EulerX, {{0, x0}, {kRotationLength, x1}},
                   engine::Interpolation::Smooth);
    clip->AddCurve("", AnimatedProperty::EulerY, {{0, y0}, {kRotationLength, y1}},
                   engine::Interpolation::Smooth);
    return clip;
}

// ---- the ball models ---------------------------------------------------------------------

// The generated meshes every ball shares (the face and the broken pieces), and each ball's
// body, made the first time that ball is built and then shared by all its copies.
struct BallArt {
    engine::MeshPtr eyes, mouth, blush, tear1, tear2, lips, piece;
    std::vector<std::vector<engine::MeshPtr>> bodies;  // [group][ball], filled on first use

    // Takes a reference to the cache slot, so the assignment fills the cache itself. The indices
    // are not checked: they must lie within GameScene::kGroupSizes, which also sized `bodies`.
    engine::MeshPtr Body(int group, int ball) {
        engine::MeshPtr& body = bodies[group][ball];
        if (!body)
            body = Generated("Ball" + Paren(group) + Paren(ball), ArtBall::Body(group, ball));
        return body;
    }
    // Makes a new mesh on each call; sharing comes from the callers keeping the result in BallArt.
    static engine::MeshPtr Generated(std::string name, engine::MeshData data) {
        return std::make_shared<engine::Mesh>(
            std::move(name), std::make_shared<const engine::MeshData>(std::move(data)));
    }
};

std::shared_ptr<BallArt> MakeBallArt() {
    auto art = std::make_shared<BallArt>();
    art->eyes = BallArt::Generated("FaceEyes", ArtFace::Eyes());
    art->mouth = BallArt::Generated("FaceMouth", ArtFace::Mouth());
    art->blush = BallArt::Generated("Blush", ArtFace::Blush());
    art->tear1 = BallArt::Generated("Tear", ArtFace::Tear(-1));
    art->tear2 = BallArt::Generated("Tear", ArtFace::Tear(1));
    art->lips = BallArt::Generated("PoutLips", ArtFace::PoutLips());
    art->piece = BallArt::Generated("BallPiece", ArtBall::Piece());
    // Adds one row per group, holding `size` null mesh pointers; Body takes null to mean that the
    // ball has not been made yet.
    for (int size : GameScene::kGroupSizes)
        art->bodies.emplace_back(static_cast<std::size_t>(size));
    return art;
}

// The art paints in vertex colours, so materials stay white unless they tint a plain mesh.
engine::MeshRenderer* Mesh(GameObject* o, const engine::MeshPtr& mesh,
                           engine::Color colour = engine::Color::white()) {
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->mesh = mesh;
    r->material()->color = colour;
    return r;
}

// The mesh is shared between balls, but the number of blend shapes is set on each ball's own
// renderer.
engine::SkinnedMeshRenderer* FaceMesh(GameObject* o, const engine::MeshPtr& mesh, int shapes) {
    auto* r = o->AddComponent<engine::SkinnedMeshRenderer>();
    r->sharedMesh = mesh;
    r->SetBlendShapeCount(shapes);
    return r;
}

GameObject* BuildBall(int group, int ball, Transform* parent, BallArt& art) {
    GameObject* root = GameObject::Create("Ball " + Paren(group) + Paren(ball), parent);
    GameObject* body = GameObject::Create("Body", root->transform());
    Mesh(body, art.Body(group, ball));
    // The face hangs under the body, so it follows whatever moves or turns the body, and the tilt
    // and width set here carry over to all six face parts.
    GameObject* face = GameObject::Create("Face", body->transform());
    const ArtBall::Look look = ArtBall::LookOf(group, ball);
    face->transform()->localRotation = engine::Quaternion::Euler(-look.faceTilt, 0, 0);
    face->transform()->localScale = {look.faceWidth, 1, 1};
    // The part names come from EmojiCtrl's own constants, which keeps the names built here and the
    // names that component knows from drifting apart.
    FaceMesh(GameObject::Create(EmojiCtrl::kEyeName, face->transform()), art.eyes, kEyeShapes);
    FaceMesh(GameObject::Create(EmojiCtrl::kMouthName, face->transform()), art.mouth, kMouthShapes);
    Mesh(GameObject::Create(EmojiCtrl::kBlushName, face->transform()), art.blush);
    Mesh(GameObject::Create(EmojiCtrl::kTear1Name, face->transform()), art.tear1);
    Mesh(GameObject::Create(EmojiCtrl::kTear2Name, face->transform()), art.tear2);
    Mesh(GameObject::Create(EmojiCtrl::kLipsName, face->transform()), art.lips);
    // Components after the children they find.
    auto* emoji = root->AddComponent<EmojiCtrl>();
    // The decorations start hidden and the mouth at its normal shape; blinking waits for the
    // run's set-up.
    emoji->ChangeEmoji(emojiList::normal);
    // Stores a path, not an object. It must come from RemainsPath, the same function
    // RegisterTemplates uses as the key for this ball's broken pieces.
    root->AddComponent<DestructionAnim>()->remains = RemainsPath(group, ball);
    return root;
}

// The broken ball: pieces of its colour that fly apart and go after two seconds.
GameObject* BuildRemains(int group, int ball, Transform* parent, const BallArt& art) {
    GameObject* root = GameObject::Create("Remains " + Paren(group) + Paren(ball), parent);
    // The piece mesh is common to all balls, so the ball's main colour has to come from the
    // material here.
    const engine::Color colour = ArtBall::LookOf(group, ball).main;
    for (int k = 0; k < kRemainsPieces; ++k) {
        GameObject* piece = GameObject::Create("Piece " + Paren(k), root->transform());
        Mesh(piece, art.piece, colour);
        piece->transform()->localScale = {0.35f, 0.35f, 0.35f};
        // Spreads the pieces evenly round a full circle in radians; eight pieces, for instance,
        // would stand 45 degrees apart.
        const float angle = 6.2831853f * static_cast<float>(k) / kRemainsPieces;
        // Each piece travels 1.2 outwards, while k % 3 varies its rise between 0.8, 0.95 and 1.1
        // so that the pieces do not fly as one flat ring.
        const Vector3 out{std::cos(angle) * 1.2f, 0.8f + 0.15f * static_cast<float>(k % 3),
                          std::sin(angle) * 1.2f};
        // The move is relative and eases out: after 0.3 s of its 0.6 s a piece has covered three
        // quarters of the way.
        engine::Tween::MoveBy(
            piece, {.position = out, .time = 0.6f, .ease = engine::Ease::OutQuad, .isLocal = true});
        // Shrinking starts slowly and outlasts the flight: at 0.9 s the scale is still about 0.26
        // of the original 0.35. It reaches zero at 1.8 s, before the object goes, so nothing
        // visible pops out of view.
        engine::Tween::ScaleTo(
            piece, {.scale = Vector3::zero(), .time = 1.8f, .ease = engine::Ease::InQuad});
    }
    root->AddComponent<selfDestruct>();
    return root;
}

// ---- the rest ----------------------------------------------------------------------------

template <class Panel>
void EnsurePanel(engine::Scene& scene, Transform* canvas, const char* name) {
    // Goes by name alone: an object already on the canvas under this name is left exactly as it
    // is, whatever components it has.
    if (canvas->Find(name)) return;
    scene.CreateObject(name, canvas)->AddComponent<Panel>();
}

}  // namespace

// ModelPath(1, 2) gives "SphereModel/(1)/(2)". The numbers are the zero-based group and ball
// indices used in registration.
std::string ModelPath(int group, int ball) {
    return "SphereModel/" + Paren(group) + "/" + Paren(ball);
}
std::string RemainsPath(int group, int ball) {
    return "SphereRemains/" + Paren(group) + "/" + Paren(ball);
}

void RegisterTemplates() {
    // Each builder holds its own shared pointer to this art, so the meshes last as long as any
    // registered builder does. A body mesh is made when its ball is first built, not here.
    const std::shared_ptr<BallArt> art = MakeBallArt();
    for (int g = 0; g < static_cast<int>(std::size(GameScene::kGroupSizes)); ++g) {
        for (int i = 0; i < GameScene::kGroupSizes[g]; ++i) {
            // The indices are captured by value because the loop variables have changed or gone by
            // the time a builder runs.
            engine::Templates::Register(ModelPath(g, i), [g, i, art](Transform* parent) {
                return BuildBall(g, i, parent, *art);
            });
            engine::Templates::Register(RemainsPath(g, i), [g, i, art](Transform* parent) {
                return BuildRemains(g, i, parent, *art);
            });
        }
    }
}

void RegisterSounds() {
    struct Clip {
        std::string_view name;
        float length;
    };
    static constexpr Clip kFixed[] = {
        {AudioManager::kBackgroundMusic, 32.0f},
        {AudioManager::kButtonSound, 0.15f},
        {SphereAnim::kPopSound, 0.25f},
        {SphereAnim::kJewelSound, 0.4f},
    };
    // A clip is registered under folder plus name but carries the bare name, so look-ups need the
    // full path.
    auto add = [](std::string_view name, float length) {
        std::string path(AudioManager::kFolder);
        path += name;
        // Samples are synthesised only once something can play them: a headless run keeps
        // the lengths alone, and a backend installed later gets them at the next load.
        const bool audible = engine::AudioBackend::Current() != nullptr;
        // A clip already registered is kept and filled in place, so code holding it gets the
        // samples too. Its existing length stays and the one passed in is ignored; repeated calls
        // therefore add no second clip.
        if (engine::AudioClipPtr found = engine::AudioClipRegistry::Find(path)) {
            if (audible && found->samples.empty()) SoundRecipes::Synthesise(*found);
            return;
        }
        auto clip = std::make_shared<engine::AudioClip>(std::string(name), length);
        if (audible) SoundRecipes::Synthesise(*clip);  // the length stays the game's
        engine::AudioClipRegistry::Register(path, std::move(clip));
    };
    for (const Clip& c : kFixed) add(c.name, c.length);
    for (std::size_t i = 0; i < AudioManager::kPreloadCount; ++i)
        add(AudioManager::kPreloadList[i], 0.6f);
}

// Needs a player that is not null. Templates and sounds are registered before the player is
// examined, so they exist even when the ball cannot be built; the managers and panels do not,
// because that case returns early.
void Build(engine::Scene& scene, GameObject* player) {
    RegisterTemplates();
    RegisterSounds();

    Transform* sphereT = player->transform()->Find("Sphere");
    Transform* modelT = player->transform()->Find("Sphere/Model");
    if (!sphereT || !modelT) {
        engine::Log::Error("ball: the player has no Sphere/Model; the ball is not built");
        return;
    }
    GameObject* sphere = sphereT->gameObject();
    // Rests the ball's lowest point at the player's own height. This is also the bounce curve's
    // first key, so the ball does not jump when the clip starts.
    sphereT->localPosition = {0, kBallRadius, 0};

    auto* jump = sphere->AddComponent<engine::Animator>();
    jump->AddState(kBounceState, BounceClip());
    // At speed 0 the clip's time stands still, so the ball stays at rest until other code raises
    // the speed; the turning animator below is held the same way.
    jump->speed = 0;
    sphere->AddComponent<engine::SphereCollider>()->radius = kBallRadius;

    // The turns run on a second animator on the child Model, so they can play and stop apart from
    // the bounce, which moves the parent Sphere.
    auto* rotate = modelT->gameObject()->AddComponent<engine::Animator>();
    rotate->AddState(std::string(SphereAnim::kRotateX),
                     RotationClip(SphereAnim::kRotateX, 0, 360, 0, 0));
    // The clips set both angles, so a model facing 180 needs its own forward roll; playing
    // kRotateX on it would snap y back to 0.
    rotate->AddState(std::string(SphereAnim::kRotateX180),
                     RotationClip(SphereAnim::kRotateX180, 0, 360, 180, 180));
    rotate->AddState(std::string(SphereAnim::kRotateY0_360),
                     RotationClip(SphereAnim::kRotateY0_360, 0, 0, 0, 360));
    // This clip and the next are the two halves of one full turn: the first ends at y = 180, where
    // the second begins.
    rotate->AddState(std::string(SphereAnim::kRotateY0_180),
                     RotationClip(SphereAnim::kRotateY0_180, 0, 0, 0, 180));
    rotate->AddState(std::string(SphereAnim::kRotateY180_360),
                     RotationClip(SphereAnim::kRotateY180_360, 0, 0, 180, 360));
    rotate->speed = 0;

    sphere->AddComponent<SphereAnim>();

    // Looks before creating, so a scene that already has these managers does not get a second
    // pair.
    if (!scene.Find("AudioManager"))
        scene.CreateObject("AudioManager")->AddComponent<AudioManager>();
    if (!scene.Find("ADManager")) scene.CreateObject("ADManager")->AddComponent<ADManager>();
    // Unlike the managers, this object is not created when absent; it only gains the component,
    // and only if it has none.
    if (GameObject* registry = scene.Find("SphereModelObjList");
        registry && !registry->GetComponent<SphereModelObjList>())
        registry->AddComponent<SphereModelObjList>();
    // Without a canvas the four panels are left out without a message, and the rest of the ball
    // still stands.
    if (GameObject* canvas = scene.Find("UI/Canvas")) {
        Transform* c = canvas->transform();
        EnsurePanel<AdvertisementPanel>(scene, c, "AdvertisementPanel");
        EnsurePanel<BuyRevivePanel>(scene, c, "BuyRevivePanel");
        EnsurePanel<AgainPanel>(scene, c, "AgainPanel");
        EnsurePanel<ChallengeAgainPanel>(scene, c, "ChallengeAgainPanel");
    }
}

}  // namespace BallBuilder
