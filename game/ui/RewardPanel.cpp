// RewardPanel: the sign-in's and the gift's reward cards (see the header).
#include "game/ui/RewardPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/java/JavaException.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADManager.h"
#include "game/ads/QeltConst.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/UiCalls.h"

namespace {

template <class T>
T* Find(const engine::Component& owner, const char* path) {
    // Null when the child or the component on it is missing, so a scene lacking one part still
    // runs: each use of these pointers below tests them first.
    engine::GameObject* go = engine::FindChildOrWarn(owner, path);
    return go ? go->GetComponent<T>() : nullptr;
}

// The image and the button are handled apart, so a double button that lacks one of the two still
// gets the other half of its state. The colour alone blocks nothing; `interactable` is what stops
// a second tap.
void Tint(engine::Image* image, engine::Button* button, const engine::Color& c, bool usable) {
    if (image) image->color = c;
    if (button) button->interactable = usable;
}

}  // namespace

void RewardPanel::Start() {
    bg1 = engine::FindChildOrWarn(*this, "Bg1");
    bg2 = engine::FindChildOrWarn(*this, "Bg2");
    doubleButton1 = Find<engine::Button>(*this, "Bg1/DoubleButton");
    doubleButton2 = Find<engine::Button>(*this, "Bg2/DoubleButton");
    doubleImage1 = Find<engine::Image>(*this, "Bg1/DoubleButton");
    doubleImage2 = Find<engine::Image>(*this, "Bg2/DoubleButton");
    dayText1 = Find<engine::Text>(*this, "Bg1/DayText");
    coinText1 = Find<engine::Text>(*this, "Bg1/CoinText");
    coinText2 = Find<engine::Text>(*this, "Bg2/CoinText");
    // Both buttons start grey. The next ShowBg1 or ShowBg2 brightens its own one.
    if (doubleImage1) doubleImage1->color = hideColor;
    if (doubleImage2) doubleImage2->color = hideColor;
}

void RewardPanel::ShowBg1(const std::string& day, int coin) {
    // One field serves both cards, so each opening must set it: the double handlers pass it on as
    // the video's reward. A card opened with 30 gems credits 30 now and asks for 30 more, 60 in
    // all.
    coinNum = coin;
    Show();
    if (bg1) bg1->SetActive(true);
    if (bg2) bg2->SetActive(false);
    Tint(doubleImage1, doubleButton1, showColor, true);
    if (dayText1) dayText1->text = "DAY " + day;
    if (coinText1) coinText1->text = std::to_string(coin);
    if (bg1) {
        // ScaleFrom grows the card from zero to the scale it has at this moment. Without the
        // reset, reopening during an earlier pop would take a half-grown size as the end size.
        bg1->transform()->localScale = {1, 1, 1};
        engine::Tween::ScaleFrom(bg1, {.scale = engine::Vector3{0, 0, 0},
                                       .time = kPopTime,
                                       .ease = engine::Ease::OutBounce,
                                       .onComplete = [this] { Bg1AnimEnd(); }});
    }
    // Booked while the pop is still running, so closing the card early does not cost the player
    // the sign-in.
    if (PlayerInfo* info = PlayerInfo::Instance()) info->Sign(coin, false, 0);
}

void RewardPanel::OnDoubleCoinButtonClick1() {
    UiCalls::Event("0091 DailySign DoubleButton Click");
    // Asked for even without the SDK: the ad manager then does nothing.
    if (ADManager* ads = ADManager::Instance())
        ads->PlayForGetCoin(coinNum, "0094 DailySign", "0095 DailySign");
    // Done whether or not an ad manager was there to ask; ShowBg1 makes the button usable again.
    Tint(doubleImage1, doubleButton1, hideColor, false);
}

void RewardPanel::ShowBg2(int coin) {
    coinNum = coin;
    Show();
    if (bg1) bg1->SetActive(false);
    if (bg2) bg2->SetActive(true);
    Tint(doubleImage2, doubleButton2, showColor, true);
    if (coinText2) coinText2->text = std::to_string(coin);
    if (bg2) {
        bg2->transform()->localScale = {1, 1, 1};
        // The landing callback is shared with the sign-in card, as Bg1AnimEnd touches neither
        // card.
        engine::Tween::ScaleFrom(bg2, {.scale = engine::Vector3{0, 0, 0},
                                       .time = kPopTime,
                                       .ease = engine::Ease::OutBounce,
                                       .onComplete = [this] { Bg1AnimEnd(); }});
    }
    if (PlayerInfo* info = PlayerInfo::Instance()) info->AddCoin(coin);

    // Stays false when the SDK is not ready or the query throws, and both cases then count as
    // "still loading" for the event and the button below.
    bool loaded = false;
    if (UiCalls::SdkReady()) {
        try {
            loaded =
                Qelt::QeltADManager::isRewardCachedAd(Qelt::QeltConst::reward_collection_unit_id);
        } catch (const engine::java::JavaException& e) {
            engine::Log::Warning(std::string("gift card: ") + e.what());
        }
    }
    if (loaded) {
        UiCalls::Event("0014 Gift Video has been loaded");
    } else {
        UiCalls::Event("0013 Gift Video is loading…. ");
    }
    // Set in both directions: a button hidden at one opening has to come back at a later one, when
    // a video is loaded.
    if (doubleButton2) doubleButton2->gameObject()->SetActive(loaded);
}

void RewardPanel::OnDoubleCoinButtonClick2() {
    // Leaves before the greying, so a tap without the SDK does not use up the button.
    if (!UiCalls::SdkReady()) return;
    UiCalls::Event("0012 Gift DoubleButton Click");
    if (ADManager* ads = ADManager::Instance()) ads->PlayForGetCoin(coinNum, "0017", "0016");
    Tint(doubleImage2, doubleButton2, hideColor, false);
}

void RewardPanel::Bg1AnimEnd() {
    if (CommonPanel* bar = CommonPanel::Instance()) bar->PlayDiamondEffect();
}
