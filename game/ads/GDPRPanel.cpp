// GDPRPanel: the consent decision at launch, the screen's controls and the remote thresholds
// (see the header).
#include "game/ads/GDPRPanel.h"

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/java/JavaException.h"
#include "engine/ui/Text.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltADManager.h"
#include "game/ads/QeltAnalytics.h"
#include "game/ads/QeltConfig.h"
#include "game/device/AndroidUtil.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/UiCalls.h"

using Qelt::AnalyticsType;
using Qelt::QeltAnalytics;
using Qelt::QeltConfig;

namespace {

// Settles consent at launch and moves the game to Start, or holds it in state GDPR while the
// screen is up. Start takes one of three paths: NOTEurope for a player not known to be in Europe,
// a silent pass when the stored age reaches maxAge, or the screen, which OnAcceptButtonClick ends.
// Calls made through Sdk are skipped when the SDK is not ready and turn a JavaException into a
// warning, so the state change after them is still reached. The slider sets `age`, and the on and
// off buttons store the personalised-ads choice that Start and the accept handler read back.
bool Ready() {
    QeltADHelper* helper = QeltADHelper::Instance();
    return helper && helper->IsEnvReady();
}

// One SDK call, made only while the SDK is ready; a failure costs a warning, not the rest of
// the consent pass.
void Sdk(const char* what, const std::function<void()>& call) {
    if (!Ready()) return;
    // Only a JavaException is absorbed here; any other exception leaves through the caller.
    try {
        call();
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning(std::string("consent: ") + what + " failed: " + e.what());
    }
}

void Event(const char* name, AnalyticsType type = AnalyticsType::logEventThenFlush) {
    // The name doubles as the label of a failure warning. Capturing by reference is enough because
    // Sdk runs the call before it returns.
    Sdk(name, [&] { QeltAnalytics::Click(name, type); });
}

void AgeEvent(int age) {
    Sdk("0079 Player Age ", [&] {
        QeltAnalytics::ClickRecordInt("0079 Player Age ", age, AnalyticsType::logEventThenFlush);
    });
}

void Personalized(bool agree) {
    Sdk("setPersonalizedAdAgree", [&] { QeltConfig::setPersonalizedAdAgree(agree); });
}

void ConsentAgree() {
    Sdk("onConsentAgree", [] { QeltConfig::onConsentAgree(); });
}

void Preload() {
    // Not wrapped in Sdk, since PreloadAD checks readiness and catches failures itself.
    if (ADManager* ads = ADManager::Instance())
        ads->PreloadAD();
    else
        engine::Log::Warning("consent: no ADManager in the scene; nothing preloaded");
}

void LoadBanner() {
    // The event and the load are separate Sdk calls, so a failed event does not stop the banner.
    Event("Load Banner");
    Sdk("LoadBanner", [] { Qelt::QeltADManager::LoadBanner(); });
}

void SetActive(engine::GameObject* go, bool on) {
    // A child that was not found is null and is skipped, so the other controls keep working.
    if (go) go->SetActive(on);
}

}  // namespace

