// EmptyAllDataPanel: the delete-all-data confirmation (see the header).
#include "game/ui/EmptyAllDataPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ui/UiCalls.h"

void EmptyAllDataPanel::OnDeleteButtonClick() {
    // The store is emptied before the scene loads, so the new components find no saved values to
    // read. This happens at once, with no further question.
    engine::PlayerPrefs::DeleteAll();
    engine::Log::Info("all saved data deleted; reloading the game");
    engine::SceneManager::LoadScene(kSceneName);
}

void EmptyAllDataPanel::OnCloseButtonClick() {
    UiCalls::Click();
    Hide();
}
