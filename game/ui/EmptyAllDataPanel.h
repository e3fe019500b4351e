// EmptyAllDataPanel: the delete-all-data confirmation. Opened and closed by direct calls of Show()
// and Hide(); its layout and buttons come with the screens.
#pragma once

#include "game/ui/PanelBase.h"

class EmptyAllDataPanel : public PanelBase<EmptyAllDataPanel> {
public:
    BALLHOP_COMPONENT(EmptyAllDataPanel)

    // Closing hands the focus back to the screen beneath.
    void Hide() override {
        PanelBase::Hide();
        if (UIManager::Instance())
            UIManager::Instance()->SetNowUIPanelType(UIPanelType::SettingPanel);
    }
    void Awake() override {
        PanelBase::Awake();
        m_UIPanelType = UIPanelType::EmptyAllDataPanel;
    }
};
