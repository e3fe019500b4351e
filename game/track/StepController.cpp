/*
 * Drives one reusable track step: what it carries, its looks and its landing effects. Awake finds
 * the two mesh transforms and Start the other parts; only if all are found does `complete` let the
 * operations on content and animations run. Init then clears the step and rolls new content from
 * the current stage, sharing the colour step's id and the count of pending combo points with the
 * other steps through StepList. Carried objects are never created or destroyed here, only moved
 * along x, and isSetObj keeps a second one from being placed.
 */
#include "game/track/StepController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/flow/GameManager.h"
#include "game/track/StepAddScoreEffect.h"
#include "game/track/StepCloudEffect.h"
#include "game/track/StepComboTextEffect.h"
#include "game/track/StepConfettiEffect.h"
#include "game/track/StepDestroyAnim.h"
#include "game/track/StepList.h"
#include "game/track/StepMoveAnim.h"
#include "game/track/StepScaleAnim.h"
#include "game/track/StepStarExplosion.h"

namespace {

constexpr float kMinModelScale = 0.65f;
// The colour point moves on by 20 ids, modulo the pool: 20, 19, 18, ... with 21 steps.
constexpr int kColorStepStride = 20;
constexpr int kComboRunMin = 5;
constexpr int kComboRunMax = 15;

const engine::Vector3 kModelPos{0, 0.06f, 0};
const engine::Vector3 kModelScale{1.7f, 1.7f, 1.7f};
const engine::Vector3 kComboModelPos{0, 0.57f, 0};
const engine::Vector3 kComboModelScale{2, 2, 2};
const engine::Vector3 kModelEuler{-90, 180, 0};

const engine::Vector3 kComboBurstScale{1.6f, 1.6f, 1.6f};
constexpr float kComboBurstTime = 0.15f;
constexpr float kComboShrinkTime = 0.7f;
constexpr float kComboPulseTime = 0.484f;

// A probability as the rolls use it: a value below 0 never succeeds and one above 1 always
// does (the track logs such values once per stage row).
float Chance(float p) {
    return p > 0.0f ? std::min(p, 1.0f) : 0.0f;
}

// A class with no entry in an offset list counts as 0 there, so a short list in the stage row
// cannot cause a read past its end.
float Offset(const std::vector<float>& offsets, std::size_t i) {
    return i < offsets.size() ? offsets[i] : 0.0f;
}

// The combo tweens divide their durations by this: at speed 2 the 0.15 second burst takes 0.075.
float Speed() {
    return GameManager::Instance()->Speed();
}

// A failed lookup only ever clears `complete`, so one flag can be passed through a series of
// lookups and each missing part still gets its own log line.
engine::Transform* FindPart(engine::Transform* root, const char* path, bool& complete) {
    engine::Transform* part = root->Find(path);
    if (!part) {
        engine::Log::Error(root->Path() + ": the step has no \"" + path + "\"");
        complete = false;
    }
    return part;
}

// A missing object is logged by FindPart alone; the second message is for an object that exists
// but lacks the component.
template <class T>
T* FindEffect(engine::Transform* root, const char* path, const char* typeName, bool& complete) {
    engine::Transform* part = FindPart(root, path, complete);
    T* effect = part ? part->gameObject()->GetComponent<T>() : nullptr;
    if (part && !effect) {
        engine::Log::Error(root->Path() + ": \"" + path + "\" has no " + typeName);
        complete = false;
    }
    return effect;
}

void SetModel(engine::Transform* model, const engine::MeshPtr& mesh,
              const engine::TexturePtr& texture, const engine::Vector3& pos,
              const engine::Vector3& scale) {
    if (!model) return;
    if (auto* renderer = model->gameObject()->GetComponent<engine::MeshRenderer>()) {
        renderer->mesh = mesh;
        renderer->material()->mainTexture = texture;
    }
    model->localPosition = pos;
    model->localScale = scale;
    model->localRotation = engine::Quaternion::Euler(kModelEuler);
}

}  // namespace

int StepController::RollInteger(int a, int b) {
    return rollInteger ? rollInteger(a, b) : engine::Random::RangeInclusive(a, b);
}

