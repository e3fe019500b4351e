// AgainPanel: the game-over screen of endless mode.
//
// Raised, it preloads the ads, stops the death timer, makes its backdrop transparent and one
// second later (WaiteShow) decides on the game-over interstitial, shows itself, fades the
// backdrop in, pops the card with a bounce and shows the new-best marker when this run set
// the best score. The video-for-gems button is on each time the screen opens and goes off
// once its reward is paid (HideWatchADButton), so a screen pays at most once. Raising any
// other panel fades the backdrop out and shrinks the card in 0.4 s, then parks the panel; the
// time the screen was up and the run's score go to analytics.
//
// Game-over interstitial (S = runs started ever, C = CloudGameStartNum): at S == C always;
// above it at every CloudGameOverNum-th game over of this launch, or at the first one after
// the play-time flag (a long run) was raised; below it never.
//
// "Again" counts the game over, clears the three offer counters and returns to the start
// state. ShowNum counts how often the screen was raised in this run (static, so the death
// handling reads it without the panel); a new scene starts it at 0.
//
// Scene parts, found by path when the scene starts: "Bg" (the card), "Bg/BestScore/
// BestScoreText", "Bg/NowScore/NowScoreText", "Bg/NowScore/NowScoreImage" (new-best marker),
// "Bg/WatchADButton"; the panel's own Image is the full-screen backdrop.
#pragma once

#include <string_view>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameTimer.h"
#include "game/ui/PanelBase.h"

class AgainPanel : public ListeningPanel<AgainPanel> {
public:
    BALLHOP_COMPONENT(AgainPanel)

    static constexpr float kWaitBeforeShow = 1.0f;
    static constexpr float kFade = 0.4f;
    static constexpr float kPop = 1.0f;
    static constexpr int kWatchCoins = 100;

    static int ShowNum() { return showNum; }
    static void SetShowNum(int value) { showNum = value; }

    engine::GameObject* bgObj = nullptr;
    engine::Text* bestScoreTxt = nullptr;
    engine::Text* nowScoreTxt = nullptr;
    engine::GameObject* nowScoreImageObj = nullptr;
    engine::GameObject* watchADButton = nullptr;
    engine::Image* bgImage = nullptr;
    GameTimer m_timer{TimerType::Add};  // seconds the screen has been up

    // The buttons.
    void OnAgainButtonClick();
    void OnSharedButton();
    void OnWatchButtonClick();
    // The gems video paid: the button goes until the screen opens again.
    void HideWatchADButton();

    void ImageAnimUpDate(float value);
    void AnimEnd() { Hide(); }
    void PlayerInfoUpDateEvent(PlayerInfoType infoType);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void OnShowRequested() override;
    void OnHideRequested() override;

private:
    engine::Routine WaiteShow();
    void GameOverInterstitial();
    static inline int showNum = 0;
    engine::EventHandle infoHandle = 0;
    bool infoSubscribed = false;
};
