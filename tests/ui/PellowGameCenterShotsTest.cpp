// A picture of the cross-promotion list under Xvfb, into <build dir>/screens/ (label
// "screens"): the shipped document's games over the SDK double, their icons from the
// programs' own icon host, as a player sees them offline. Checked where the first rows' icons
// must show their tiles' colours rather than the grey placeholder.
#include <gtest/gtest.h>

#include <string>

#include "engine/java/ClassRegistry.h"
#include "engine/ui/Image.h"
#include "game/ui/PellowGameCenter.h"
#include "game/ui/PellowGameCenterListItem.h"
#include "game/ui/StartPanel.h"
#include "tests/support/Process.h"
#include "tests/support/ScreensSupport.h"
#include "tests/support/TestAdSdk.h"
#include "tests/ui/HomeTestSupport.h"

namespace {

using testimage::Picture;

TEST(ScreensGameCenter, TheListWithItsIcons) {
    screencap::ScreenCapture cap(720, 1280);
    if (!cap.ok()) GTEST_SKIP() << cap.why();
    engine::java::ClassRegistry::Clear();
    {
        testsdk::TestAdSdk sdk;
        sdk.SetCloudFile(
            testproc::ReadFile(std::string(BALLHOP_ASSETS_DIR) + "/Resources/sdk/plimby.prop"));
        hometest::HomeGame game(hometest::AdultProfile());
        cap.RunFrames(60);
        StartPanel::Instance()->OnGameCenterButtonClick();
        cap.RunFrames(60);  // slid in, every icon arrived
        const std::string path = cap.Capture("cross-promotion-list");
        ASSERT_FALSE(path.empty()) << cap.why();
        Picture p(path);
        ASSERT_TRUE(p.ok());

        auto* list =
            hometest::Obj("UI/Nuvik/NuvikBg/GameCenterList")->GetComponent<PellowGameCenter>();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->itemCount, 6);
        // The first two rows are on screen; their icons are the tiles (orange, green), not
        // the pale grey placeholder.
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const PellowGameCenterListItem* row = list->items[static_cast<std::size_t>(i)];
            EXPECT_FALSE(row->ShowsPlaceholder());
            const engine::Vector2 c =
                row->icon->gameObject()->GetComponent<engine::RectTransform>()->ScreenCenter();
            const testimage::Pixel px = p.At(static_cast<int>(c.x), static_cast<int>(c.y) - 50);
            const int spread = std::max({px.r, px.g, px.b}) - std::min({px.r, px.g, px.b});
            EXPECT_GT(spread, 80) << "(" << px.r << ", " << px.g << ", " << px.b << ")";
        }
    }
    engine::java::ClassRegistry::Clear();
}

}  // namespace
