// AgreenMentPanel: a second agreement panel. It carries its panel type so that the Back key's
// table names it, and its two buttons are bound to handlers that do nothing: the consent
// itself is GDPRPanel's. It starts hidden and nothing in the game opens it.
#pragma once

#include "game/ui/PanelBase.h"

class AgreenMentPanel : public PanelBase<AgreenMentPanel> {
public:
    BALLHOP_COMPONENT(AgreenMentPanel)

    void OnAcceptButtonClick() {}
    void OnDiscaedButtonClick() {}

    void Start() override { m_UIPanelType = UIPanelType::AgreenMentPanel; }
};
