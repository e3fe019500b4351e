// The collection screen in the real scene, driven by taps: opening it from the start screen
// and closing it, its tabs, paging through the ball groups, buying a ball (its price, the
// group's counter, the show-model dialog and its camera, the choice), what a tap does on a
// ball that cannot be bought, the unlock dialog with a video's gems, the chosen ball kept over
// a relaunch, and stored ownership or choice texts that name balls no longer in the catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/QeltConst.h"
#include "game/ball/Camera2Controller.h"
#include "game/device/AndroidToast.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/ui/NinePatten.h"
#include "game/ui/ShowModelPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UnLockPanel.h"
#include "tests/ui/CollectionSupport.h"

using namespace collection;
namespace Key = PlayerInfoKey;

namespace {

// Gives a marker text for a null object or one without a Text component, so a wrong path shows up
// as a readable mismatch instead of a null access.
std::string TextOf(const engine::GameObject* go) {
    auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<no text>";
}

// Matches the whole event string, not a part of it. The events are fetched once into a local, so
// begin and end belong to the same container. The callers below wait for the SDK double to go idle
// first.
bool Sent(const testsdk::TestAdSdk& sdk, const std::string& event) {
    const auto events = sdk.Events();
    return std::find(events.begin(), events.end(), event) != events.end();
}

class Collection : public CollectionScene {};

TEST_F(Collection, OpensFromTheStartScreenHidesTheWorldAndGoesBack) {
    Launch(false);
    // The mask is recorded before the collection opens, so closing is held to the scene's own
    // value rather than a constant. It must not be zero, or the checks for a hidden and a restored
    // world could not be told apart.
    const int worldMask = engine::Camera::main()->cullingMask;
    ASSERT_NE(worldMask, 0);
    Open();
    EXPECT_EQ(Focus(), UIPanelType::CollectPanel);
    EXPECT_EQ(engine::Camera::main()->cullingMask, 0) << "the world is not drawn behind it";
    for (engine::GameObject* grid : Panel()->collecModelList) EXPECT_TRUE(grid->activeSelf());
    // The counter reads owned/total: on a new profile only the first ball of this group's nine is
    // owned.
    EXPECT_EQ(TextOf(Ui(kBallPage + "/AllModelList/GroupPage (0)/Title (0)/UnlockNumText")), "1/9");

    Tap(kPanel + "/Bg/CloseButton");
    game->Frames(kSecond);
    EXPECT_FALSE(Panel()->IsOnScreen());
    EXPECT_FALSE(Panel()->IsPlaying());
    EXPECT_TRUE(StartPanel::Instance()->IsOnScreen());
    EXPECT_EQ(engine::Camera::main()->cullingMask, worldMask) << "the start screen shows it again";
    for (engine::GameObject* grid : Panel()->collecModelList) EXPECT_FALSE(grid->activeSelf());
}

TEST_F(Collection, TabsMoveTheirPagesAndTheOpenTabIgnoresItsButton) {
    Launch(false);
    Open();
    // Pages are told apart by their x alone: the open one sits at 0 and the other two are parked
    // at kPageAway.
    auto pageX = [](int i) { return Panel()->scrollList[i]->anchoredPosition.x; };
    const std::string tabs[] = {"CharactersTab", "StairsTab", "ScenesTab"};
    // The second 2 is the tap on the tab that is already open, which must leave pages and
    // highlights as they were. The numbers index tabs, scrollList and selectBgObj alike, so the
    // three must keep the same order.
    for (int open : {1, 2, 2, 0}) {
        SCOPED_TRACE(open);
        Tap(kPanel + "/Bg/Tabs/" + tabs[open] + "/Button");
        EXPECT_EQ(Panel()->currentScrollIndex, open);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(pageX(i), i == open ? 0 : CollectPanel::kPageAway) << "page " << i;
            EXPECT_EQ(Panel()->selectBgObj[i]->activeSelf(), i == open) << "highlight " << i;
        }
    }
    // The badges of the step-skin and scene tabs clear when their tab opens.
    Panel()->stairsImageObj->SetActive(true);
    // The loop above ended on tab 0, so this tap is a real change of tab and not one on the open
    // tab.
    Tap(kPanel + "/Bg/Tabs/StairsTab/Button");
    EXPECT_FALSE(Panel()->stairsImageObj->activeSelf());
}

