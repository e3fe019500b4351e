// ctest-label: thread
// The collection's step-skin and scene pages on the real scene, driven frame by frame: buying
// with the developer key's gems and the exact events, what a bought item does in the next run
// and after a relaunch, the price check at and below the price, the won-item badges on the
// start screen and the tabs (cleared once the page has been seen, the start badge kept while
// the other page still has a win waiting, the won animation played once), and the pictures
// painted when the collection first opens.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/profile/StepModelManager.h"
#include "game/profile/tarvScenceManager.h"
#include "game/scene/GameReport.h"
#include "game/ui/StairModelItem.h"
#include "game/ui/StairModelItemList.h"
#include "game/ui/StartPanel.h"
#include "game/ui/dromSceneModelItem.h"
#include "game/ui/dromSceneModelItemList.h"
#include "tests/ui/CollectionListsSupport.h"

using namespace liststest;
using engine::GameObject;

namespace {

class CollectionLists : public ListsScene {
protected:
    static StairModelItem* Stair(int id) { return UiComponent<StairModelItem>(StairItem(id)); }
    static dromSceneModelItem* Scene(int id) {
        return UiComponent<dromSceneModelItem>(SceneItem(id));
    }
    static engine::GameObject* StartBadge() { return StartPanel::Instance()->tipImageObj; }
    static std::string Report() { return GameReport::Make(0); }
    // The owned variants of the step-skin set in play, by their meshes.
    static int OwnedSkinCount() {
        return static_cast<int>(
            StepModelManager::Instance()->NowStepModel()->p_MeshFilterList.size());
    }
    // Plays the endless mode's score as a run scores it, then goes back to the start screen.
    void ScoreInEndless(int score) {
        StartPanel::Instance()->OnNormalButtonClick();
        game->Frames(2);
        Info()->SetNowScore(score);
        game->Frames(2);
    }
};

TEST_F(CollectionLists, AStepSkinAndASceneBoughtWithTheDeveloperKeysGemsArePlayedAndKept) {
    Launch(true);
    game->Press(engine::KeyCode::A);
    ASSERT_EQ(Info()->Coin(), 10000);
    OpenCollection();

    ShowPage(kStairs);
    StairModelItem* skin = Stair(1);
    ASSERT_EQ(PressTarget(StairItem(1)), Ui(StairItem(1))) << "the card takes the tap";
    EXPECT_EQ(skin->_coinTxt->text, "500");
    EXPECT_EQ(skin->scoreTxtList[0]->text, "200");
    EXPECT_EQ(skin->scoreTxtList[1]->text, "5");
    Tap(StairItem(1));
    EXPECT_EQ(Info()->Coin(), 9500);
    EXPECT_TRUE(sdk->Sent("0123 Get Step:1"));
    EXPECT_TRUE(skin->isGet);
    EXPECT_TRUE(skin->getImageObj->activeSelf());
    EXPECT_FALSE(skin->priceImageObj->activeSelf());
    EXPECT_FLOAT_EQ(skin->time, 0.8f);
    // A second tap on an owned skin changes nothing.
    Tap(StairItem(1));
    EXPECT_EQ(Info()->Coin(), 9500);
    EXPECT_EQ(sdk->Count("0123 Get Step:1"), 1);

    ShowPage(kScenes);
    dromSceneModelItem* forest = Scene(1);
    EXPECT_EQ(forest->coinTxt->text, "2000");
    EXPECT_EQ(forest->scoreTxt->text, "1000");
    EXPECT_EQ(forest->levelTxt->text, "10");
    Tap(SceneItem(1) + "/BuyButton");
    EXPECT_EQ(Info()->Coin(), 7500);
    EXPECT_TRUE(sdk->Sent("0128 Get Scene:1"));
    EXPECT_TRUE(forest->isGet);
    EXPECT_NE(Report().find("\"ownedSkins\":\"1/1/0/0/0/0\",\"ownedScenes\":\"1/1/0\""),
              std::string::npos)
        << Report();
    CloseCollection();

    // The next run plays with them: a colour point moves the steps on to the bought skin, and
    // the conveyor lays the forest after its first theme's two rounds.
    StepModelManager* skins = StepModelManager::Instance();
    StepModelInfo* set = skins->NowStepModel();
    skins->Init();
    ASSERT_EQ(OwnedSkinCount(), 2);
    set->ChangeModel();
    EXPECT_EQ(set->GetMesh(), set->meshFilterList[1]);
    tarvScenceManager* conveyor = tarvScenceManager::Instance();
    conveyor->Init();
    for (int i = 0; i < 8; ++i) conveyor->SetEndSceneID(conveyor->EndSceneID() + 1);
    EXPECT_EQ(conveyor->nowList, conveyor->forestList);

    // A relaunch on the same store keeps both, marked owned in their lists.
    Relaunch();
    EXPECT_EQ(Info()->Coin(), 7500);
    EXPECT_EQ(OwnedSkinCount(), 2);
    EXPECT_TRUE(Stair(1)->getImageObj->activeSelf());
    EXPECT_TRUE(Scene(1)->isGet);
    EXPECT_FALSE(Scene(1)->buyButton->activeSelf());
    EXPECT_NE(Report().find("\"ownedSkins\":\"1/1/0/0/0/0\",\"ownedScenes\":\"1/1/0\""),
              std::string::npos);
}

TEST_F(CollectionLists, AnItemIsBoughtWithExactlyItsPriceAndNotWithOneGemLess) {
    struct Case {
        const char* name;
        bool scene;
        int shortBy;  // gems under the price
    };
    for (const Case c : {Case{"step skin, one gem short", false, 1},
                         {"step skin, exact", false, 0},
                         {"scene, one gem short", true, 1},
                         {"scene, exact", true, 0}}) {
        SCOPED_TRACE(c.name);
        Launch(true);
        const int price = 2000;  // the forest, step skin 3 (both in view on their pages)
        Info()->SetCoin(price - c.shortBy);
        OpenCollection();
        ShowPage(c.scene ? kScenes : kStairs);
        sdk->ClearRecords();
        Tap(c.scene ? SceneItem(1) + "/BuyButton" : StairItem(3));
        const bool bought = c.shortBy == 0;
        EXPECT_EQ(Info()->Coin(), bought ? 0 : price - c.shortBy);
        EXPECT_EQ(Report().find(c.scene ? "\"ownedScenes\":\"1/1/0\""
                                        : "\"ownedSkins\":\"1/0/0/1/0/0\"") != std::string::npos,
                  bought)
            << Report();
        EXPECT_EQ(sdk->Sent(c.scene ? "0128 Get Scene:1" : "0125 Get Step:3"), bought);
        if (!c.scene) {
            EXPECT_EQ(Stair(3)->isGet, bought);
            EXPECT_EQ(Stair(3)->priceImageObj->activeSelf(), !bought);
            continue;
        }
        // The scene's buy button and price grow to 1.5 times and then shrink to nothing.
        engine::Transform* button = Scene(1)->buyButton->transform();
        engine::Transform* priceImage = Scene(1)->priceImageObj->transform();
        game->Frames(18);  // 0.3 s
        EXPECT_NEAR(button->localScale.x, bought ? 1.5f : 1.0f, 0.01f);
        EXPECT_EQ(priceImage->localScale, button->localScale);
        game->Frames(20);
        EXPECT_NEAR(button->localScale.x, bought ? 0.0f : 1.0f, 0.01f);
        EXPECT_EQ(PressTarget(SceneItem(1) + "/BuyButton") == Ui(SceneItem(1) + "/BuyButton"),
                  !bought);
    }
}

TEST_F(CollectionLists, AWonSkinsBadgesClearOnceItsPageHasBeenSeenAndItsAnimationPlaysOnce) {
    Launch(false);
    GameObject* tab = StairModelItemList::Instance()->stairsImageObj;
    ScoreInEndless(250);  // wins step skin 1
    ASSERT_TRUE(StepModelManager::Instance()->IsGetStepModelAllListById(1));
    EXPECT_TRUE(StartBadge()->activeSelf());
    EXPECT_TRUE(tab->activeSelf());
    EXPECT_TRUE(Stair(1)->getImageObj->activeSelf()) << "marked owned at once";

    // The collection opens on another page: nothing is seen yet.
    ShowPage(kBalls);
    OpenCollection();
    EXPECT_TRUE(StartBadge()->activeSelf());
    EXPECT_TRUE(tab->activeSelf());

    // The step-skin page comes into view: the mark grows back from 1.5 times once.
    engine::Transform* mark = Stair(1)->getImageObj->transform();
    ShowPage(kStairs);
    EXPECT_FALSE(StartBadge()->activeSelf());
    EXPECT_FALSE(tab->activeSelf());
    EXPECT_FLOAT_EQ(Stair(1)->time, 1.2f);
    EXPECT_GT(mark->localScale.x, 1.3f);
    game->Frames(2 * kSecond);
    EXPECT_EQ(mark->localScale, engine::Vector3::one());

    // Seen again, in a later showing: no second animation, no badge.
    CloseCollection();
    EXPECT_FALSE(StartBadge()->activeSelf());
    OpenCollection();
    ShowPage(kStairs);
    EXPECT_EQ(mark->localScale, engine::Vector3::one());
    EXPECT_FALSE(Stair(1)->IsRoutineRunning("PlayGetModelAnim"));
}

TEST_F(CollectionLists, WinningASkinAndASceneInOneRunKeepsTheStartBadgeUntilBothPagesWereSeen) {
    for (bool skinsFirst : {true, false}) {
        SCOPED_TRACE(skinsFirst ? "step skins seen first" : "scenes seen first");
        Launch(false);
        ScoreInEndless(1000);  // step skins 1 to 3 and the forest
        ASSERT_TRUE(tarvScenceManager::Instance()->IsGetSceneByID(1));
        EXPECT_FALSE(Scene(1)->isGet) << "a won scene keeps its buy button until it is seen";
        EXPECT_TRUE(Scene(1)->buyButton->activeSelf());
        // Its buy button sells nothing twice.
        Info()->SetCoin(5000);
        Scene(1)->OnBuyButtonClick();
        EXPECT_EQ(Info()->Coin(), 5000);

        ShowPage(skinsFirst ? kStairs : kScenes);
        OpenCollection();
        EXPECT_TRUE(StartBadge()->activeSelf());
        ShowPage(skinsFirst ? kScenes : kStairs);
        EXPECT_FALSE(StartBadge()->activeSelf());
        EXPECT_TRUE(Scene(1)->isGet);
        EXPECT_FALSE(StairModelItemList::Instance()->stairsImageObj->activeSelf());
        EXPECT_FALSE(dromSceneModelItemList::Instance()->sceneImageObj->activeSelf());
        game->Frames(kSecond);
        const engine::Vector3 scale = Scene(1)->buyButton->transform()->localScale;
        EXPECT_EQ(scale, engine::Vector3::zero()) << scale.x;
    }
}

TEST_F(CollectionLists, ThePicturesArePaintedWhenTheCollectionFirstOpens) {
    Launch(false);
    const engine::SpritePtr waiting = Stair(0)->pictureImage->sprite;
    ASSERT_NE(waiting, nullptr);
    game->Frames(kSecond);
    EXPECT_EQ(Stair(0)->pictureImage->sprite, waiting) << "not painted before it is opened";
    OpenCollection();
    for (int id = 0; id < 6; ++id) {
        const engine::SpritePtr& s = Stair(id)->pictureImage->sprite;
        ASSERT_NE(s, nullptr);
        EXPECT_NE(s, waiting) << "step skin " << id;
        EXPECT_EQ(s->texture->data->width, 284) << id;
    }
    for (int id = 0; id < 3; ++id) EXPECT_NE(Scene(id)->pictureImage->sprite, waiting) << id;
}

}  // namespace
