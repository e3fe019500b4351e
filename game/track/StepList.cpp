/*
 * Lays the pool out and keeps it turning. GameStateEvent starts a run through Init or continues it
 * through Revive, and each call of SetEndStepID then carries the step after endStepId to
 * endStepPos_Z and gives it new content. Both layouts call ResetConveyor first, so recycling
 * begins again at step 0, one spacing past the last step. A step's id doubles as its index in
 * stepList, which is what the modulo arithmetic in recycling and in the two re-skin routines
 * relies on. In challenge mode the landed-step count also decides where the finish flag goes and
 * when recycling ends.
 */
#include "game/track/StepList.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/StepModelManager.h"

namespace {

constexpr int kPoolSize = 21;
// Colour points fall on every 20th step of the track: with 21 steps in the pool the id that
// takes the next one walks 20, 19, 18, ... as the steps come round in id order.
constexpr int kColorStepStart = 20;
// Steps from the start that stay plain when the pool is laid out, and after a revive.
constexpr int kPlainStepsAtStart = 5;
// Used by Revive outside challenge mode only; a challenge revive passes kPlainStepsAtStart
// instead.
constexpr int kPlainStepsAfterRevive = 10;
constexpr double kScaleAnimWait = 0.07;
constexpr double kChangeModelWait = 0.1;

struct ComboWord {
    const char* key;
    const char* path;
};
constexpr ComboWord kComboWords[] = {
    {"fabulous", "UI/Num/Combo/UI_2004_fabulous"},   {"fantasy", "UI/Num/Combo/UI_2004_fantasy"},
    {"great", "UI/Num/Combo/UI_2004_great"},         {"perfect", "UI/Num/Combo/UI_2004_perfect"},
    {"wonderful", "UI/Num/Combo/UI_2004_wonderful"},
};

int LandedSteps() {
    PlayerInfo* info = PlayerInfo::Instance();
    return info ? info->StepNum() : 0;
}

// A NaN fails both comparisons, so it is reported like a value out of range.
bool IsChance(float p) {
    return p >= 0.0f && p <= 1.0f;
}

std::string Number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

void StepList::Awake() {
    for (const ComboWord& word : kComboWords)
        comboSpriteDic[word.key] = engine::Resources::LoadSprite(word.path);
}

void StepList::Start() {
    _transform = transform();
    const float movePos = GameManager::Instance()->movePos;
    stepList.reserve(kPoolSize);
    for (int i = 0; i < kPoolSize; ++i) {
        const std::string name = "Step (" + std::to_string(i) + ")";
        engine::Transform* child = _transform->Find(name);
        StepController* step =
            child ? child->gameObject()->GetComponent<StepController>() : nullptr;
        if (!step) {
            engine::Log::Error(_transform->Path() + ": no step \"" + name +
                               "\" with a StepController");
            continue;
        }
        // With a movePos of 5, step 3 starts at z 15 and step 20 at z 100; ResetConveyor then puts
        // the first recycled step at 21 * 5 = 105, so the spacing runs on without a gap.
        step->SetStartPos({0, 0, static_cast<float>(i) * movePos});
        step->SetID(i);
        stepList.push_back(step);
    }
    // Counted from the steps found, not from kPoolSize, so an index taken modulo stepCount stays
    // inside stepList.
    stepCount = static_cast<int>(stepList.size());
    handle =
        GameManager::Instance()->GameStateEvent.Add([this](GameState s) { GameStateEvent(s); });
    subscribed = true;
}

// The handler captures `this`, so it has to be removed before the object goes away. `subscribed`
// covers the case where Start never ran, and the null check the case where the GameManager is gone
// first.
void StepList::OnDestroy() {
    if (subscribed) {
        if (GameManager* gm = GameManager::Instance()) gm->GameStateEvent.Remove(handle);
        subscribed = false;
    }
    ClearInstance();
}

// In a pool of 21, a value of 40 is stored as 19. While the pool is still empty the value is kept
// as it is, since a remainder by zero is undefined.
void StepList::SetColorStepID(int value) {
    colorStepId = stepCount > 0 ? value % stepCount : value;
}

// The two flags make repeated events harmless: GDPR followed by Start lays the pool out once, and
// a second Revive without a Play in between does nothing. Play clears both flags for the next
// round.
void StepList::GameStateEvent(GameState state) {
    switch (state) {
        case GameState::GDPR:
        case GameState::Start:
            if (!isInit) {
                Init();
                isInit = true;
            }
            break;
        case GameState::Play:
            isInit = false;
            isRevive = false;
            break;
        case GameState::Revive:
            if (!isRevive) {
                Revive();
                isRevive = true;
            }
            break;
        case GameState::Guid:
        case GameState::Stop:
        case GameState::StageClear:
            break;
    }
}

// With endStepId at -1 the first recycled step is (-1 + 1) % stepCount, which is step 0.
// comboPointNum is not touched here: Init clears it separately and Revive leaves it as it was.
void StepList::ResetConveyor() {
    endStepId = -1;
    colorStepId = kColorStepStart;
    endStepPos_Z = static_cast<float>(stepCount) * GameManager::Instance()->movePos;
}

void StepList::Init() {
    ++initCount;
    if (StepModelManager* skins = StepModelManager::Instance()) skins->Init();
    ResetConveyor();
    comboPointNum = 0;
    CheckStageInForce();
    for (StepController* step : stepList) {
        step->Init(true, kPlainStepsAtStart);
        ApplySkin(step);
    }
    GameManager* gm = GameManager::Instance();
    // SetEndStepID lays the flag when stepNum equals the landed steps plus one, which a stepNum of
    // 0 never meets for a count of 0 or more. The flag therefore has to go on the last step during
    // the layout.
    if (gm->M_GameStageType() == GameStageType::challenge && gm->nowGameStage.stepNum == 0 &&
        !stepList.empty())
        stepList.back()->InitEnd(true);
}

void StepList::Revive() {
    GameManager* gm = GameManager::Instance();
    CheckStageInForce();
    if (gm->M_GameStageType() != GameStageType::challenge) {
        ResetConveyor();
        for (StepController* step : stepList) step->Init(true, kPlainStepsAfterRevive);
        return;
    }
    const int s = LandedSteps();
    engine::Log::Info(std::to_string(s));
    ResetConveyor();
    // With stepNum 50 and 60 steps landed, n is 10 and flagId 11: steps 0 to 10 get ordinary
    // content, step 11 the flag, and 12 to 20 go to DestoryStep. With 45 landed, n is 25 and
    // flagId 26 matches no step, so the whole pool is laid as ordinary steps.
    const int n = gm->nowGameStage.stepNum + 20 - s;
    if (n < 0) {
        for (StepController* step : stepList) step->Init(true, kPlainStepsAtStart);
        return;
    }
    // With n of 20 or 21 the flag had already been laid before the ball fell (s is L or
    // L - 1): recycling will not lay it again, so it goes on the last step of the pool or the
    // level could never be finished. With a larger n it is still to come and recycling lays it.
    int flagId = n + 1;
    if (n == stepCount - 1 || n == stepCount) flagId = stepCount - 1;
    for (StepController* step : stepList) {
        const int id = step->ID();
        if (id < flagId)
            step->Init(true, kPlainStepsAtStart);
        else if (id == flagId)
            step->InitEnd(true);
        else
            step->DestoryStep();
    }
}

// Needs a pool that is not empty, which SetEndStepID checks. After step 20 the id wraps to 0.
// endStepPos_Z moves on only after the step is placed, so between calls it marks the next free
// place.
StepController* StepList::MoveNextStepToEnd() {
    endStepId = (endStepId + 1) % stepCount;
    endStep = stepList[static_cast<std::size_t>(endStepId)];
    endStep->SetPos({0, 0, endStepPos_Z});
    endStepPos_Z += GameManager::Instance()->movePos;
    return endStep;
}

void StepList::SetEndStepID(int /*ignored*/) {
    if (stepCount == 0) return;
    GameManager* gm = GameManager::Instance();
    CheckStageInForce();
    if (gm->M_GameStageType() != GameStageType::challenge) {
        MoveNextStepToEnd()->Init(false, kPlainStepsAtStart);
        ApplySkin(endStep);
        return;
    }
    // The count is read at the moment of the call, so updating it before or after this call shifts
    // the flag by one step. With stepNum 50, counts up to 48 lay ordinary steps, 49 lays the flag
    // and 50 or more lays nothing.
    const int s = LandedSteps();
    const int L = gm->nowGameStage.stepNum;
    if (L == s + 1) {
        MoveNextStepToEnd()->InitEnd(false);
    } else if (s < L - 1) {
        MoveNextStepToEnd()->Init(false, kPlainStepsAtStart);
        ApplySkin(endStep);
    }
    // Otherwise the flag already lies ahead and the pool is no longer recycled.
}

void StepList::SetStepListScale() {
    // Step 0 answers for the whole pool: once it is at its smallest, no step is scaled.
    if (stepList.empty() || stepList.front()->IsScaleMin()) return;
    const float value = GameManager::Instance()->stepScale_Value;
    for (StepController* step : stepList) step->SetModelScale(value);
}

// Without a manager or a current skin the step keeps the model it has.
void StepList::ApplySkinToModel(StepController* step) const {
    StepModelManager* skins = StepModelManager::Instance();
    StepModelInfo* skin = skins ? skins->NowStepModel() : nullptr;
    if (skin) step->ChangeModel(skin->GetMesh(), skin->GetTexture());
}

void StepList::ApplySkinToComboCopy(StepController* step) const {
    StepModelManager* skins = StepModelManager::Instance();
    StepModelInfo* skin = skins ? skins->NowStepModel() : nullptr;
    if (skin) step->ChangeComboEffectModel(skin->GetMesh(), skin->GetTexture());
}

void StepList::ApplySkin(StepController* step) const {
    ApplySkinToModel(step);
    ApplySkinToComboCopy(step);
}

// The start is fixed once: from step 18 the wave runs 18, 19, 20, 0 and on to 17. The skin is
// looked up anew for each model, so a change during the wave reaches the steps still to come. The
// routine uses this object after every wait, so the track must outlive it.
engine::Routine StepList::PlayStepListScaleAnim() {
    for (StepController* step : stepList) ApplySkinToComboCopy(step);
    const int from = nowStep ? nowStep->ID() : 0;
    for (int k = 0; k < stepCount; ++k) {
        StepController* step = stepList[static_cast<std::size_t>((from + k) % stepCount)];
        ApplySkinToModel(step);
        step->PlayStepScaleAnim();
        co_await engine::Wait(kScaleAnimWait);
    }
}

engine::Routine StepList::PlayStepChangeModelAnim() {
    const int from = nowStep ? nowStep->ID() : 0;
    // Counting from 1 to stepCount makes the step under the ball the last to change: from 18 the
    // order is 19, 20, 0 and on to 18.
    for (int k = 1; k <= stepCount; ++k) {
        ApplySkinToModel(stepList[static_cast<std::size_t>((from + k) % stepCount)]);
        co_await engine::Wait(kChangeModelWait);
    }
}

void StepList::CheckStageInForce() {
    GameManager* gm = GameManager::Instance();
    const int mode = static_cast<int>(gm->M_GameStageType());
    const int row =
        gm->M_GameStageType() == GameStageType::challenge ? gm->NowChallengLevel() : gm->NowLevel();
    // SetEndStepID comes through here on each recycling, so a row already checked must return
    // early. Only the last row is remembered, and the mode is part of the key because both modes
    // count their rows separately.
    if (mode == checkedMode && row == checkedRow) return;
    checkedMode = mode;
    checkedRow = row;

    const GameStage& stage = gm->nowGameStage;
    std::string faults;
    auto note = [&faults](const std::string& text) {
        faults += (faults.empty() ? "" : "; ") + text;
    };
    const std::pair<const char*, float> chances[] = {{"stepMove_P", stage.stepMove_P},
                                                     {"comboPoint_P", stage.comboPoint_P},
                                                     {"trap_P", stage.trap_P},
                                                     {"jewel_P", stage.jewel_P}};
    for (const auto& [name, p] : chances) {
        if (!IsChance(p)) note(std::string(name) + " " + Number(p) + " is outside 0..1");
    }
    for (std::size_t i = 0; i < stage.step_P.size(); ++i) {
        if (!IsChance(stage.step_P[i]))
            note("step_P[" + std::to_string(i) + "] " + Number(stage.step_P[i]) +
                 " is outside 0..1");
    }
    if (stage.step_DisMin.size() < stage.step_P.size() ||
        stage.step_DisMax.size() < stage.step_P.size())
        note("step_DisMin/step_DisMax shorter than step_P; missing offsets read as 0");
    if (faults.empty()) return;
    const char* document = mode == static_cast<int>(GameStageType::challenge) ? "ChallengeConfigure"
                                                                              : "StageConfigure";
    engine::Log::Error(std::string(document) + " row " + std::to_string(row) + ": " + faults +
                       "; probabilities are read as 0 below 0 and as 1 above 1");
}
