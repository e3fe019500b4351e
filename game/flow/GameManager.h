// GameManager: the hub of the game flow. Each frame it advances its three timers (the gift
// timer, the death timer that allows the game-over interstitial, the run timer for
// analytics), raises GameStateEvent with the current state to every subscriber in joining
// order (itself first: it subscribes at creation), and routes the Back key by the panel in
// focus. The state machine is passive: other components write `gameState`, and every
// subscriber reacts to the value it is handed, behind its own one-shot flags.
//
// It also owns both difficulty documents and the speed: the endless mode ramps the speed by
// one increment per landed step and moves to the next stage at fixed step counts; the
// challenge mode runs each level at its own speed and counts, clamps and stores the levels
// cleared, granting step skins and scenes at set counts.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"
#include "game/flow/GameStage.h"
#include "game/flow/GameTypes.h"

class GameManager : public engine::Component, public engine::SceneSingleton<GameManager> {
public:
    BALLHOP_COMPONENT(GameManager)

    // A scene singleton with one difference: Instance() is never null. While no GameManager
    // exists (before the scene is built, after it is gone, in tests of plain classes) it
    // makes and returns a detached stand-by instance with the construction defaults, which
    // is not part of any scene and never awoken. The scene's own instance takes over as it is
    // created, and the stand-by is dropped when that one wakes.
    static GameManager* Instance();

    // ---- scene values and state ---------------------------------------------------------
    bool isRead = false;          // the scene sets it true: stage rows are chosen
    float movePos = 6;            // distance between steps along z
    int nowChallengLevelNum = 0;  // challenge levels cleared (stored)
    int nowChallengLevel = 0;     // row of the current challenge level (stored)
    int nextChallengLevelNum = 0;
    int nowLevel = 0;  // row of the current endless stage
    GameStage nowGameStage;
    float m_speed = 0;
    GameStageType m_gameStageType = GameStageType::challenge;
    int nextStepNum = 0;
    float nextStageSpeed = 0;
    float addSpeedValue = 0;
    float stepScale_Value = 0.4f;
    std::string gameStageListTxt, challengeListTxt;
    GameStageList gameStageList, challengeStageList;
    GameState gameState = GameState::GDPR;
    engine::Event<GameState> GameStateEvent;
    bool isConnect = false;
    bool isInit = false;

    // Timers.
    bool isStartLiftTimer = true;
    bool isSetLiftTimer = true;
    float giftTimer = 120;
    bool isStartDieTimer = false;
    bool isSetDieTimer = false;
    float dieTimer = 120;
    bool isStartDieTimer2 = false;
    bool isSetDieTimer2 = false;
    int dieTimer2 = 0;

    // ---- properties ---------------------------------------------------------------------
    void SetGameState(GameState state) { gameState = state; }
    bool IsConnect() const { return isConnect; }
    void SetIsConnect(bool value) { isConnect = value; }
    GameStageType M_GameStageType() const { return m_gameStageType; }
    void SetM_GameStageType(GameStageType type) { m_gameStageType = type; }
    float Speed() const { return m_speed; }
    float AddSpeed() const { return m_speed; }
    // Adds the per-step increment; the value written is ignored.
    void SetAddSpeed(float ignored);
    int NextStepNum() const { return nextStepNum; }
    float NextStageSpeed() const { return nextStageSpeed; }
    int NowLevel() const { return nowLevel; }
    void SetNowLevel(int value);
    int NowChallengLevel() const { return nowChallengLevel; }
    // A level was cleared: counts it, grants what the count earns, clamps, stores.
    void SetNowChallengLevel(int value);
    int NowChallengLevelNum() const { return nowChallengLevelNum; }
    int NextChallengLevelNum();

    // ---- operations ---------------------------------------------------------------------
    void Init();
    void ConnectedGooglePlay();
    void NormalType();
    void ChallengeType();
    void GetStepModel();
    void GetSceneModel();

    void StartLiftTimer(float timeValue);
    void StartDieTimer();
    void StopDieTimer();
    void StartDieTimer2();
    void StopDieTimer2();
    void UpdateTimer();
    engine::Routine GiftTimerChange();
    engine::Routine DieTimerChange();
    engine::Routine DieTimerChange2();

    // "mm:ss" of a number of seconds, truncated toward zero.
    static std::string TimerText(float seconds);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void GameStateController(GameState state);

private:
    void RouteBackKey();
    engine::EventHandle controllerHandle = 0;
    bool subscribed = false;
};