TEST_F(Collection, PagesThroughTheGroupsAndRoundAgain) {
    Launch(false);
    Open();
    // Returns the first group whose first ball has its centre left of the screen's right edge, or
    // -1 if there is none. Only that edge is tested, so it relies on hidden pages waiting to the
    // right; a page parked to the left would count as shown. Page() in the fixture uses the same
    // test.
    auto shownGroup = [this] {
        for (int g = 0; g < 4; ++g)
            if (Ui(EntryPath(g, 0))->GetComponent<engine::RectTransform>()->ScreenCenter().x <
                engine::Screen::width)
                return g;
        return -1;
    };
    EXPECT_EQ(shownGroup(), 0);
    // Three steps forward reach the last group and the fourth wraps to 0. The step back from 0
    // must then wrap to 3.
    for (int g : {1, 2, 3, 0}) {
        Tap(kBallPage + "/NextButton");
        EXPECT_EQ(shownGroup(), g);
    }
    Tap(kBallPage + "/PrevButton");
    EXPECT_EQ(shownGroup(), 3);
}

TEST_F(Collection, BuyingWithTheExactPriceShowsTheBallAndChoosesIt) {
    Launch(true);
    Open();
    ModelItem* ball = Entry(2, 4);
    ASSERT_GT(ball->modelCoin, 0);
    // With exactly the price in hand, a balance of 0 afterwards shows both that an equal amount is
    // enough and that the full price was taken. TapsThatBuyNothing covers one gem less.
    Info()->SetCoin(ball->modelCoin);
    TapEntry(2, 4);

    EXPECT_EQ(Info()->Coin(), 0);
    EXPECT_EQ(ball->modelInfo.isGet, 1);
    // This was the group's first owned ball. The counter is checked twice, in the group's own
    // field and in the text on screen, since one could change without the other.
    EXPECT_EQ(Balls()->allModelList[2]->unlockNumText, "1/9");
    EXPECT_EQ(TextOf(Ui(kBallPage + "/AllModelList/GroupPage (2)/Title (2)/UnlockNumText")), "1/9");
    EXPECT_FALSE(ball->BuyICO()->activeSelf()) << "no price on an owned ball";
    EXPECT_EQ(ball->Bg()->color.a, 1.0f);
    EXPECT_EQ(Info()->GetModel(2, 4).isGet, 1);
    // The stored text holds one group*ball*owned entry per ball, so 2*4*1 says that ball 4 of
    // group 2 is owned. Finding it here shows that the purchase is written at once, not at some
    // later save.
    EXPECT_NE(game->store->GetString(Key::AllModelInfoKey)->find("2*4*1"), std::string::npos);
    EXPECT_EQ(Info()->NowModelInfo().mainID, 2);
    EXPECT_EQ(Info()->NowModelInfo().subID, 4);
    EXPECT_EQ(Balls()->SelectModelItem(), ball);
    EXPECT_EQ(Entry(0, 0)->_choose->color.a, 0.0f) << "the old choice lost its highlight";
    EXPECT_EQ(ball->_choose->color.a, 1.0f);
    sdk->WaitIdle();
    EXPECT_TRUE(Sent(*sdk, "0061 Get A Ball"));
    EXPECT_TRUE(Sent(*sdk, "0134 Get (2)(4)Ball"));

    // The show-model dialog, with its camera filming a copy of the ball on the stage.
    game->Frames(2);
    ShowModelPanel* show = ShowModelPanel::Instance();
    EXPECT_TRUE(show->IsOnScreen());
    EXPECT_EQ(Focus(), UIPanelType::ShowModelPanel);
    EXPECT_TRUE(Camera2Controller::Instance()->IsShown());
    ASSERT_NE(show->shown, nullptr);
    EXPECT_EQ(show->shownMain, 2);
    EXPECT_EQ(show->shownSub, 4);
    EXPECT_EQ(show->_animator1->speed, ShowModelPanel::kAnimSpeed);
    // The dialog's picture is the texture the second camera films into, so the stage copy must be
    // in place and the camera shown for the ball to appear.
    EXPECT_EQ(show->modelImage->sprite->texture, Camera2Controller::Instance()->StageTexture());

    Tap("ShowModelPanel/Bg/CloseButton");
    EXPECT_FALSE(show->IsOnScreen());
    EXPECT_FALSE(Camera2Controller::Instance()->IsShown());
    EXPECT_EQ(Focus(), UIPanelType::CollectPanel);
    EXPECT_EQ(show->_animator1->speed, 0.0f);

    // Tapping it again only replays its surprised face; the choice stays.
    TapEntry(2, 4);
    // The balance is 0 at this point, so a tap that tried to buy again could not go through
    // unnoticed: an owned ball must skip the price check altogether.
    EXPECT_EQ(Balls()->SelectModelItem(), ball);
    EXPECT_FALSE(show->IsOnScreen());
    EXPECT_EQ(Info()->Coin(), 0);
}

