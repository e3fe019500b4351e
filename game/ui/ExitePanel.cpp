// ExitePanel: the quit confirmation (see the header).
#include "game/ui/ExitePanel.h"

#include "engine/core/Time.h"

void ExitePanel::OnOKButtonClick() {
    engine::Application::Quit();
}

void ExitePanel::OnCancelButtonClick() {
    Hide();
}
