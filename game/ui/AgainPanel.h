// AgainPanel: the game-over screen of endless mode. Raised, it preloads the ads, stops the
// death timer and shows itself one second later; "again" counts the game over, clears the
// three offer counters and returns to the start state.
//
// ShowNum counts how often the screen was raised in this run (static, so the death handling
// reads it without the panel); a new scene starts it at 0.
//
// The score texts, the video-for-gems button, sharing and the game-over interstitial come
// with the screens.
#pragma once

#include "game/ui/PanelBase.h"

class AgainPanel : public ListeningPanel<AgainPanel> {
public:
    BALLHOP_COMPONENT(AgainPanel)

    static constexpr float kWaitBeforeShow = 1.0f;
    static constexpr float kFade = 0.4f;

    static int ShowNum() { return showNum; }
    static void SetShowNum(int value) { showNum = value; }

    float backdropAlpha = 0;

    void OnAgainButtonClick();
    void ImageAnimUpDate(float value) { backdropAlpha = value; }
    void AnimEnd() { Hide(); }

    void Awake() override;

protected:
    void OnShowRequested() override;
    void OnHideRequested() override;

private:
    engine::Routine WaiteShow();
    static inline int showNum = 0;
};