float StepController::RollValue(float min, float max) {
    return rollValue ? rollValue(min, max) : engine::Random::Range(min, max);
}

// With p = 0.25, rolls 0 to 24 succeed: 25 in 100 from 0, but 24 in 99 from 1. The highest roll
// gives 0.99, so p = 1 always succeeds.
bool StepController::Roll(int from, float p) {
    tRandom = static_cast<float>(RollInteger(from, 99));
    return tRandom / 100.0f < Chance(p);
}

// These two are found ahead of Start so that ChangeModel and ChangeComboEffectModel can already
// dress the step; both skip a transform that is still null.
void StepController::Awake() {
    _transform = transform();
    bool found = true;  // judged when the scene starts, with the other parts
    _modelTransform = FindPart(_transform, "Step/Model/Model", found);
    _comboModelEffect = FindPart(_transform, "Step/ComboModelEffect/Model", found);
}

void StepController::Start() {
    // Takes up the result of the Awake lookups, whose own flag was dropped.
    bool found = _modelTransform && _comboModelEffect;
    modelTransform = FindPart(_transform, "Step/Model", found);
    jewelPos = FindPart(_transform, "Step/Jewel", found);
    comboPointPos = FindPart(_transform, "Step/ComboPoint", found);
    colorPointPos = FindPart(_transform, "Step/ColorPoint", found);
    trapPos = FindPart(_transform, "Step/Trap", found);
    flagPos = FindPart(_transform, "Step/Flag", found);
    stepDestroyAnim = FindEffect<StepDestroyAnim>(_transform, "Step", "StepDestroyAnim", found);
    stepScaleAnim = FindEffect<StepScaleAnim>(_transform, "Step", "StepScaleAnim", found);
    stepMoveAnim = gameObject()->GetComponent<StepMoveAnim>();
    if (!stepMoveAnim) {
        engine::Log::Error(_transform->Path() + ": the step has no StepMoveAnim");
        found = false;
    }
    stepAddScoreEffect =
        FindEffect<StepAddScoreEffect>(_transform, "AddScoreEffect", "StepAddScoreEffect", found);
    stepComboTextEffect = FindEffect<StepComboTextEffect>(_transform, "ComboTextEffect",
                                                          "StepComboTextEffect", found);
    stepCloudEffect =
        FindEffect<StepCloudEffect>(_transform, "CloudEffect", "StepCloudEffect", found);
    stepConfettiEffect =
        FindEffect<StepConfettiEffect>(_transform, "ConfettiEffect", "StepConfettiEffect", found);
    stepStarExplosion = FindEffect<StepStarExplosion>(_transform, "StarExplosion (Red)",
                                                      "StepStarExplosion", found);
    // Recorded before any shrinking through SetModelScale, as Init(true, ...) returns the model to
    // this size.
    if (modelTransform) _startModelScale = modelTransform->localScale;
    complete = found;
}

engine::Vector3 StepController::Pos() const {
    return _transform->position();
}

void StepController::SetPos(const engine::Vector3& world) {
    _transform->SetPosition(world);
}

// A step without a model counts as already at its smallest.
bool StepController::IsScaleMin() const {
    return !modelTransform || modelTransform->localScale.x <= kMinModelScale;
}