void GDPRPanel::Start() {
    if (Ready()) {
        try {
            isEurope = QeltConfig::isEurope();
            // Reached only if isEurope returned. When it throws, this line is skipped, and
            // NOTEurope relies on that to avoid storing an age nobody confirmed.
            europeAnswered = true;
        } catch (const engine::java::JavaException& e) {
            engine::Log::Warning(
                std::string("consent: the SDK could not say where the player is: ") + e.what());
        }
    }
    bg1 = engine::FindChildOrWarn(*this, kBg1Path);
    bg2 = engine::FindChildOrWarn(*this, kBg2Path);
    if (!isEurope) {
        NOTEurope();
        return;
    }

    // Prefix of the control paths looked up below, so it has to be set before them.
    bgStr = kBg1Path;
    SetActive(bg1, true);
    SetActive(bg2, false);
    engine::GameObject* text = engine::FindChildOrWarn(*this, bgStr + kAgeTextPath);
    ageText = text ? text->GetComponent<engine::Text>() : nullptr;
    acceptButtonBg = engine::FindChildOrWarn(*this, bgStr + kAcceptCoverPath);
    onButton = engine::FindChildOrWarn(*this, bgStr + kOnPath);
    offButton = engine::FindChildOrWarn(*this, bgStr + kOffPath);

    PlayerInfo* info = PlayerInfo::Instance();
    if (info->IsPersonalizedAdAgree() == 1) {
        engine::Log::Info("欧盟用户:根据用户选择个性化广告为开");
        Event("0080 QeltConfig.setPersonalizedAdAgree(true)");
        Personalized(true);
        // offButton is visible while personalised ads are off and hidden while they are on; the
        // two button handlers keep to the same convention.
        SetActive(offButton, false);
    } else {
        engine::Log::Info("欧盟用户:根据用户选择个性化广告为关");
        Event("QeltConfig.setPersonalizedAdAgree(false)");
        Personalized(false);
        SetActive(offButton, true);
    }
    if (ageText) ageText->text = "0";

    // The stored age doubles as the record of consent, because the accept handler stores one only
    // when it is at least maxAge. If maxAge were 16, a stored 15 would show the screen and a
    // stored 16 would pass.
    if (info->PlayerAge() <= maxAge - 1) {
        // Read before Show, which takes the focus; PassToStart hands it back to this panel type.
        if (UIManager* ui = UIManager::Instance()) focusBefore = ui->NowUIPanelType();
        Show();
        engine::Log::Info("GDPR未接受并显示GDPR界面");
        GameManager::Instance()->SetGameState(GameState::GDPR);
        return;
    }

    // Consent was given on an earlier launch.
    Hide();
    if (Ready()) {
        Preload();
        ConsentAgree();
        Event("0060 AgreeGDPR", AnalyticsType::logEventThenFlushBeforeAgree);
        AgeEvent(info->PlayerAge());
        GetCloudData();
        LoadBanner();
    }
    // Outside the Ready block, so the game starts without the SDK too.
    GameManager::Instance()->SetGameState(GameState::Start);
}

void GDPRPanel::NOTEurope() {
    PlayerInfo* info = PlayerInfo::Instance();
    // Only the SDK's answer that the player is outside the European Union stands for an age;
    // without an answer nothing is stored and a later launch asks again if need be.
    if (europeAnswered)
        info->SetPlayerAge(18);
    else
        engine::Log::Info("consent: no answer from the SDK; passed without storing an age");
    if (Ready()) {
        engine::Log::Info("非欧盟用户默认接受以及开启个性化");
        ConsentAgree();
        Personalized(true);
        Event("0080 QeltConfig.setPersonalizedAdAgree(true)");
        Event("0060 AgreeGDPR", AnalyticsType::logEventThenFlushBeforeAgree);
        // Reports 0 rather than the 18 stored above, as no age was entered on this path.
        AgeEvent(0);
        GetCloudData();
        Preload();
    }
    PassToStart();
}

// Shared end of NOTEurope and the accept handler. NOTEurope arrives without having called Show or
// recorded focusBefore, hence the on-screen test before the focus is handed back.
void GDPRPanel::PassToStart() {
    GameManager::Instance()->ConnectedGooglePlay();
    GameManager::Instance()->SetGameState(GameState::Start);
    // The screen took the focus when it showed; the screen beneath gets it back, as a closing
    // dialog hands it back, so that the Back key and the start screen's shine work again.
    if (IsOnScreen())
        if (UIManager* ui = UIManager::Instance()) ui->SetNowUIPanelType(focusBefore);
    // Comes after the IsOnScreen test, which would otherwise find the panel already hidden and
    // leave the focus unrestored.
    Hide();
}

void GDPRPanel::SliderValueChange(float value) {
    // The cover tests the raw value, while `age` drops the fraction. If maxAge were 16, 15.9 would
    // keep the cover and give age 15, and 16.0 would remove it and give 16.
    SetActive(acceptButtonBg, value < static_cast<float>(maxAge));
    age = static_cast<int>(value);
    if (ageText) ageText->text = std::to_string(age);
}

