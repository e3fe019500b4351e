// PlayPanel: the play screen's show work by mode, the score and progress refresh and the
// combo counter's pop (see the header).
#include "game/ui/PlayPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/java/JavaException.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/QeltADManager.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/UiCalls.h"

using engine::GameObject;

namespace {

// Gives null both when the child is absent and when it lacks the component, so each pointer filled
// from here is tested before use.
template <class T>
T* FindChildComponent(const engine::Component& owner, const char* path) {
    GameObject* go = engine::FindChildOrWarn(owner, path);
    return go ? go->GetComponent<T>() : nullptr;
}
void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

// The banner follows the remote switch each time the endless play screen opens.
void BannerByCloud() {
    using Qelt::QeltADManager;
    // One try covers the switch, the event and the banner calls. It is the last step of
    // NormalType, and a Java exception caught here becomes a log line instead of leaving the event
    // handler that opened the screen.
    try {
        if (QeltADManager::QeltADCloudControl::getBannerShouldShow()) {
            UiCalls::Event("Load Banner");
            QeltADManager::LoadBanner();
        } else {
            QeltADManager::HideBanner();
        }
    } catch (const engine::java::JavaException& e) {
        engine::Log::Warning(std::string("PlayPanel: the banner call failed: ") + e.what());
    }
}

}  // namespace

void PlayPanel::Awake() {
    PanelBase::Awake();
    m_UIPanelType = UIPanelType::PlayPanel;
}

// Looks up the scene parts before subscribing, so the handlers find the pointers already set when
// the first event comes.
void PlayPanel::Start() {
    m_UIPanelType = UIPanelType::PlayPanel;
    nowScoreTxt = FindChildComponent<engine::Text>(*this, kNowScorePath);
    nowScoreObj = engine::FindChildOrWarn(*this, kNowScorePath);
    startButton = engine::FindChildOrWarn(*this, kStartButtonPath);
    m_Slider = FindChildComponent<engine::Slider>(*this, kSliderPath);
    currentTxt = FindChildComponent<engine::Text>(*this, kCurrentTextPath);
    nextTxt = FindChildComponent<engine::Text>(*this, kNextTextPath);
    comboObj = engine::FindChildOrWarn(*this, kComboPath);
    comboPos = FindChildComponent<engine::RectTransform>(*this, kComboPath);
    comboTxt = FindChildComponent<engine::Text>(*this, kComboTextPath);
    // The counter is hidden by its scale, not by switching the object off; PlayComboEffect only
    // has to raise the scale to make it visible.
    if (comboObj) comboObj->transform()->localScale = {0, 0, 0};

    // Both handlers capture this, so the handles are kept and OnDestroy must remove them before
    // the panel is gone.
    if (UIManager* ui = UIManager::Instance())
        uiHandle = ui->UIStateEvent.Add([this](UIPanelType t) { UIStateEvent(t); });
    if (PlayerInfo* info = PlayerInfo::Instance())
        infoHandle =
            info->PlayerInfoUpDateEvent.Add([this](PlayerInfoType t) { PlayerInfoUpDateEvent(t); });
    subscribed = true;
}

// Asks for both instances again instead of keeping pointers, since either may already be gone when
// the scene is torn down.
void PlayPanel::OnDestroy() {
    if (subscribed) {
        if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Remove(uiHandle);
        if (PlayerInfo* info = PlayerInfo::Instance())
            info->PlayerInfoUpDateEvent.Remove(infoHandle);
    }
    subscribed = false;
    PanelBase::OnDestroy();
}

// Chooses the layout afresh on each raise, so a change of mode between two raises needs no other
// notice. A stage type other than challenge gets the endless layout.
void PlayPanel::UIStateEvent(UIPanelType panelType) {
    if (panelType != UIPanelType::PlayPanel) {
        Hide();
        return;
    }
    if (comboObj) {
        // The tween is stopped before the scale is cleared; a pop still running would write its
        // own scale over the zero.
        engine::Tween::Stop(comboObj);
        comboObj->transform()->localScale = {0, 0, 0};
    }
    if (GameManager::Instance()->M_GameStageType() == GameStageType::challenge)
        ChallengeType();
    else
        NormalType();
}

