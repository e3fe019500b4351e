/*
 * Runs one showing of the end screen as a chain. A show request starts the WaiteShow coroutine,
 * which starts the stay timer, decides on the interstitial and brings the card up; a hide request
 * cancels that coroutine, fades the card and reports the stay and the score. The score texts are
 * filled apart from this, through a subscription to PlayerInfo held from Start to OnDestroy. The
 * Again button closes the cycle by clearing the static counters of three panels before it raises
 * the start panel.
 */
#include "game/ui/AgainPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/ads/QeltConst.h"
#include "game/device/AndroidToast.h"
#include "game/device/AndroidUtil.h"
#include "game/device/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/Counters.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/BuyRevivePanel.h"

using engine::Log;

namespace {
// Both SendEvent overloads ask this first. An event sent while the environment is not ready is
// dropped, not kept for later.
bool Ready() {
    return QeltADHelper::Instance()->IsEnvReady();
}
void SendEvent(std::string_view name) {
    if (Ready()) Qelt::QeltAnalytics::Click(name, Qelt::AnalyticsType::logEventThenFlush);
}
void SendEvent(std::string_view name, int value) {
    if (Ready())
        Qelt::QeltAnalytics::ClickRecordInt(name, value, Qelt::AnalyticsType::logEventThenFlush);
}
void ButtonSound() {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(AudioManager::kButtonSound);
}
void SetText(engine::Text* t, int value) {
    if (t) t->text = std::to_string(value);
}
}  // namespace

void AgainPanel::Awake() {
    ListeningPanel::Awake();
    m_UIPanelType = UIPanelType::AgainPanel;
    // The counter is static and outlives the panel object, so a new panel has to clear what the
    // last scene left.
    showNum = 0;
}

void AgainPanel::Start() {
    ListeningPanel::Start();
    bgObj = engine::FindChildOrWarn(*this, "Bg");
    if (engine::GameObject* o = engine::FindChildOrWarn(*this, "Bg/BestScore/BestScoreText"))
        bestScoreTxt = o->GetComponent<engine::Text>();
    if (engine::GameObject* o = engine::FindChildOrWarn(*this, "Bg/NowScore/NowScoreText"))
        nowScoreTxt = o->GetComponent<engine::Text>();
    nowScoreImageObj = engine::FindChildOrWarn(*this, "Bg/NowScore/NowScoreImage");
    watchADButton = engine::FindChildOrWarn(*this, "Bg/WatchADButton");
    bgImage = gameObject()->GetComponent<engine::Image>();
    if (PlayerInfo* info = PlayerInfo::Instance()) {
        infoHandle =
            info->PlayerInfoUpDateEvent.Add([this](PlayerInfoType t) { PlayerInfoUpDateEvent(t); });
        // A separate flag records the subscription, so OnDestroy need not read a meaning into the
        // handle's number. Without a PlayerInfo it stays false and nothing is removed.
        infoSubscribed = true;
        // The texts are current even before the first change is announced.
        PlayerInfoUpDateEvent(PlayerInfoType::NowScore);
    }
}

void AgainPanel::OnDestroy() {
    // The handler captures this, so it must be removed before the panel goes. PlayerInfo may
    // already be gone by then, hence the second check.
    if (infoSubscribed) {
        if (PlayerInfo* info = PlayerInfo::Instance())
            info->PlayerInfoUpDateEvent.Remove(infoHandle);
        infoSubscribed = false;
    }
    ListeningPanel::OnDestroy();
}

void AgainPanel::Update() {
    m_timer.SetTimer(engine::Time::deltaTime());
}

void AgainPanel::PlayerInfoUpDateEvent(PlayerInfoType infoType) {
    // Either kind refreshes both texts, which is why Start can fill them with a single NowScore
    // call. Other kinds are ignored.
    if (infoType != PlayerInfoType::NowScore && infoType != PlayerInfoType::BestScore) return;
    PlayerInfo* info = PlayerInfo::Instance();
    SetText(bestScoreTxt, info->BestScore());
    SetText(nowScoreTxt, info->NowScore());
}

void AgainPanel::ImageAnimUpDate(float value) {
    // Only the alpha varies, from 0 for clear to 1 for opaque; the fade-in tween of WaiteShow
    // calls this with each value.
    if (bgImage) bgImage->color = {1, 1, 1, value};
}

void AgainPanel::OnShowRequested() {
    if (ADManager* ads = ADManager::Instance()) ads->PreloadAD();
    GameManager::Instance()->StopDieTimer();
    ImageAnimUpDate(0);
    // OnHideRequested stops the routine by this same name, so the two strings must stay equal.
    StartRoutine("WaiteShow", WaiteShow());
}

engine::Routine AgainPanel::WaiteShow() {
    co_await engine::Wait(kWaitBeforeShow);
    // The timer starts after the one-second wait, so the reported stay does not include it.
    m_timer.StartTimer(0);
    SendEvent("0031 Game Over");
    GameOverInterstitial();

    Show();
    if (watchADButton) watchADButton->SetActive(true);
    if (bgObj) {
        engine::Tween::Stop(bgObj);  // a shrink of the last closing must not hide this one
        // ScaleFrom below is given only the starting size 0, so the card is first put at the full
        // size it has to grow to. A shrink that was cut short would have left it smaller.
        bgObj->transform()->localScale = {1, 1, 1};
    }
    engine::Tween::Stop(gameObject());
    engine::Tween::ValueTo(gameObject(), 0, 1, {.time = kFade},
                           [this](float v) { ImageAnimUpDate(v); });
    if (bgObj)
        engine::Tween::ScaleFrom(
            bgObj,
            {.scale = engine::Vector3{0, 0, 0}, .time = kPop, .ease = engine::Ease::OutBounce});
    if (nowScoreImageObj) nowScoreImageObj->SetActive(PlayerInfo::Instance()->IsGetBestScore());
}

