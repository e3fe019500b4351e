// UnLockPanel: the unlock dialog (see the header).
#include "game/ui/UnLockPanel.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltConst.h"
#include "game/device/AndroidToast.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/UiCalls.h"

namespace {

// Gives null when nothing lies at the path, so the methods below test each widget before they
// write to it.
template <class T>
T* At(const engine::Component& owner, const char* path) {
    engine::Transform* t = owner.transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void UnLockPanel::Awake() {
    PanelBase::Awake();
    m_UIPanelType = UIPanelType::UnLockPanel;
}

void UnLockPanel::Start() {
    m_UIPanelType = UIPanelType::UnLockPanel;
    txt = At<engine::Text>(*this, "Bg/Text");
    coinTxt = At<engine::Text>(*this, "Bg/Text/CoinText");
    icoImage = At<engine::Image>(*this, "Bg/DisPlayImage/ICOImage");
    // The listener captures this, so the handle is kept for OnDestroy to take it off again before
    // the panel is gone.
    if (PlayerInfo* info = PlayerInfo::Instance())
        handle =
            info->PlayerInfoUpDateEvent.Add([this](PlayerInfoType t) { PlayerInfoUpDateEvent(t); });
}

void UnLockPanel::OnDestroy() {
    if (PlayerInfo* info = PlayerInfo::Instance()) info->PlayerInfoUpDateEvent.Remove(handle);
    PanelBase::OnDestroy();
}

void UnLockPanel::Show() {
    if (engine::Camera* cam = engine::Camera::main()) cam->cullingMask = 0;
    PanelBase::Show();
    PlayerInfoUpDateEvent(PlayerInfoType::Coin);  // the gems owned as it opens
}

void UnLockPanel::Hide() {
    if (UIManager::Instance()) UIManager::Instance()->SetNowUIPanelType(UIPanelType::CollectPanel);
    PanelBase::Hide();
}

// Fills in only the icon and the price; the gems owned come from PlayerInfoUpDateEvent, which Show
// runs. The price arrives as text, so "250" is shown as "/250".
void UnLockPanel::UpdateModelInfo(int mainId, int subId, engine::GameObject* ICO,
                                  const engine::SpritePtr& sprite, const std::string& coinValue) {
    mainID = mainId;
    subID = subId;
    ico = ICO;
    if (icoImage) icoImage->sprite = sprite;
    if (coinTxt) coinTxt->text = "/" + coinValue;
}

// Reads the total from the profile rather than from the event, which lets Show call it directly
// with Coin. Types other than All and Coin leave the text as it is.
void UnLockPanel::PlayerInfoUpDateEvent(PlayerInfoType infoType) {
    if (infoType != PlayerInfoType::All && infoType != PlayerInfoType::Coin) return;
    PlayerInfo* info = PlayerInfo::Instance();
    if (txt && info) txt->text = std::to_string(info->Coin());
}

void UnLockPanel::OnWatchButtonClick() {
    UiCalls::Click();
    UiCalls::Event("0047 UnLockPanel WatchButton Click");
    QeltADHelper* helper = QeltADHelper::Instance();
    // The environment is tested first, so the cache is not asked about a video until the SDK is
    // ready. Either test failing ends the click with the "loading" toast and the dialog still
    // open.
    if (!helper->IsEnvReady() ||
        !helper->IsRewardCached(Qelt::QeltConst::reward_collection_unit_id)) {
        UiCalls::Event("0049 UnLockPanel Video is loading….");
        AndroidToast::Toast("Video is loading…. ", AndroidToast::eToastType::eShort);
        return;
    }
    UiCalls::Event("0048 UnLockPanel Video has been loaded");
    // No gems are added here: the amount, 100, goes along with the request to play, and the number
    // on show changes only through the profile's update event.
    if (ADManager* ads = ADManager::Instance())
        ads->PlayForGetCoin(kVideoGems, "0051 UnLockPanel", "0050 UnLockPanel");
}

void UnLockPanel::OnCloseButtonClick() {
    UiCalls::Click();
    UiCalls::Event("0052 UnLockPanel CloseButton Click");
    Hide();
}