TEST_F(Collection, TheShowModelDialogPicksOneOfItsTwoSoundsEachTimeItOpens) {
    Launch(false);
    Open();
    Info()->SetCoin(100000);
    std::set<int> picked;
    // Starts at 1 because ball 0 is already owned, and a tap on an owned ball does not open this
    // dialog. The gems set above have to cover eight purchases, or the unlock dialog would open
    // instead.
    for (int i = 1; i < 9; ++i) {
        TapEntry(0, i);
        ShowModelPanel* show = ShowModelPanel::Instance();
        ASSERT_TRUE(show->IsOnScreen()) << "ball " << i;
        ASSERT_EQ(show->soundName.size(), 2u);
        picked.insert(show->soundIndex);
        game->Frames(1);
        EXPECT_EQ(show->shownSub, i) << "the copy on the stage is the new ball";
        Tap("ShowModelPanel/Bg/CloseButton");
    }
    // Comparing whole sets fails both when one of the sounds is never picked and when an index
    // outside 0 and 1 turns up.
    EXPECT_EQ(picked, (std::set<int>{0, 1})) << "eight openings hear both";
}

TEST_F(Collection, ChoosingAnOwnedBallKeepsItOverARelaunch) {
    // The store is made outside the game and handed to both launches, which is what makes the
    // second one a relaunch. Entry() and Balls() are asked again after it, because pointers from
    // the first scene must not be used any more.
    auto store = std::make_shared<engine::MemoryStore>();
    Launch(false, {.store = store, .overlay = {}});
    Open();
    Info()->SetCoin(10000);
    TapEntry(0, 3);
    // The purchase opened this dialog; it has to be closed so that the next tap goes to the
    // collection.
    Tap("ShowModelPanel/Bg/CloseButton");
    TapEntry(0, 0);  // back to the first ball, which is owned
    EXPECT_EQ(Info()->NowModelInfo().subID, 0);
    TapEntry(0, 3);  // and the bought one again: chosen without paying twice
    EXPECT_EQ(Info()->NowModelInfo().subID, 3);
    // Ball 3 was tapped twice but its price is missing only once.
    EXPECT_EQ(Info()->Coin(), 10000 - Entry(0, 3)->modelCoin);

    Launch(false, {.store = store, .overlay = {}});
    EXPECT_EQ(Info()->NowModelInfo().mainID, 0);
    EXPECT_EQ(Info()->NowModelInfo().subID, 3);
    EXPECT_EQ(Balls()->SelectModelItem(), Entry(0, 3));
    EXPECT_EQ(Entry(0, 3)->modelInfo.isGet, 1);
    // The chosen ball is the one on the player.
    EXPECT_TRUE(Entry(0, 3)->modelInfo.modelObj->activeSelf());
    // Being active is not enough: the model must also hang under the player's own model node, or
    // it would not roll with the player.
    EXPECT_EQ(Entry(0, 3)->modelInfo.modelObj->transform()->parent(),
              Info()->transform()->Find("Sphere/Model"));
}

