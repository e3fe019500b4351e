// StartPanel: the home screen (see the header).
#include "game/ui/StartPanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/java/JavaException.h"
#include "engine/render/Camera.h"
#include "engine/social/Social.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/QeltADManager.h"
#include "game/ball/Camera3Controller.h"
#include "game/device/AndroidToast.h"
#include "game/device/AndroidUtil.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/UiCalls.h"

using engine::GameObject;

namespace {

GameObject* FindChild(const engine::Component& owner, const char* path) {
    return engine::FindChildOrWarn(owner, path);
}
// Gives null when either the child or its component is absent, so callers need only one test
// before using the field.
template <class T>
T* FindChildComponent(const engine::Component& owner, const char* path) {
    GameObject* go = FindChild(owner, path);
    return go ? go->GetComponent<T>() : nullptr;
}
// Takes the string by value so that a temporary from std::to_string is moved into the label; a
// null label is skipped.
void SetText(engine::Text* text, std::string value) {
    if (text) text->text = std::move(value);
}
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

void StartPanel::Awake() {
    ListeningPanel::Awake();
    m_UIPanelType = UIPanelType::StartPanel;
}

void StartPanel::Start() {
    // Has to be read before the raise further down, because OnShowRequested writes this mask back
    // to the camera. Without a main camera the field keeps its default of ~0, which is every
    // layer.
    if (engine::Camera* cam = engine::Camera::main()) mainCameraCulling = cam->cullingMask;
    m_UIPanelType = UIPanelType::StartPanel;
    uiObg = GameObject::Find(kUiCanvasPath);
    titleObj = FindChild(*this, kTitlePath);
    bestScoreText = FindChildComponent<engine::Text>(*this, kBestScoreValuePath);
    tapMove = FindChild(*this, kTapMovePath);
    giftBG = FindChild(*this, kGiftBgPath);
    timerText = FindChildComponent<engine::Text>(*this, kGiftTextPath);
    giftButton = FindChildComponent<engine::Button>(*this, kGiftButtonPath);
    giftButtonPos = FindChildComponent<engine::RectTransform>(*this, kGiftButtonPath);
    levelsButtonObj = FindChild(*this, kLevelsButtonPath);
    normalButtonObj = FindChild(*this, kNormalButtonPath);
    bestScoreObj = FindChild(*this, kBestScorePath);
    challengeObj = FindChild(*this, kChallengePath);
    currentTxt = FindChildComponent<engine::Text>(*this, kCurrentTextPath);
    nextTxt = FindChildComponent<engine::Text>(*this, kNextTextPath);
    // The gift starts locked; it takes no tap until SetLiftButtonBg(false) is called.
    if (giftButton) giftButton->interactable = false;

    soundName = {"exclamation_Pos_08哇语气音", "exclamation_Pos_09唔语气音",
                 "exclamation_Pos_10惊讶语气音", "exclamation_Pos_11喔哦语气音"};

    ListeningPanel::Start();  // joins UIStateEvent
    if (PlayerInfo* info = PlayerInfo::Instance())
        infoHandle =
            info->PlayerInfoUpDateEvent.Add([this](PlayerInfoType t) { PlayerInfoUpDateEvent(t); });

    // Comes after the lookups and after the base has joined the event: OnShowRequested uses the
    // fields filled above, and a raise made any earlier would not reach this panel.
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::StartPanel);

    SetActive(tipImageObj, false);
    ShowModeLayout(true);  // challenge is the mode at launch
}

void StartPanel::OnDestroy() {
    // The listener captures this, so it must leave the event before the panel goes; otherwise a
    // later profile change would call into a dead object.
    if (PlayerInfo* info = PlayerInfo::Instance()) info->PlayerInfoUpDateEvent.Remove(infoHandle);
    ListeningPanel::OnDestroy();
}

void StartPanel::Update() {
    // Feeds the frame time to the stay timer, which OnShowRequested starts and OnHideRequested
    // stops and reads.
    m_timer.SetTimer(engine::Time::deltaTime());
}

// ---- showing and hiding ---------------------------------------------------------------------

