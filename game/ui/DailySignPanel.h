// DailySignPanel: the seven-day sign-in calendar. IsShow is set by the profile's sign-in
// clock when a sign-in is due and the calendar has not been offered yet; the calendar itself
// comes with the screens.
#pragma once

#include "game/ui/PanelBase.h"

class DailySignPanel : public PanelBase<DailySignPanel> {
public:
    BALLHOP_COMPONENT(DailySignPanel)

    bool isShow = false;
    bool IsShow() const { return isShow; }
    void SetIsShow(bool value) { isShow = value; }

    void Awake() override {
        PanelBase::Awake();
        m_UIPanelType = UIPanelType::DailySignPanel;
    }
    void Hide() override {
        PanelBase::Hide();
        if (UIManager::Instance())
            UIManager::Instance()->SetNowUIPanelType(UIPanelType::StartPanel);
    }
};
