// PlayPanel: the play screen (score, progress, combo counter). For now it keeps the combo
// counter's text; the layout and its pop animation come with the screens.
#pragma once

#include <string>

#include "game/ui/PanelBase.h"

class PlayPanel : public ListeningPanel<PlayPanel> {
public:
    BALLHOP_COMPONENT(PlayPanel)

    std::string comboTxt;
    int comboShown = 0;  // combo counters popped this launch

    void PlayComboEffect(const std::string& value) {
        comboTxt = "X " + value;
        ++comboShown;
    }

    void Awake() override {
        ListeningPanel::Awake();
        m_UIPanelType = UIPanelType::PlayPanel;
    }
};
