// RevivePanel: what the two revive offers share (AdvertisementPanel, the first offer in
// both modes, and BuyRevivePanel, the second offer of an endless run).
//
// Raised, an offer readies its card (continue button small, bar full, decline button off,
// backdrop clear) and one second later (WaiteShow) shows itself: the backdrop fades in, the
// card pops with a bounce, the continue button pulses from 0.6 to full size every second,
// the mode's content is filled in (ShowContent), the new-best marker shows when this run
// set the best score, and the countdown starts. The bar empties linearly in endTime (8)
// seconds; the decline button appears after 1.5 seconds. When the bar is empty the offer's
// expiry action runs (Expire); the decline button runs its decline action (Decline),
// the video button WatchVideo. Pressing the video button does not stop the countdown: the
// video's own result raises the next screen, which closes the offer. But while the video the
// player asked for is under way (ADManager's placement in progress is the offer's, VideoPlacement)
// the bar holds still, as it does on a phone, where the game is paused behind the ad: a
// video longer than the bar must not run the offer out and then revive a run whose
// game-over screen is already up. The decline button still comes after 1.5 s. Leaving the
// offer by its decline or its expiry drops the offer's video still in progress, so that a
// reward arriving after that cannot revive the run.
//
// Closing (any other panel raised): the backdrop fades out and the card shrinks in 0.4 s,
// then the panel is parked; the pulse and the countdown stop at once.
//
// The gem button ("Bg/ContinueButton2") revives for 100 gems; it is switched off when the
// scene starts and never shown, but its handler works.
//
// Each offer keeps its own counter ShowNum, static so that the death handling reads it without
// the panel: how often the offer was used or skipped in this run. A new scene starts it at 0.
//
// Scene parts, found by path when the scene starts: "Bg" (the card),
// "Bg/ContinueButton" with "Progress/ProgressBg" (the countdown ring, a filled Image),
// "Bg/ContinueButton2" with the same, "Bg/NoTanksButton", "Bg/BestScore/BestScoreText",
// "Bg/NowScore/NowScoreText", "Bg/NowScore/NowScoreImage"; the panel's own Image is the
// full-screen backdrop.
#pragma once

#include <string_view>

#include "engine/core/Math.h"
#include "game/ui/PanelBase.h"

namespace engine {
class Text;
}

class RevivePanel : public ListeningPanelCore {
public:
    static constexpr float kWaitBeforeShow = 1.0f;
    static constexpr float kCountdown = 8.0f;
    static constexpr float kDeclineAfter = 1.5f;
    static constexpr float kFade = 0.4f;
    static constexpr float kPop = 1.0f;
    static constexpr float kPulseFrom = 0.6f;
    static constexpr float kPulse = 1.0f;
    static constexpr int kReviveCoins = 100;

    engine::GameObject* obj = nullptr;
    engine::GameObject* bgObj = nullptr;
    engine::Image* bgImage = nullptr;
    engine::Vector2 middlePos{0, -52};  // where the continue button sits
    engine::Image* progressBg1 = nullptr;
    engine::GameObject* continueButtonObj1 = nullptr;
    engine::RectTransform* continueButtonPos1 = nullptr;
    engine::Image* progressBg2 = nullptr;
    engine::GameObject* continueButtonObj2 = nullptr;
    engine::RectTransform* continueButtonPos2 = nullptr;
    engine::GameObject* noThanksObj = nullptr;
    engine::Text* bestScoreTxt = nullptr;
    engine::Text* nowScoreTxt = nullptr;
    engine::GameObject* nowScoreImageObj = nullptr;

    float endTime = kCountdown;
    float progressTimer = 0;  // seconds since the countdown began
    float progressFill = 1;   // the countdown ring's fill amount, 1 to 0 (mirrored on it)
    bool isUpDateProgress = false;
    bool noThanksShown = false;  // the decline button is on (mirrored on it)

    // The video button.
    void OnReviveButtonClick();
    // The offer's video is under way.
    bool VideoPlaying() const;
    // The gem button: 100 gems for a revive.
    void OnReviveButton2Click();
    // The decline button.
    void OnCloseButtonClick();

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void PlayerInfoUpDateEvent(PlayerInfoType infoType);
    void ImageAnimUpDate(float value);
    void AnimEnd() { Hide(); }

    // What each offer does: fill in its content as it shows, run out, be declined, play its
    // video; and the placement of that video.
    virtual void ShowContent() = 0;
    virtual void Expire() = 0;
    virtual void Decline() = 0;
    virtual void WatchVideo() = 0;
    virtual std::string_view VideoPlacement() const = 0;

protected:
    static void SendEvent(std::string_view name);
    static bool Endless();

    engine::Image* ImageAt(std::string_view path);
    engine::Text* TextAt(std::string_view path);

    void OnShowRequested() override;
    void OnHideRequested() override;

private:
    void SetFill(float fill);
    // The offer is left without its video: a late reward of it must not act.
    void DropVideo();
    void SetNoThanks(bool on);
    engine::Routine WaiteShow();

    bool videoAsked = false;  // the video button was pressed on this showing
    engine::EventHandle infoHandle = 0;
    bool infoSubscribed = false;
};

// One revive offer: RevivePanel with the offer's own Instance(), its own counter ShowNum
// (cleared as the offer is created in a new scene) and its video placement, T::Placement().
template <class T>
class ReviveOffer : public ScenePanel<T, RevivePanel> {
public:
    static int ShowNum() { return showNum; }
    static void SetShowNum(int value) { showNum = value; }

    void Awake() override {
        RevivePanel::Awake();
        showNum = 0;
    }
    std::string_view VideoPlacement() const override { return T::Placement(); }

private:
    static inline int showNum = 0;
};
