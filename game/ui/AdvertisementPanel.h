// AdvertisementPanel: the first revive offer, in both modes (see RevivePanel.h for the
// countdown and the counter). In challenge mode it is the level's only offer, and leaving it
// without a revive goes back to the start screen (LevelBackStartPanel), after the
// level-failure interstitial test.
//
// The video button comes with the ad screens.
#pragma once

#include "game/ui/RevivePanel.h"

class AdvertisementPanel : public RevivePanel<AdvertisementPanel> {
public:
    BALLHOP_COMPONENT(AdvertisementPanel)

    // Challenge mode, shown: the level reached and the next one.
    std::string currentTxt, nextTxt;

    // Back to the start screen from a challenge level: the offer counter is cleared, the state
    // becomes Start and StartPanel is raised.
    static void LevelBackStartPanel();
    // The game-over screen after an endless offer: AgainPanel's counter grows, AgainPanel is
    // raised.
    static void BackAgainPanel();
    // A challenge failure that reached the check: every CloudLevelGameOver-th one plays the
    // level interstitial.
    static void LevelFailInterstitialTest();

    void Awake() override;

    // RevivePanel's hooks.
    void ShowContent();
    void Expire();
    void Decline();
};
