// Pictures of the play screen and the tutorial, drawn by the GL renderer under Xvfb into
// <build dir>/screens/: an endless run with its score and a combo counter popping, a challenge
// run with its progress bar, the resume button after a revive, and the tutorial mid-loop with
// a lit step and a score popup. Each capture's draw list is checked for the pieces that tell
// the pictures apart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/Slider.h"
#include "game/art/ArtPlayUi.h"
#include "game/ui/GuidPanel.h"
#include "game/ui/PlayPanel.h"
#include "tests/support/ScreensSupport.h"
#include "tests/ui/PlayScreensSupport.h"

using namespace playtest;

using ScreensPlay = screencap::ShotsOf<PlayScene>;

TEST_F(ScreensPlay, EndlessRunWithAComboAndTheResumeButton) {
    Launch();
    Tap(kNormalTab);
    Info()->SetStartGameNum(1);  // past the tutorial
    Tap(kStartButton);
    ASSERT_EQ(Gm()->gameState, GameState::Play);
    game->Frames(30);
    Info()->SetNowScore(42);
    Info()->SetCombo(5);
    game->Frames(8);
    Shoot("play-endless");
    EXPECT_TRUE(DrewText("42"));
    EXPECT_TRUE(DrewText("X 6"));
    EXPECT_TRUE(Drew(ArtPlayUi::Burst()));
    EXPECT_FALSE(Drew(ArtPlayUi::BarTrack())) << "no progress bar in endless mode";
    EXPECT_FALSE(Drew(ArtPlayUi::ResumeButton()));

    Gm()->SetGameState(GameState::Revive);
    Raise(UIPanelType::PlayPanel);
    game->Frames(2);
    Shoot("play-endless-resume");
    EXPECT_TRUE(Drew(ArtPlayUi::ResumeButton()));
    EXPECT_TRUE(DrewText("CONTINUE"));
}

TEST_F(ScreensPlay, ChallengeRunWithItsProgressBar) {
    Launch();
    Tap(kLevelsTab);
    Info()->SetChallengeStartGameNum(1);
    Tap(kStartButton);
    ASSERT_EQ(Gm()->gameState, GameState::Play);
    game->Frames(30);  // the start screen's zoom away is over
    Info()->SetStepNum(static_cast<int>(PlayPanel::Instance()->m_Slider->maxValue * 0.4f));
    Info()->SetNowScore(Info()->NowScore());  // an announcement moves the bar
    game->Frames(2);
    Shoot("play-challenge");
    EXPECT_TRUE(Drew(ArtPlayUi::BarTrack()));
    EXPECT_TRUE(Drew(ArtPlayUi::BarFill()));
    EXPECT_TRUE(DrewText("1"));
    EXPECT_TRUE(DrewText("2"));
}

TEST_F(ScreensPlay, TutorialMidLoop) {
    Launch();
    Tap(kNormalTab);
    Tap(kStartButton);
    ASSERT_EQ(Gm()->gameState, GameState::Guid);
    GuidPanel* guid = GuidPanel::Instance();
    // Until the ball has landed on step 2 with its popup up.
    RunUntil([&] { return guid->currentStepItem == guid->stepImageItemList[2]; }, 4 * kSecond);
    game->Frames(6);
    Shoot("tutorial");
    EXPECT_TRUE(Drew(ArtPlayUi::Finger()));
    EXPECT_TRUE(Drew(ArtPlayUi::Ball()));
    EXPECT_TRUE(Drew(ArtPlayUi::StepGlow()));
    EXPECT_TRUE(Drew(ArtPlayUi::PopupStar()));
    EXPECT_TRUE(DrewText("TAP TO START"));
}
