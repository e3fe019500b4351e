// BuyRevivePanel: the second revive offer of an endless run (see RevivePanel.h). Leaving it
// without a revive opens the game-over screen.
//
// The video button comes with the ad screens.
#pragma once

#include "game/ui/RevivePanel.h"

class BuyRevivePanel : public RevivePanel<BuyRevivePanel> {
public:
    BALLHOP_COMPONENT(BuyRevivePanel)

    void Awake() override;

    // RevivePanel's hooks.
    void ShowContent();
    void Expire();
    void Decline();
};
