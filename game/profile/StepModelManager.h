// StepModelManager: picks the step-skin set the track is drawn with and answers for the
// ownership of step skins. The sets are listed by the scene builder; ownership questions
// and grants always go to the first set, which is also the one in play.
//
// Init (each new track) makes the first set current and starts every set at its first
// owned variant, so each run begins in the same look.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"
#include "game/profile/StepModelInfo.h"
#include "game/profile/Unlocks.h"

class StepModelManager : public engine::Component, public engine::SceneSingleton<StepModelManager> {
public:
    BALLHOP_COMPONENT(StepModelManager)

    // ---- scene values -----------------------------------------------------------------
    std::vector<StepModelInfo*> allStepModelList;

    // ---- state ------------------------------------------------------------------------
    int allStepModelID = 0;
    StepModelInfo* nowStepModel = nullptr;  // the set in use

    void Awake() override;
    void OnDestroy() override;

    StepModelInfo* NowStepModel() const { return nowStepModel; }
    int AllStepModelID() const { return allStepModelID; }
    // Selects set number `value` modulo the number of sets (negative numbers wrap too).
    void SetAllStepModelID(int value);

    void Init();
    bool IsGetStepModelAllListById(int id) const;
    void GetAStepModelAllListById(int id);
    // Grants every skin that `reached` wins (kStepSkinUnlocks) and is not owned yet, marking
    // it on the step-skin tab for its animation.
    void GrantWon(UnlockBy by, int reached);

private:
    StepModelInfo* FirstSet() const;
};