void AgainPanel::GameOverInterstitial() {
    PlayerInfo* info = PlayerInfo::Instance();
    Log::Info("云控死亡次数为:" + std::to_string(info->CloudGameOverNum));
    Log::Info("游戏启动次数:" + std::to_string(info->StartGameNum()));
    Log::Info("云控启动次数:" + std::to_string(info->CloudGameStartNum));
    ADManager* ads = ADManager::Instance();
    const int started = info->StartGameNum();
    // Equality is a case of its own: every game over asks for the ad while StartGameNum equals the
    // cloud value, and the return leaves the game-over count untouched. CloudGameStartNum sets the
    // threshold, whatever number the event text carries.
    if (started == info->CloudGameStartNum) {
        Log::Info("满足启动游戏四次的条件开始弹插屏广告");
        SendEvent("0089 GameOver Num = 4 PlayIntersitial");
        if (ads) ads->PlayAndDeid("0038", "0039");
        return;
    }
    if (started < info->CloudGameStartNum) return;

    Log::Info("满足启动游戏四次的条件启动第二个条件");
    info->SetCurrentGameOverNum(info->CurrentGameOverNum() + 1);
    Log::Info("满足条件记录死亡次数" + std::to_string(info->CurrentGameOverNum()));
    // With CloudGameOverNum at 2 and the flag down, the first game over raises the count from 0 to
    // 1 and returns here; the second raises it to 2 and goes on to the ad. With the flag up, even
    // a count of 1 goes on.
    if (info->CurrentGameOverNum() < info->CloudGameOverNum && !info->isPlayDiedAD) return;
    Log::Info("满足第二个条件开始弹插屏");
    SendEvent("0090 PlayIntersitial");
    // The flag is tested first, so when both conditions hold the ad is reported as the play-time
    // case.
    if (info->isPlayDiedAD) {
        SendEvent("0053 More than 2 minutes PlayIntersitial");
        if (ads) ads->PlayAndDeid("0055", "0054");
    } else {
        SendEvent("0040 GameOver Num = 2 PlayIntersitial");
        if (ads) ads->PlayAndDeid("0038", "0039");
    }
    // Both branches reach this reset, with or without an ADManager, so counting starts over after
    // each turn.
    info->SetCurrentGameOverNum(0);
}

void AgainPanel::OnHideRequested() {
    // Closed before it came up: it must not come up afterwards.
    StopRoutine("WaiteShow");
    FadeOutCard(bgObj, bgImage, kFade);
    // The timer is stopped before it is read, so the stay ends at the hide request; it is kept as
    // an int, in whole seconds.
    m_timer.StopTimer();
    const int seconds = m_timer.GetTime();
    const int score = PlayerInfo::Instance()->NowScore();
    Log::Info("结算界面停留时长:" + std::to_string(seconds));
    Log::Info("结算界面分数:" + std::to_string(score));
    SendEvent("0076 GameOverPanel Timer", seconds);
    SendEvent("0088 PlayerCurrentScore", score);
}

void AgainPanel::OnAgainButtonClick() {
    PlayerInfo* info = PlayerInfo::Instance();
    // The new total is stored first, so the achievement check below already includes this game
    // over.
    info->SetGameOverNum(Counters::Next(info->GameOverNum()));
    if (AchievementManager* am = AchievementManager::Instance())
        am->JudgeAndUpdateAchievement(info->GameOverNum(), AchievementType::GameOver);
    ButtonSound();
    SendEvent("0032 AgainButton Click");
    // The three counters are cleared before the state changes and the start panel is raised, so
    // whatever reacts to those finds the new run's zeros.
    showNum = 0;
    AdvertisementPanel::SetShowNum(0);
    BuyRevivePanel::SetShowNum(0);
    GameManager::Instance()->SetGameState(GameState::Start);
    UIManager::Instance()->UIStateEvent.Invoke(UIPanelType::StartPanel);
}

void AgainPanel::OnSharedButton() {
    ButtonSound();
    SendEvent("0066 EndPage SharedButton Click ");
    AndroidUtil::TakeScreenShotAndShare("", "");
}

void AgainPanel::OnWatchButtonClick() {
    ButtonSound();
    SendEvent("0033 GameOverPanel WatchButtonClick");
    // Without a cached video the player gets a toast and the button stays on, so it can be pressed
    // again. A successful request does not hide it here either; that is left to HideWatchADButton.
    if (!QeltADHelper::Instance()->IsRewardCached(Qelt::QeltConst::reward_collection_unit_id)) {
        SendEvent("0035 GameOverPanel Video is loading….");
        AndroidToast::Toast("Video is loading…. ", AndroidToast::eToastType::eShort);
        return;
    }
    SendEvent("0034 GameOverPanel Video has been loaded");
    if (ADManager* ads = ADManager::Instance())
        ads->PlayForGetCoin(kWatchCoins, "0037 GameOverPanel", "0036 GameOverPanel");
}

void AgainPanel::HideWatchADButton() {
    if (watchADButton) watchADButton->SetActive(false);
}
