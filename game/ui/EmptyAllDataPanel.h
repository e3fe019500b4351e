// EmptyAllDataPanel: the confirmation for deleting all saved data, opened from the settings
// screen. Delete wipes the whole key-value store (the profile and every other saved value)
// and loads the scene "Game" again, so every component starts from its defaults, as on the
// very first launch. Closing it hands the focus back to the settings screen.
#pragma once

#include "game/ui/PanelBase.h"

class EmptyAllDataPanel : public PanelBase<EmptyAllDataPanel> {
public:
    BALLHOP_COMPONENT(EmptyAllDataPanel)

    static constexpr const char* kSceneName = "Game";

    void Hide() override {
        if (UIManager::Instance())
            UIManager::Instance()->SetNowUIPanelType(UIPanelType::SettingPanel);
        PanelBase::Hide();
    }
    void OnDeleteButtonClick();
    void OnCloseButtonClick();

    void Awake() override {
        PanelBase::Awake();
        m_UIPanelType = UIPanelType::EmptyAllDataPanel;
    }
};
