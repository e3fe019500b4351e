/*
 * Fills in the hooks of the shared ReviveOffer base for the second offer: the events reported, the
 * placement and the way out. Expiring and declining both lead to BackAgainPanel and differ only in
 * the event sent. Watching hands the revive over to ADManager.
 */
#include "game/ui/BuyRevivePanel.h"

#include "game/ads/ADManager.h"
#include "game/ads/QeltConst.h"
#include "game/ui/AdvertisementPanel.h"

void BuyRevivePanel::Awake() {
    ReviveOffer::Awake();
    m_UIPanelType = UIPanelType::BuyRevivePanel;
}

void BuyRevivePanel::ShowContent() {
    SendEvent("0025 (2) Revive Show");
}

void BuyRevivePanel::Expire() {
    SendEvent("0028 (2) Progress End");
    AdvertisementPanel::BackAgainPanel();
}

void BuyRevivePanel::Decline() {
    SendEvent("0027 (2) NoThanksButton Click");
    AdvertisementPanel::BackAgainPanel();
}

void BuyRevivePanel::WatchVideo() {
    SendEvent("0026 Second ReviveButton Click");
    if (ADManager* ads = ADManager::Instance()) ads->PlayAndRevive("0030 (2)", "0029 (2)");
}

std::string_view BuyRevivePanel::Placement() {
    return Qelt::QeltConst::reward_revive_unit_id;
}
