#include "game/ui/AdvertisementPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ads/ADManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/AgainPanel.h"

namespace {
bool Endless() {
    return GameManager::Instance()->M_GameStageType() == GameStageType::normall;
}
}  // namespace

void AdvertisementPanel::Awake() {
    RevivePanel::Awake();
    m_UIPanelType = UIPanelType::AdvertisementPanel;
}

void AdvertisementPanel::LevelBackStartPanel() {
    SetShowNum(0);
    GameManager::Instance()->SetGameState(GameState::Start);
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::StartPanel);
}

void AdvertisementPanel::BackAgainPanel() {
    AgainPanel::SetShowNum(AgainPanel::ShowNum() + 1);
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::AgainPanel);
}

void AdvertisementPanel::LevelFailInterstitialTest() {
    PlayerInfo* info = PlayerInfo::Instance();
    if (info->CurrentLevelGameOverNum() < info->CloudLevelGameOver) return;
    info->SetCurrentLevelGameOverNum(0);
    SendEvent("0102 Level Fail PlayIntersitial");
    if (ADManager* ads = ADManager::Instance()) ads->PlayLevelInterstitial("0104", "0103");
}

void AdvertisementPanel::ShowContent() {
    if (Endless()) {
        SendEvent("0019 (1) Revive Show");
    } else {
        GameManager* gm = GameManager::Instance();
        currentTxt = std::to_string(gm->NowChallengLevelNum() + 1);
        nextTxt = std::to_string(gm->NextChallengLevelNum() + 1);
        SendEvent("0096 (Level)First Revive Show");
    }
}

void AdvertisementPanel::Expire() {
    if (Endless()) {
        SendEvent("0022 (1) Progress End");
        BackAgainPanel();
        return;
    }
    engine::Log::Info("进度条结束判断关卡失败次数是否插屏");
    PlayerInfo* info = PlayerInfo::Instance();
    info->SetCurrentLevelGameOverNum(info->CurrentLevelGameOverNum() + 1);
    SendEvent("0099 (Level) Progress End");
    LevelFailInterstitialTest();
    LevelBackStartPanel();
}

void AdvertisementPanel::Decline() {
    if (Endless()) {
        SendEvent("0021 (1) NoThanksButton Click");
        BackAgainPanel();
        return;
    }
    SendEvent("0098 (Level)First NoThanksButton Click");
    engine::Log::Info("关卡关闭按钮点击判断关卡失败次数是否插屏");
    PlayerInfo* info = PlayerInfo::Instance();
    info->SetCurrentLevelGameOverNum(info->CurrentLevelGameOverNum() + 1);
    LevelFailInterstitialTest();
    LevelBackStartPanel();
}