// Switches the start button on first and off again if the game is already in Play, so each opening
// sets the button whatever the last one left.
void PlayPanel::NormalType() {
    Show(PlayerInfoType::NowScore);
    SetActive(nowScoreObj, true);
    SetActive(startButton, true);
    if (m_Slider) m_Slider->gameObject()->SetActive(false);
    if (GameManager::Instance()->gameState == GameState::Play) SetActive(startButton, false);
    // Comes after the display work: without the SDK the screen is complete and only the event and
    // the banner are left out.
    if (!UiCalls::SdkReady()) return;
    UiCalls::Event("0005 PlayPanel Show");
    BannerByCloud();
}

// Sets the bar's range and the two level numbers here; the bar's value comes from
// PlayerInfoUpDateEvent. No analytics event is sent and the banner is not touched in this mode.
void PlayPanel::ChallengeType() {
    GameManager* gm = GameManager::Instance();
    Show();
    SetActive(nowScoreObj, false);
    SetActive(startButton, true);
    if (m_Slider) {
        m_Slider->gameObject()->SetActive(true);
        // A level of 30 steps gives a maximum of 49, so landing step 30 fills the bar to about 61
        // percent.
        m_Slider->maxValue = static_cast<float>(gm->nowGameStage.stepNum + kSliderExtraSteps);
    }
    // Level numbers count from 0 and are shown from 1, so 0 reads "1". The LL makes the sum a long
    // long, so an int at its maximum would not overflow.
    if (currentTxt) currentTxt->text = std::to_string(gm->NowChallengLevelNum() + 1LL);
    if (nextTxt) nextTxt->text = std::to_string(gm->NextChallengLevelNum() + 1LL);
    if (gm->gameState == GameState::Play) SetActive(startButton, false);
}

// The two tests are independent: in challenge mode a NowScore announcement writes the score text,
// though hidden, and moves the bar as well.
void PlayPanel::PlayerInfoUpDateEvent(PlayerInfoType infoType) {
    PlayerInfo* info = PlayerInfo::Instance();
    if (!info) return;
    if ((infoType == PlayerInfoType::All || infoType == PlayerInfoType::NowScore) && nowScoreTxt)
        nowScoreTxt->text = std::to_string(info->NowScore());
    if (GameManager::Instance()->M_GameStageType() == GameStageType::challenge && m_Slider)
        m_Slider->SetValueWithoutNotify(static_cast<float>(info->StepNum()));
}

// Moves the counter, sets its text, then starts the animation: 0.3 s from 1.5 to full size, then
// ComboEffectAnimEnd takes 0.5 s to shrink it, 0.8 s in all. Without a list of places the counter
// pops where it stands.
void PlayPanel::PlayComboEffect(const std::string& value) {
    if (!comboPosList.empty() && comboPos && comboObj) {
        // Relies on Range leaving out its upper bound: with 4 places the index runs from 0 to 3.
        // An empty list never gets here.
        const int at = engine::Random::Range(0, static_cast<int>(comboPosList.size()));
        // A null entry in the list leaves the counter at its previous place and rotation.
        if (const engine::RectTransform* place = comboPosList[at]) {
            comboPos->anchoredPosition = place->anchoredPosition;
            comboObj->transform()->localRotation = place->transform()->localRotation;
        }
    }
    if (comboTxt) comboTxt->text = "X " + value;
    if (!comboObj) return;
    comboObj->transform()->localScale = {kComboPopScale, kComboPopScale, kComboPopScale};
    // Ends the pop or shrink of the previous combo, so that a quick second combo does not have two
    // tweens driving one scale.
    engine::Tween::Stop(comboObj);
    engine::Tween::ScaleTo(comboObj, {.scale = engine::Vector3{1, 1, 1},
                                      .time = kComboPopTime,
                                      .ease = engine::Ease::OutBack,
                                      .onComplete = [this] { ComboEffectAnimEnd(); }});
}

// Has no completion of its own: the object stays active at scale 0, ready for the next combo.
void PlayPanel::ComboEffectAnimEnd() {
    if (comboObj)
        engine::Tween::ScaleTo(comboObj,
                               {.scale = engine::Vector3{0, 0, 0}, .time = kComboAwayTime});
}

// Returns a reference, so the empty fallback is static and outlives the call. The reference
// follows the live text; copy it to keep a value across the next combo.
const std::string& PlayPanel::ComboText() const {
    static const std::string none;
    return comboTxt ? comboTxt->text : none;
}