void StepController::Init(bool isInit, int stepNum) {
    if (!complete) return;
    stepDestroyAnim->Init();
    stepScaleAnim->Init();
    // Both tweens must stop before ClearStep resets the scales they drive, or a running one would
    // go on changing them.
    engine::Tween::Stop(comboPointPos->gameObject());
    engine::Tween::Stop(_comboModelEffect->parent()->gameObject());
    ClearStep();

    if (isInit) {
        _transform->localPosition = _startPos;
        modelTransform->localScale = _startModelScale;
        // With stepNum 3, steps 0 to 3 leave here, before any roll is made or any shared count in
        // StepList changes.
        if (stepNum >= id) {
            stepMoveAnim->isMove = false;
            return;
        }
    }

    const GameStage& stage = GameManager::Instance()->nowGameStage;
    // The step's own x comes first and is rolled whatever the step goes on to carry; the objects'
    // x values below are local and so relative to it.
    RollLateralClass(stage);

    StepList* track = StepList::Instance();
    // The colour step does not touch the pending combo count, so a run under way carries on at a
    // later step. Setting isSetObj makes the trap and gem calls at the end return without rolling.
    if (track && id == track->ColorStepID()) {
        track->SetColorStepID(track->ColorStepID() + kColorStepStride);
        _setX = RollValue(stage.ColorPoint_DisMin(), stage.ColorPoint_DisMax());
        Show(colorPointPos, _setX);
        isSetObj = true;
    } else {
        if (Roll(0, stage.stepMove_P)) {
            stepMoveAnim->isMove = true;
            isSetObj = true;
            return;  // a gliding step carries nothing
        }
        stepMoveAnim->isMove = false;
        // Each step that gets this far uses up one pending point, without a roll for whether it
        // appears.
        if (track && track->ComboPointNum() > 0) {
            track->SetComboPointNum(track->ComboPointNum() - 1);
            _setX = RollValue(stage.ComboPoint_DisMin(), stage.ComboPoint_DisMax());
            Show(comboPointPos, _setX);
            isSetObj = true;
            isCombo = true;
            return;
        }
        // This step only starts the run; the next steps that roll content carry the points.
        if (Roll(1, stage.comboPoint_P) && track)
            track->SetComboPointNum(RollInteger(kComboRunMin, kComboRunMax));
    }

    // The gem gets its chance only when the trap's roll fails: with 0.2 for the trap and 0.5 for
    // the gem, a free step carries a gem 0.8 * 0.5 = 40% of the time.
    SetPosByX(trapPos, stage.trap_P, stage.Trap_DisMin(), stage.Trap_DisMax());
    SetPosByX(jewelPos, stage.jewel_P, stage.Jewel_DisMin(), stage.Jewel_DisMax());
}

// With step_P {0.3, 0.5, 0.2}, a roll of 60 gives r = 0.6 and lands in class 1 (above 0.3, up to
// 0.8); r = 0.9 passes it and lands in class 2 (above 0.5, up to 1.0). The first match wins, so
// the order of the classes matters. If none matches, x keeps its value.
void StepController::RollLateralClass(const GameStage& stage) {
    tRandom = static_cast<float>(RollInteger(0, 99));
    const float r = tRandom / 100.0f;
    // Class 0 takes the rolls below its probability; class i takes those above the previous
    // class's own probability (not the running sum) up to the running sum plus its own.
    float sum = 0;
    for (std::size_t i = 0; i < stage.step_P.size(); ++i) {
        const float p = Chance(stage.step_P[i]);
        const bool match = i == 0 ? r < p : (r > Chance(stage.step_P[i - 1]) && r <= sum + p);
        if (match) {
            _setX = RollValue(Offset(stage.step_DisMin, i), Offset(stage.step_DisMax, i));
            _transform->localPosition.x = _setX;
            return;
        }
        sum += p;
    }
}

void StepController::SetPosByX(engine::Transform*& _pos, float p, float min, float max) {
    // Tested before the roll, so an occupied step draws no random number; scripted rolls depend on
    // this.
    if (isSetObj) return;
    if (!Roll(0, p)) return;
    _setX = RollValue(min, max);
    Show(_pos, _setX);
    isSetObj = true;
}

void StepController::InitEnd(bool isInit) {
    if (!complete) return;
    stepDestroyAnim->Init();
    ClearStep();
    stepMoveAnim->StopAnim();
    if (isInit) _transform->localPosition = _startPos;
    // Must follow ClearStep, which has just moved the flag aside with the other objects.
    flagPos->localPosition.x = 0;
}

void StepController::ClearStep() {
    if (!complete) return;
    isSetObj = false;
    isCombo = false;
    _comboModelEffect->parent()->localScale = engine::Vector3::zero();
    // PlayComboDestoryAnim ends with the point at zero scale, so it would stay invisible on its
    // next use without this.
    comboPointPos->localScale = engine::Vector3::one();
    for (engine::Transform* object : {comboPointPos, jewelPos, colorPointPos, trapPos, flagPos})
        Hide(object);
    StopComboTextEffect();
    StopAddScoreEffect();
}

// The offset adds up over repeated hides (x = 0 becomes 999, then 1998), which Show undoes in one
// go because it assigns x instead of subtracting.
void StepController::Hide(engine::Transform* object) const {
    object->localPosition += targetEndDis;
}

