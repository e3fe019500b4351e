// BuyDiamondButton: a gem pack of the shop (see the header).
#include "game/ui/BuyDiamondButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltConst.h"
#include "game/device/AndroidToast.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/UiCalls.h"

void BuyDiamondButton::Start() {
    buyDiamondButton = gameObject()->GetComponent<engine::Button>();
    // The callback captures this, so the handle is kept for OnDestroy to take it off the button
    // again. Without a Button on the object the pack stays silent and both methods do nothing.
    if (buyDiamondButton)
        clickHandle = buyDiamondButton->onClick.Add([this] { BuyDiamondClick(); });
}

void BuyDiamondButton::OnDestroy() {
    if (buyDiamondButton) buyDiamondButton->onClick.Remove(clickHandle);
}

void BuyDiamondButton::BuyDiamondClick() {
    UiCalls::Click();
    // A direct pack is settled here: the bar's effect is optional, and the gems are added even
    // when no CommonPanel exists.
    if (!isWatchAdvertise) {
        if (CommonPanel* bar = CommonPanel::Instance()) bar->PlayDiamondEffect();
        if (PlayerInfo* info = PlayerInfo::Instance()) info->AddCoin(CoinNum);
        return;
    }
    QeltADHelper* helper = QeltADHelper::Instance();
    // The order matters: the placement is queried only once the helper exists and reports its
    // environment ready.
    if (!helper || !helper->IsEnvReady() ||
        !helper->IsRewardCached(Qelt::QeltConst::reward_collection_unit_id)) {
        UiCalls::Event("Video is loading….");
        AndroidToast::Toast("Video is loading…. ", AndroidToast::eToastType::eShort);
        return;
    }
    UiCalls::Event("Video has been loaded");
    // The amount is the constant, not the scene value: a video pack with CoinNum 200 still asks
    // for 50.
    if (ADManager* ads = ADManager::Instance()) ads->PlayForGetCoin(kVideoCoins, "", "");
}
