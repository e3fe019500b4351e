// ctest-label: thread
// The home screens with the ad SDK there: the events they send (names as the analytics
// expects them, numbers with them), the banner for players of 16 or more, and the gift card's
// double button with a gems video loaded, which pays the gift once more.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/RewardPanel.h"
#include "tests/support/TestAdSdk.h"
#include "tests/ui/HomeTestSupport.h"

using namespace hometest;

namespace {

bool Contains(const std::vector<std::string>& events, const std::string& name) {
    return std::find(events.begin(), events.end(), name) != events.end();
}

}  // namespace

TEST(HomeAnalytics, TheHomeScreenReportsItsOpeningStayAndButtonsAndLoadsTheBanner) {
    // Declared before the game, so the SDK double is in place at launch and, destroyed in reverse
    // order, outlives it.
    testsdk::TestAdSdk sdk;
    HomeGame game(AdultProfile());
    game.Launch();
    // The SDK works on its own thread; counting before it is idle would race with events still on
    // their way.
    sdk.WaitIdle();
    EXPECT_EQ(sdk.Count("0004 StartPanel Show"), 1);
    EXPECT_GE(sdk.Count("Load Banner"), 1);
    EXPECT_GE(sdk.BannerLoads(), 1);

    game.Frames(2 * kSecond);
    // Drops the opening's events, so that the first one recorded below can only come from the
    // taps.
    sdk.ClearRecords();
    game.Tap("UI/Canvas/StartPanel/SelectMode/NormalTab");  // no event for endless
    game.Tap("UI/Canvas/StartPanel/SelectMode/LevelsTab");
    game.Tap("UI/Canvas/StartPanel/Buttons/SettingButton");
    sdk.WaitIdle();
    const std::vector<std::string> events = sdk.Events();
    // The endless tab was tapped first, so an event of its own would stand at the front here.
    EXPECT_EQ(events.front(), "0108 LevelButtonClick");
    EXPECT_TRUE(Contains(events, "0006 SettingButton Click"));
    // Asserted before the loop, which would otherwise pass without checking anything if no timer
    // event had been sent.
    ASSERT_EQ(sdk.Count("0075 StartPanel Timer"), 1);
    for (const auto& e : sdk.Analytics()) {
        if (e.Name() != "0075 StartPanel Timer") continue;
        bool seconds = false;
        // Whatever the key, the value must be stored as an int: 3.05 s has to arrive as 3, and a
        // float parameter does not count.
        for (const auto& [key, value] : e.params)
            seconds = seconds || (value.IsExactly<int>() && value.as<int>() == 3);
        EXPECT_TRUE(seconds) << "the whole seconds on the screen: about 3.05";
    }
}

TEST(HomeAnalytics, TheGiftCardOffersTheVideoWhenLoadedAndItPaysTheGiftOnceMore) {
    testsdk::TestAdSdk sdk;
    sdk.SetRewardAvailable(true);
    HomeGame game(AdultProfile());
    game.Launch();
    GameManager::Instance()->StartLiftTimer(0);
    game.Frames(2);
    sdk.WaitIdle();
    sdk.ClearRecords();
    game.Tap("UI/Canvas/StartPanel/Gift/GiftButton");
    sdk.WaitIdle();
    EXPECT_TRUE(sdk.Sent("0001 GiftButton Click"));
    EXPECT_TRUE(sdk.Sent("0014 Gift Video has been loaded"));
    RewardPanel* card = RewardPanel::Instance();
    ASSERT_TRUE(card->doubleButton2->gameObject()->activeSelf());
    const int paid = card->coinNum;
    const int afterGift = PlayerInfo::Instance()->Coin();
    // Holds only while the profile starts with no gems: the balance is then the gift alone, which
    // ties coinNum to what was really paid.
    ASSERT_EQ(afterGift, paid);

    game.Frames(kSecond + 5);
    game.Tap("UI/Canvas/RewardPanel/Bg2/DoubleButton");
    // Greyed at once, before the video's result.
    EXPECT_FALSE(card->doubleButton2->interactable);
    EXPECT_EQ(card->doubleImage2->color, card->hideColor);
    // Two rounds: the first brings the video's result to the main thread, the second lets the SDK
    // finish whatever those frames asked of it.
    sdk.WaitIdle();
    game.Frames(2);
    sdk.WaitIdle();
    game.Frames(2);
    EXPECT_TRUE(sdk.Sent("0012 Gift DoubleButton Click"));
    // A gift of 50, say, leaves 50 after the first payment and 100 after the video.
    EXPECT_EQ(PlayerInfo::Instance()->Coin(), afterGift + paid);
    // Once only: the greyed button takes no tap.
    game.Tap("UI/Canvas/RewardPanel/Bg2/DoubleButton");
    // A wrong second payment would also come through the SDK thread, so it gets time to land
    // before the balance is compared.
    sdk.WaitIdle();
    game.Frames(2);
    EXPECT_EQ(PlayerInfo::Instance()->Coin(), afterGift + paid);
}

TEST(HomeAnalytics, WithTheVideoStillLoadingTheCardHasNoDoubleButton) {
    testsdk::TestAdSdk sdk;
    // Set before the gift is tapped, since the tap is what reports the video as loaded or loading.
    sdk.SetRewardAvailable(false);
    HomeGame game(AdultProfile());
    game.Launch();
    GameManager::Instance()->StartLiftTimer(0);
    game.Frames(2);
    game.Tap("UI/Canvas/StartPanel/Gift/GiftButton");
    sdk.WaitIdle();
    EXPECT_TRUE(sdk.Sent("0013 Gift Video is loading…. "));
    EXPECT_FALSE(RewardPanel::Instance()->doubleButton2->gameObject()->activeSelf());
}
