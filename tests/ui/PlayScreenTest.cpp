// ctest-label: thread
// The play screen in the real scene: the combo counter's pop, place and reset; the endless
// layout with its score, resume button, show event and banner decision; the challenge layout
// with its progress bar moved by every profile announcement.
#include <set>
#include <string>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/PlayPanel.h"
#include "tests/ui/PlayScreensSupport.h"

using namespace playtest;

namespace {

float Scale(const engine::GameObject* go) {
    return go->transform()->localScale.x;
}

// The index of the combo place the counter stands at, or -1.
int PlaceOf(const PlayPanel* play) {
    for (std::size_t i = 0; i < play->comboPosList.size(); ++i) {
        const engine::RectTransform* place = play->comboPosList[i];
        if (place->anchoredPosition == play->comboPos->anchoredPosition &&
            place->transform()->localRotation == play->comboObj->transform()->localRotation)
            return static_cast<int>(i);
    }
    return -1;
}

LaunchOptions OutsideEurope() {
    LaunchOptions o;
    o.europe = false;
    return o;
}

}  // namespace

using PlayScreen = PlayScene;

TEST_F(PlayScreen, ComboCounterPopsAtAPlaceShrinksAwayAndIsClearedByARaise) {
    Launch();
    Raise(UIPanelType::PlayPanel);
    PlayPanel* play = PlayPanel::Instance();
    engine::GameObject* combo = play->comboObj;
    ASSERT_NE(combo, nullptr);
    ASSERT_GE(play->comboPosList.size(), 2u);
    EXPECT_EQ(Scale(combo), 0) << "no counter before a combo";

    // The profile's combo setter shows one more than the combo.
    Info()->SetCombo(3);
    EXPECT_EQ(play->ComboText(), "X 4");
    EXPECT_EQ(Scale(combo), PlayPanel::kComboPopScale);
    EXPECT_GE(PlaceOf(play), 0) << "the counter stands at one of the listed places";

    game->Frames(6);
    EXPECT_LT(Scale(combo), PlayPanel::kComboPopScale);
    // A new combo during the pop starts it again, with one tween only.
    Info()->SetCombo(4);
    EXPECT_EQ(play->ComboText(), "X 5");
    EXPECT_EQ(Scale(combo), PlayPanel::kComboPopScale);
    EXPECT_EQ(engine::Tween::Count(combo), 1);

    game->Frames(19);  // the pop's 0.3 s are over: full size, then shrinking
    EXPECT_LE(Scale(combo), 1.0f + 1e-4f);
    EXPECT_GT(Scale(combo), 0.3f);
    game->Frames(31);  // and the 0.5 s of shrinking
    EXPECT_EQ(Scale(combo), 0);
    EXPECT_EQ(engine::Tween::Count(combo), 0);

    // Raising the play screen again clears a running counter at once.
    Info()->SetCombo(5);
    game->Frames(3);
    Raise(UIPanelType::PlayPanel);
    EXPECT_EQ(Scale(combo), 0);
    EXPECT_EQ(engine::Tween::Count(combo), 0);
    game->Frames(kSecond);
    EXPECT_EQ(Scale(combo), 0);

    // Over many combos the counter moves between the places, always one of them.
    std::set<int> places;
    for (int c = 1; c <= 40; ++c) {
        Info()->SetCombo(c);
        const int at = PlaceOf(play);
        ASSERT_GE(at, 0) << "combo " << c;
        places.insert(at);
    }
    EXPECT_GE(places.size(), 3u);
}

