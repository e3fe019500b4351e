// GDPRPanel: the consent screen. At every launch, when the scene starts, it decides before the
// start screen whether the player must first give an age and a choice about personalised
// ads. Players in the European Union (as the SDK reports) without a confirmed age of 16 or
// more see it, with the game waiting in state GDPR: an age slider (the accept button stays
// covered and does nothing below 16), a switch for personalised ads (a visible Off object
// always means they are off), two buttons that open the privacy documents in the browser, an
// accept button and a close button that quits the game. Everyone else passes at once with
// consent given. Passing tells the SDK, reads its remote ad thresholds into the profile,
// preloads ads, loads the banner and sets the game state to Start.
//
// The stored age comes only from the player (accepting) or from the SDK's answer that the
// player is outside the European Union (18). A launch on which the SDK cannot answer passes
// the screen the same way but stores no age, so a later launch with the SDK there still asks
// a European player.
//
// It shows and hides itself directly (not through UIStateEvent). While it shows, no panel has
// the focus (it has no panel type of its own), so the Back key does nothing; passing it hands
// the focus back to the screen beneath (the start screen). Every SDK call is made only
// while the SDK's environment is ready; a failing call is a warning and the rest goes on.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "game/device/PrivacyUrl.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Text;
}

class GDPRPanel : public PanelBase<GDPRPanel> {
public:
    BALLHOP_COMPONENT(GDPRPanel)

    static constexpr int maxAge = 16;
    static constexpr const char* kBg1Path = "Bg1";
    static constexpr const char* kBg2Path = "Bg2";
    // Under the layout in use.
    static constexpr const char* kAgeTextPath = "/AgeText";
    static constexpr const char* kAcceptCoverPath = "/Button/AcceptButton/Bg";
    static constexpr const char* kOnPath = "/On";
    static constexpr const char* kOffPath = "/Off";

    // ---- scene values --------------------------------------------------------------------
    PrivacyAddress privacyAddress;  // where the two policy documents live

    // ---- found when the scene starts -------------------------------------------------------
    engine::Text* ageText = nullptr;
    engine::GameObject* acceptButtonBg = nullptr;  // covers the accept button below maxAge
    engine::GameObject* onButton = nullptr;
    engine::GameObject* offButton = nullptr;
    engine::GameObject* bg1 = nullptr;
    engine::GameObject* bg2 = nullptr;
    std::string bgStr = "Bg1";  // the layout in use

    int age = 0;            // the age chosen on the slider
    bool isEurope = false;  // the SDK's answer; false when the SDK is not ready

    // Passes the screen for a player outside the European Union (or without an SDK answer).
    void NOTEurope();
    // Reads the SDK's remote ad thresholds into the profile.
    void GetCloudData();

    void SliderValueChange(float value);
    void OnAcceptButtonClick();
    void OnCloseButtonClick();
    void OnLeftButtonClick();
    void OnRightButtonClick();
    // The switch: On pressed turns personalised ads off, Off pressed turns them on.
    void OnOnButtonClick();
    void OnOffButtonClick();

    // Whether the SDK answered the European Union question on this launch.
    bool EuropeAnswered() const { return europeAnswered; }

    void Start() override;

private:
    void PassToStart();
    bool europeAnswered = false;
    UIPanelType focusBefore = UIPanelType::None;  // the focus before the screen showed
};
