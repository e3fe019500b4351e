// SettingPanel: the settings screen (see the header).
#include "game/ui/SettingPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/java/JavaException.h"
#include "engine/tween/Tween.h"
#include "game/ads/QeltADManager.h"
#include "game/ads/QeltConfig.h"
#include "game/device/AndroidUtil.h"
#include "game/device/AudioManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/EmptyAllDataPanel.h"
#include "game/ui/UiCalls.h"

using engine::GameObject;

namespace {

// The name ties the pieces together: OnShowRequested starts the routine under it, and
// OnHideRequested uses it to tell whether the opening wait is still running and to cancel it.
constexpr const char* kShowRoutine = "ShowRoutine";

// The paths passed in begin with a slash and `bgStr` names the layout, so "Bg1" and
// "/Sound/On/OnClose" give "Bg1/Sound/On/OnClose".
GameObject* Cover(const engine::Component& owner, const std::string& bgStr, const char* path) {
    return engine::FindChildOrWarn(owner, bgStr + path);
}

// Calls into the SDK's configuration class; a failing call is a warning.
template <class F>
void SdkCall(const char* what, F&& call) {
    // The call runs at once, inside this function, so the lambdas may capture by reference or
    // `this`. Only a Java exception is swallowed; the caller carries on as if the call had been
    // made, and a result it was to store keeps its former value.
    try {
        call();
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning(std::string(what) + ": " + e.what());
    }
}

}  // namespace

void SettingPanel::Awake() {
    ListeningPanel::Awake();
    m_UIPanelType = UIPanelType::SettingPanel;
}

void SettingPanel::Start() {
    // Without the SDK, or when the query fails, `isEurope` keeps its initial false and the layout
    // without the ads switch is used.
    if (UiCalls::SdkReady())
        SdkCall("isEurope", [this] { isEurope = Qelt::QeltConfig::isEurope(); });
    bgStr = isEurope ? "Bg1" : "Bg2";
    bg1 = engine::FindChildOrWarn(*this, "Bg1");
    bg2 = engine::FindChildOrWarn(*this, "Bg2");
    PlayerInfo* info = PlayerInfo::Instance();
    // Only this layout has the personalised-ads switch. In the other one its two cover pointers
    // stay null, which SetCovers accepts.
    if (isEurope) {
        if (bg1) bg1->SetActive(true);
        if (bg2) bg2->SetActive(false);
        PresonADOnClose = Cover(*this, bgStr, "/PersonAD/On/OnClose");
        PresonADOffClose = Cover(*this, bgStr, "/PersonAD/Off/OffClose");
        // Without a PlayerInfo the switch reads as off; the same holds for sound and vibration
        // below.
        SetCovers(PresonADOnClose, PresonADOffClose, info && info->IsPersonalizedAdAgree() == 1);
    } else {
        if (bg1) bg1->SetActive(false);
        if (bg2) bg2->SetActive(true);
    }
    m_UIPanelType = UIPanelType::SettingPanel;
    SoundOnClose = Cover(*this, bgStr, "/Sound/On/OnClose");
    SoundOffClose = Cover(*this, bgStr, "/Sound/Off/OffClose");
    VibrateOnClose = Cover(*this, bgStr, "/Vibrate/On/OnClose");
    VibrateOffClose = Cover(*this, bgStr, "/Vibrate/Off/OffClose");
    SetCovers(SoundOnClose, SoundOffClose, info && info->IsSound() == 1);
    SetCovers(VibrateOnClose, VibrateOffClose, info && info->IsVibrate() == 1);
    // Comes last, so the layout is chosen and the covers are set before a raised panel can ask
    // this one to show.
    ListeningPanel::Start();  // joins UIStateEvent
}

void SettingPanel::Update() {
    m_timer.SetTimer(engine::Time::deltaTime());
}

// Exactly one cover is active after a call when both exist. With `on` true the "On" cover goes
// away and the "Off" cover appears, since a cover marks the option not in force.
void SettingPanel::SetCovers(GameObject* onCover, GameObject* offCover, bool on) {
    if (onCover) onCover->SetActive(!on);
    if (offCover) offCover->SetActive(on);
}

// ---- showing and hiding ---------------------------------------------------------------------

void SettingPanel::OnShowRequested() {
    // Set here and not in the routine, so the opening wait already counts as playing.
    isPlaying = true;
    StartRoutine(kShowRoutine, ShowRoutine());
}

engine::Routine SettingPanel::ShowRoutine() {
    co_await engine::Wait(kShowDelay);
    // Started after the wait, so the reported stay leaves out the 0.2 s delay but includes the 0.5
    // s slide in.
    m_timer.StartTimer(0);
    // The panel must be in its shown place before MoveFrom, which starts it at x 1280 and ends
    // where it stood when called.
    Show();
    isShow = true;
    isPlaying = true;
    engine::Tween::MoveFrom(
        gameObject(),
        {.x = kSlideX, .time = kSlideTime, .isLocal = true, .onComplete = [this] { AnimEnd1(); }});
    engine::Log::Info("判断是否有Banner");
    if (UiCalls::SdkReady()) {
        UiCalls::Event("Load Banner");
        SdkCall("banner", [] { Qelt::QeltADManager::LoadBanner(); });
    }
}

