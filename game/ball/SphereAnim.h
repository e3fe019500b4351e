// SphereAnim: the ball ("Player/Sphere"). It runs the ball's two animations, the bounce on
// the sphere and the turns of its model ("Model"), judges every landing, turns what was hit
// into points, combo, gems, colour changes and sounds, and decides what a death leads to.
//
// The bounce clip lasts one second at animator speed 1 and plays at the game speed, so one
// bounce carries the ball from one step to the next (forward motion covers movePos × Speed
// per second and the steps lie movePos apart). At each touch-down the clip calls
// GetTriggerTag, which casts a ray straight down from the sphere and acts on the tag of the
// nearest collider hit (trigger colliders included); then UpdatePlayerPos, which puts the
// player on the z of the step landed on. A landing that hits nothing, or a trap, is a death;
// every landing, death included, counts a step and advances the track by one.
//
// Points: 1 while there is no combo, combo + 1 with one. A combo point raises the combo and
// pays the new combo + 1; the combo survives plain steps, colour points and gems and is
// broken (paying 1) by landing on the body of a step that carries a combo point.
//
// Deaths are routed by the offer counters: in endless mode to the first or second revive
// offer or the game-over screen, in challenge mode to the level's revive offer or, without
// a video, back to the start state one second later. The finish flag clears a level.
//
// The model turns half way about the vertical axis on a combo point or a cleared level and
// back when a combo breaks (isRoate180); a colour point flips it about the horizontal axis.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSingleton.h"
#include "engine/physics/Physics.h"
#include "game/flow/GameTypes.h"

namespace engine {
class Animator;
class GameObject;
class SphereCollider;
class Transform;
}  // namespace engine
class StepController;

class SphereAnim : public engine::Component, public engine::SceneSingleton<SphereAnim> {
public:
    BALLHOP_COMPONENT(SphereAnim)

    // Tags of what the ray may hit.
    static constexpr std::string_view kFlag = "Flag";
    static constexpr std::string_view kStep = "Step";
    static constexpr std::string_view kComboPoint = "ComboPoint";
    static constexpr std::string_view kColorPoint = "ColorPoint";
    static constexpr std::string_view kJewel = "Jewel";
    static constexpr std::string_view kTrap = "Trap";
    // Rotation states.
    static constexpr std::string_view kRotateX = "SphereRotate_X_Anim";
    static constexpr std::string_view kRotateX180 = "SphereRotate_X_Anim(180)";
    static constexpr std::string_view kRotateY0_360 = "SphereRotate_Y_0_360_Anim";
    static constexpr std::string_view kRotateY0_180 = "SphereRotate_Y_0_180_Anim";
    static constexpr std::string_view kRotateY180_360 = "SphereRotate_Y_180_360";
    // Sounds played by fixed name.
    static constexpr std::string_view kPopSound = "Pop (6)";
    static constexpr std::string_view kClearSound = "exclamation_Pos_07开心语气音4";
    static constexpr std::string_view kJewelSound = "拾取宝石2";
    // Where a dead ball's model goes.
    static constexpr float kHidden = 999;
    static constexpr float kColliderOffAfter = 0.1f;
    static constexpr float kBackToStartAfter = 1.0f;

    engine::Transform* _transform = nullptr;
    engine::GameObject* _model = nullptr;
    engine::Transform* _modelPos = nullptr;
    engine::Animator* _jumpAnimator = nullptr;
    engine::Animator* _rotateAnimator = nullptr;
    engine::SphereCollider* _sphereCollider = nullptr;
    bool isInit = false;
    bool isDied = false;
    int maxCombo = 0;
    engine::Ray ray;
    engine::RaycastHit hit;
    std::string nowTag;
    std::vector<std::string> stepSoundName, comboSoundName, colorPointSoundName, jewelSoundName,
        deadSoundName;
    int showScore = 0;
    int soundIndex = 0;
    bool isRoate180 = false;

    void GetTriggerTag();
    void UpdatePlayerPos();
    void GameOver();
    void ClearLevel();
    void NormalType();
    void ChallengeType();
    void EmoChangeByCondition(int value);
    void SphereDestoryAnim();
    engine::Routine WaiteShowStartPanel();
    engine::Routine SphereColliderDestory();

    void PlaySphereRotationAnim_X();
    void PlayRotate_X_Anim180();
    void PlaySphereRotationAnim_Y_0_360();
    void PlaySphereRotationAnim_Y_0_180();
    void PlaySphereRotationAnim_Y_180_360();

    void GameStateEvent(GameState state);
    // The start-of-run set-up (GDPR, Start and Revive).
    void Init();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void PlayRotation(std::string_view state);
    void PlayRandomSound(const std::vector<std::string>& names);
    // Adds showScore to the score and shows it over the step.
    void AddPoints(StepController* step);
    void ShowScoreOver(StepController* step);
    void LandOnStep(StepController* step);
    void LandOnComboPoint(StepController* step);
    void LandOnColorPoint(StepController* step);
    void LandOnJewel(StepController* step);
    void RestartBounceFrozen();

    engine::EventHandle handle = 0;
    bool subscribed = false;
    bool landed = false;  // the last landing judged found a step to stand on
};