void StepController::Show(engine::Transform* object, float x) const {
    object->localPosition.x = x;
}

void StepController::DestoryStep() {
    _transform->localPosition += targetEndDis;
}

void StepController::ChangeModel(const engine::MeshPtr& mesh, const engine::TexturePtr& texture) {
    SetModel(_modelTransform, mesh, texture, kModelPos, kModelScale);
}

void StepController::ChangeComboEffectModel(const engine::MeshPtr& mesh,
                                            const engine::TexturePtr& texture) {
    SetModel(_comboModelEffect, mesh, texture, kComboModelPos, kComboModelScale);
}

// Works from the current size, so calls compound: with value 2 each call keeps 98%, and ten calls
// leave about 82%.
void StepController::SetModelScale(float value) {
    if (!modelTransform) return;
    const engine::Vector3 s = modelTransform->localScale;
    modelTransform->localScale = engine::Vector3::Lerp(s, s - s * value, 0.01f);
}

void StepController::PlayStepDestoryAnim() {
    if (!complete) return;
    stepMoveAnim->StopAnim();
    stepDestroyAnim->PlayAnim();
}

void StepController::PlayStepScaleAnim() {
    if (complete) stepScaleAnim->PlayAnim();
}

// First half of a chain: the point swells to 1.6, then ComboDestoryAnimEnd shrinks it to nothing,
// 0.85 seconds in all at speed 1. Each half reads the speed when it starts.
void StepController::PlayComboDestoryAnim() {
    if (!complete) return;
    engine::Tween::ScaleTo(comboPointPos->gameObject(),
                           {.scale = kComboBurstScale,
                            .time = kComboBurstTime / Speed(),
                            .ease = engine::Ease::Linear,
                            .isLocal = true,
                            .onComplete = [this] { ComboDestoryAnimEnd(); }});
}

void StepController::ComboDestoryAnimEnd() {
    if (!complete) return;
    engine::Tween::ScaleTo(comboPointPos->gameObject(), {.scale = engine::Vector3::zero(),
                                                         .time = kComboShrinkTime / Speed(),
                                                         .ease = engine::Ease::Linear,
                                                         .isLocal = true});
}

// Scales the parent that ClearStep sets to zero, so the mesh below keeps the scale from
// ChangeComboEffectModel. ComboScaleAnimEnd brings it back down in the same time, 0.968 seconds
// for both at speed 1.
void StepController::PlayComboScaleAnim() {
    if (!complete) return;
    engine::Tween::ScaleTo(_comboModelEffect->parent()->gameObject(),
                           {.scale = engine::Vector3::one(),
                            .time = kComboPulseTime / Speed(),
                            .onComplete = [this] { ComboScaleAnimEnd(); }});
}

void StepController::ComboScaleAnimEnd() {
    if (!complete) return;
    engine::Tween::ScaleTo(_comboModelEffect->parent()->gameObject(),
                           {.scale = engine::Vector3::zero(), .time = kComboPulseTime / Speed()});
}

void StepController::PlayJewelDestoryAnim() {
    if (!complete) return;
    // The gem's world x must be read before Hide, or the confetti would burst 999 units to the
    // side.
    stepConfettiEffect->PlayAnim(jewelPos->position().x);
    Hide(jewelPos);
}

void StepController::PlayColorPointDestroyAnim() {
    if (complete) Hide(colorPointPos);
}

void StepController::PlayCloudEffect(float posX) {
    if (complete) stepCloudEffect->PlayAnim(posX);
}

void StepController::PlayAddScoreEffect(std::string_view value) {
    if (complete) stepAddScoreEffect->PlayEffect(value);
}

void StepController::StopAddScoreEffect() {
    if (complete) stepAddScoreEffect->StopEffect();
}

// Needs the combo point still in place, so it has to come before a ClearStep moves the point away.
void StepController::PlayComboTextEffect(std::string_view /*value*/) {
    if (complete) stepStarExplosion->PlayAnim(comboPointPos->position().x);
}

void StepController::StopComboTextEffect() {
    if (complete) stepComboTextEffect->StopEffect();
}
