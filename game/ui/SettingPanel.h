// SettingPanel: the settings screen. It follows UIStateEvent; its open and close animations come
// with the screens, and IsPlaying reads true while one runs (the Back key waits for it).
#pragma once

#include "game/ui/PanelBase.h"

class SettingPanel : public ListeningPanel<SettingPanel> {
public:
    BALLHOP_COMPONENT(SettingPanel)

    bool isPlaying = false;
    bool IsPlaying() const { return isPlaying; }

    void Awake() override {
        ListeningPanel::Awake();
        m_UIPanelType = UIPanelType::SettingPanel;
    }
};
