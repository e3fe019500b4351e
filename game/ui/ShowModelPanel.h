// ShowModelPanel: shows a newly obtained ball. Opened and closed by direct calls of Show() and
// Hide(); its layout and buttons come with the screens.
#pragma once

#include "game/ui/PanelBase.h"

class ShowModelPanel : public PanelBase<ShowModelPanel> {
public:
    BALLHOP_COMPONENT(ShowModelPanel)

    // Closing hands the focus back to the screen beneath.
    void Hide() override {
        PanelBase::Hide();
        if (UIManager::Instance())
            UIManager::Instance()->SetNowUIPanelType(UIPanelType::CollectPanel);
    }
    void Awake() override {
        PanelBase::Awake();
        m_UIPanelType = UIPanelType::ShowModelPanel;
    }
};
