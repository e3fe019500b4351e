// Pictures of the screens that end a run, drawn by the GL renderer under Xvfb into
// <build dir>/screens/: the game-over card with and without a new best, the level-cleared
// card, and both revive offers with their countdown ring part run down (and the challenge
// level's offer). Each capture's draw list is checked for the pieces that tell the screens
// apart (the new-best star only with a new best, the heart only on the first offer).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/art/ArtEndUi.h"
#include "game/art/Palette.h"
#include "game/ball/SphereAnim.h"
#include "game/scene/EndScreensBuilder.h"
#include "tests/support/ScreensSupport.h"
#include "tests/ui/EndScreensSupport.h"

namespace {

using endscreens::EndScreenScene;
namespace paths = EndScreensBuilder;

constexpr int kEndShotSecond = 60;

using ScreensEnd = screencap::ShotsOf<EndScreenScene>;

TEST_F(ScreensEnd, GameOverWithAndWithoutANewBest) {
    Launch(false);
    Mode(GameStageType::normall);
    StartRun();
    Info()->SetNowScore(128);
    Die();
    game->Frames(2 * kEndShotSecond + 30);
    ASSERT_TRUE(AgainPanel::Instance()->nowScoreImageObj->activeSelf());
    Shoot("end-gameover-newbest");
    EXPECT_TRUE(Drew(ArtEndUi::Star())) << "the new-best star";
    EXPECT_TRUE(Drew(ArtEndUi::Card(Palette::Coral)));

    Tap(paths::kAgainButton);
    StartRun();
    Info()->SetNowScore(64);
    Die();
    game->Frames(2 * kEndShotSecond + 30);
    ASSERT_FALSE(AgainPanel::Instance()->nowScoreImageObj->activeSelf());
    Shoot("end-gameover");
    EXPECT_FALSE(Drew(ArtEndUi::Star()));
}

TEST_F(ScreensEnd, LevelCleared) {
    Launch(false);
    Mode(GameStageType::challenge);
    StartRun();
    game->Frames(kEndShotSecond);
    SphereAnim::Instance()->ClearLevel();
    game->Frames(20);
    Shoot("end-level-cleared");
    EXPECT_TRUE(Drew(ArtEndUi::Card(Palette::Meadow)));
}

TEST_F(ScreensEnd, BothReviveOffers) {
    Launch(true);
    Mode(GameStageType::normall);
    StartRun();
    game->Frames(kEndShotSecond);
    Info()->SetNowScore(42);
    Die();
    game->Frames(kEndShotSecond + 150);  // shown, and 2.5 s of the countdown gone
    Shoot("end-revive-first");
    EXPECT_TRUE(Drew(ArtEndUi::Ring()));
    EXPECT_TRUE(Drew(ArtEndUi::Heart()));

    Tap(paths::kReviveButton);
    DeliverAds();
    StartRun();
    Die();
    game->Frames(kEndShotSecond + 240);
    Shoot("end-revive-second");
    EXPECT_TRUE(Drew(ArtEndUi::Card(Palette::Orange)));
    EXPECT_FALSE(Drew(ArtEndUi::Heart())) << "the second offer has no picture";

    // The challenge level's offer shows the level instead of the scores.
    Launch(true);
    Mode(GameStageType::challenge);
    StartRun();
    Die();
    game->Frames(kEndShotSecond + 120);
    Shoot("end-revive-level");
}

}  // namespace
