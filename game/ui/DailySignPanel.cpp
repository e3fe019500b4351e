// DailySignPanel: see the header.
#include "game/ui/DailySignPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/ui/AttendanceSheetItemList.h"
#include "game/ui/UiCalls.h"

void DailySignPanel::Awake() {
    PanelBase::Awake();
    m_UIPanelType = UIPanelType::DailySignPanel;
}

void DailySignPanel::Start() {
    if (engine::GameObject* bg = engine::FindChildOrWarn(*this, "Bg"))
        attendanceSheetItemList = bg->GetComponent<AttendanceSheetItemList>();
    if (!attendanceSheetItemList)
        engine::Log::Warning("sign-in calendar: no day cells on \"Bg\"; no reward is handed out");
    // GameManager must exist by now, as it is used without a check. The handle is kept for
    // OnDestroy, where the manager may already be gone.
    stateHandle =
        GameManager::Instance()->GameStateEvent.Add([this](GameState s) { GameStateEvent(s); });
}

void DailySignPanel::OnDestroy() {
    if (GameManager* gm = GameManager::Instance()) gm->GameStateEvent.Remove(stateHandle);
    PanelBase::OnDestroy();
}

void DailySignPanel::GameStateEvent(GameState state) {
    // Clearing the flag makes this a one-time opening: later Start announcements do nothing until
    // SetIsShow(true) is called again.
    if (state == GameState::Start && isShow) {
        Show();
        isShow = false;
    }
}

void DailySignPanel::Show() {
    PanelBase::Show();
    // Init runs on each Show, so any caller that opens the calendar also triggers the reward step.
    if (attendanceSheetItemList) attendanceSheetItemList->Init();
}

void DailySignPanel::Hide() {
    // The focus is handed back first, then the base class hides the panel.
    if (UIManager::Instance()) UIManager::Instance()->SetNowUIPanelType(UIPanelType::StartPanel);
    PanelBase::Hide();
}

void DailySignPanel::OnCloseButtonClick() {
    UiCalls::Click();
    Hide();
}
