// StepList: the track, a fixed pool of 21 steps under the track root ("Step (0)" to
// "Step (20)"), laid out at the start of every run. Recycling, the revive re-layout, the
// content counters, shrinking and re-skinning come with the track itself.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/flow/GameTypes.h"
#include "game/track/StepController.h"

class StepList : public engine::Component {
public:
    BALLHOP_COMPONENT(StepList)

    static StepList* Instance() { return instance; }

    std::vector<StepController*> stepList;
    float endStepPos_Z = 0;
    int endStepId = -1;
    int comboPointNum = 0;
    int colorStepId = 0;
    int stepCount = 0;
    bool isInit = false;
    bool isRevive = false;

    int StepCount() const { return stepCount; }
    int EndStepID() const { return endStepId; }
    int ColorStepID() const { return colorStepId; }
    int ComboPointNum() const { return comboPointNum; }

    // Lays the pool out for the current mode.
    void Init();
    void GameStateEvent(GameState state);
    int InitCount() const { return initCount; }

    void Awake() override { instance = this; }
    void Start() override;
    void OnDestroy() override;

private:
    static inline StepList* instance = nullptr;
    engine::EventHandle handle = 0;
    int initCount = 0;
};
