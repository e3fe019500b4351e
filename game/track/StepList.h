// StepList: the track, a fixed pool of 21 steps under the track root ("Step (0)" to
// "Step (20)") that works as a conveyor (the Object Pool pattern). At the start of a run the
// pool is laid out from the origin, one step every movePos units; after every landing the
// ball writes EndStepID and the step with the next id in turn (the one just left behind)
// is lifted off and put down again at the far end with freshly rolled content, so the ball
// never reaches the end of the pool. A revive lays the pool out again from the start.
//
// The track also keeps the counters that spread content over it: the id of the step that
// takes the next colour point (every 20th step of the track) and the combo points still to
// be laid on coming steps. It places the finish flag of a challenge level, shrinks every
// step a little per landing and re-skins the pool when the ball takes a colour point.
//
// Positions: z forward, x lateral. Start positions are local to the track root and recycled
// steps are put down in world space; the scene keeps the root at the origin, unturned and
// unscaled, so the two agree.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/Sprite.h"
#include "game/flow/GameTypes.h"
#include "game/track/StepController.h"

class StepList : public engine::Component, public engine::SceneSingleton<StepList> {
public:
    BALLHOP_COMPONENT(StepList)

    // ---- scene values -------------------------------------------------------------------
    std::vector<engine::SpritePtr> scoreSpriteList;  // digits 0 to 9, in digit order
    // Combo words by name, loaded at creation.
    std::map<std::string, engine::SpritePtr, std::less<>> comboSpriteDic;

    // ---- state --------------------------------------------------------------------------
    engine::Transform* _transform = nullptr;
    std::vector<StepController*> stepList;  // the pool, in id order
    StepController* nowStep = nullptr;      // the step the ball last landed on
    StepController* endStep = nullptr;      // the step last put down at the far end
    float endStepPos_Z = 0;                 // where the next recycled step goes
    int endStepId = -1;                     // id of the step last recycled
    int comboPointNum = 0;                  // combo points still to be laid
    int colorStepId = 0;                    // id of the step that takes the next colour point
    int stepCount = 0;
    bool isRevive = false;
    bool isInit = false;

    // ---- properties ---------------------------------------------------------------------
    StepController* NowStep() const { return nowStep; }
    void SetNowStep(StepController* step) { nowStep = step; }
    StepController* EndStep() const { return endStep; }
    void SetEndStep(StepController* step) { endStep = step; }
    int EndStepID() const { return endStepId; }
    // Recycles one step; the value written is ignored.
    void SetEndStepID(int ignored);
    int ComboPointNum() const { return comboPointNum; }
    void SetComboPointNum(int value) { comboPointNum = value; }
    int ColorStepID() const { return colorStepId; }
    // Stores the value modulo the pool size.
    void SetColorStepID(int value);
    int StepCount() const { return stepCount; }

    // ---- operations ---------------------------------------------------------------------
    // Lays the whole pool out for the current mode (every call rolls a fresh layout).
    void Init();
    // Lays the pool out again after a revive.
    void Revive();
    // Shrinks every step a little, until step 0 has reached its smallest size.
    void SetStepListScale();
    // Re-skins the pool after a colour point: every combo copy at once, then the models one
    // by one from the step under the ball, each scaling back to full size, 0.07 s apart.
    // The caller starts the routine.
    engine::Routine PlayStepListScaleAnim();
    // Re-skins the models one by one from the step after the ball, 0.1 s apart.
    engine::Routine PlayStepChangeModelAnim();
    void GameStateEvent(GameState state);
    // How often the pool has been laid out (for tests and reports).
    int InitCount() const { return initCount; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The current step skin on a step's model and on its combo copy.
    void ApplySkin(StepController* step) const;
    void ApplySkinToModel(StepController* step) const;
    void ApplySkinToComboCopy(StepController* step) const;
    // Back to the start of the pool: nothing recycled yet, colour point on step 20.
    void ResetConveyor();
    // Lifts the next step in turn off the track and puts it down at the far end.
    StepController* MoveNextStepToEnd();
    // Logs, once per stage row, what in the row in force the steps cannot use as written.
    void CheckStageInForce();

    engine::EventHandle handle = 0;
    bool subscribed = false;
    int initCount = 0;
    // The stage row last checked: mode and row index (-1: none yet).
    int checkedMode = -1;
    int checkedRow = -1;
};
