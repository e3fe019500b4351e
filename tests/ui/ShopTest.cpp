// ctest-label: thread
// The gem shop on the real scene: opened from the currency bar (focus unchanged), its bounce in
// and its shrink out before it is parked, the close and "no ads" buttons, and its packs: the
// video pack through the SDK double's rewarded video (paid once, by the reward), its "still
// loading" answer with no video or no SDK, and a pack that grants its gems on every tap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/ball/DiamondEffect2.h"
#include "game/device/AndroidToast.h"
#include "game/scene/ShopBuilder.h"
#include "game/ui/BuyDiamondButton.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "tests/ui/CollectionListsSupport.h"

using namespace liststest;

namespace {

constexpr const char* kGemsAd = "M-GameV1-PropCollection-Reward-0003";
const std::string kShop = "ShopPanel";

class Shop : public ListsScene {
protected:
    static std::string In(const char* path) { return kShop + "/" + path; }
    static bool ShopUp() { return ShopPanel::Instance()->IsOnScreen(); }
    void OpenShop() {
        Tap("CommonPanel/Jewel/Bg/AddJewelButton");
        game->Frames(kSecond + 10);  // the bounce is over
        ASSERT_TRUE(ShopUp());
    }
    // The SDK's calls made so far reach the game.
    void DeliverAds() {
        for (int i = 0; i < 3; ++i) {
            sdk->WaitIdle();
            game->Frames(1);
        }
    }
};

TEST_F(Shop, OpensFromTheBarBouncingInAndShrinksAwayBeforeItIsParked) {
    Launch(false);
    const UIPanelType focus = UIManager::Instance()->NowUIPanelType();
    engine::Transform* body = Ui(In("Bg"))->transform();
    Tap("CommonPanel/Jewel/Bg/AddJewelButton");
    EXPECT_TRUE(ShopUp());
    EXPECT_EQ(UIManager::Instance()->NowUIPanelType(), focus) << "the shop takes no focus";
    EXPECT_LT(body->localScale.x, 0.5f) << "bouncing in from nothing";
    game->Frames(kSecond);
    EXPECT_EQ(body->localScale, engine::Vector3::one());

    // "No ads" only clicks.
    const int gems = Info()->Coin();
    Tap(In(ShopBuilder::kNoAdsButton));
    EXPECT_TRUE(ShopUp());
    EXPECT_EQ(Info()->Coin(), gems);

    Tap(In(ShopBuilder::kCloseButton));
    EXPECT_TRUE(ShopUp()) << "still shrinking";
    EXPECT_LT(body->localScale.x, 1.0f);
    game->Frames(kSecond / 2);
    EXPECT_FALSE(ShopUp());
    EXPECT_EQ(body->localScale, engine::Vector3::zero());
    EXPECT_EQ(PressTarget("StartPanel/StartButton"), Ui("StartPanel/StartButton"))
        << "the shop's shade is gone";

    // Opened again, it bounces in again from nothing to full size.
    Tap("CommonPanel/Jewel/Bg/AddJewelButton");
    game->Frames(kSecond + 10);
    EXPECT_EQ(body->localScale, engine::Vector3::one());
}

TEST_F(Shop, TheVideoPackPaysFiftyGemsForAWatchedVideoAndSaysWhenNoneIsLoaded) {
    struct Case {
        const char* name;
        bool withSdk;
        bool cached;
        int gems;  // what the tap earns
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"video loaded", true, true, 50, {"Video has been loaded", " Reward AD Rewarded Coin"}},
        {"no video loaded", true, false, 0, {"Video is loading…."}},
        {"no SDK", false, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(c.withSdk);
        if (sdk) {
            sdk->SetRewardAvailable(false);
            sdk->SetRewardCached(kGemsAd, c.cached);
        }
        OpenShop();
        AndroidToast::ClearShown();
        if (sdk) sdk->ClearRecords();
        const int before = Info()->Coin();
        Tap(In(ShopBuilder::kVideoPack));
        if (sdk) DeliverAds();
        EXPECT_EQ(Info()->Coin(), before + c.gems);
        EXPECT_EQ(AndroidToast::Shown(), c.cached
                                             ? std::vector<std::string>{}
                                             : std::vector<std::string>{"Video is loading…. "});
        if (!sdk) continue;
        EXPECT_EQ(sdk->RewardShows(),
                  c.cached ? std::vector<std::string>{kGemsAd} : std::vector<std::string>{});
        std::vector<std::string> sent;
        for (const std::string& e : sdk->Events())
            if (e.find("Video") != std::string::npos || e.find("Reward AD") != std::string::npos)
                sent.push_back(e);
        EXPECT_EQ(sent, c.events);
        EXPECT_TRUE(ShopUp()) << "the shop stays open";
    }
}

TEST_F(Shop, APackThatIsNotAVideoGrantsItsGemsOnEveryTap) {
    Launch(false);
    OpenShop();
    // The shop's pack set to grant at once, as a pack of the scene may be.
    auto* pack = UiComponent<BuyDiamondButton>(In(ShopBuilder::kVideoPack));
    ASSERT_NE(pack, nullptr);
    pack->isWatchAdvertise = false;
    pack->CoinNum = 120;
    AndroidToast::ClearShown();
    const int before = Info()->Coin();
    for (int tap = 1; tap <= 3; ++tap) {
        Tap(In(ShopBuilder::kVideoPack));
        EXPECT_EQ(Info()->Coin(), before + 120 * tap);
        const DiamondEffect2* flash = CommonPanel::Instance()->diamondEffect2;
        EXPECT_TRUE(flash->isPlayAnim || flash->isPlaying) << "the bar's gem effect";
        game->Frames(2 * kSecond);
    }
    EXPECT_TRUE(AndroidToast::Shown().empty());
}

}  // namespace
