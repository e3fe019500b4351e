// UnLockPanel: the unlock dialog of the collection. Opened and closed by direct calls of Show() and
// Hide(); its layout and buttons come with the screens.
#pragma once

#include "game/ui/PanelBase.h"

class UnLockPanel : public PanelBase<UnLockPanel> {
public:
    BALLHOP_COMPONENT(UnLockPanel)

    // Closing hands the focus back to the screen beneath.
    void Hide() override {
        PanelBase::Hide();
        if (UIManager::Instance())
            UIManager::Instance()->SetNowUIPanelType(UIPanelType::CollectPanel);
    }
    void Awake() override {
        PanelBase::Awake();
        m_UIPanelType = UIPanelType::UnLockPanel;
    }
};
