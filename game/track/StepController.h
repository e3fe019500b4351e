// StepController: one step (tile) of the track's pool. The track places it and tells it to
// roll what it carries; it can also become the finish-flag step of a challenge level or be
// moved out of play, shows the current step skin, and plays the small animations and effects
// of a landing on it.
//
// Layout under the step's root (the root carries this and the glide, StepMoveAnim):
//   "Step"                         the sink (StepDestroyAnim) and scale-back (StepScaleAnim)
//   "Step/Model"                   the model root, shrinking during a run; the "Step" collider
//   "Step/Model/Model"             the step's mesh
//   "Step/ComboModelEffect[/Model]" the combo copy, pulsing when a combo point is taken
//   "Step/Jewel", "Step/ComboPoint", "Step/ColorPoint", "Step/Trap", "Step/Flag"
//                                  the five carried objects, with their tagged colliders
//   "AddScoreEffect", "ComboTextEffect", "CloudEffect", "ConfettiEffect",
//   "StarExplosion (Red)"          the effects
// Every collider sits two levels under the root, so the ball finds the step from what its
// landing ray hit through the collider's parent's parent.
//
// A step carries at most one object. A carried object is shown by setting its local x (its
// height and depth stay as the scene placed them) and hidden by moving it 999 units to the
// side. What a step carries is rolled, in this fixed order, from the stage row in force:
// the lateral class of the step, the colour point (on the step the track names), the glide,
// a pending combo point or the start of a combo run, the trap, the gem; each later roll is
// made only while the step is still free.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

class StepDestroyAnim;
class StepScaleAnim;
class StepMoveAnim;
class StepAddScoreEffect;
class StepComboTextEffect;
class StepCloudEffect;
class StepConfettiEffect;
class StepStarExplosion;
class GameStage;

class StepController : public engine::Component {
public:
    BALLHOP_COMPONENT(StepController)

    // Where the rolls of every step come from: engine::Random while these are empty. Tests
    // set them to script the rolls. `rollInteger(a, b)` is an integer from a to b, both
    // included; `rollValue(min, max)` a value between min and max.
    static inline std::function<int(int, int)> rollInteger;
    static inline std::function<float(float, float)> rollValue;

    // ---- parts, found at creation and when the scene starts ----------------------------
    engine::Transform* _modelTransform = nullptr;    // "Step/Model/Model"
    engine::Transform* _comboModelEffect = nullptr;  // "Step/ComboModelEffect/Model"
    engine::Transform* _transform = nullptr;         // the root
    int id = 0;
    engine::Vector3 _startModelScale;  // of "Step/Model" when the scene starts
    engine::Vector3 _startPos;         // local start position of the root
    StepDestroyAnim* stepDestroyAnim = nullptr;
    StepScaleAnim* stepScaleAnim = nullptr;
    StepMoveAnim* stepMoveAnim = nullptr;
    StepAddScoreEffect* stepAddScoreEffect = nullptr;
    StepComboTextEffect* stepComboTextEffect = nullptr;
    StepCloudEffect* stepCloudEffect = nullptr;
    StepConfettiEffect* stepConfettiEffect = nullptr;
    StepStarExplosion* stepStarExplosion = nullptr;

    // ---- state --------------------------------------------------------------------------
    bool isSetObj = false;                        // carries an object or glides
    engine::Vector3 targetEndDis{999, 0, 0};      // out of play
    engine::Transform* modelTransform = nullptr;  // "Step/Model"
    engine::Transform* jewelPos = nullptr;
    engine::Transform* comboPointPos = nullptr;
    engine::Transform* colorPointPos = nullptr;
    engine::Transform* trapPos = nullptr;
    engine::Transform* flagPos = nullptr;
    bool isCombo = false;  // carries a combo point
    float _setX = 0;       // the last lateral value rolled
    float tRandom = 0;     // the last whole-number roll

    // ---- properties ---------------------------------------------------------------------
    int ID() const { return id; }
    void SetID(int value) { id = value; }
    void SetStartPos(const engine::Vector3& p) { _startPos = p; }
    const engine::Vector3& StartPos() const { return _startPos; }
    bool IsCombo() const { return isCombo; }
    engine::Vector3 Pos() const;
    void SetPos(const engine::Vector3& world);
    // The model is at its smallest: its local x scale is down to 0.65.
    bool IsScaleMin() const;
    // Every part of the layout above was found.
    bool IsComplete() const { return complete; }

    // ---- operations ---------------------------------------------------------------------
    // Resets the step and rolls its content. With isInit it first goes back to its start
    // position and full size, and a step whose id is at most stepNum stays plain and centred.
    void Init(bool isInit, int stepNum);
    // Makes this the finish-flag step (centred flag, no other content, no glide).
    void InitEnd(bool isInit);
    void ClearStep();
    // Moves the whole step out of play.
    void DestoryStep();
    void ChangeModel(const engine::MeshPtr& mesh, const engine::TexturePtr& texture);
    void ChangeComboEffectModel(const engine::MeshPtr& mesh, const engine::TexturePtr& texture);
    // Shrinks "Step/Model" by 1% of `value` of its size.
    void SetModelScale(float value);
    // Shows the object `_pos` at a lateral value between min and max if the step is still
    // free and a roll succeeds against p.
    void SetPosByX(engine::Transform*& _pos, float p, float min, float max);

    void PlayStepDestoryAnim();
    void PlayStepScaleAnim();
    void PlayComboDestoryAnim();
    void ComboDestoryAnimEnd();
    void PlayComboScaleAnim();
    void ComboScaleAnimEnd();
    void PlayJewelDestoryAnim();
    void PlayColorPointDestroyAnim();
    void PlayCloudEffect(float posX);
    void PlayAddScoreEffect(std::string_view value);
    void StopAddScoreEffect();
    // Plays the star burst at the combo point (the value is not used).
    void PlayComboTextEffect(std::string_view value);
    void StopComboTextEffect();

    void Awake() override;
    void Start() override;

private:
    static int RollInteger(int a, int b);
    static float RollValue(float min, float max);
    // A roll r from 0 to 99 (or as given) succeeds against p when r / 100 < p.
    bool Roll(int from, float p);
    void RollLateralClass(const GameStage& stage);
    void Hide(engine::Transform* object) const;
    void Show(engine::Transform* object, float x) const;

    bool complete = false;
};
