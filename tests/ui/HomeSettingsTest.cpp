// ctest-label: thread
// The settings screen in the real scene: which layout the player gets, the switches tapped on
// and off again through the UI (covers, the stored values, what a relaunch shows), the
// opening wait and slides with the Back key, the stay-time event, the privacy documents and
// the buttons to the two dialogs.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/PlayerPrefs.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/ui/SettingPanel.h"
#include "tests/support/TestAdSdk.h"
#include "tests/ui/HomeTestSupport.h"

using namespace hometest;
using engine::GameObject;

namespace {

// Looked up on every call, so a test that relaunches the game asks for the instance afresh instead
// of keeping a pointer from the earlier launch.
SettingPanel* Panel() {
    return SettingPanel::Instance();
}

// Brings the screen to rest: the one second covers both the opening wait and the slide. The
// asserts return only from this helper, so the calling test runs on even when one of them fails.
void OpenSettingsPanel(HomeGame& game) {
    game.Launch();
    game.Tap("UI/Canvas/StartPanel/Buttons/SettingButton");
    game.Frames(kSecond);
    ASSERT_EQ(Focus(), UIPanelType::SettingPanel);
    ASSERT_FALSE(Panel()->IsPlaying());
}

// One switch: its objects under the layout, the handler's stored key and the profile value.
struct Switch {
    const char* row;
    const char* key;
    // Members are named by pointer and applied to the live instance at the moment of the check, so
    // one routine serves every switch.
    int (PlayerInfo::*value)() const;
    // Each cover lies over the choice in force: onCover shows while the switch is on "Off" in
    // reverse, that is, it is active when the value is 0 and lies over "On".
    GameObject* SettingPanel::*onCover;
    GameObject* SettingPanel::*offCover;
};
const Switch kSound{"Sound", PlayerInfoKey::SoundKey, &PlayerInfo::IsSound,
                    &SettingPanel::SoundOnClose, &SettingPanel::SoundOffClose};
const Switch kVibrate{"Vibrate", PlayerInfoKey::VibrateKey, &PlayerInfo::IsVibrate,
                      &SettingPanel::VibrateOnClose, &SettingPanel::VibrateOffClose};
// These two covers belong to the layout with personal ads; in the other one the "on" cover is
// null.
const Switch kPersonAD{"PersonAD", PlayerInfoKey::PersonalizedAdAgreeKey,
                       &PlayerInfo::IsPersonalizedAdAgree, &SettingPanel::PresonADOnClose,
                       &SettingPanel::PresonADOffClose};

// Taps Off then On on the switch and checks covers, profile and store after each.
void SwitchOffAndOn(HomeGame& game, const std::string& layout, const Switch& s) {
    const std::string row = std::string(kSettings) + "/" + layout + "/" + s.row;
    SettingPanel* p = Panel();
    // Stops before the covers are dereferenced if the layout lacks this switch. The switch must be
    // on when the routine starts, and it is left on again, so calls can follow one another.
    ASSERT_NE(p->*s.onCover, nullptr) << s.row;
    // On at first: the cover lies over "Off".
    EXPECT_FALSE((p->*s.onCover)->activeSelf()) << s.row;
    EXPECT_TRUE((p->*s.offCover)->activeSelf()) << s.row;

    game.Tap(row + "/Off");
    EXPECT_TRUE((p->*s.onCover)->activeSelf()) << s.row;
    EXPECT_FALSE((p->*s.offCover)->activeSelf()) << s.row;
    EXPECT_EQ((PlayerInfo::Instance()->*s.value)(), 0) << s.row;
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key, -1), 0) << s.row;

    game.Tap(row + "/On");
    EXPECT_FALSE((p->*s.onCover)->activeSelf()) << s.row;
    EXPECT_TRUE((p->*s.offCover)->activeSelf()) << s.row;
    EXPECT_EQ((PlayerInfo::Instance()->*s.value)(), 1) << s.row;
    EXPECT_EQ(engine::PlayerPrefs::GetInt(s.key, -1), 1) << s.row;
}

}  // namespace

TEST(HomeSettings, WithoutTheSdkTheLayoutWithoutPersonalAdsAndItsSwitchesWorkAndAreStored) {
    HomeGame game;
    OpenSettingsPanel(game);
    EXPECT_FALSE(Panel()->isEurope);
    EXPECT_EQ(Panel()->bgStr, "Bg2");
    // The unused layout is reached through the panel's own reference, since a path lookup does not
    // find objects that are switched off.
    EXPECT_FALSE(Panel()->bg1->activeSelf());
    EXPECT_TRUE(OnScreen("UI/Canvas/SettingPanel/Bg2"));
    EXPECT_EQ(Panel()->PresonADOnClose, nullptr);
    SwitchOffAndOn(game, "Bg2", kSound);
    SwitchOffAndOn(game, "Bg2", kVibrate);
}

