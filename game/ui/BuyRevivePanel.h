// BuyRevivePanel: the second revive offer of an endless run (see RevivePanel.h). It shows the
// scores; leaving it without a revive opens the game-over screen.
#pragma once

#include "game/ui/RevivePanel.h"

class BuyRevivePanel : public ReviveOffer<BuyRevivePanel> {
public:
    BALLHOP_COMPONENT(BuyRevivePanel)

    void Awake() override;

    // RevivePanel's hooks.
    void ShowContent() override;
    void Expire() override;
    void Decline() override;
    void WatchVideo() override;
    // The endless revive video.
    static std::string_view Placement();
};