void StartPanel::OnShowRequested() {
    // Only the first show fills the level texts here. After that they are refreshed by
    // PlayerInfoUpDateEvent and by OnLevelButtonClick.
    if (!isSetLevelModel) {
        isSetLevelModel = true;
        SetLevelTexts();
    }
    m_timer.StartTimer(0);
    SetActive(titleObj, true);
    if (Camera3Controller* close = Camera3Controller::Instance()) close->SetCamera(false);
    // Puts back the mask saved in Start, undoing whatever was changed on the main camera since
    // then.
    if (engine::Camera* cam = engine::Camera::main()) cam->cullingMask = mainCameraCulling;
    Show();

    // ScaleTo runs from the current scale, so the large size is set outright first; the panel then
    // shrinks from 5 to 1 in 0.4 s.
    transform()->localScale = {kZoomScale, kZoomScale, 0};
    engine::Tween::ScaleTo(
        gameObject(),
        {.scale = engine::Vector3{1, 1, 1}, .time = kZoomTime, .ease = engine::Ease::OutExpo});
    // The pulse grows the button from 0.7 to 1 in one second and repeats until OnHideRequested
    // stops it. Setting 0.7 on each show gives it the same starting size even if the last stop
    // caught it midway.
    if (giftButtonPos) {
        GameObject* gift = giftButtonPos->gameObject();
        gift->transform()->localScale = {kPulseFrom, kPulseFrom, 1};
        engine::Tween::ScaleTo(gift, {.x = 1.0f,
                                      .y = 1.0f,
                                      .time = kPulseTime,
                                      .ease = engine::Ease::OutElastic,
                                      .loop = engine::LoopType::Loop,
                                      .isLocal = true});
    }
    UiCalls::Event("0004 StartPanel Show");

    // The inclusive range 0 to 3 matches the four names set in Start; the bounds test covers a
    // soundName list of another length, since the field is public.
    soundIndex = engine::Random::RangeInclusive(0, 3);
    if (soundIndex >= 0 && soundIndex < static_cast<int>(soundName.size()))
        UiCalls::Sound(soundName[soundIndex]);

    PlayerInfo* info = PlayerInfo::Instance();
    // The banner needs a profile, an age of at least 16 (15 loads nothing) and a ready SDK. A Java
    // exception from the load is only logged, so the panel still shows.
    if (info && info->PlayerAge() >= 16 && UiCalls::SdkReady()) {
        UiCalls::Event("Load Banner");
        try {
            Qelt::QeltADManager::LoadBanner();
        } catch (const engine::java::JavaException& e) {
            engine::Log::Warning(std::string("banner: ") + e.what());
        }
    }
}

void StartPanel::OnHideRequested() {
    // The timer is stopped before it is read, so the log line and the analytics event report the
    // same finished stay.
    m_timer.StopTimer();
    const int seconds = m_timer.GetTime();
    engine::Log::Info("开始界面停留时长:" + std::to_string(seconds));
    UiCalls::EventInt("0075 StartPanel Timer", seconds);

    // The panel stays visible while it zooms out; it is hidden only in AnimEnd, when the tween
    // completes.
    engine::Tween::ScaleTo(gameObject(),
                           {.scale = engine::Vector3{kZoomScale, kZoomScale, kZoomScale},
                            .time = kZoomTime,
                            .ease = engine::Ease::InExpo,
                            .onComplete = [this] { AnimEnd(); }});
    // The pulse loops without an end of its own, so it has to be stopped by hand.
    if (giftButtonPos) engine::Tween::Stop(giftButtonPos->gameObject());
}

void StartPanel::AnimEnd() {
    // The title is switched off separately, which is why OnShowRequested switches it on again.
    SetActive(titleObj, false);
    Hide();
}

// ---- profile ----------------------------------------------------------------------------------

void StartPanel::PlayerInfoUpDateEvent(PlayerInfoType infoType) {
    PlayerInfo* info = PlayerInfo::Instance();
    // All refreshes both the score and the levels, the two specific types refresh their own part,
    // and other types change nothing here. Without a profile the old score text stays, while the
    // level texts still update because they come from the GameManager.
    switch (infoType) {
        case PlayerInfoType::All:
            if (info) SetText(bestScoreText, std::to_string(info->BestScore()));
            SetLevelTexts();
            break;
        case PlayerInfoType::BestScore:
            if (info) SetText(bestScoreText, std::to_string(info->BestScore()));
            break;
        case PlayerInfoType::ChallengeLevel:
            SetLevelTexts();
            break;
        default:
            break;
    }
}

