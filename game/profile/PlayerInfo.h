// PlayerInfo: everything known about the player. Persisted values (gems, best score, best
// combo, launch and run counters, switches, the chosen ball and ball ownership, age, consent,
// the daily sign-in position) are written to the key-value store the moment they change;
// run values (score, steps, combo, pass-effect thresholds) live from one Init to the next;
// counters since launch and the remote ad thresholds live until the game closes. Screens
// hear about changes through PlayerInfoUpDateEvent.
//
// It sits on the player's root object, whose ball model hangs under "Sphere/Model".
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSingleton.h"
#include "game/flow/GameTypes.h"
#include "game/profile/PlayerModelInfo.h"

namespace engine {
class Transform;
}

class PlayerInfo : public engine::Component, public engine::SceneSingleton<PlayerInfo> {
public:
    BALLHOP_COMPONENT(PlayerInfo)

    // ---- fields -------------------------------------------------------------------------
    int lanchGameNum = 0;
    int startGameNum = 0;
    int challengeStartGameNum = 0;
    int coin = 0;
    int bestScore = 0;
    int challengebestScore = 0;
    bool isGetBestScore = false;
    int isSound = 1;
    int isVibrate = 1;
    int stepNum = 0;
    int combo = 0;
    int bestCombo = 0;
    int nowScore = 0;
    int getModelNum = 0;
    int playerAge = 0;
    int gameOverNum = 0;
    int isPersonalizedAdAgree = 1;
    std::string allModelInfoStr;
    std::vector<PlayerModelInfo> allModelInfo;
    PlayerModelInfo nowModelInfo;
    engine::Transform* nowModelPos = nullptr;
    int currentGameOverNum = 0;
    int currentLevelGameOverNum = 0;
    int currentClearLevelNum = 0;
    int CloudGameOverNum = 2;
    float CloudGameTime = 120;
    int CloudGameStartNum = 4;
    int CloudClearLevelNum = 2;
    int CloudLevelGameOver = 2;
    bool isPlayDiedAD = false;
    engine::Event<PlayerInfoType> PlayerInfoUpDateEvent;
    int targetPassEffectScore100 = 0;
    int targetPassEffectScore1000 = 0;
    int getGiftID = 0;
    int getWeakID = 0;
    engine::DateTime nextSignTime;
    engine::DateTime netTimeNow;

    // Where the sign-in clock asks for the time (scene value from the game settings): the
    // host part only; the path and query are the service's own.
    std::string timeServiceHost;
    // The developer key (A adds 10000 gems); a game setting, on by default.
    bool developerKeyEnabled = true;

    // ---- properties ---------------------------------------------------------------------
    int LanchGameNum() const { return lanchGameNum; }
    int StartGameNum() const { return startGameNum; }
    void SetStartGameNum(int value);
    int ChallengeStartGameNum() const { return challengeStartGameNum; }
    void SetChallengeStartGameNum(int value);
    int CurrentGameOverNum() const { return currentGameOverNum; }
    void SetCurrentGameOverNum(int v) { currentGameOverNum = v; }
    int CurrentLevelGameOverNum() const { return currentLevelGameOverNum; }
    void SetCurrentLevelGameOverNum(int v) { currentLevelGameOverNum = v; }
    int CurrentClearLevelNum() const { return currentClearLevelNum; }
    void SetCurrentClearLevelNum(int v) { currentClearLevelNum = v; }
    int NowScore() const { return nowScore; }
    void SetNowScore(int value);
    int BestScore() const;
    void SetBestScore(int value);
    bool IsGetBestScore() const { return isGetBestScore; }
    int Coin() const { return coin; }
    void SetCoin(int value);
    // Adds gems; the count stops at the largest int instead of wrapping round (a stored count
    // near the limit plus a reward would otherwise turn negative).
    void AddCoin(int gems);
    int StepNum() const { return stepNum; }
    void SetStepNum(int value);
    int Combo() const { return combo; }
    void SetCombo(int value);
    int IsSound() const { return isSound; }
    void SetIsSound(int value);
    int IsVibrate() const { return isVibrate; }
    void SetIsVibrate(int value);
    int PlayerAge() const { return playerAge; }
    void SetPlayerAge(int value);
    int GameOverNum() const { return gameOverNum; }
    void SetGameOverNum(int value);
    int IsPersonalizedAdAgree() const { return isPersonalizedAdAgree; }
    void SetIsPersonalizedAdAgree(int value);
    int GetModelNum() const { return getModelNum; }
    void SetGetModelNum(int value) { getModelNum = value; }
    const PlayerModelInfo& NowModelInfo() const { return nowModelInfo; }
    engine::Vector3 GetPlayerPos() const;
    int GetGiftID() const { return getGiftID; }
    int GetWeakID() const { return getWeakID; }

    // ---- operations ---------------------------------------------------------------------
    void Init();
    void InitAgain();
    void SetPos_Z(float setZ);
    void NormalSetBestScore(int value);
    void ChallengeSetBestScore(int value);
    void NormalType();
    engine::Routine GetSignTime();
    void Sign(int coinNum, bool isGetModel, int modelID);
    void InitModel(const PlayerModelInfo& info);
    void ChangeModel(const PlayerModelInfo& selectModel);

    void GetPlayerAllModelInfo();
    static std::vector<PlayerModelInfo> ReadPlayerModelInfo(const std::string& text);
    static std::string WritePlayerModelInfo(const std::vector<PlayerModelInfo>& list);
    void AddModel(const PlayerModelInfo& info) { allModelInfo.push_back(info); }
    void ClearModel();
    PlayerModelInfo GetModel(int mainId, int subId) const;
    void SetModelInfo(int mainId, int subId, int isGet);

    // The sign-in clock's parts, apart so that they can be checked on their own: the
    // network time a reply carries (nothing for a reply that is short, not a number, or
    // outside the calendar), and whether the calendar is due.
    static std::optional<engine::DateTime> ParseTimeReply(const std::string& reply,
                                                          std::int64_t offsetMs);
    static int ClockSkewHours(engine::DateTime net, engine::DateTime device);
    // Whether a network time is one a time service could give (from 2020 to before 2100);
    // any other is not trusted, and the calendar stays off.
    static bool PlausibleNetworkTime(engine::DateTime net);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Raise(PlayerInfoType type);
    void GetStepModel();
    void GetSceneModel();
};
