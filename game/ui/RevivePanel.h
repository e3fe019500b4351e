// RevivePanel<T>: what the two revive offers share (AdvertisementPanel, the first offer in
// both modes, and BuyRevivePanel, the second offer of an endless run).
//
// Raised, an offer readies its card (continue button small, bar full, decline button off,
// backdrop clear) and one second later (WaiteShow) shows itself: the backdrop fades in, the
// card pops with a bounce, the continue button pulses from 0.6 to full size every second,
// the mode's content is filled in (T::ShowContent), the new-best marker shows when this run
// set the best score, and the countdown starts. The bar empties linearly in endTime (8)
// seconds; the decline button appears after 1.5 seconds. When the bar is empty the offer's
// expiry action runs (T::Expire); the decline button runs its decline action (T::Decline),
// the video button T::WatchVideo. Pressing the video button does not stop the countdown: the
// video's own result raises the next screen, which closes the offer. But while the video the
// player asked for is under way (ADManager's placement in progress is the offer's, T::Placement)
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
// Each offer keeps its counter ShowNum, static so that the death handling reads it without
// the panel: how often the offer was used or skipped in this run. A new scene starts it at 0.
//
// Scene parts, found by path when the scene starts: "Bg" (the card),
// "Bg/ContinueButton" with "Progress/ProgressBg" (the countdown ring, a filled Image),
// "Bg/ContinueButton2" with the same, "Bg/NoTanksButton", "Bg/BestScore/BestScoreText",
// "Bg/NowScore/NowScoreText", "Bg/NowScore/NowScoreImage"; the panel's own Image is the
// full-screen backdrop.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/device/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/PanelBase.h"

template <class T>
class RevivePanel : public ListeningPanel<T> {
public:
    static constexpr float kWaitBeforeShow = 1.0f;
    static constexpr float kCountdown = 8.0f;
    static constexpr float kDeclineAfter = 1.5f;
    static constexpr float kFade = 0.4f;
    static constexpr float kPop = 1.0f;
    static constexpr float kPulseFrom = 0.6f;
    static constexpr float kPulse = 1.0f;
    static constexpr int kReviveCoins = 100;

    static int ShowNum() { return showNum; }
    static void SetShowNum(int value) { showNum = value; }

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
    void OnReviveButtonClick() {
        ButtonSound();
        videoAsked = true;
        static_cast<T*>(this)->WatchVideo();
    }
    // The offer's video is under way.
    bool VideoPlaying() const {
        const ADManager* ads = ADManager::Instance();
        return videoAsked && ads && ads->currentADID == T::Placement();
    }
    // The gem button: 100 gems for a revive.
    void OnReviveButton2Click() {
        ButtonSound();
        PlayerInfo* info = PlayerInfo::Instance();
        if (info->Coin() < kReviveCoins) return;
        info->SetCoin(info->Coin() - kReviveCoins);
        if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::PlayPanel);
        GameManager::Instance()->SetGameState(GameState::Revive);
    }
    // The decline button.
    void OnCloseButtonClick() {
        ButtonSound();
        DropVideo();
        static_cast<T*>(this)->Decline();
    }

    void Awake() override {
        ListeningPanel<T>::Awake();
        showNum = 0;
    }

    void Start() override {
        ListeningPanel<T>::Start();
        obj = this->gameObject();
        bgObj = engine::FindChildOrWarn(*this, "Bg");
        bgImage = obj->template GetComponent<engine::Image>();
        continueButtonObj1 = engine::FindChildOrWarn(*this, "Bg/ContinueButton");
        progressBg1 = ImageAt("Bg/ContinueButton/Progress/ProgressBg");
        continueButtonObj2 = engine::FindChildOrWarn(*this, "Bg/ContinueButton2");
        progressBg2 = ImageAt("Bg/ContinueButton2/Progress/ProgressBg");
        noThanksObj = engine::FindChildOrWarn(*this, "Bg/NoTanksButton");
        bestScoreTxt = TextAt("Bg/BestScore/BestScoreText");
        nowScoreTxt = TextAt("Bg/NowScore/NowScoreText");
        nowScoreImageObj = engine::FindChildOrWarn(*this, "Bg/NowScore/NowScoreImage");
        if (continueButtonObj1) {
            continueButtonPos1 = continueButtonObj1->template GetComponent<engine::RectTransform>();
            if (continueButtonPos1) continueButtonPos1->anchoredPosition = middlePos;
        }
        if (continueButtonObj2) {
            continueButtonPos2 = continueButtonObj2->template GetComponent<engine::RectTransform>();
            continueButtonObj2->SetActive(false);
        }
        if (PlayerInfo* info = PlayerInfo::Instance()) {
            infoHandle = info->PlayerInfoUpDateEvent.Add(
                [this](PlayerInfoType t) { PlayerInfoUpDateEvent(t); });
            infoSubscribed = true;
            PlayerInfoUpDateEvent(PlayerInfoType::NowScore);
        }
    }

    void OnDestroy() override {
        if (infoSubscribed) {
            if (PlayerInfo* info = PlayerInfo::Instance())
                info->PlayerInfoUpDateEvent.Remove(infoHandle);
            infoSubscribed = false;
        }
        ListeningPanel<T>::OnDestroy();
    }

    void Update() override {
        if (!isUpDateProgress) return;
        if (progressFill <= 0) {
            isUpDateProgress = false;
            DropVideo();
            static_cast<T*>(this)->Expire();
            return;
        }
        if (progressTimer >= kDeclineAfter) SetNoThanks(true);
        if (!VideoPlaying()) SetFill(progressFill - engine::Time::deltaTime() / endTime);
        progressTimer += engine::Time::deltaTime();
    }

    void PlayerInfoUpDateEvent(PlayerInfoType infoType) {
        if (infoType != PlayerInfoType::NowScore && infoType != PlayerInfoType::BestScore) return;
        PlayerInfo* info = PlayerInfo::Instance();
        if (bestScoreTxt) bestScoreTxt->text = std::to_string(info->BestScore());
        if (nowScoreTxt) nowScoreTxt->text = std::to_string(info->NowScore());
    }

    void ImageAnimUpDate(float value) {
        if (bgImage) bgImage->color = {1, 1, 1, value};
    }
    void AnimEnd() { this->Hide(); }

