// BuyRevivePanel: the second revive offer of an endless run (see RevivePanel.h). It shows the
// scores; leaving it without a revive opens the game-over screen.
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
    void WatchVideo();
    // The endless revive video.
    static std::string_view Placement();
};
