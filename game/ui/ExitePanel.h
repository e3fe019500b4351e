// ExitePanel: the quit confirmation. Opened and closed by direct calls of Show() and Hide(); its
// layout and buttons come with the screens.
#pragma once

#include "game/ui/PanelBase.h"

class ExitePanel : public PanelBase<ExitePanel> {
public:
    BALLHOP_COMPONENT(ExitePanel)

    void Awake() override {
        PanelBase::Awake();
        m_UIPanelType = UIPanelType::None;
    }
};
