// GDPRPanel: the consent screen. At every launch it decides, before the start screen, whether
// the player must first give an age and a choice about personalised ads: players in the
// European Union (as the SDK reports) without a confirmed age of 16 or more see it; everyone
// else passes at once with consent given. Passing reads the SDK's remote ad thresholds into
// the profile and sets the game state to Start. The screen's age slider, toggle and policy
// buttons come with the screens.
#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/PanelBase.h"

class GDPRPanel : public PanelBase<GDPRPanel> {
public:
    BALLHOP_COMPONENT(GDPRPanel)

    static constexpr int maxAge = 16;
    bool isEurope = false;
    int age = 0;

    void NOTEurope();
    void GetCloudData();

    void Start() override;
};