TEST_F(PlayScreen, EndlessShowsTheScoreAndOffersResumeOnlyWhileNotPlaying) {
    LaunchOptions o;
    o.europe = false;
    o.remote.gameBannerShow = true;
    Launch(o);
    Tap(kNormalTab);
    Tap(kStartButton);  // the first endless run: the tutorial first
    ASSERT_EQ(Gm()->gameState, GameState::Guid);
    const int bannersBefore = sdk->BannerLoads();
    Tap("GuidPanel/GuidButton");
    ASSERT_EQ(Gm()->gameState, GameState::Play);

    EXPECT_TRUE(OnScreen("PlayPanel/NowScoreText"));
    EXPECT_FALSE(Ui("PlayPanel/Slider")->activeSelf());
    EXPECT_FALSE(Ui("PlayPanel/StartButton")->activeSelf()) << "no resume button during play";
    EXPECT_EQ(hometest::TextAt(kCanvas + "PlayPanel/NowScoreText"), "0");
    EXPECT_EQ(sdk->Count("0005 PlayPanel Show"), 1);
    EXPECT_EQ(sdk->BannerLoads(), bannersBefore + 1) << "the remote switch says show";

    Info()->SetNowScore(37);
    EXPECT_EQ(hometest::TextAt(kCanvas + "PlayPanel/NowScoreText"), "37");

    // After a revive the screen opens while the game is not playing: the resume button shows
    // and, tapped, resumes the run through the start handler, which raises the screen again.
    Gm()->SetGameState(GameState::Revive);
    Raise(UIPanelType::PlayPanel);
    EXPECT_TRUE(OnScreen("PlayPanel/StartButton"));
    EXPECT_EQ(sdk->Count("0005 PlayPanel Show"), 2) << "every raise repeats the show work";
    Tap("PlayPanel/StartButton");
    EXPECT_EQ(Gm()->gameState, GameState::Play);
    EXPECT_FALSE(Ui("PlayPanel/StartButton")->activeSelf());
    EXPECT_EQ(sdk->Count("0005 PlayPanel Show"), 3);
    EXPECT_EQ(hometest::TextAt(kCanvas + "PlayPanel/NowScoreText"), "37") << "the score is kept";

    // Another panel hides it at once.
    Raise(UIPanelType::AgainPanel);
    EXPECT_FALSE(OnScreen("PlayPanel/NowScoreText"));
}

TEST_F(PlayScreen, EndlessBannerFollowsTheRemoteSwitch) {
    Launch(OutsideEurope());  // the remote switch is off
    sdk->ClearRecords();
    Tap(kNormalTab);
    Info()->SetStartGameNum(1);  // the tutorial was seen
    Tap(kStartButton);
    ASSERT_EQ(Gm()->gameState, GameState::Play);
    EXPECT_EQ(sdk->Count("0005 PlayPanel Show"), 1);
    EXPECT_EQ(sdk->Count("Load Banner"), 0);
    EXPECT_FALSE(sdk->BannerShown()) << "hidden when the switch is off";
}

TEST_F(PlayScreen, ChallengeShowsProgressBetweenTheLevelNumbers) {
    Launch(OutsideEurope());
    sdk->ClearRecords();
    Tap(kLevelsTab);
    Info()->SetChallengeStartGameNum(1);  // the tutorial was seen
    Tap(kStartButton);
    ASSERT_EQ(Gm()->gameState, GameState::Play);
    ASSERT_EQ(Gm()->M_GameStageType(), GameStageType::challenge);

    PlayPanel* play = PlayPanel::Instance();
    EXPECT_FALSE(play->nowScoreObj->activeSelf());
    EXPECT_TRUE(OnScreen("PlayPanel/Slider"));
    EXPECT_FALSE(play->startButton->activeSelf());
    EXPECT_EQ(play->m_Slider->maxValue,
              static_cast<float>(Gm()->nowGameStage.stepNum + PlayPanel::kSliderExtraSteps));
    EXPECT_EQ(hometest::TextAt(kCanvas + "PlayPanel/Slider/CurrentText"),
              std::to_string(Gm()->NowChallengLevelNum() + 1));
    EXPECT_EQ(hometest::TextAt(kCanvas + "PlayPanel/Slider/NextText"),
              std::to_string(Gm()->NextChallengLevelNum() + 1));
    EXPECT_EQ(sdk->Count("0005 PlayPanel Show"), 0) << "no show event in challenge mode";
    EXPECT_EQ(sdk->Count("Load Banner"), 0);

    // Every announcement of the profile, whatever its type, moves the bar to the step count.
    for (const auto& [steps, announce] :
         std::initializer_list<std::pair<int, std::function<void()>>>{
             {3, [] { Info()->SetCoin(Info()->Coin() + 1); }},
             {5, [] { Info()->PlayerInfoUpDateEvent.Invoke(PlayerInfoType::Sound); }},
             {8, [] { Info()->SetNowScore(Info()->NowScore() + 1); }}}) {
        Info()->SetStepNum(steps);
        announce();
        EXPECT_EQ(play->m_Slider->value(), static_cast<float>(steps));
    }
    // The bar takes no drags from the finger: it is the run's.
    EXPECT_FALSE(play->m_Slider->IsInteractable());
}
