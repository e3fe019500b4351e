// AdvertisementPanel: the first revive offer, in both modes (see RevivePanel.h for the card,
// the countdown and the counter). In endless mode it shows the scores and leaving it without
// a revive opens the game-over screen (BackAgainPanel). In challenge mode it is the level's
// only offer and shows the level reached and the next one; leaving it without a revive counts
// a failure, applies the level-failure interstitial test and goes back to the start screen
// (LevelBackStartPanel).
//
// Scene parts besides RevivePanel's: "Bg/RawImage" (a picture placed per mode),
// "Bg/NowScore" and "Bg/BestScore" (the endless groups), "Bg/ChallengeLevel" with
// "CurrentText" and "NextText" (the challenge group).
#pragma once

#include "game/ui/RevivePanel.h"

class AdvertisementPanel : public ReviveOffer<AdvertisementPanel> {
public:
    BALLHOP_COMPONENT(AdvertisementPanel)

    engine::RectTransform* rawImagePos = nullptr;
    engine::Vector2 rawImageNormalTargetPos{-221, 555};
    engine::Vector2 rawImageLevelTargetPos{0, 661};
    engine::GameObject* nowScoreObj = nullptr;
    engine::GameObject* bestScoreObj = nullptr;
    engine::GameObject* challengLevelObj = nullptr;
    engine::Text* currentTxt = nullptr;  // the level reached
    engine::Text* nextTxt = nullptr;     // the level after it

    // Back to the start screen from a challenge level: the offer counter is cleared, the state
    // becomes Start and StartPanel is raised.
    static void LevelBackStartPanel();
    // The game-over screen after an endless offer: AgainPanel's counter grows, AgainPanel is
    // raised.
    static void BackAgainPanel();
    // A challenge failure that reached the check: every CloudLevelGameOver-th one plays the
    // level interstitial.
    static void LevelFailInterstitialTest();

    void Awake() override;
    void Start() override;

    // RevivePanel's hooks.
    void ShowContent() override;
    void Expire() override;
    void Decline() override;
    void WatchVideo() override;
    // The revive video of the mode: endless or challenge placement.
    static std::string_view Placement();

private:
    // A challenge level lost from the offer: counted, tested for the interstitial, left.
    static void LevelLost();
};
