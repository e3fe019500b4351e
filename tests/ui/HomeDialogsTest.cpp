// The currency bar, the start screen's button shine and the small dialogs in the real scene:
// the gem count and the gem effect, the shine's order rule and when it pauses, the credits
// roll (hold to stop, free scrolling after, restarted at every showing), the quit dialog and
// the Back key, and deleting all data (after which the scene is rebuilt from defaults).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/tween/Tween.h"
#include "engine/ui/ScrollRect.h"
#include "game/ball/DiamondEffect2.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/ui/CommonPanel.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/EmptyAllDataPanel.h"
#include "game/ui/ExitePanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/ShopPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/StartPanelButtonEffect.h"
#include "tests/ui/HomeTestSupport.h"

using namespace hometest;
using engine::GameObject;

namespace {

const char* kJewel = "UI/Canvas/CommonPanel/Jewel/Bg/JewelText";

void OpenSettings(HomeGame& game) {
    game.Launch();
    Raise(UIPanelType::SettingPanel);
    game.Frames(kSecond);
    ASSERT_EQ(Focus(), UIPanelType::SettingPanel);
}

}  // namespace

// ---- the currency bar ---------------------------------------------------------------------------

TEST(HomeBar, FollowsEveryCoinAnnouncementOverAnyScreenAndOpensTheShop) {
    HomeGame game;
    game.Launch();
    EXPECT_EQ(TextAt(kJewel), "0");
    PlayerInfo::Instance()->SetCoin(125);
    EXPECT_EQ(TextAt(kJewel), "125");
    OpenSettings(game);
    EXPECT_TRUE(OnScreen("UI/Canvas/CommonPanel"));
    PlayerInfo::Instance()->SetCoin(40);
    EXPECT_EQ(TextAt(kJewel), "40");
    // The bar never takes the focus; its add button opens the shop over it.
    game.Tap("UI/Canvas/CommonPanel/Jewel/Bg/AddJewelButton");
    EXPECT_EQ(Focus(), UIPanelType::SettingPanel);
    EXPECT_TRUE(OnScreen("UI/Canvas/ShopPanel"));
    game.Frames(kSecond);
    game.Tap("UI/Canvas/ShopPanel/Bg/CloseButton");
    game.Frames(kSecond / 2);  // the shop shrinks away first
    EXPECT_FALSE(OnScreen("UI/Canvas/ShopPanel"));
}

TEST(HomeBar, TheGemEffectRestartsBothAnimationsAndShowsTheBurstOnce) {
    HomeGame game;
    game.Launch();
    CommonPanel* bar = CommonPanel::Instance();
    ASSERT_NE(bar->starAnim, nullptr);
    ASSERT_NE(bar->diamondAnim, nullptr);
    ASSERT_NE(bar->diamondEffect2, nullptr);
    // Standing still on their first frame until gems arrive.
    EXPECT_EQ(bar->starAnim->speed, 0);
    EXPECT_EQ(bar->diamondAnim->normalizedTime(), 0);

    bar->PlayDiamondEffect();
    game.Frames(12);
    EXPECT_EQ(bar->diamondAnim->speed, 1);
    EXPECT_GT(bar->diamondAnim->normalizedTime(), 0);
    EXPECT_TRUE(bar->diamondEffect2->isPlaying);
    // A second grant restarts the animations; the burst that runs is not restarted.
    bar->PlayDiamondEffect();
    EXPECT_EQ(bar->diamondAnim->normalizedTime(), 0);
    EXPECT_EQ(bar->starAnim->normalizedTime(), 0);
    game.Frames(50);  // 1 s after the first request
    EXPECT_FALSE(bar->diamondEffect2->isPlaying);
    EXPECT_FALSE(bar->diamondEffect2->obj->activeSelf());
}

// ---- the button shine -------------------------------------------------------------------------