protected:
    static void SendEvent(std::string_view name) {
        if (QeltADHelper::Instance()->IsEnvReady())
            Qelt::QeltAnalytics::Click(name, Qelt::AnalyticsType::logEventThenFlush);
    }
    static bool Endless() {
        return GameManager::Instance()->M_GameStageType() == GameStageType::normall;
    }

    engine::Image* ImageAt(std::string_view path) {
        engine::GameObject* o = engine::FindChildOrWarn(*this, path);
        return o ? o->template GetComponent<engine::Image>() : nullptr;
    }
    engine::Text* TextAt(std::string_view path) {
        engine::GameObject* o = engine::FindChildOrWarn(*this, path);
        return o ? o->template GetComponent<engine::Text>() : nullptr;
    }

    void OnShowRequested() override {
        if (continueButtonObj1)
            continueButtonObj1->transform()->localScale = {kPulseFrom, kPulseFrom, 1};
        endTime = kCountdown;
        progressTimer = 0;
        videoAsked = false;
        SetFill(1);
        SetNoThanks(false);
        ImageAnimUpDate(0);
        this->StartRoutine("WaiteShow", WaiteShow());
    }

    void OnHideRequested() override {
        // Closed before it came up: it must not come up afterwards.
        this->StopRoutine("WaiteShow");
        engine::Tween::Stop(obj);
        engine::Tween::ValueTo(obj, 1, 0, {.time = kFade}, [this](float v) { ImageAnimUpDate(v); });
        if (bgObj) {
            engine::Tween::Stop(bgObj);
            engine::Tween::ScaleTo(bgObj, {.scale = engine::Vector3{0, 0, 0},
                                           .time = kFade,
                                           .ease = engine::Ease::InExpo,
                                           .onComplete = [this] { AnimEnd(); }});
        } else {
            AnimEnd();
        }
        if (continueButtonObj1) engine::Tween::Stop(continueButtonObj1);
        isUpDateProgress = false;
    }

private:
    static void ButtonSound() {
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySound(AudioManager::kButtonSound);
    }
    void SetFill(float fill) {
        progressFill = fill;
        if (progressBg1) progressBg1->fillAmount = fill < 0 ? 0 : fill;
    }
    // The offer is left without its video: a late reward of it must not act.
    void DropVideo() {
        ADManager* ads = ADManager::Instance();
        if (videoAsked && ads && ads->currentADID == T::Placement()) ads->currentADID.clear();
        videoAsked = false;
    }
    void SetNoThanks(bool on) {
        noThanksShown = on;
        if (noThanksObj) noThanksObj->SetActive(on);
    }

    engine::Routine WaiteShow() {
        co_await engine::Wait(kWaitBeforeShow);
        this->Show();
        if (bgObj) {
            engine::Tween::Stop(bgObj);  // a shrink of the last closing must not hide this one
            bgObj->transform()->localScale = {1, 1, 1};
        }
        engine::Tween::Stop(obj);
        engine::Tween::ValueTo(obj, 0, 1, {.time = kFade}, [this](float v) { ImageAnimUpDate(v); });
        if (bgObj)
            engine::Tween::ScaleFrom(
                bgObj,
                {.scale = engine::Vector3{0, 0, 0}, .time = kPop, .ease = engine::Ease::OutBounce});
        if (continueButtonObj1)
            engine::Tween::ScaleTo(continueButtonObj1, {.x = 1.0f,
                                                        .y = 1.0f,
                                                        .time = kPulse,
                                                        .ease = engine::Ease::OutElastic,
                                                        .loop = engine::LoopType::Loop,
                                                        .isLocal = true});
        static_cast<T*>(this)->ShowContent();
        if (nowScoreImageObj) nowScoreImageObj->SetActive(PlayerInfo::Instance()->IsGetBestScore());
        isUpDateProgress = true;
    }

    static inline int showNum = 0;
    bool videoAsked = false;  // the video button was pressed on this showing
    engine::EventHandle infoHandle = 0;
    bool infoSubscribed = false;
};
