// ExitePanel: the quit confirmation, opened by the Back key on the start screen. Showing it
// only moves it into view: the start screen keeps the focus, so Back again opens it again
// (no change). OK quits the game; Cancel closes the dialog.
#pragma once

#include "game/ui/PanelBase.h"

class ExitePanel : public PanelBase<ExitePanel> {
public:
    BALLHOP_COMPONENT(ExitePanel)

    void Show() override { _transform->localPosition = _startPos; }
    void OnOKButtonClick();
    void OnCancelButtonClick();

    void Awake() override {
        PanelBase::Awake();
        m_UIPanelType = UIPanelType::None;
    }
};