void GDPRPanel::OnAcceptButtonClick() {
    // Applies the cover's limit again, so a press below it changes nothing.
    if (age < maxAge) return;
    ConsentAgree();
    if (Ready()) {
        Event("0060 AgreeGDPR", AnalyticsType::logEventThenFlushBeforeAgree);
        GetCloudData();
        LoadBanner();
        Preload();
    }
    PlayerInfo* info = PlayerInfo::Instance();
    if (info->IsPersonalizedAdAgree() == 1) {
        engine::Log::Info("欧盟用户:已接受个性化广告并打开");
        Personalized(true);
    } else {
        engine::Log::Info("欧盟用户:未接受个性化广告并关闭");
        Personalized(false);
    }
    AgeEvent(age);
    // Done whether or not the SDK is ready; this is what lets later launches skip the screen.
    info->SetPlayerAge(age);
    PassToStart();
}

// Stores no age before quitting, so the next launch decides afresh whether to show the screen.
void GDPRPanel::OnCloseButtonClick() {
    Event("0059 CancelGDPR", AnalyticsType::logEventThenFlushBeforeAgree);
    engine::Application::Quit();
}

void GDPRPanel::OnLeftButtonClick() {
    AndroidUtil::OpenUrl(PrivacyUrl::Build(privacyAddress, PrivacyUrl::kLeftType));
}

void GDPRPanel::OnRightButtonClick() {
    AndroidUtil::OpenUrl(PrivacyUrl::Build(privacyAddress, PrivacyUrl::kRightType));
}

// Pressing the button that stands for "on" turns personalised ads off; OnOffButtonClick is its
// mirror.
void GDPRPanel::OnOnButtonClick() {
    engine::Log::Info("个性化广告关");
    Personalized(false);
    Event("0080 QeltConfig.setPersonalizedAdAgree(false)");
    UiCalls::Click();
    // Saved even when the SDK call above was skipped; Start and the accept handler pass the stored
    // choice to the SDK again.
    PlayerInfo::Instance()->SetIsPersonalizedAdAgree(0);
    SetActive(offButton, true);
}

void GDPRPanel::OnOffButtonClick() {
    engine::Log::Info("个性化广告开");
    Personalized(true);
    Event("0080 QeltConfig.setPersonalizedAdAgree(true)");
    UiCalls::Click();
    PlayerInfo::Instance()->SetIsPersonalizedAdAgree(1);
    SetActive(offButton, false);
}

void GDPRPanel::GetCloudData() {
    using Cloud = Qelt::QeltADManager::QeltADCloudControl;
    PlayerInfo* info = PlayerInfo::Instance();
    // The thresholds are read in two groups, so a failure here does not stop the level thresholds.
    // Within a group, a throw leaves the fields not yet assigned at their previous values.
    Sdk("the remote thresholds", [info] {
        info->CloudGameOverNum = Cloud::getInterstitialFailGameCount();
        // A reply of 3 is stored as 180.
        info->CloudGameTime = static_cast<float>(Cloud::getInterstitialPlayGameTime() * 60);
        info->CloudGameStartNum = Cloud::getInterstitialStartGameCount();
    });
    // The log lines run with or without the SDK and print whatever the profile holds at that
    // point.
    engine::Log::Info("云控数据获取:游戏死亡次数----" + std::to_string(info->CloudGameOverNum));
    engine::Log::Info("云控数据获取:游戏时间----" + std::to_string(info->CloudGameTime));
    engine::Log::Info("云控数据获取:游戏启动的次数----" + std::to_string(info->CloudGameStartNum));
    Sdk("the level thresholds", [info] {
        info->CloudClearLevelNum = Cloud::getInterstitialBreakThroughSucccessCount();
        info->CloudLevelGameOver = Cloud::getInterstitialBreakThroughFailCount();
    });
    engine::Log::Info("(关卡)云控数据获取:游戏死亡次数----" +
                      std::to_string(info->CloudLevelGameOver));
    engine::Log::Info("(关卡)云控数据:游戏通关次数----" + std::to_string(info->CloudClearLevelNum));
}
