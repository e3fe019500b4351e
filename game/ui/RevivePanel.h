// RevivePanel<T>: what the two revive offers share (AdvertisementPanel, the first offer in
// both modes, and BuyRevivePanel, the second offer of an endless run).
//
// Raised, an offer waits one second (WaiteShow), then shows itself and starts its countdown:
// the bar empties linearly in endTime (8) seconds and the decline button appears after 1.5
// seconds. When the bar is empty the panel's expiry action runs; the decline button runs its
// decline action. Closing (any other panel raised) fades the backdrop out in 0.4 s and then
// parks the panel; the countdown stops at once.
//
// Each offer keeps its counter ShowNum, static so that the death handling reads it without
// the panel: how often the offer was used or skipped in this run. A new scene starts it at 0.
#pragma once

#include <string_view>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/device/AudioManager.h"
#include "game/ui/PanelBase.h"

template <class T>
class RevivePanel : public ListeningPanel<T> {
public:
    static constexpr float kWaitBeforeShow = 1.0f;
    static constexpr float kCountdown = 8.0f;
    static constexpr float kDeclineAfter = 1.5f;
    static constexpr float kFade = 0.4f;

    static int ShowNum() { return showNum; }
    static void SetShowNum(int value) { showNum = value; }

    float endTime = kCountdown;
    float progressTimer = 0;
    float progressFill = 1;  // the countdown bar's fill amount, 1 to 0
    bool isUpDateProgress = false;
    bool noThanksShown = false;  // the decline button
    float backdropAlpha = 0;

    // The decline button.
    void OnCloseButtonClick() {
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySound(AudioManager::kButtonSound);
        static_cast<T*>(this)->Decline();
    }

    void Awake() override {
        ListeningPanel<T>::Awake();
        showNum = 0;
    }

    void Update() override {
        if (!isUpDateProgress) return;
        if (progressFill <= 0) {
            isUpDateProgress = false;
            static_cast<T*>(this)->Expire();
            return;
        }
        if (progressTimer >= kDeclineAfter) noThanksShown = true;
        progressFill -= engine::Time::deltaTime() / endTime;
        progressTimer += engine::Time::deltaTime();
    }

    void ImageAnimUpDate(float value) { backdropAlpha = value; }
    void AnimEnd() { this->Hide(); }

protected:
    static void SendEvent(std::string_view name) {
        if (QeltADHelper::Instance()->IsEnvReady())
            Qelt::QeltAnalytics::Click(name, Qelt::AnalyticsType::logEventThenFlush);
    }

    void OnShowRequested() override {
        endTime = kCountdown;
        progressTimer = 0;
        progressFill = 1;
        noThanksShown = false;
        backdropAlpha = 0;
        this->StartRoutine("WaiteShow", WaiteShow());
    }

    void OnHideRequested() override {
        engine::Tween::ValueTo(this->gameObject(), 1, 0,
                               {.time = kFade, .onComplete = [this] { AnimEnd(); }},
                               [this](float v) { ImageAnimUpDate(v); });
        isUpDateProgress = false;
    }

private:
    engine::Routine WaiteShow() {
        co_await engine::Wait(kWaitBeforeShow);
        this->Show();
        engine::Tween::ValueTo(this->gameObject(), 0, 1, {.time = kFade},
                               [this](float v) { ImageAnimUpDate(v); });
        static_cast<T*>(this)->ShowContent();
        isUpDateProgress = true;
    }

    static inline int showNum = 0;
};
