#include "game/track/StepList.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/profile/StepModelManager.h"

namespace {
constexpr int kPoolSize = 21;
}

void StepList::Start() {
    const float movePos = GameManager::Instance()->movePos;
    for (int i = 0; i < kPoolSize; ++i) {
        engine::Transform* child = transform()->Find("Step (" + std::to_string(i) + ")");
        StepController* step = child ? child->gameObject()->GetComponent<StepController>() : nullptr;
        if (!step) continue;
        step->SetStartPos({0, 0, static_cast<float>(i) * movePos});
        step->SetID(i);
        stepList.push_back(step);
    }
    stepCount = static_cast<int>(stepList.size());
    handle = GameManager::Instance()->GameStateEvent.Add([this](GameState s) { GameStateEvent(s); });
}

void StepList::OnDestroy() {
    if (GameManager* gm = GameManager::Instance()) gm->GameStateEvent.Remove(handle);
    if (instance == this) instance = nullptr;
}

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
        default:
            break;
    }
}

void StepList::Init() {
    ++initCount;
    if (StepModelManager* skins = StepModelManager::Instance()) skins->Init();
    endStepId = -1;
    comboPointNum = 0;
    colorStepId = 20;
    GameManager* gm = GameManager::Instance();
    endStepPos_Z = static_cast<float>(stepCount) * gm->movePos;
    for (StepController* step : stepList) step->Init(true, 5);
    if (gm->M_GameStageType() == GameStageType::challenge && gm->nowGameStage.stepNum == 0 && !stepList.empty())
        stepList.back()->InitEnd(true);
}
