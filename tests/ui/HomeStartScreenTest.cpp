// The home screen in the real scene: how it opens and closes (and what a re-raise leaves
// alone), the two mode layouts, the timed gift through its lists, the game-services buttons
// without and with a client, and the panel framework's pattern as the home screens use it.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/device/AndroidToast.h"
#include "game/device/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/scene/HomeScreensBuilder.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/EmptyAllDataPanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/StartPanel.h"
#include "tests/support/RecordingSocialClient.h"
#include "tests/ui/HomeTestSupport.h"

using namespace hometest;
using engine::GameObject;

namespace {

StartPanel* Home() {
    return StartPanel::Instance();
}
// Adds up the plays of every voice the panel lists, so a test can count them without knowing which
// one was picked. Names without a source are skipped. The counts run on over the whole game, so a
// second opening gives 2, not 1.
int VoicePlays() {
    int plays = 0;
    for (const std::string& name : Home()->soundName)
        if (auto* s = AudioManager::Instance()->SoundSource(name)) plays += s->PlayCount();
    return plays;
}

}  // namespace

TEST(HomeStartScreen, OpensAtLaunchZoomingInWithThePulseAndOneVoiceAndAReRaiseChangesNothing) {
    HomeGame game;
    // A single frame leaves the zoom still under way, so the scale below is caught well above full
    // size.
    game.Frames(1);
    ASSERT_EQ(Focus(), UIPanelType::StartPanel);
    // The zoom starts from five times the size and settles at full size within 0.4 s.
    EXPECT_GT(Home()->transform()->localScale.x, 1.5f);
    game.Frames(30);
    EXPECT_EQ(Home()->transform()->localScale, (engine::Vector3{1, 1, 1}));
    EXPECT_TRUE(OnScreen(kStart));
    EXPECT_TRUE(Home()->titleObj->activeSelf());
    EXPECT_EQ(VoicePlays(), 1);
    GameObject* gift = Obj("UI/Canvas/StartPanel/Gift/GiftButton");
    // Exactly one tween: a second pulse on the same object would mean that the first was not
    // stopped or that the opening ran twice.
    EXPECT_EQ(engine::Tween::Count(gift), 1);  // the pulse

    // Re-raising while it shows restarts neither the stay timer, the tweens nor the sound.
    game.Frames(90);
    const int stayed = Home()->m_timer.GetTime();
    // Without at least one whole second on the timer, a restart to 0 could not be told from a
    // timer left alone.
    ASSERT_GE(stayed, 1);
    Raise(UIPanelType::StartPanel);
    game.Frames(1);
    EXPECT_EQ(Home()->m_timer.GetTime(), stayed);
    // A restarted zoom would show here, because one frame after an opening the scale is still far
    // above 1.
    EXPECT_EQ(Home()->transform()->localScale, (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(VoicePlays(), 1);
    EXPECT_EQ(engine::Tween::Count(gift), 1);
}

TEST(HomeStartScreen, ClosingZoomsOutStopsThePulseAndReopeningPulsesFromSevenTenths) {
    HomeGame game;
    game.Launch();
    // Lets the stay timer reach one whole second, the number the closing line in the log must
    // carry.
    game.Frames(kSecond);
    GameObject* gift = Obj("UI/Canvas/StartPanel/Gift/GiftButton");
    LogLines log;
    Raise(UIPanelType::CollectPanel);
    // The pulse stops with the raise itself, before the zoom-out has run a single frame.
    EXPECT_EQ(engine::Tween::Count(gift), 0);
    EXPECT_TRUE(log.Has("开始界面停留时长:1")) << testing::PrintToString(log.lines);
    // The panel leaves only after its 0.4 s zoom-out, the title with it.
    game.Frames(5);
    EXPECT_TRUE(OnScreen(kStart));
    game.Frames(30);
    EXPECT_FALSE(OnScreen(kStart));
    EXPECT_FALSE(Home()->titleObj->activeSelf());

    Raise(UIPanelType::StartPanel);
    // No frame has run since the raise, so this is the value the opening sets, not one the tween
    // has reached. The pulse starts over from there, wherever the closing stopped it.
    EXPECT_FLOAT_EQ(gift->transform()->localScale.x, StartPanel::kPulseFrom);
    EXPECT_EQ(engine::Tween::Count(gift), 1);
    game.Frames(30);
    EXPECT_TRUE(OnScreen(kStart));
    // One more voice for the second opening; the first remains in the count.
    EXPECT_EQ(VoicePlays(), 2);
}

TEST(HomeStartScreen, ChallengeLayoutAtLaunchAndTheModeButtonsSwitchLayoutModeAndTexts) {
    HomeGame game;
    game.Launch();
    // A lambda and not a stored vector, as the switches must be read again after every tap.
    auto layout = [] {
        // Switched-off objects cannot be found by path: the panel's own references.
        return std::vector<bool>{
            Home()->challengeObj->activeSelf(), Home()->levelsButtonObj->activeSelf(),
            Home()->bestScoreObj->activeSelf(), Home()->normalButtonObj->activeSelf()};
    };
    // In the order of the lambda: challenge level, levels button, best score, normal button. The
    // two layouts are exact opposites, so an object left over from the other mode shows up.
    const std::vector<bool> challenge = {true, true, false, false};
    const std::vector<bool> endless = {false, false, true, true};
    EXPECT_EQ(layout(), challenge);
    EXPECT_EQ(GameManager::Instance()->M_GameStageType(), GameStageType::challenge);
    EXPECT_EQ(TextAt("UI/Canvas/StartPanel/ChallengeLevel/CurrentText"), "1");
    EXPECT_EQ(TextAt("UI/Canvas/StartPanel/ChallengeLevel/NextText"), "2");

    // Endless: the best score is refreshed by the BestScore announcement.
    PlayerInfo::Instance()->bestScore = 321;
    std::vector<PlayerInfoType> heard;
    PlayerInfo::Instance()->PlayerInfoUpDateEvent.Add(
        [&](PlayerInfoType t) { heard.push_back(t); });
    game.Tap("UI/Canvas/StartPanel/SelectMode/NormalTab");
    EXPECT_EQ(layout(), endless);
    EXPECT_EQ(GameManager::Instance()->M_GameStageType(), GameStageType::normall);
    // The comparison is exact: the tap announces the best score once and nothing else.
    EXPECT_EQ(heard, std::vector<PlayerInfoType>{PlayerInfoType::BestScore});
    // The score was set directly on the profile, without an announcement, so the text can only
    // have come from the one the tap sent.
    EXPECT_EQ(TextAt("UI/Canvas/StartPanel/BestScore/BestScoreValue"), "321");

    // Back to challenge: the level texts are refreshed from the flow, no announcement.
    GameManager::Instance()->nowChallengLevelNum = 4;
    game.Tap("UI/Canvas/StartPanel/SelectMode/LevelsTab");
    EXPECT_EQ(layout(), challenge);
    EXPECT_EQ(GameManager::Instance()->M_GameStageType(), GameStageType::challenge);
    // The stored level counts from 0 and the texts from 1: with 4 stored, the current level reads
    // 5 and the next one 6.
    EXPECT_EQ(TextAt("UI/Canvas/StartPanel/ChallengeLevel/CurrentText"), "5");
    EXPECT_EQ(TextAt("UI/Canvas/StartPanel/ChallengeLevel/NextText"), "6");
    // Still only the announcement from the first switch.
    EXPECT_EQ(heard.size(), 1u);
}

TEST(HomeStartScreen, GiftsPayTheListInOrderThenRepeatTheLastAmountAndTime) {
    HomeGame game;
    game.Launch();
    const std::string button = "UI/Canvas/StartPanel/Gift/GiftButton";
    EXPECT_FALSE(Home()->GiftAvailable());
    EXPECT_TRUE(Home()->giftBG->activeSelf());

    constexpr int kCoins = std::size(HomeScreensBuilder::kGiftCoins);
    constexpr int kTimes = std::size(HomeScreensBuilder::kGiftTimes);
    // Two rounds more than there are amounts, so the last one is paid three times in all and the
    // clamped index is put to use.
    for (int gift = 0; gift < kCoins + 2; ++gift) {
        // Unlock now: the wait itself is the timer's business.
        GameManager::Instance()->StartLiftTimer(0);
        // The panel needs frames to notice that the timer has run out and to unlock the button.
        game.Frames(2);
        ASSERT_TRUE(Home()->GiftAvailable()) << gift;
        EXPECT_FALSE(Home()->giftBG->activeSelf());
        const int before = PlayerInfo::Instance()->Coin();
        game.Tap(button);

        // Paying gift n starts the wait for gift n + 1, so the two lists are read one step apart:
        // the first gift pays kGiftCoins[0] and then sets kGiftTimes[1]. Entry 0 of the times is
        // never expected here. Past its end, each list repeats its last entry, clamped by its own
        // length.
        const int coins = HomeScreensBuilder::kGiftCoins[std::min(gift, kCoins - 1)];
        const int wait = HomeScreensBuilder::kGiftTimes[std::min(gift + 1, kTimes - 1)];
        EXPECT_EQ(PlayerInfo::Instance()->Coin(), before + coins) << gift;
        EXPECT_EQ(TextAt("UI/Canvas/RewardPanel/Bg2/CoinText"), std::to_string(coins));
        EXPECT_TRUE(OnScreen("UI/Canvas/RewardPanel/Bg2"));
        EXPECT_FALSE(Home()->GiftAvailable());
        EXPECT_TRUE(Home()->giftBG->activeSelf());
        // One second of leeway, since the timer counts down while the game runs.
        EXPECT_NEAR(GameManager::Instance()->giftTimer, wait, 1) << gift;
        // The card keeps the focus on the home screen; its OK closes it.
        EXPECT_EQ(Focus(), UIPanelType::StartPanel);
        // Gives the card time to finish popping in before its button is tapped.
        game.Frames(kSecond);
        game.Tap("UI/Canvas/RewardPanel/Bg2/CloseButton");
        EXPECT_FALSE(OnScreen("UI/Canvas/RewardPanel/Bg2"));
    }
    // A locked gift button takes no tap.
    const int coins = PlayerInfo::Instance()->Coin();
    game.Tap(button);
    // The last round left the gift locked with a new wait running, so the balance must not move.
    EXPECT_EQ(PlayerInfo::Instance()->Coin(), coins);
}

TEST(HomeStartScreen, TheGiftCardPopsThenFlashesTheBarAndItsDoubleButtonWaitsForAVideo) {
    HomeGame game;
    game.Launch();
    GameManager::Instance()->StartLiftTimer(0);
    game.Frames(2);
    game.Tap("UI/Canvas/StartPanel/Gift/GiftButton");
    // No SDK: no video, so no double button.
    EXPECT_FALSE(RewardPanel::Instance()->doubleButton2->gameObject()->activeSelf());
    // The parent is found by name, but the effect beneath it is still switched off and has to be
    // reached through the parent's transform.
    GameObject* burst = engine::GameObject::Find("DiamondEffect2");
    ASSERT_NE(burst, nullptr);
    auto* fx = burst->transform()->Find("UI_Effect_Diamond");
    ASSERT_NE(fx, nullptr);
    // The flash belongs to the end of the pop and must not be visible while the card is still
    // growing.
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    game.Frames(kSecond + 5);  // the 1 s pop has landed
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    // By now the bar shows the balance with the gift included.
    EXPECT_EQ(TextAt("UI/Canvas/CommonPanel/Jewel/Bg/JewelText"),
              std::to_string(PlayerInfo::Instance()->Coin()));
}

TEST(HomeStartScreen, GameServicesButtonsWithoutAClientToastAndWithOneSignInAndOpen) {
    {
        // The block ends this game before a client is installed, so its two taps really run
        // without one.
        HomeGame game;
        game.Launch();
        AndroidToast::ClearShown();
        game.Tap("UI/Canvas/StartPanel/Buttons/RankingListButton");
        game.Tap("UI/Canvas/StartPanel/Side/AchievementButton");
        game.Frames(2);
        // Each tap tries and fails by itself, giving one pair of messages per button.
        EXPECT_EQ(AndroidToast::Shown(),
                  (std::vector<std::string>{"Reconnecting", "connection failure", "Reconnecting",
                                            "connection failure"}));
        EXPECT_FALSE(GameManager::Instance()->IsConnect());
    }
    auto client = std::make_shared<RecordingSocialClient>();
    // Answers are held back until Release, which lets the test look at the state between a request
    // and its reply.
    client->answerLater = true;
    // The client goes in before the game is built, so the sign-in at launch already reaches it.
    // The first Release below answers that one.
    engine::Social::SetClient(client);
    HomeGame game;
    game.Launch();
    client->Release();
    game.Frames(2);
    // Undoes the launch sign-in, so that the tap has to sign in again by itself.
    GameManager::Instance()->SetIsConnect(false);
    AndroidToast::ClearShown();
    game.Tap("UI/Canvas/StartPanel/Buttons/RankingListButton");
    EXPECT_EQ(client->leaderboardScreens, 0);  // not before the sign-in answers
    client->Release();
    game.Frames(2);
    // The screen asked for by the tap opens once the held answer arrives, with no second tap.
    EXPECT_EQ(client->leaderboardScreens, 1);
    EXPECT_TRUE(GameManager::Instance()->IsConnect());
    // No failure message follows when the sign-in succeeds.
    EXPECT_EQ(AndroidToast::Shown(), std::vector<std::string>{"Reconnecting"});
    // Signed in, the next screen opens at once.
    game.Tap("UI/Canvas/StartPanel/Side/AchievementButton");
    EXPECT_EQ(client->achievementScreens, 1);
    // Still the one message from before: a connected player is not told about reconnecting.
    EXPECT_EQ(AndroidToast::Shown().size(), 1u);
}

TEST(HomeStartScreen, TheSettingsAndCollectionButtonsRaiseTheirScreens) {
    HomeGame game;
    game.Launch();
    game.Tap("UI/Canvas/StartPanel/Buttons/SettingButton");
    EXPECT_EQ(UIManager::Instance()->LastRaised(), UIPanelType::SettingPanel);
    game.Frames(kSecond);
    EXPECT_EQ(Focus(), UIPanelType::SettingPanel);
    EXPECT_FALSE(OnScreen(kStart));
    // The settings screen has replaced the home screen, so home must be back before its next
    // button can be tapped.
    Raise(UIPanelType::StartPanel);
    game.Frames(kSecond);
    game.Tap("UI/Canvas/StartPanel/Buttons/CollectButton");
    // The raise is known as soon as the tap returns, so no frames are needed for this check.
    EXPECT_EQ(UIManager::Instance()->LastRaised(), UIPanelType::CollectPanel);
}

TEST(HomeStartScreen, TheCrossPromotionListHidesTheUiAndClosesByBack) {
    HomeGame game;
    game.Launch();
    game.Tap("UI/Canvas/StartPanel/Side/GameCenterButton");
    EXPECT_EQ(Focus(), UIPanelType::NuvikPanel);
    // The home screen's own controls are switched off while the list is shown, though the focus
    // belongs to the list.
    EXPECT_FALSE(Home()->uiObg->activeSelf());
    EXPECT_TRUE(Home()->Nuvik->activeSelf());
    game.Frames(40);
    // The back key closes it; the list slides out before it goes.
    game.Press(engine::KeyCode::Escape);
    EXPECT_EQ(Focus(), UIPanelType::StartPanel);
    EXPECT_TRUE(Home()->uiObg->activeSelf());
    // Focus and controls return at once with the key, but the list stays active until its slide
    // has ended, 40 frames on.
    EXPECT_TRUE(Home()->Nuvik->activeSelf());
    game.Frames(40);
    EXPECT_FALSE(Home()->Nuvik->activeSelf());
    // Its own close button does the same.
    game.Tap("UI/Canvas/StartPanel/Side/GameCenterButton");
    game.Frames(40);
    game.Tap("UI/Nuvik/NuvikBg/CloseButton");
    game.Frames(40);
    EXPECT_FALSE(Home()->Nuvik->activeSelf());
    EXPECT_EQ(Focus(), UIPanelType::StartPanel);
}

// ---- the panel framework as the home screens use it -----------------------------------------

TEST(HomePanelPattern, OneRaiseShowsTheNamedPanelAndClosesTheOneShowingNoneClosesAll) {
    HomeGame game;
    game.Launch();
    Raise(UIPanelType::SettingPanel);
    // During the settings screen's opening wait the focus still names the home screen.
    game.Frames(6);
    EXPECT_EQ(Focus(), UIPanelType::StartPanel);
    game.Frames(kSecond);
    EXPECT_EQ(Focus(), UIPanelType::SettingPanel);
    EXPECT_TRUE(OnScreen(kSettings));
    EXPECT_FALSE(OnScreen(kStart));

    // None matches no panel, so whatever is showing closes and nothing opens in its place.
    Raise(UIPanelType::None);
    game.Frames(kSecond);
    EXPECT_FALSE(OnScreen(kSettings));
    EXPECT_FALSE(OnScreen(kStart));
    // Hidden panels stay subscribed.
    Raise(UIPanelType::StartPanel);
    game.Frames(kSecond);
    // Would fail if a panel stopped listening when it was hidden, because the raise is what brings
    // it back.
    EXPECT_TRUE(OnScreen(kStart));
    EXPECT_EQ(Focus(), UIPanelType::StartPanel);
}

TEST(HomePanelPattern, DirectDialogsHandTheFocusBackOrLeaveItAlone) {
    HomeGame game;
    game.Launch();
    Raise(UIPanelType::SettingPanel);
    game.Frames(kSecond);
    struct Case {
        const char* name;
        // Plain function pointers are enough, as the lambdas capture nothing; each fetches its
        // panel only when the case runs.
        void (*show)();
        void (*hide)();
        UIPanelType focusShown, focusAfter;
    };
    // The two dialogs take the focus and give it back to the settings screen. The reward card
    // never takes it, so its two expected values are the same.
    const Case cases[] = {
        {"credits", [] { CreditsPanel::Instance()->Show(); },
         [] { CreditsPanel::Instance()->Hide(); }, UIPanelType::CreditsPanel,
         UIPanelType::SettingPanel},
        {"delete all data", [] { EmptyAllDataPanel::Instance()->Show(); },
         [] { EmptyAllDataPanel::Instance()->Hide(); }, UIPanelType::EmptyAllDataPanel,
         UIPanelType::SettingPanel},
        {"reward card", [] { RewardPanel::Instance()->ShowBg2(5); },
         [] { RewardPanel::Instance()->Hide(); }, UIPanelType::SettingPanel,
         UIPanelType::SettingPanel},
    };
    for (const Case& c : cases) {
        // No frames run between showing and hiding, so the focus has to change within the calls
        // themselves. Each case must end on the settings screen, because the next one starts from
        // there.
        c.show();
        EXPECT_EQ(Focus(), c.focusShown) << c.name;
        c.hide();
        EXPECT_EQ(Focus(), c.focusAfter) << c.name;
    }
}