void SettingPanel::OnHideRequested() {
    // Closed again before the opening wait was over: the screen never came in, so it must not
    // come in afterwards over the screen that was raised meanwhile.
    if (IsRoutineRunning(kShowRoutine)) {
        // The timer was not started for this opening and nothing is on screen, so this path
        // reports no stay and plays no slide. It must clear `isPlaying` itself, as no tween will
        // end to do it.
        StopRoutine(kShowRoutine);
        isPlaying = false;
        Hide();
        return;
    }
    // Stopped before it is read, so the slide out is not part of the stay.
    m_timer.StopTimer();
    const int seconds = m_timer.GetTime();
    engine::Log::Info("设置界面停留时长:" + std::to_string(seconds));
    UiCalls::EventInt("0078 SettingPanel Timer", seconds);
    isPlaying = true;
    engine::Tween::MoveTo(
        gameObject(),
        {.x = kSlideX, .time = kSlideTime, .isLocal = true, .onComplete = [this] { AnimEnd2(); }});
}

void SettingPanel::AnimEnd1() {
    isPlaying = false;
}

void SettingPanel::AnimEnd2() {
    // The panel is hidden only now; doing it when the close was requested would cut the slide out
    // off.
    isPlaying = false;
    Hide();
}

// ---- switches -----------------------------------------------------------------------------------

void SettingPanel::SoundOn() {
    SetCovers(SoundOnClose, SoundOffClose, true);
    UiCalls::Click();
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayBGMusic(AudioManager::kBackgroundMusic);
    // The saved value, 1 or 0, is what Start reads to place the covers the next time the scene
    // starts.
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetIsSound(1);
}

void SettingPanel::SoundOff() {
    SetCovers(SoundOnClose, SoundOffClose, false);
    if (AudioManager* audio = AudioManager::Instance()) audio->StopBGMusic();
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetIsSound(0);
}

void SettingPanel::VibrateOn() {
    SetCovers(VibrateOnClose, VibrateOffClose, true);
    UiCalls::Click();
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetIsVibrate(1);
}

void SettingPanel::VibrateOff() {
    SetCovers(VibrateOnClose, VibrateOffClose, false);
    UiCalls::Click();
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetIsVibrate(0);
}

void SettingPanel::PersonADOn() {
    // The SDK is told only when it is ready, but the covers and the saved choice change in any
    // case. As SdkCall swallows a Java failure, the event is sent even when the setter threw.
    if (UiCalls::SdkReady()) {
        SdkCall("setPersonalizedAdAgree", [] { Qelt::QeltConfig::setPersonalizedAdAgree(true); });
        UiCalls::Event("0080 QeltConfig.setPersonalizedAdAgree(true)");
    }
    SetCovers(PresonADOnClose, PresonADOffClose, true);
    UiCalls::Click();
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetIsPersonalizedAdAgree(1);
}

void SettingPanel::PersonADOff() {
    if (UiCalls::SdkReady()) {
        SdkCall("setPersonalizedAdAgree", [] { Qelt::QeltConfig::setPersonalizedAdAgree(false); });
        UiCalls::Event("QeltConfig.setPersonalizedAdAgree(false)");
    }
    SetCovers(PresonADOnClose, PresonADOffClose, false);
    UiCalls::Click();
    if (PlayerInfo* info = PlayerInfo::Instance()) info->SetIsPersonalizedAdAgree(0);
}

// ---- other buttons --------------------------------------------------------------------------

void SettingPanel::OnCloseButtonClick() {
    UiCalls::Click();
    // The panel does not hide itself here. It raises the start screen, and its own listener
    // answers that with OnHideRequested, which reports the stay and slides it out.
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::StartPanel);
}

void SettingPanel::OnEmptyAllDataButtonClick() {
    UiCalls::Click();
    // Shown directly, not through UIStateEvent: raising another panel there would slide the
    // settings out from beneath the dialog.
    if (EmptyAllDataPanel* dialog = EmptyAllDataPanel::Instance()) dialog->Show();
}

void SettingPanel::OnCreditsButtonClick() {
    UiCalls::Click();
    UiCalls::Event("0062 Click CreditsButton");
    if (CreditsPanel* credits = CreditsPanel::Instance()) credits->Show();
}

std::string SettingPanel::PrivacyPage(int type) const {
    return PrivacyUrl::Build(privacyAddress, type);
}

void SettingPanel::OnLeftButtonClick() {
    AndroidUtil::OpenUrl(PrivacyPage(PrivacyUrl::kLeftType));
}

void SettingPanel::OnRightButtonClick() {
    AndroidUtil::OpenUrl(PrivacyPage(PrivacyUrl::kRightType));
}