TEST_F(Collection, TapsThatBuyNothing) {
    struct Case {
        const char* what;
        int g, i;
        // A negative value stands for one gem less than the ball's price, which is worked out in
        // the loop because the price is known only once the scene has been launched. Other values
        // are used as they are.
        int coin;
        bool unlockOpens;
    };
    // The calendar ball gets far more gems than needed, so that its refusal cannot come from the
    // price, and it must not offer the unlock dialog either. The other two cases are short of gems
    // and must open it.
    const Case cases[] = {
        {"a calendar ball cannot be bought", 1, 2, 100000, false},
        {"one gem short opens the unlock dialog", 0, 2, -1, true},
        {"no gems at all", 3, 4, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch(false);
        Open();
        ModelItem* ball = Entry(c.g, c.i);
        const int coin = c.coin < 0 ? ball->modelCoin - 1 : c.coin;
        Info()->SetCoin(coin);
        // Copied before the tap, so that any write to the ownership text shows up in the
        // comparison below, even one that leaves this ball unowned.
        const std::string owned = *game->store->GetString(Key::AllModelInfoKey);
        TapEntry(c.g, c.i);
        EXPECT_EQ(Info()->Coin(), coin);
        EXPECT_EQ(ball->modelInfo.isGet, 0);
        EXPECT_EQ(*game->store->GetString(Key::AllModelInfoKey), owned);
        EXPECT_EQ(UnLockPanel::Instance()->IsOnScreen(), c.unlockOpens);
        EXPECT_FALSE(ShowModelPanel::Instance()->IsOnScreen());
        EXPECT_EQ(Balls()->SelectModelItem(), Entry(0, 0));
    }
}

TEST_F(Collection, ABallWithoutItsModelIgnoresTaps) {
    Launch(false);
    Open();
    ModelItem* ball = Entry(0, 5);
    // Takes the model away from the live entry after launch. With plenty of gems the price cannot
    // be what stops the purchase, so the tap has to give up before it charges anything.
    ball->modelInfo.modelObj = nullptr;
    Info()->SetCoin(100000);
    TapEntry(0, 5);
    EXPECT_EQ(Info()->Coin(), 100000);
    EXPECT_EQ(ball->modelInfo.isGet, 0);
}

TEST_F(Collection, TheUnlockDialogShowsAVideosGemsWhileItStaysOpen) {
    Launch(true);
    Open();
    ModelItem* ball = Entry(0, 4);
    // The price is fixed here so that the sums below do not depend on the catalogue: 35 is too
    // little for 120, the video adds 100 to make 135, and the second tap pays 120 and leaves 15.
    ball->modelCoin = 120;
    Info()->SetCoin(35);
    TapEntry(0, 4);
    UnLockPanel* unlock = UnLockPanel::Instance();
    ASSERT_TRUE(unlock->IsOnScreen());
    EXPECT_EQ(Focus(), UIPanelType::UnLockPanel);
    EXPECT_EQ(unlock->txt->text, "35");
    // The slash belongs to the price text, so the two texts side by side read 35/120.
    EXPECT_EQ(unlock->coinTxt->text, "/120");
    EXPECT_EQ(unlock->mainID, 0);
    EXPECT_EQ(unlock->subID, 4);
    EXPECT_EQ(unlock->ico, ball->ICO());
    ASSERT_NE(unlock->icoImage->sprite, nullptr);
    EXPECT_EQ(unlock->icoImage->sprite, ball->M_Sprite());
    EXPECT_EQ(unlock->icoImage->sprite->texture, Balls()->allModelList[0]->patten->texture)
        << "the ball's own cell of its grid";

    Tap("UnLockPanel/Bg/WatchButton");
    DeliverAds();
    DeliverAds();
    EXPECT_EQ(Info()->Coin(), 135);
    // The dialog was not reopened, so its balance text has to follow the gems while it is showing.
    EXPECT_EQ(unlock->txt->text, "135");
    EXPECT_TRUE(unlock->IsOnScreen());
    EXPECT_EQ(ball->modelInfo.isGet, 0) << "the player buys it with a second tap";

    Tap("UnLockPanel/Bg/CloseButton");
    EXPECT_FALSE(unlock->IsOnScreen());
    EXPECT_EQ(Focus(), UIPanelType::CollectPanel);
    TapEntry(0, 4);
    EXPECT_EQ(ball->modelInfo.isGet, 1);
    EXPECT_EQ(Info()->Coin(), 15);
}

TEST_F(Collection, WithoutACachedVideoTheVideoButtonsOnlyToast) {
    for (const std::string button : {"UnLockPanel/Bg/WatchButton", "CollectPanel/Bg/ADButton"}) {
        SCOPED_TRACE(button);
        Launch(true);
        sdk->SetRewardAvailable(false);
        // Both the general availability and this unit's cached flag are turned off, and before the
        // collection opens, so neither button can find a video to play.
        sdk->SetRewardCached(Qelt::QeltConst::reward_collection_unit_id, false);
        Open();
        Info()->SetCoin(35);
        // The unlock dialog's button can be tapped only while that dialog is open, so a ball that
        // costs more than the 35 gems is tapped first.
        if (button.starts_with("UnLock")) TapEntry(0, 8);
        // The shown toasts are kept in a static record that outlives a launch. Clearing it right
        // before the tap keeps the previous round's toast out of the count.
        AndroidToast::ClearShown();
        Tap(button);
        DeliverAds();
        EXPECT_EQ(Info()->Coin(), 35);
        ASSERT_EQ(AndroidToast::Shown().size(), 1u);
        EXPECT_EQ(AndroidToast::Shown()[0], "Video is loading…. ");
    }
}

TEST_F(Collection, TheCollectionsVideoPaysAHundredGems) {
    Launch(true);
    Open();
    // Starting from 7 rather than 0 shows that the hundred is added to the balance and does not
    // replace it.
    Info()->SetCoin(7);
    Tap("CollectPanel/Bg/ADButton");
    DeliverAds();
    DeliverAds();
    EXPECT_EQ(Info()->Coin(), 107);
    sdk->WaitIdle();
    EXPECT_TRUE(Sent(*sdk, "0043 CollectPanel Video has been loaded"));
}

TEST_F(Collection, TheTimeOnScreenIsReportedWhenItCloses) {
    Launch(true);
    Open();
    game->Frames(5 * kSecond);
    Tap(kPanel + "/Bg/CloseButton");
    sdk->WaitIdle();
    // Only the event's name is looked for among the analytics records; the time it carries is not
    // compared.
    bool found = false;
    for (const auto& e : sdk->Analytics())
        if (e.Name() == "0077 CollectPanel Timer") found = true;
    EXPECT_TRUE(found);
}

// ---- stored values the game did not write ------------------------------------------------------

TEST_F(Collection, AStoredChoiceOfABallNoLongerInTheCatalogueFallsBackToTheFirst) {
    // The pairs are a group past the last one, a ball past the end of a group that exists, and a
    // negative group. All must end at ball (0, 0), in the scene and in the store, so that the bad
    // choice does not come back at the next launch.
    for (const auto& [main, sub] : {std::pair{7, 3}, {0, 40}, {-1, 0}}) {
        SCOPED_TRACE(std::to_string(main) + "," + std::to_string(sub));
        auto store = std::make_shared<engine::MemoryStore>();
        store->SetInt(Key::ModelMainIDKey, main);
        store->SetInt(Key::ModelSubIDKey, sub);
        Launch(false, {.store = store, .overlay = {}});
        EXPECT_EQ(Balls()->SelectModelItem(), Entry(0, 0));
        EXPECT_EQ(Info()->NowModelInfo().modelObj, Entry(0, 0)->modelInfo.modelObj);
        EXPECT_TRUE(Entry(0, 0)->modelInfo.modelObj->activeSelf());
        EXPECT_EQ(store->GetInt(Key::ModelMainIDKey), 0);
        EXPECT_EQ(store->GetInt(Key::ModelSubIDKey), 0);
    }
}

TEST_F(Collection, AnOwnershipTextNamingMissingBallsIsRepairedAndKeepsTheRest) {
    auto store = std::make_shared<engine::MemoryStore>();
    // Balls (9, 9) and (2, 20) are in no group; (0, 2) and (3, 1) are.
    store->SetString(Key::AllModelInfoKey, "0*0*1/0*2*1/9*9*1/2*20*1/3*1*1/junk");
    Launch(false, {.store = store, .overlay = {}});
    EXPECT_EQ(Entry(0, 2)->modelInfo.isGet, 1);
    EXPECT_EQ(Entry(3, 1)->modelInfo.isGet, 1);
    // Group 0 counts (0, 0) and (0, 2). Group 2's only entry names a ball past its nine and adds
    // nothing, and group 3 counts (3, 1) out of five.
    EXPECT_EQ(Balls()->allModelList[0]->unlockNumText, "2/9");
    EXPECT_EQ(Balls()->allModelList[2]->unlockNumText, "0/9");
    EXPECT_EQ(Balls()->allModelList[3]->unlockNumText, "1/5");
    // Read before the collection is opened: the text must already be rewritten by the launch
    // itself.
    const std::string repaired = *store->GetString(Key::AllModelInfoKey);
    EXPECT_EQ(repaired.find("9*9"), std::string::npos) << repaired;
    EXPECT_EQ(repaired.find("junk"), std::string::npos) << repaired;
    Open();
    TapEntry(3, 1);  // an owned ball of the text chooses without paying
    EXPECT_EQ(Info()->NowModelInfo().mainID, 3);
}

// ---- the icon grids --------------------------------------------------------------------------

TEST_F(Collection, EveryBallHasItsLiveCopyInItsGroupsGrid) {
    Launch(false);
    for (ModelItemList* group : Balls()->allModelList) {
        ASSERT_NE(group->patten, nullptr);
        for (std::size_t i = 0; i < group->modelItemList.size(); ++i) {
            ModelItem* item = group->modelItemList[i];
            ASSERT_NE(item->ICO(), nullptr);
            EXPECT_EQ(item->ICO()->layer, _9Patten::kIconLayer);
            EXPECT_NE(item->Emoji(), nullptr);
            EXPECT_EQ(item->M_Sprite()->texture, group->patten->texture);
        }
        // Slot 0 is top left and slot 4 the middle, in front of the grid's camera.
        const auto& slots = group->patten->show_items;
        EXPECT_LT(slots[0].go->transform()->localPosition.x, 0);
        EXPECT_GT(slots[0].go->transform()->localPosition.y, 0);
        EXPECT_GT(slots[0].go->transform()->localPosition.z, 0);
        // The slots are children of the grid's camera, so the signs checked above are offsets from
        // its line of sight. The camera's mask holds the icon layer alone, which is why each copy
        // must be on that layer to be drawn.
        EXPECT_EQ(slots[0].go->transform()->parent(), group->patten->_cam->transform());
        EXPECT_EQ(group->patten->_cam->cullingMask, 1 << _9Patten::kIconLayer);
    }
    // The grids' cameras stand apart, so no group's copies stand in another's view.
    const auto& groups = Balls()->allModelList;
    // Each pair is compared once. All the grids film the same layer, so only distance keeps their
    // copies apart; the squared length above 100 means more than 10 units.
    for (std::size_t a = 0; a < groups.size(); ++a)
        for (std::size_t b = a + 1; b < groups.size(); ++b) {
            const engine::Vector3 d = groups[a]->patten->_cam->transform()->position() -
                                      groups[b]->patten->_cam->transform()->position();
            EXPECT_GT(d.x * d.x + d.y * d.y + d.z * d.z, 100.0f) << a << " and " << b;
        }
}

TEST_F(Collection, AResizedGridGetsANewTextureAndLetsTheOldOneGoAtOnce) {
    Launch(false);
    Open();
    _9Patten* grid = Balls()->allModelList[0]->patten;
    // Holding the old texture keeps it alive, so the new one cannot reuse its address and pass for
    // the same texture.
    const engine::TexturePtr before = grid->texture;
    // This sprite is taken before the resize and must show the new texture afterwards, so the grid
    // has to update its cell sprites in place: the entries and the unlock dialog hold on to them.
    const engine::SpritePtr cell = grid->CellSprite(4);
    game->Frames(3);
    EXPECT_EQ(grid->texture, before) << "the same size keeps its texture";
    grid->gameObject()->GetComponent<engine::RectTransform>()->sizeDelta += engine::Vector2{60, 0};
    // Called directly instead of waiting for a frame, so that exactly one resize is handled and
    // exactly one texture is let go.
    grid->Refresh();
    EXPECT_NE(grid->texture, before);
    EXPECT_EQ(grid->ReleasedTextures(), 1);
    EXPECT_EQ(grid->_cam->targetTexture, grid->texture);
    EXPECT_EQ(cell->texture, grid->texture) << "the icons follow the new texture";
    EXPECT_EQ(grid->texture->data->width, static_cast<int>(grid->lastSz.width));
}

}  // namespace

// ---- steady frames ------------------------------------------------------------------------------

#include "tests/support/AllocationCounter.h"

namespace {

TEST_F(Collection, FramesWithTheCollectionOpenAllocateNothing) {
    Launch(false);
    Open();
    Tap(kBallPage + "/NextButton");
    game->Frames(2 * kSecond);  // settled: every grid has its texture, camera and copies
    // Created only after the page turn and the settling time, so that set-up allocations are not
    // counted. From here on, 300 frames must allocate nothing at all.
    AllocationCounter counter;
    game->Frames(5 * kSecond);
    EXPECT_EQ(counter.Count(), 0u);
    EXPECT_TRUE(Panel()->IsOnScreen());
}

}  // namespace
