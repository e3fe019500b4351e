// SettingPanel: the settings screen, reached from the start screen. It switches sound,
// vibration and (for players in the European Union) personalised ads on and off, opens the
// delete-all-data and credits dialogs and the two privacy documents, and measures how long it
// stays open.
//
// Two layouts: "Bg1" with the personalised-ads switch (EU players, as the SDK reports it), and
// "Bg2" without. Each switch has an "On" and an "Off" option; a cover ("OnClose", "OffClose")
// lies over the option not in force. The covers are set once when the scene starts and then
// only by the switch handlers.
//
// It follows UIStateEvent: raising SettingPanel waits 0.2 s, then slides the screen in from
// the right; any other raise slides it out. IsPlaying reads true from the request until the
// slide ends (the Back key waits for it).
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/device/PrivacyUrl.h"
#include "game/flow/GameTimer.h"
#include "game/ui/PanelBase.h"

class SettingPanel : public ListeningPanel<SettingPanel> {
public:
    BALLHOP_COMPONENT(SettingPanel)

    static constexpr float kShowDelay = 0.2f;
    static constexpr float kSlideX = 1280;
    static constexpr float kSlideTime = 0.5f;

    // ---- scene values ----------------------------------------------------------------------
    PrivacyAddress privacyAddress;  // where the two privacy documents live

    // ---- found when the scene starts -------------------------------------------------------
    bool isEurope = false;
    engine::GameObject* bg1 = nullptr;
    engine::GameObject* bg2 = nullptr;
    std::string bgStr = "Bg2";
    bool isPlaying = false;
    engine::GameObject* SoundOnClose = nullptr;
    engine::GameObject* SoundOffClose = nullptr;
    engine::GameObject* VibrateOnClose = nullptr;
    engine::GameObject* VibrateOffClose = nullptr;
    engine::GameObject* PresonADOnClose = nullptr;
    engine::GameObject* PresonADOffClose = nullptr;
    GameTimer m_timer{TimerType::Add};

    bool IsPlaying() const { return isPlaying; }

    // ---- button handlers -------------------------------------------------------------------
    void SoundOn();
    void SoundOff();
    void VibrateOn();
    void VibrateOff();
    void PersonADOn();
    void PersonADOff();
    void OnLeftButtonClick();
    void OnRightButtonClick();
    void OnCloseButtonClick();
    void OnEmptyAllDataButtonClick();
    void OnCreditsButtonClick();

    // Slide-in and slide-out ends.
    void AnimEnd1();
    void AnimEnd2();

    // The address the left (type 7) or right (type 9) button opens.
    std::string PrivacyPage(int type) const;

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    void OnShowRequested() override;
    void OnHideRequested() override;

private:
    engine::Routine ShowRoutine();
    // Shows the cover of the option that is not in force.
    static void SetCovers(engine::GameObject* onCover, engine::GameObject* offCover, bool on);
};
