// Pictures of the game-services stand-in's built-in screens over the real scene, drawn by the
// GL renderer under Xvfb into build/<dir>/screens/: the achievements card after a run that
// reached a few of them, and the leaderboard card with the local best. Each picture is also
// read back: the card's title band is where the layout puts it, in its colour, and the game
// around the card is dimmed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/social/Social.h"
#include "engine/store/MemoryStore.h"
#include "game/flow/GameManager.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/PlayerInfoKey.h"
#include "platform/gameservices/GameServices.h"
#include "tests/platform/GameServicesTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/ScreensSupport.h"

namespace {

namespace gs = platform::gameservices;
using engine::Social;
using testimage::Picture;
using testimage::Pixel;

void ExpectPixelNear(Pixel got, Pixel want, int tolerance, const char* what) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

TEST(ScreensGameServices, AchievementsAndLeaderboardCards) {
    screencap::ScreenCapture cap(720, 1280);
    if (!cap.ok()) GTEST_SKIP() << cap.why();

    auto profile = std::make_shared<engine::MemoryStore>();
    profile->SetInt(PlayerInfoKey::PlayerAgeKey, 20);
    auto client = gs::Register(std::make_shared<engine::MemoryStore>());
    GameHarness game(GameHarness::Options{.store = profile, .overlay = {}});
    cap.RunFrames(90);
    ASSERT_TRUE(GameManager::Instance()->IsConnect());

    // A few reached through the game's own judging, one on its way, and a best score.
    AchievementManager* am = AchievementManager::Instance();
    am->JudgeAndUpdateAchievement(1000, AchievementType::BestScore);
    am->JudgeAndUpdateAchievement(30, AchievementType::Combo);
    am->JudgeAndUpdateAchievement(4, AchievementType::GameOver);
    Social::ReportProgress("achievement_10_games", 40, {});
    Social::ReportScore(23400, engine::kLeaderboardGlobalRanking, {});
    cap.RunFrames(3);

    const auto layout = gs::GameServicesScreen::LayoutFor({720, 1280});
    const engine::Rect h = layout.header;
    const auto checkCard = [&](const std::string& path) {
        ASSERT_FALSE(path.empty()) << cap.why();
        Picture picture(path);
        ASSERT_TRUE(picture.ok()) << path;
        ASSERT_EQ(picture.width, 720);
        // The title band, right of the title and left of the close button.
        ExpectPixelNear(picture.At(h.x + h.width - 110, h.y + h.height - 10), {33, 128, 107}, 12,
                        "title band");
        // The card's face below the list.
        ExpectPixelNear(picture.At(layout.card.x + 10, layout.card.y + 8), {249, 247, 244}, 12,
                        "card");
        // Outside the card the game is dimmed.
        const Pixel outside = picture.At(10, 10);
        EXPECT_LT(outside.r + outside.g + outside.b, 3 * 110) << "dimmed around the card";
    };

    Social::ShowAchievementsUI();
    ASSERT_TRUE(client->Screen().IsOpen());
    cap.RunFrames(1);
    checkCard(cap.Capture("gameservices-achievements"));

    gameservicestest::Press(engine::KeyCode::Escape);
    ASSERT_FALSE(client->Screen().IsOpen());
    Social::ShowLeaderboardUI(engine::kLeaderboardGlobalRanking);
    ASSERT_TRUE(client->Screen().IsOpen());
    cap.RunFrames(1);
    checkCard(cap.Capture("gameservices-leaderboard"));
}

}  // namespace
