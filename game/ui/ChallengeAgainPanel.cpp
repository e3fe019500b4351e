/*
 * Drives the cleared-level screen from panel requests. A show request activates the object, fills
 * in the two level numbers and starts the wait; a hide request cancels that wait before switching
 * the object off. The routine and the start button both end in BackStart, which settles the
 * interstitial and then asks for the start panel.
 */
#include "game/ui/ChallengeAgainPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/AdvertisementPanel.h"

void ChallengeAgainPanel::Awake() {
    ListeningPanel::Awake();
    m_UIPanelType = UIPanelType::ChallengeAgainPanel;
}

void ChallengeAgainPanel::Start() {
    ListeningPanel::Start();
    if (engine::GameObject* o = engine::FindChildOrWarn(*this, "ChallengeLevel/CurrentText"))
        currentTxt = o->GetComponent<engine::Text>();
    if (engine::GameObject* o = engine::FindChildOrWarn(*this, "ChallengeLevel/NextText"))
        nextTxt = o->GetComponent<engine::Text>();
    // Comes after the base Start, which needs the object active to subscribe.
    gameObject()->SetActive(false);
}

void ChallengeAgainPanel::Show() {
    GameManager* gm = GameManager::Instance();
    // Stored level numbers count from zero, so a stored 4 reads "5".
    if (currentTxt) currentTxt->text = std::to_string(gm->NowChallengLevelNum() + 1LL);
    if (nextTxt) nextTxt->text = std::to_string(gm->NextChallengLevelNum() + 1LL);
    ListeningPanel::Show();
}

void ChallengeAgainPanel::OnShowRequested() {
    gameObject()->SetActive(true);
    Show();
    StartRoutine("WaiteBackStart", WaiteBackStart());
}

void ChallengeAgainPanel::OnHideRequested() {
    Hide();
    StopRoutine("WaiteBackStart");
    gameObject()->SetActive(false);
}

engine::Routine ChallengeAgainPanel::WaiteBackStart() {
    co_await engine::Wait(kBackStartAfter);
    BackStart();
}

void ChallengeAgainPanel::BackStart() {
    PlayerInfo* info = PlayerInfo::Instance();
    // With CloudClearLevelNum at 3, a count of 2 goes straight back, while 3 resets the count to 0
    // and asks for the interstitial. The reset happens whether or not an ADManager exists.
    if (info->CurrentClearLevelNum() >= info->CloudClearLevelNum) {
        info->SetCurrentClearLevelNum(0);
        if (QeltADHelper::Instance()->IsEnvReady())
            Qelt::QeltAnalytics::Click("0105 Level Succcess PlayIntersitial",
                                       Qelt::AnalyticsType::logEventThenFlush);
        if (ADManager* ads = ADManager::Instance()) ads->PlayLevelInterstitial("0107", "0106");
    }
    AdvertisementPanel::LevelBackStartPanel();
}
