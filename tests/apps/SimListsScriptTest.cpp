// ctest-label: thread
// The collection's scene page through the simulator as a program, on a profile file: the
// developer key's 10000 gems, the start screen's collection button and the forest's buy button
// as click lines; the report's ownership texts and gems after it, and again after a relaunch
// on the same file, where the bought theme is still owned.
#include <gtest/gtest.h>

#include <string>

#include "tests/apps/SimProcessSupport.h"

namespace {

TEST(SimListsScript, ASceneBoughtByClickLinesIsInTheReportAndSurvivesARelaunch) {
    simtest::Sims sims;
    const std::string store = sims.File("profile.sqlite");
    const std::string script =
        sims.Write("buy.txt",
                   "30 key A\n"
                   "60 click UI/Canvas/StartPanel/Buttons/CollectButton\n"
                   "110 click UI/Canvas/CollectPanel/Bg/Tabs/ScenesTab/Button\n"
                   // a finger scrolls the list up to the forest's card
                   "120 down 360 1000\n"
                   "122 move 360 900\n"
                   "124 move 360 800\n"
                   "126 move 360 700\n"
                   "128 up\n"
                   "220 click UI/Canvas/CollectPanel/Bg/Pages/Scenes/View/Content/"
                   "SceneItem (1)/BuyButton\n");
    const simtest::Result buy = sims.Run(
        "buy", {"--frames", "260", "--store", store, "--script", script, "--no-sdk", "--report"});
    ASSERT_EQ(buy.exitCode, 0) << buy.err;
    const nlohmann::json a = buy.Report();
    ASSERT_TRUE(a.is_object()) << buy.out;
    EXPECT_EQ(a["coin"], 10000 - 2000);
    EXPECT_EQ(a["ownedScenes"], "1/1/0");
    EXPECT_EQ(a["ownedSkins"], "1/0/0/0/0/0");
    EXPECT_EQ(a["panel"], "CollectPanel");

    const simtest::Result again =
        sims.Run("again", {"--frames", "60", "--store", store, "--no-sdk", "--report"});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const nlohmann::json b = again.Report();
    ASSERT_TRUE(b.is_object()) << again.out;
    EXPECT_EQ(b["coin"], 8000);
    EXPECT_EQ(b["ownedScenes"], "1/1/0");
    EXPECT_EQ(b["lanchGameNum"], 2);
}

}  // namespace
