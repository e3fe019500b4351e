#include "game/ui/AgainPanel.h"

#include "engine/tween/Tween.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/device/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/profile/AchievementManager.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/BuyRevivePanel.h"

namespace {
void SendEvent(std::string_view name) {
    if (QeltADHelper::Instance()->IsEnvReady())
        Qelt::QeltAnalytics::Click(name, Qelt::AnalyticsType::logEventThenFlush);
}
}  // namespace

void AgainPanel::Awake() {
    ListeningPanel::Awake();
    m_UIPanelType = UIPanelType::AgainPanel;
    showNum = 0;
}

void AgainPanel::OnShowRequested() {
    if (ADManager* ads = ADManager::Instance()) ads->PreloadAD();
    GameManager::Instance()->StopDieTimer();
    backdropAlpha = 0;
    StartRoutine("WaiteShow", WaiteShow());
}

engine::Routine AgainPanel::WaiteShow() {
    co_await engine::Wait(kWaitBeforeShow);
    SendEvent("0031 Game Over");
    Show();
    engine::Tween::ValueTo(gameObject(), 0, 1, {.time = kFade},
                           [this](float v) { ImageAnimUpDate(v); });
}

void AgainPanel::OnHideRequested() {
    engine::Tween::ValueTo(gameObject(), 1, 0, {.time = kFade, .onComplete = [this] { AnimEnd(); }},
                           [this](float v) { ImageAnimUpDate(v); });
}

void AgainPanel::OnAgainButtonClick() {
    PlayerInfo* info = PlayerInfo::Instance();
    info->SetGameOverNum(info->GameOverNum() + 1);
    if (AchievementManager* am = AchievementManager::Instance())
        am->JudgeAndUpdateAchievement(info->GameOverNum(), AchievementType::GameOver);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySound(AudioManager::kButtonSound);
    SendEvent("0032 AgainButton Click");
    showNum = 0;
    AdvertisementPanel::SetShowNum(0);
    BuyRevivePanel::SetShowNum(0);
    GameManager::Instance()->SetGameState(GameState::Start);
    UIManager::Instance()->UIStateEvent.Invoke(UIPanelType::StartPanel);
}
