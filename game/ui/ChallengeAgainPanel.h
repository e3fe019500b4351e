// ChallengeAgainPanel: the level-cleared screen of challenge mode. Raised, it switches its
// object on, shows the level reached and the next one, and returns to the start screen after
// five seconds (WaiteBackStart) or on its button, playing the level interstitial first at
// every CloudClearLevelNum-th cleared level. Raising any other panel hides it, stops the
// pending return and switches its object off. It has no animation.
//
// Its object is active when the scene starts, so that it can subscribe; it switches itself
// off right after.
//
// Scene parts, found by path when the scene starts: "ChallengeLevel/CurrentText" and
// "ChallengeLevel/NextText".
#pragma once

#include "engine/ui/Text.h"
#include "game/ui/PanelBase.h"

class ChallengeAgainPanel : public ListeningPanel<ChallengeAgainPanel> {
public:
    BALLHOP_COMPONENT(ChallengeAgainPanel)

    static constexpr float kBackStartAfter = 5.0f;

    engine::Text* currentTxt = nullptr;  // the level reached
    engine::Text* nextTxt = nullptr;     // the level after it

    void OnStartButtonClick() { BackStart(); }
    void Show() override;

    void Awake() override;
    void Start() override;

protected:
    void OnShowRequested() override;
    void OnHideRequested() override;

private:
    void BackStart();
    engine::Routine WaiteBackStart();
};