TEST(HomeShine, OneButtonAtATimeNeverTheSameTwiceFirstNotRankingAndPausedOffFocus) {
    HomeGame game;
    game.Frames(1);
    GameObject* row = Obj("UI/Canvas/StartPanel/Buttons");
    auto* effect = row->GetComponent<StartPanelButtonEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_EQ(effect->materialList.size(), 4u);

    std::vector<int> order;
    int lastSeen = -1;
    for (int frame = 0; frame < 60 * kSecond; ++frame) {
        game.Frames(1);
        int shining = -1, count = 0;
        for (int i = 0; i < 4; ++i) {
            if (effect->materialList[i]->GetFloat("_SpeedX") > 0) {
                shining = i;
                ++count;
            }
        }
        ASSERT_LE(count, 1) << "frame " << frame;
        if (shining >= 0 && shining != lastSeen) order.push_back(shining);
        if (shining >= 0) lastSeen = shining;
    }
    // 2.5 s a shine: about 24 in a minute.
    ASSERT_GE(order.size(), 20u);
    EXPECT_NE(order.front(), 0);  // not "RankingListButton"
    std::set<int> used(order.begin(), order.end());
    EXPECT_EQ(used.size(), 4u);
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i], order[i - 1]);

    // Another screen takes the focus: the shine running finishes, no new one starts.
    Raise(UIPanelType::SettingPanel);
    game.Frames(kSecond);
    ASSERT_EQ(Focus(), UIPanelType::SettingPanel);
    game.Frames(3 * kSecond);
    for (const auto& m : effect->materialList) {
        EXPECT_EQ(m->GetFloat("_Power"), 0);
        EXPECT_EQ(m->GetFloat("_SpeedX"), 0);
    }
    EXPECT_FALSE(effect->isPlaying);
    // Home again: shining goes on.
    Raise(UIPanelType::StartPanel);
    game.Frames(kSecond);
    EXPECT_TRUE(effect->isPlaying);
}

TEST(HomeShine, TheShineFadesOverTwoSecondsAfterHalfASecond) {
    HomeGame game;
    game.Frames(2);
    auto* effect = Obj("UI/Canvas/StartPanel/Buttons")->GetComponent<StartPanelButtonEffect>();
    ASSERT_TRUE(effect->isPlaying);
    const engine::MaterialPtr m = effect->materialList[effect->index];
    EXPECT_EQ(m->GetFloat("_Power"), 1);
    EXPECT_EQ(m->GetFloat("_SpeedX"), 5);
    game.Frames(20);  // still in the half-second delay
    EXPECT_EQ(m->GetFloat("_Power"), 1);
    game.Frames(kSecond);
    EXPECT_GT(m->GetFloat("_Power"), 0);
    EXPECT_LT(m->GetFloat("_Power"), 1);
    game.Frames(kSecond + 20);
    EXPECT_EQ(m->GetFloat("_Power"), 0);
    EXPECT_EQ(m->GetFloat("_SpeedX"), 0);
}

// ---- the credits -----------------------------------------------------------------------------

TEST(HomeCredits, RollsOnceHoldToStopThenScrollsFreelyAndRestartsAtEveryShowing) {
    HomeGame game;
    OpenSettings(game);
    game.Tap("UI/Canvas/SettingPanel/Bg2/CreditsButton");
    CreditsPanel* credits = CreditsPanel::Instance();
    engine::Transform* content = credits->bgPos->transform();
    EXPECT_EQ(Focus(), UIPanelType::CreditsPanel);
    EXPECT_FALSE(credits->isFreeSliding);
    EXPECT_FALSE(credits->scrollRect->vertical);

    game.Frames(2 * kSecond);
    const float at2s = content->localPosition.y;
    EXPECT_NEAR(at2s, CreditsPanel::kRollY / 3, 20);
    // A finger held down stops the roll; lifting it lets it go on.
    const engine::Vector2 middle =
        credits->scrollRect->GetComponent<engine::RectTransform>()->ScreenCenter();
    game.FingerDown(middle);
    const float held = content->localPosition.y;
    game.Frames(kSecond);
    EXPECT_FLOAT_EQ(content->localPosition.y, held);
    game.FingerUp(middle);
    game.Frames(10);
    EXPECT_GT(content->localPosition.y, held);

    game.Frames(6 * kSecond);
    EXPECT_FLOAT_EQ(content->localPosition.y, CreditsPanel::kRollY);
    EXPECT_TRUE(credits->isFreeSliding);
    game.Frames(1);
    EXPECT_TRUE(credits->scrollRect->vertical);

    // Closed during a roll: it stops; shown again: it starts from the top.
    game.Tap("UI/Canvas/CreditsPanel/Card/BackButton");
    EXPECT_EQ(Focus(), UIPanelType::SettingPanel);
    game.Tap("UI/Canvas/SettingPanel/Bg2/CreditsButton");
    EXPECT_FALSE(credits->isFreeSliding);
    EXPECT_NEAR(content->localPosition.y, 0, 5);
    game.Frames(kSecond);
    game.Press(engine::KeyCode::Escape);  // Back closes the credits
    EXPECT_FALSE(OnScreen("UI/Canvas/CreditsPanel"));
    EXPECT_EQ(Focus(), UIPanelType::SettingPanel);
    const float stopped = content->localPosition.y;
    EXPECT_EQ(engine::Tween::Count(content->gameObject()), 0);
    game.Frames(kSecond);
    EXPECT_FLOAT_EQ(content->localPosition.y, stopped);
}

