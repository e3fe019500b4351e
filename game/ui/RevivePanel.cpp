/*
 * Runs a revive offer from its delayed appearance through its countdown to its end by video, gems,
 * decline or expiry. A show request resets the state of the showing and starts WaiteShow, which
 * brings up the card and only as its last step sets isUpDateProgress, the flag that lets Update
 * drain the bar. Decline and expiry both go through DropVideo before the derived offer's own
 * action. A hide request cancels a pending WaiteShow and clears the flag, so a closed offer cannot
 * expire. Start has to run first, as it finds the scene parts the rest works on.
 */
#include "game/ui/RevivePanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/device/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/UIManager.h"

namespace {
void ButtonSound() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(AudioManager::kButtonSound);
}
}  // namespace

void RevivePanel::OnReviveButtonClick() {
    ButtonSound();
    // Set before WatchVideo, so that VideoPlaying already holds if the placement is put in
    // progress during that call.
    videoAsked = true;
    WatchVideo();
}

// Needs both halves: the placement tells which video is under way, videoAsked that it was asked
// for on this showing.
bool RevivePanel::VideoPlaying() const {
    const ADManager* ads = ADManager::Instance();
    return videoAsked && ads && ads->currentADID == VideoPlacement();
}

// Exactly 100 gems are enough and leave 0; with 99 the press only makes its sound. The price is
// taken before the play screen is raised and the state changes to Revive.
void RevivePanel::OnReviveButton2Click() {
    ButtonSound();
    PlayerInfo* info = PlayerInfo::Instance();
    if (info->Coin() < kReviveCoins) return;
    info->SetCoin(info->Coin() - kReviveCoins);
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::PlayPanel);
    GameManager::Instance()->SetGameState(GameState::Revive);
}

void RevivePanel::OnCloseButtonClick() {
    ButtonSound();
    // Has to precede Decline, so that what the offer raises there finds its video no longer in
    // progress.
    DropVideo();
    Decline();
}

void RevivePanel::Start() {
    ListeningPanelCore::Start();
    obj = gameObject();
    bgObj = engine::FindChildOrWarn(*this, "Bg");
    bgImage = obj->GetComponent<engine::Image>();
    continueButtonObj1 = engine::FindChildOrWarn(*this, "Bg/ContinueButton");
    progressBg1 = ImageAt("Bg/ContinueButton/Progress/ProgressBg");
    continueButtonObj2 = engine::FindChildOrWarn(*this, "Bg/ContinueButton2");
    progressBg2 = ImageAt("Bg/ContinueButton2/Progress/ProgressBg");
    noThanksObj = engine::FindChildOrWarn(*this, "Bg/NoTanksButton");
    bestScoreTxt = TextAt("Bg/BestScore/BestScoreText");
    nowScoreTxt = TextAt("Bg/NowScore/NowScoreText");
    nowScoreImageObj = engine::FindChildOrWarn(*this, "Bg/NowScore/NowScoreImage");
    if (continueButtonObj1) {
        continueButtonPos1 = continueButtonObj1->GetComponent<engine::RectTransform>();
        // The second button is switched off just below, so the first one is put at the middle
        // position by code, whatever the scene holds.
        if (continueButtonPos1) continueButtonPos1->anchoredPosition = middlePos;
    }
    if (continueButtonObj2) {
        continueButtonPos2 = continueButtonObj2->GetComponent<engine::RectTransform>();
        continueButtonObj2->SetActive(false);
    }
    if (PlayerInfo* info = PlayerInfo::Instance()) {
        infoHandle =
            info->PlayerInfoUpDateEvent.Add([this](PlayerInfoType t) { PlayerInfoUpDateEvent(t); });
        infoSubscribed = true;
        // Fills the texts once by hand, since changes made before the subscription were not heard.
        // NowScore is enough, as the handler writes both scores for either type.
        PlayerInfoUpDateEvent(PlayerInfoType::NowScore);
    }
}

void RevivePanel::OnDestroy() {
    if (infoSubscribed) {
        if (PlayerInfo* info = PlayerInfo::Instance())
            info->PlayerInfoUpDateEvent.Remove(infoHandle);
        infoSubscribed = false;
    }
    ListeningPanelCore::OnDestroy();
}

// Drains the bar by the share of endTime that each frame took: a frame of 0.02 s takes 0.0025 of
// the bar, so 400 such frames empty it in 8 s. The empty bar is noticed at the start of the next
// frame, so it is drawn empty once before the offer expires.
void RevivePanel::Update() {
    if (!isUpDateProgress) return;
    if (progressFill <= 0) {
        // Cleared before Expire, so the expiry action runs once even if the panel is still being
        // updated afterwards.
        isUpDateProgress = false;
        DropVideo();
        Expire();
        return;
    }
    if (progressTimer >= kDeclineAfter) SetNoThanks(true);
    if (!VideoPlaying()) SetFill(progressFill - engine::Time::deltaTime() / endTime);
    // Advances during the video as well, unlike the fill, so the two cannot be derived from one
    // another.
    progressTimer += engine::Time::deltaTime();
}

