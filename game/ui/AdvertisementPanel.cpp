/*
 * The mode, read from Endless() at each call, splits showing, expiry, declining and the revive
 * video into two paths with their own analytics names. Endless exits end in BackAgainPanel.
 * Challenge exits run LevelLost, LevelFailInterstitialTest and LevelBackStartPanel in that order,
 * because the test reads the counter that LevelLost has just raised.
 */
#include "game/ui/AdvertisementPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltConst.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/AgainPanel.h"

void AdvertisementPanel::Awake() {
    ReviveOffer::Awake();
    m_UIPanelType = UIPanelType::AdvertisementPanel;
}

void AdvertisementPanel::Start() {
    RevivePanel::Start();
    if (engine::GameObject* o = engine::FindChildOrWarn(*this, "Bg/RawImage"))
        rawImagePos = o->GetComponent<engine::RectTransform>();
    nowScoreObj = engine::FindChildOrWarn(*this, "Bg/NowScore");
    bestScoreObj = engine::FindChildOrWarn(*this, "Bg/BestScore");
    challengLevelObj = engine::FindChildOrWarn(*this, "Bg/ChallengeLevel");
    currentTxt = TextAt("Bg/ChallengeLevel/CurrentText");
    nextTxt = TextAt("Bg/ChallengeLevel/NextText");
}

void AdvertisementPanel::LevelBackStartPanel() {
    // The counter is cleared before the state changes and the event goes out, so a listener that
    // reads it already finds 0.
    SetShowNum(0);
    GameManager::Instance()->SetGameState(GameState::Start);
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::StartPanel);
}

void AdvertisementPanel::BackAgainPanel() {
    // The counter grows before the event, so a listener that reads ShowNum finds this showing
    // already counted.
    AgainPanel::SetShowNum(AgainPanel::ShowNum() + 1);
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::AgainPanel);
}

void AdvertisementPanel::LevelFailInterstitialTest() {
    PlayerInfo* info = PlayerInfo::Instance();
    // With CloudLevelGameOver at 3, counts 1 and 2 return here and 3 goes on. The counter is then
    // reset before the ad is requested, so the turn is used up even without an ADManager.
    if (info->CurrentLevelGameOverNum() < info->CloudLevelGameOver) return;
    info->SetCurrentLevelGameOverNum(0);
    SendEvent("0102 Level Fail PlayIntersitial");
    if (ADManager* ads = ADManager::Instance()) ads->PlayLevelInterstitial("0104", "0103");
}

void AdvertisementPanel::LevelLost() {
    PlayerInfo* info = PlayerInfo::Instance();
    info->SetCurrentLevelGameOverNum(info->CurrentLevelGameOverNum() + 1);
}

void AdvertisementPanel::ShowContent() {
    const bool endless = Endless();
    if (nowScoreObj) nowScoreObj->SetActive(endless);
    if (bestScoreObj) bestScoreObj->SetActive(endless);
    if (challengLevelObj) challengLevelObj->SetActive(!endless);
    if (endless) {
        if (rawImagePos) rawImagePos->anchoredPosition = rawImageNormalTargetPos;
        SendEvent("0019 (1) Revive Show");
        // Endless mode returns here, so the level numbers are read only in challenge mode.
        return;
    }
    GameManager* gm = GameManager::Instance();
    // Levels are shown one higher than they are stored: 0 reads as 1. The 1LL makes the sum
    // 64-bit, so the largest int would not overflow.
    if (currentTxt) currentTxt->text = std::to_string(gm->NowChallengLevelNum() + 1LL);
    if (nextTxt) nextTxt->text = std::to_string(gm->NextChallengLevelNum() + 1LL);
    if (rawImagePos) rawImagePos->anchoredPosition = rawImageLevelTargetPos;
    SendEvent("0096 (Level)First Revive Show");
}

void AdvertisementPanel::Expire() {
    if (Endless()) {
        SendEvent("0022 (1) Progress End");
        BackAgainPanel();
        return;
    }
    engine::Log::Info("进度条结束判断关卡失败次数是否插屏");
    LevelLost();
    SendEvent("0099 (Level) Progress End");
    LevelFailInterstitialTest();
    LevelBackStartPanel();
}

// Takes the same exits as Expire with other event names, so a change to the steps of leaving
// belongs in both.
void AdvertisementPanel::Decline() {
    if (Endless()) {
        SendEvent("0021 (1) NoThanksButton Click");
        BackAgainPanel();
        return;
    }
    SendEvent("0098 (Level)First NoThanksButton Click");
    engine::Log::Info("关卡关闭按钮点击判断关卡失败次数是否插屏");
    LevelLost();
    LevelFailInterstitialTest();
    LevelBackStartPanel();
}

void AdvertisementPanel::WatchVideo() {
    ADManager* ads = ADManager::Instance();
    if (Endless()) {
        // The click is recorded before the ADManager check, so it counts even when no video can be
        // requested.
        SendEvent("0020 First ReviveButton Click");
        if (ads) ads->PlayAndRevive("0024 (1)", "0023 (1)");
    } else {
        SendEvent("0097 (Level)First ReviveButton Click");
        if (ads) ads->PlayForLevelRevive("0101 (Level)", "0100 (Level)");
    }
}

std::string_view AdvertisementPanel::Placement() {
    return Endless() ? Qelt::QeltConst::reward_revive_unit_id
                     : Qelt::QeltConst::reward_breakThrFail_unit_id;
}
