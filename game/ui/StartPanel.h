// StartPanel: the home screen. What it offers (modes, gift, collection, settings, the
// game-services buttons and the cross-promotion list) comes with the screens; for now it
// keeps the gift button's lock and countdown that the gift timer drives, and raises itself
// when the scene starts.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/ui/PanelBase.h"

class StartPanel : public ListeningPanel<StartPanel> {
public:
    BALLHOP_COMPONENT(StartPanel)

    engine::GameObject* giftBG = nullptr;       // the gift button's waiting overlay
    engine::GameObject* tipImageObj = nullptr;  // badge on the collection button
    engine::GameObject* Nuvik = nullptr;        // the cross-promotion list
    bool liftButtonInteractable = true;
    std::string timerText;

    void SetLiftButtonBg(bool isBg) {
        liftButtonInteractable = !isBg;
        if (giftBG) giftBG->SetActive(isBg);
    }
    void SetTimerText(const std::string& str) { timerText = str; }
    // Closes the cross-promotion list and hands the focus back to the home screen.
    void GameCenterHide() {
        if (UIManager::Instance())
            UIManager::Instance()->SetNowUIPanelType(UIPanelType::StartPanel);
        if (Nuvik) Nuvik->SetActive(false);
    }

    void Awake() override {
        ListeningPanel::Awake();
        m_UIPanelType = UIPanelType::StartPanel;
    }
    void Start() override {
        ListeningPanel::Start();
        if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::StartPanel);
    }
};