void RevivePanel::PlayerInfoUpDateEvent(PlayerInfoType infoType) {
    if (infoType != PlayerInfoType::NowScore && infoType != PlayerInfoType::BestScore) return;
    PlayerInfo* info = PlayerInfo::Instance();
    if (bestScoreTxt) bestScoreTxt->text = std::to_string(info->BestScore());
    if (nowScoreTxt) nowScoreTxt->text = std::to_string(info->NowScore());
}

void RevivePanel::ImageAnimUpDate(float value) {
    if (bgImage) bgImage->color = {1, 1, 1, value};
}

void RevivePanel::SendEvent(std::string_view name) {
    if (QeltADHelper::Instance()->IsEnvReady())
        Qelt::QeltAnalytics::Click(name, Qelt::AnalyticsType::logEventThenFlush);
}

bool RevivePanel::Endless() {
    return GameManager::Instance()->M_GameStageType() == GameStageType::normall;
}

engine::Image* RevivePanel::ImageAt(std::string_view path) {
    engine::GameObject* o = engine::FindChildOrWarn(*this, path);
    return o ? o->GetComponent<engine::Image>() : nullptr;
}

engine::Text* RevivePanel::TextAt(std::string_view path) {
    engine::GameObject* o = engine::FindChildOrWarn(*this, path);
    return o ? o->GetComponent<engine::Text>() : nullptr;
}

// Prepares the card while it is still out of sight, so the last showing's bar, decline button and
// backdrop do not flash up. The countdown values are reset here, but nothing drains until
// WaiteShow has finished.
void RevivePanel::OnShowRequested() {
    if (continueButtonObj1)
        continueButtonObj1->transform()->localScale = {kPulseFrom, kPulseFrom, 1};
    endTime = kCountdown;
    progressTimer = 0;
    videoAsked = false;
    SetFill(1);
    SetNoThanks(false);
    ImageAnimUpDate(0);
    StartRoutine("WaiteShow", WaiteShow());
}

// Also serves an offer closed during its one second wait, when neither the pulse nor the countdown
// has begun.
void RevivePanel::OnHideRequested() {
    // Closed before it came up: it must not come up afterwards.
    StopRoutine("WaiteShow");
    FadeOutCard(bgObj, bgImage, kFade);
    if (continueButtonObj1) engine::Tween::Stop(continueButtonObj1);
    isUpDateProgress = false;
}

void RevivePanel::SetFill(float fill) {
    progressFill = fill;
    if (progressBg1) progressBg1->fillAmount = fill < 0 ? 0 : fill;
}

// Clears the placement only when it is this offer's own and was asked for on this showing; another
// video in progress is left alone. The request flag is dropped either way.
void RevivePanel::DropVideo() {
    ADManager* ads = ADManager::Instance();
    if (videoAsked && ads && ads->currentADID == VideoPlacement()) ads->currentADID.clear();
    videoAsked = false;
}

void RevivePanel::SetNoThanks(bool on) {
    noThanksShown = on;
    if (noThanksObj) noThanksObj->SetActive(on);
}

// Started by name in OnShowRequested, and OnHideRequested stops it by the same name, so the two
// strings must match.
engine::Routine RevivePanel::WaiteShow() {
    co_await engine::Wait(kWaitBeforeShow);
    Show();
    if (bgObj) {
        engine::Tween::Stop(bgObj);  // a shrink of the last closing must not hide this one
        bgObj->transform()->localScale = {1, 1, 1};
    }
    engine::Tween::Stop(obj);
    engine::Tween::ValueTo(obj, 0, 1, {.time = kFade}, [this](float v) { ImageAnimUpDate(v); });
    // ScaleFrom grows the card from 0 to the scale it has at this moment, which is why the scale
    // is put back to 1 above; after an earlier shrink it would otherwise grow to nothing.
    if (bgObj)
        engine::Tween::ScaleFrom(
            bgObj,
            {.scale = engine::Vector3{0, 0, 0}, .time = kPop, .ease = engine::Ease::OutBounce});
    // Starts from the 0.6 set in OnShowRequested and loops without end; OnHideRequested is what
    // stops it.
    if (continueButtonObj1)
        engine::Tween::ScaleTo(continueButtonObj1, {.x = 1.0f,
                                                    .y = 1.0f,
                                                    .time = kPulse,
                                                    .ease = engine::Ease::OutElastic,
                                                    .loop = engine::LoopType::Loop,
                                                    .isLocal = true});
    ShowContent();
    if (nowScoreImageObj) nowScoreImageObj->SetActive(PlayerInfo::Instance()->IsGetBestScore());
    // Set last, so the wait before the card does not count against the player. The bounce does: it
    // takes 1 s of the 8.
    isUpDateProgress = true;
}
