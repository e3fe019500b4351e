// Pictures of the collection's step-skin and scene pages and of the gem shop, drawn by the GL
// renderer under Xvfb into <build dir>/screens/. Each capture's draw list is checked for what
// tells the screen apart: the painted pictures of the entries, the prices and the owned marks,
// the shop's pack.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "game/ui/StairModelItem.h"
#include "game/ui/dromSceneModelItem.h"
#include "tests/support/ScreensSupport.h"
#include "tests/ui/CollectionListsSupport.h"

namespace {

using liststest::kScenes;
using liststest::kStairs;
using liststest::SceneItem;
using liststest::StairItem;

using ScreensLists = screencap::ShotsOf<liststest::ListsScene>;

TEST_F(ScreensLists, StepSkinList) {
    Launch(false);
    Info()->SetCoin(1500);
    OpenCollection();
    ShowPage(kStairs);
    Tap(StairItem(1));  // one skin bought beside the first
    game->Frames(liststest::kSecond);
    Shoot("lists-step-skins");
    for (int id : {0, 1, 2, 3})
        EXPECT_TRUE(Drew(UiComponent<StairModelItem>(StairItem(id))->pictureImage->sprite)) << id;
    EXPECT_TRUE(DrewText("1000")) << "skin 2's price";
    EXPECT_TRUE(DrewText("Owned"));
    EXPECT_TRUE(DrewText("200")) << "skin 1's score";
}

TEST_F(ScreensLists, SceneList) {
    Launch(false);
    OpenCollection();
    ShowPage(kScenes);
    ScrollIntoView(SceneItem(1));
    game->Frames(liststest::kSecond);
    Shoot("lists-scenes");
    for (int id : {0, 1})
        EXPECT_TRUE(Drew(UiComponent<dromSceneModelItem>(SceneItem(id))->pictureImage->sprite))
            << id;
    EXPECT_TRUE(DrewText("BUY"));
    EXPECT_TRUE(DrewText("2000"));
}

TEST_F(ScreensLists, Shop) {
    Launch(false);
    Tap("CommonPanel/Jewel/Bg/AddJewelButton");
    game->Frames(liststest::kSecond + 20);
    Shoot("lists-shop");
    EXPECT_TRUE(DrewText("GEM SHOP"));
    EXPECT_TRUE(DrewText("+50"));
    EXPECT_TRUE(DrewText("WATCH VIDEO"));
}

}  // namespace