TEST(HomeSettings, InTheEuTheLayoutWithPersonalAdsTellsTheSdk) {
    testsdk::TestAdSdk sdk;
    // The region is set before the game is built, so the panel finds it when it chooses its
    // layout.
    sdk.SetEurope(true);
    HomeGame game(AdultProfile());
    OpenSettingsPanel(game);
    EXPECT_TRUE(Panel()->isEurope);
    EXPECT_EQ(Panel()->bgStr, "Bg1");
    EXPECT_FALSE(Panel()->bg2->activeSelf());
    EXPECT_TRUE(OnScreen("UI/Canvas/SettingPanel/Bg1"));
    // Calls from the launch must have finished before the records are cleared, or a late one would
    // land in the list compared below.
    sdk.WaitIdle();
    sdk.ClearRecords();
    SwitchOffAndOn(game, "Bg1", kPersonAD);
    sdk.WaitIdle();
    // The routine ends on "On", so the last answer the SDK holds is true.
    EXPECT_EQ(sdk.PersonalizedAdAgree(), std::optional<bool>(true));
    // The whole list is compared: each tap is reported once, in the order of the taps, with
    // nothing else in between.
    EXPECT_EQ(sdk.Events(),
              (std::vector<std::string>{"QeltConfig.setPersonalizedAdAgree(false)",
                                        "0080 QeltConfig.setPersonalizedAdAgree(true)"}));
    SwitchOffAndOn(game, "Bg1", kSound);
}

TEST(HomeSettings, StoredSwitchesShowOnTheNextLaunch) {
    HomeGame game;
    OpenSettingsPanel(game);
    game.Tap("UI/Canvas/SettingPanel/Bg2/Sound/Off");
    game.Tap("UI/Canvas/SettingPanel/Bg2/Vibrate/Off");
    game.Relaunch();
    game.Frames(2);
    EXPECT_TRUE(Panel()->SoundOnClose->activeSelf());
    EXPECT_FALSE(Panel()->SoundOffClose->activeSelf());
    EXPECT_TRUE(Panel()->VibrateOnClose->activeSelf());
    EXPECT_EQ(PlayerInfo::Instance()->IsSound(), 0);
    // Any stored value other than 1 reads as off.
    engine::PlayerPrefs::SetInt(PlayerInfoKey::SoundKey, 7);
    // The value was written straight to the store, past the panel, so it takes a relaunch to be
    // read. With 7, a plain non-zero test would wrongly show the switch as on.
    game.Relaunch();
    game.Frames(2);
    EXPECT_TRUE(Panel()->SoundOnClose->activeSelf());
}