void StartPanel::SetLevelTexts() {
    GameManager* gm = GameManager::Instance();
    // The shown number is one above the GameManager's, so 4 reads as "5". The 1LL makes the sum a
    // long long, so the largest 32-bit value cannot overflow.
    SetText(currentTxt, std::to_string(gm->NowChallengLevelNum() + 1LL));
    SetText(nextTxt, std::to_string(gm->NextChallengLevelNum() + 1LL));
}

// ---- modes ------------------------------------------------------------------------------------

void StartPanel::ShowModeLayout(bool challenge) {
    // One flag drives all four objects, so the challenge pair and the endless pair are never
    // switched on together.
    SetActive(challengeObj, challenge);
    SetActive(bestScoreObj, !challenge);
    SetActive(levelsButtonObj, challenge);
    SetActive(normalButtonObj, !challenge);
}

void StartPanel::OnNormalButtonClick() {
    UiCalls::Click();
    ShowModeLayout(false);
    GameManager* gm = GameManager::Instance();
    // The stage type is set before Init so that Init runs with the new mode already in place.
    gm->SetM_GameStageType(GameStageType::normall);
    gm->Init();
    // Raising the event brings the score up to date through this panel's own
    // PlayerInfoUpDateEvent, the same path a real change of the score takes.
    if (PlayerInfo* info = PlayerInfo::Instance())
        info->PlayerInfoUpDateEvent.Invoke(PlayerInfoType::BestScore);
}

void StartPanel::OnLevelButtonClick() {
    UiCalls::Click();
    ShowModeLayout(true);
    UiCalls::Event("0108 LevelButtonClick");
    SetLevelTexts();
    GameManager* gm = GameManager::Instance();
    gm->SetM_GameStageType(GameStageType::challenge);
    gm->Init();
}

// ---- the timed gift ---------------------------------------------------------------------------

void StartPanel::SetLiftButtonBg(bool isBg) {
    // The overlay and the tap are opposites: while the overlay shows, the button refuses taps.
    if (giftButton) giftButton->interactable = !isBg;
    SetActive(giftBG, isBg);
}

void StartPanel::SetTimerText(const std::string& str) {
    SetText(timerText, str);
}

bool StartPanel::GiftAvailable() const {
    // The button's interactable flag is itself the record of an available gift; no second flag has
    // to be kept in step with it.
    return giftButton && giftButton->interactable;
}

void StartPanel::OnLiftButtonClick() {
    UiCalls::Click();
    // The wait is read one entry past currentTimeIndex, hence two times at least; an empty amount
    // list would make the last index -1.
    if (coinNum.empty() || giftTime.size() < 2) {
        engine::Log::Error("start screen: the gift lists need one amount and two times");
        return;
    }
    const int lastCoin = static_cast<int>(coinNum.size()) - 1;
    // Two below the size, because the read further down adds one. With times {0, 60, 120} and
    // amounts {10, 20, 30}, the limit is 1: the taps give 10, 20, 30, 30 and wait 60, 120, 120,
    // 120, so the last entries repeat for good.
    const int lastTime = static_cast<int>(giftTime.size()) - 2;
    if (currentCoinIndex > lastCoin) currentCoinIndex = lastCoin;
    if (currentTimeIndex > lastTime) currentTimeIndex = lastTime;
    UiCalls::Event("0001 GiftButton Click");
    if (RewardPanel* reward = RewardPanel::Instance()) reward->ShowBg2(coinNum[currentCoinIndex]);
    // Locks the button straight away, in the same state as SetLiftButtonBg(true), so a second tap
    // cannot claim another gift before the timer has run.
    if (giftButton) giftButton->interactable = false;
    SetActive(giftBG, true);
    GameManager::Instance()->StartLiftTimer(static_cast<float>(giftTime[currentTimeIndex + 1]));
    // Both indices may now stand one past their limit; the clamps at the next tap bring them back
    // before they are used.
    ++currentCoinIndex;
    ++currentTimeIndex;
}