// ---- quit ------------------------------------------------------------------------------------

TEST(HomeQuit, BackOnTheHomeScreenAsksAgainChangesNothingCancelCloses) {
    HomeGame game;
    game.Launch();
    engine::Application::ResetQuit();
    game.Press(engine::KeyCode::Escape);
    EXPECT_TRUE(OnScreen("UI/Canvas/ExitePanel"));
    EXPECT_EQ(Focus(), UIPanelType::StartPanel);
    game.Press(engine::KeyCode::Escape);
    EXPECT_TRUE(OnScreen("UI/Canvas/ExitePanel"));
    game.Tap("UI/Canvas/ExitePanel/Bg/CancelButton");
    EXPECT_FALSE(OnScreen("UI/Canvas/ExitePanel"));
    EXPECT_FALSE(engine::Application::quitRequested());

    // Back anywhere else does not ask.
    Raise(UIPanelType::PlayPanel);
    game.Frames(kSecond);
    game.Press(engine::KeyCode::Escape);
    EXPECT_FALSE(OnScreen("UI/Canvas/ExitePanel"));

    Raise(UIPanelType::StartPanel);
    game.Frames(kSecond);
    game.Press(engine::KeyCode::Escape);
    game.Tap("UI/Canvas/ExitePanel/Bg/OKButton");
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::ResetQuit();
}

// ---- delete all data ------------------------------------------------------------------------

TEST(HomeDeleteAllData, BackClosesItAndDeleteRebuildsTheSceneWithEveryValueAtItsDefault) {
    HomeGame game;
    OpenSettings(game);
    game.Tap("UI/Canvas/SettingPanel/Bg2/EmptyAllDataButton");
    EXPECT_EQ(Focus(), UIPanelType::EmptyAllDataPanel);
    game.Press(engine::KeyCode::Escape);
    EXPECT_FALSE(OnScreen("UI/Canvas/EmptyAllDataPanel"));
    EXPECT_EQ(Focus(), UIPanelType::SettingPanel);

    // A played profile: gems, scores, switches, levels, age.
    PlayerInfo* info = PlayerInfo::Instance();
    info->SetCoin(777);
    info->SetBestScore(55);
    info->SetIsSound(0);
    info->SetIsVibrate(0);
    info->SetPlayerAge(30);
    engine::PlayerPrefs::SetString("SomeOtherSave", "x");
    game.Tap("UI/Canvas/SettingPanel/Bg2/Sound/Off");
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(PlayerInfoKey::CoinKey));
    const int launches = PlayerInfo::Instance()->LanchGameNum();
    // The old scene's start panel is marked: its memory may well hold the new one later.
    StartPanel::Instance()->gameObject()->tag = "BeforeDelete";

    game.Tap("UI/Canvas/SettingPanel/Bg2/EmptyAllDataButton");
    game.Tap("UI/Canvas/EmptyAllDataPanel/Bg/DeleteButton");
    // A new scene: new components, built from their defaults.
    ASSERT_NE(StartPanel::Instance(), nullptr);
    EXPECT_EQ(StartPanel::Instance()->gameObject()->tag, "Untagged");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SomeOtherSave"));
    EXPECT_EQ(PlayerInfo::Instance()->Coin(), 0);
    EXPECT_EQ(PlayerInfo::Instance()->BestScore(), 0);
    EXPECT_EQ(PlayerInfo::Instance()->IsSound(), 1);
    EXPECT_EQ(PlayerInfo::Instance()->IsVibrate(), 1);
    EXPECT_EQ(PlayerInfo::Instance()->PlayerAge(), 0);
    EXPECT_EQ(GameManager::Instance()->NowChallengLevelNum(), 0);
    game.Frames(kSecond);
    EXPECT_EQ(Focus(), UIPanelType::StartPanel);
    EXPECT_TRUE(OnScreen(kStart));
    EXPECT_EQ(TextAt(kJewel), "0");
    EXPECT_FALSE(SettingPanel::Instance()->SoundOnClose->activeSelf());
    // Whatever the new launch stores is its own first-launch state, not the old profile.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerInfoKey::SoundKey, 1), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerInfoKey::BestScoreKey, 0), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PlayerInfoKey::CoinKey, 0), 0);
    EXPECT_LE(PlayerInfo::Instance()->LanchGameNum(), launches);  // counted afresh
}