TEST(HomeSettings, OpensAfterTheWaitSlidesAndTheBackKeyWaitsForTheSlides) {
    HomeGame game;
    game.Launch();
    game.Tap("UI/Canvas/StartPanel/Buttons/SettingButton");
    // The opening wait already counts as playing, although nothing is on screen yet.
    EXPECT_TRUE(Panel()->IsPlaying());
    EXPECT_FALSE(OnScreen(kSettings));
    game.Frames(15);  // past the 0.2 s wait: sliding in from the right
    // The focus moves when the slide begins, not when the panel is raised.
    EXPECT_EQ(Focus(), UIPanelType::SettingPanel);
    EXPECT_TRUE(Panel()->IsPlaying());
    EXPECT_GT(Panel()->transform()->localPosition.x, 1);
    game.Press(engine::KeyCode::Escape);  // ignored while sliding
    // Had the key been taken, the panel would have closed within this second and the focus would
    // be back on the home screen.
    game.Frames(kSecond);
    EXPECT_FALSE(Panel()->IsPlaying());
    EXPECT_EQ(Panel()->transform()->localPosition, (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(Focus(), UIPanelType::SettingPanel);
    // Back now closes it: the slide out, then the home screen.
    game.Press(engine::KeyCode::Escape);
    // The raise happens at once with the key press, while the panel itself is still sliding out.
    EXPECT_EQ(UIManager::Instance()->LastRaised(), UIPanelType::StartPanel);
    EXPECT_TRUE(Panel()->IsPlaying());
    game.Frames(kSecond);
    EXPECT_FALSE(OnScreen(kSettings));
    EXPECT_FALSE(Panel()->IsPlaying());
    EXPECT_TRUE(OnScreen(kStart));
    EXPECT_EQ(Focus(), UIPanelType::StartPanel);
    // A second raise while shown does nothing; the close button goes home.
    Raise(UIPanelType::SettingPanel);
    game.Frames(kSecond);
    Raise(UIPanelType::SettingPanel);
    // Checked without running a frame: a restarted opening would set the playing state right away,
    // as it does after the first tap.
    EXPECT_FALSE(Panel()->IsPlaying());
    game.Tap("UI/Canvas/SettingPanel/Bg2/CloseButton");
    game.Frames(kSecond);
    EXPECT_EQ(Focus(), UIPanelType::StartPanel);
    EXPECT_FALSE(OnScreen(kSettings));
}

TEST(HomeSettings, ClosedDuringTheOpeningWaitItNeverComesIn) {
    HomeGame game;
    game.Launch();
    Raise(UIPanelType::SettingPanel);
    // Three frames are still inside the 0.2 s wait, so the next raise meets an opening that has
    // not begun to slide.
    game.Frames(3);
    Raise(UIPanelType::CollectPanel);
    // Longer than wait and slide together, so an opening that was not cancelled would be on screen
    // by now.
    game.Frames(kSecond);
    EXPECT_FALSE(OnScreen(kSettings));
    // The cancelled wait must also clear the playing state.
    EXPECT_FALSE(Panel()->IsPlaying());
    EXPECT_NE(Focus(), UIPanelType::SettingPanel);
    // And it still opens on the next raise.
    Raise(UIPanelType::SettingPanel);
    game.Frames(kSecond);
    EXPECT_TRUE(OnScreen(kSettings));
}

TEST(HomeSettings, OneStayTimeEventWithTheWholeSecondsOpenNotCountingTheWait) {
    testsdk::TestAdSdk sdk;
    HomeGame game;
    OpenSettingsPanel(game);  // one second since the request, 0.8 s of it open
    // 0.8 s plus these 2 s make 2.8 s, cut to 2. If the wait were counted, the total would reach
    // 3, so the expected number tells the two apart.
    game.Frames(2 * kSecond);
    sdk.WaitIdle();
    sdk.ClearRecords();
    LogLines log;
    // Raising another panel closes this one, and the closing sends the event.
    Raise(UIPanelType::StartPanel);
    game.Frames(kSecond);
    sdk.WaitIdle();
    ASSERT_EQ(sdk.Count("0078 SettingPanel Timer"), 1);
    for (const auto& e : sdk.Analytics()) {
        if (e.Name() != "0078 SettingPanel Timer") continue;
        bool found = false;
        // The number is looked for under any parameter name, but it must be held as an int; the
        // same amount in another type is not accepted.
        for (const auto& [key, value] : e.params)
            if (value.IsExactly<int>()) found = found || value.as<int>() == 2;
        EXPECT_TRUE(found);
    }
    EXPECT_TRUE(log.Has("设置界面停留时长:2"));
}

TEST(HomeSettings, PrivacyButtonsOpenTheConfiguredPageAndTheDialogButtonsOpenTheDialogs) {
    HomeGame game;
    OpenSettingsPanel(game);
    {
        LogLines log;
        game.Tap("UI/Canvas/SettingPanel/Bg2/LeftButton");
        game.Tap("UI/Canvas/SettingPanel/Bg2/RightButton");
        EXPECT_TRUE(
            log.Has("going to open lnk:https://privacy.ballhop.app/policy/uri?"
                    "packageName=com.ballhop.app&countryCode=ALL&languageCode=en_US"
                    "&versionCode=1&type=7"));
        // The tail is enough here, as the page type is what sets the right button's address apart
        // from the left one's.
        EXPECT_TRUE(log.Has("&versionCode=1&type=9"));
    }
    game.Tap("UI/Canvas/SettingPanel/Bg2/CreditsButton");
    EXPECT_EQ(Focus(), UIPanelType::CreditsPanel);
    EXPECT_TRUE(OnScreen("UI/Canvas/CreditsPanel"));
    game.Tap("UI/Canvas/CreditsPanel/Card/BackButton");
    // Closing the dialog hands the focus to the settings screen beneath it, not to the home
    // screen.
    EXPECT_EQ(Focus(), UIPanelType::SettingPanel);
    game.Tap("UI/Canvas/SettingPanel/Bg2/EmptyAllDataButton");
    EXPECT_EQ(Focus(), UIPanelType::EmptyAllDataPanel);
    EXPECT_TRUE(OnScreen("UI/Canvas/EmptyAllDataPanel"));
    game.Tap("UI/Canvas/EmptyAllDataPanel/Bg/CloseButton");
    EXPECT_EQ(Focus(), UIPanelType::SettingPanel);
    // This dialog is gone at once, with no frames run after the tap.
    EXPECT_FALSE(OnScreen("UI/Canvas/EmptyAllDataPanel"));
}