// ---- the other buttons ------------------------------------------------------------------------

void StartPanel::OnSettingButtonClick() {
    UiCalls::Click();
    UiCalls::Event("0006 SettingButton Click");
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::SettingPanel);
}

void StartPanel::OnCollectButtonClick() {
    UiCalls::Click();
    UiCalls::Event("0003 CollectButton Click");
    if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Invoke(UIPanelType::CollectPanel);
}

void StartPanel::OnAchievementButtonClick() {
    UiCalls::Click();
    UiCalls::Event("0063 AchievementButton Click");
    OpenGameServicesScreen(false);
}

void StartPanel::OnClickRankingListButton() {
    UiCalls::Click();
    UiCalls::Event("0064 Click RankingListButton");
    OpenGameServicesScreen(true);
}

void StartPanel::OpenGameServicesScreen(bool leaderboard) {
    // Captures the choice by value, and is itself copied into the sign-in callback, because that
    // callback may run after this method has returned.
    auto open = [leaderboard] {
        if (leaderboard)
            engine::Social::ShowLeaderboardUI(engine::kLeaderboardGlobalRanking);
        else
            engine::Social::ShowAchievementsUI();
    };
    if (GameManager::Instance()->IsConnect()) {
        open();
        return;
    }
    AndroidToast::Toast("Reconnecting", AndroidToast::eToastType::eShort);
    // The callback does not capture the panel, so it does not depend on the panel still being
    // there. It stores the result in the GameManager, so after a success the next tap opens its
    // screen without signing in again.
    engine::Social::Authenticate([open](bool success) {
        GameManager::Instance()->SetIsConnect(success);
        if (success) {
            open();
        } else {
            AndroidToast::Toast("connection failure", AndroidToast::eToastType::eShort);
        }
    });
}

void StartPanel::OnSharedButton() {
    UiCalls::Click();
    UiCalls::Event("0065 HomePage SharedButton Click ");
    AndroidUtil::TakeScreenShotAndShare("", "");
}

// ---- the cross-promotion list -------------------------------------------------------------

void StartPanel::OnGameCenterButtonClick() {
    UiCalls::Click();
    UiCalls::Event("0120 GameCenterButtonClick");
    // Focus is set directly instead of raising UIStateEvent, so no listening panel is told to
    // hide; the whole canvas is switched off instead. The change of focus also keeps
    // StartPanelButtonEffect from starting new shines.
    if (UIManager* ui = UIManager::Instance()) ui->SetNowUIPanelType(UIPanelType::NuvikPanel);
    SetActive(uiObg, false);
    SetActive(Nuvik, true);
    // MoveFrom slides in from kNuvikSlideX and ends at the current position, so the background is
    // first put back to zero; an earlier close has left it at the far end of the slide.
    if (NuvikBg) {
        if (auto* rt = NuvikBg->GetComponent<engine::RectTransform>())
            rt->anchoredPosition = {0, 0};
        engine::Tween::MoveFrom(NuvikBg,
                                {.x = kNuvikSlideX, .time = kNuvikSlideTime, .isLocal = true});
    }
}

void StartPanel::GameCenterHide() {
    UiCalls::Click();
    UiCalls::Event("0121 GameCenterCloseButtonClick");
    if (UIManager* ui = UIManager::Instance()) ui->SetNowUIPanelType(UIPanelType::StartPanel);
    SetActive(uiObg, true);
    // The canvas is back on at once, but the container stays active until the slide out ends. With
    // no background there is no tween to report its end, so the container is closed directly.
    if (NuvikBg) {
        engine::Tween::MoveTo(NuvikBg, {.x = kNuvikSlideX,
                                        .time = kNuvikSlideTime,
                                        .isLocal = true,
                                        .onComplete = [this] { NuvikHideAnimEnd(); }});
    } else {
        NuvikHideAnimEnd();
    }
}

void StartPanel::NuvikHideAnimEnd() {
    SetActive(Nuvik, false);
}
