/*
 * Drives the game from one per-frame Update: timers first, then the state event, then the Back
 * key. Awake loads the stored progress and both stage documents and subscribes the controller,
 * which prepares a run once on entering the start states and re-arms itself when play begins.
 * Preparing a run copies one document row into nowGameStage and sets m_speed from it; later level
 * changes replace that row. The timers are pairs of flags passed between Update and one-second
 * routines, so starting or stopping one only sets fields, and the work happens in the next Update.
 */
#include "game/flow/GameManager.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/core/Memory.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/social/Social.h"
#include "engine/store/PlayerPrefs.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/device/AndroidToast.h"
#include "game/flow/StageDocuments.h"
#include "game/profile/AchievementManager.h"
#include "game/profile/Counters.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/profile/StepModelManager.h"
#include "game/profile/tarvScenceManager.h"
#include "game/track/StepList.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/CreditsPanel.h"
#include "game/ui/EmptyAllDataPanel.h"
#include "game/ui/ExitePanel.h"
#include "game/ui/SettingPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UnLockPanel.h"

namespace {
std::unique_ptr<GameManager>& Standby() {
    static std::unique_ptr<GameManager> standby;
    return standby;
}

// ---- the Back key ---------------------------------------------------------------------------
// What Back does with each panel in focus. Every other panel ignores it: during a run, on the
// end-of-run screens, the revive offers and the dialogs without a way back.
struct BackRoute {
    UIPanelType panel;
    void (*action)(UIManager& ui);
};

// The unused UIManager parameter gives these helpers the signature of BackRoute::action. The panel
// is looked up at the moment of the key press, and a panel that does not exist is skipped.
template <class P>
void ShowPanel(UIManager&) {
    if (P* panel = P::Instance()) panel->Show();
}
template <class P>
void HidePanel(UIManager&) {
    if (P* panel = P::Instance()) panel->Hide();
}
// Back to the start screen, unless the panel is still opening or closing.
template <class P>
void BackToStartWhenStill(UIManager& ui) {
    if (P* panel = P::Instance(); panel && !panel->IsPlaying())
        ui.UIStateEvent.Invoke(UIPanelType::StartPanel);
}
void HideGameCenter(UIManager&) {
    if (StartPanel* start = StartPanel::Instance()) start->GameCenterHide();
}

// RouteBackKey takes the first row that matches, so a panel should have one row; a panel without a
// row ignores Back.
constexpr BackRoute kBackRoutes[] = {
    {UIPanelType::StartPanel, ShowPanel<ExitePanel>},  // the quit confirmation
    {UIPanelType::SettingPanel, BackToStartWhenStill<SettingPanel>},
    {UIPanelType::CreditsPanel, HidePanel<CreditsPanel>},
    {UIPanelType::CollectPanel, BackToStartWhenStill<CollectPanel>},
    {UIPanelType::UnLockPanel, HidePanel<UnLockPanel>},
    {UIPanelType::EmptyAllDataPanel, HidePanel<EmptyAllDataPanel>},
    {UIPanelType::NuvikPanel, HideGameCenter},
};

// The row in force is a copy of a document row. Giving it room for the longest texts and
// lists of both documents once means that a stage change during play copies without
// touching the heap.
void ReserveForRows(GameStage& stage, std::initializer_list<const GameStageList*> lists) {
    // One maximum serves all six comments and another all three lists. If the longest comment in
    // either document has 40 characters, each comment string gets room for 40.
    std::size_t text = 0, values = 0;
    for (const GameStageList* list : lists) {
        for (const GameStage& row : list->infoList) {
            for (const std::string* c : {&row.comment0, &row.comment1, &row.comment2, &row.comment3,
                                         &row.comment4, &row.comment5})
                text = std::max(text, c->size());
            values = std::max(
                {values, row.step_P.size(), row.step_DisMin.size(), row.step_DisMax.size()});
        }
    }
    for (std::string* c : {&stage.comment0, &stage.comment1, &stage.comment2, &stage.comment3,
                           &stage.comment4, &stage.comment5})
        c->reserve(text);
    stage.step_P.reserve(values);
    stage.step_DisMin.reserve(values);
    stage.step_DisMax.reserve(values);
}
}  // namespace

GameManager* GameManager::Instance() {
    if (GameManager* registered = SceneSingleton::Instance()) return registered;
    Standby() = std::make_unique<GameManager>();  // registers itself as it is made
    return Standby().get();
}

// ---- lifecycle ---------------------------------------------------------------------------

void GameManager::Awake() {
    Standby().reset();
    engine::Application::targetFrameRate = 60;
    engine::Screen::sleepTimeout = engine::Screen::NeverSleep;
    nowChallengLevel = engine::PlayerPrefs::GetInt(PlayerInfoKey::ChallengBestLevelKey, 0);
    nowChallengLevelNum = Counters::Read(PlayerInfoKey::ChallengBestLevelNumKey, 0);
    gameStageList = StageDocuments::LoadEndless();
    challengeStageList = StageDocuments::LoadChallenge();
    // Must follow both loads, since it measures their rows.
    ReserveForRows(nowGameStage, {&gameStageList, &challengeStageList});
    controllerHandle = GameStateEvent.Add([this](GameState s) { GameStateController(s); });
    subscribed = true;
}

void GameManager::Start() {
    PlayerInfo* info = PlayerInfo::Instance();
    // Sign-in starts from age 17; without a PlayerInfo it is not attempted.
    if (info && info->PlayerAge() > 16) ConnectedGooglePlay();
}

void GameManager::OnDestroy() {
    // Without Awake the handle is still 0 and was never given out by the event, so subscribed
    // decides whether there is anything to remove. Clearing it makes a second call harmless to the
    // event.
    if (subscribed) GameStateEvent.Remove(controllerHandle);
    subscribed = false;
    ClearInstance();
}

void GameManager::Update() {
    UpdateTimer();
    // With no subscribers the Back key is not read either. While there are some, it is read after
    // they have run, so it is routed by the focus they leave behind.
    if (!GameStateEvent.HasListeners()) return;
    GameStateEvent.Invoke(gameState);
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) RouteBackKey();
}

void GameManager::RouteBackKey() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    const UIPanelType focus = ui->NowUIPanelType();
    for (const BackRoute& route : kBackRoutes) {
        if (route.panel == focus) {
            route.action(*ui);
            // One press runs one action; the focus is not read again, so a panel opened by the
            // action does not receive the same press.
            return;
        }
    }
}

// Called every frame through the event, so isInit turns a lasting state into a single action. The
// first GDPR or Start frame initialises, going from GDPR to Start does nothing more, and the first
// Play frame clears the flag so that the next return to Start initialises again. Other states
// leave the flag alone. Memory is collected at these two changes rather than on each frame.
void GameManager::GameStateController(GameState state) {
    switch (state) {
        case GameState::GDPR:
        case GameState::Start:
            if (!isInit) {
                if (PlayerInfo::Instance()) PlayerInfo::Instance()->Init();
                Init();
                engine::Memory::Collect();
                isInit = true;
            }
            break;
        case GameState::Play:
            if (isInit) {
                isInit = false;
                engine::Memory::Collect();
            }
            break;
        default:
            break;
    }
}

void GameManager::Init() {
    // While isRead is false neither a stage row is chosen nor the step list initialised.
    if (!isRead) return;
    if (m_gameStageType == GameStageType::challenge)
        ChallengeType();
    else
        NormalType();
    if (StepList::Instance()) StepList::Instance()->Init();
}

void GameManager::ConnectedGooglePlay() {
    engine::Social::Activate();
    engine::Social::Authenticate([](bool success) {
        // The answer may arrive after this object is gone, so the callback asks for the current
        // instance, which is never null, instead of capturing this.
        GameManager* gm = GameManager::Instance();
        if (success) {
            gm->isConnect = true;
            engine::Social::LoadAchievements([](std::vector<engine::AchievementState> states) {
                AchievementManager* am = AchievementManager::Instance();
                if (!am) return;
                for (const auto& s : states) am->UpDateAchievementInfoDic(s.id, s.completed);
                // Set after the loop, so the flag is not up before every returned achievement has
                // been entered.
                am->heldListLoaded = true;
            });
        } else {
            gm->isConnect = false;
            AndroidToast::Toast("connection failure", AndroidToast::eToastType::eShort);
        }
    });
}

// ---- stages and speed --------------------------------------------------------------------

void GameManager::SetAddSpeed(float) {
    m_speed += addSpeedValue;
}

void GameManager::NormalType() {
    const auto& rows = gameStageList.infoList;
    nowLevel = 0;
    // Without a second row there is no stage to move to: -1 marks that, and the zero increment
    // keeps the speed constant.
    if (rows.size() < 2) {
        nextStepNum = -1;
        nextStageSpeed = -1;
        addSpeedValue = 0;
    } else {
        nextStepNum = rows[1].stepNum;
        nextStageSpeed = rows[1].speed;
        // The first stage is taken to begin at step 0, so its length is the second row's stepNum.
        // Speeds 2 and 3 with stepNum 50 give 0.02 per step, and 50 calls of SetAddSpeed bring the
        // speed to 3.
        addSpeedValue = (rows[1].speed - rows[0].speed) / static_cast<float>(rows[1].stepNum);
    }
    if (!rows.empty()) {
        nowGameStage = rows[0];
        m_speed = rows[0].speed;
    }
}

// Unlike NormalType this leaves m_speed alone: the speed has been ramped step by step and carries
// on from where it is.
void GameManager::SetNowLevel(int value) {
    const auto& rows = gameStageList.infoList;
    const int count = static_cast<int>(rows.size());
    nowLevel = value;
    if (value < 0 || value >= count - 1) {
        // The last row has no successor. With five rows, value 4 or more sets the -1 marks and
        // stops the ramp; a negative value keeps the earlier targets.
        if (value >= count - 1) {
            nextStepNum = -1;
            nextStageSpeed = -1.0f;
            addSpeedValue = 0;
        }
    } else {
        const GameStage& next = rows[static_cast<std::size_t>(value) + 1];
        const GameStage& now = rows[static_cast<std::size_t>(value)];
        nextStepNum = next.stepNum;
        nextStageSpeed = next.speed;
        // Here the stage length is the difference of two step counts, so they must differ. From
        // step 50 at speed 3 to step 150 at speed 4 the increment is 0.01.
        addSpeedValue = (next.speed - now.speed) / static_cast<float>(next.stepNum - now.stepNum);
    }
    if (isRead && value >= 0 && value < count) nowGameStage = rows[static_cast<std::size_t>(value)];
}

void GameManager::ChallengeType() {
    const auto& rows = challengeStageList.infoList;
    if (rows.empty()) return;
    const int last = static_cast<int>(rows.size()) - 1;
    // The stored row can lie past the end if the document has become shorter; it is then pulled
    // back to the last level. An empty document has already returned, so last is at least 0.
    if (nowChallengLevel > last) nowChallengLevel = last;
    if (nowChallengLevel < 0) nowChallengLevel = 0;  // a stored value the game never writes
    nowGameStage = rows[static_cast<std::size_t>(nowChallengLevel)];
    m_speed = nowGameStage.speed;
}

void GameManager::SetNowChallengLevel(int value) {
    const int last = static_cast<int>(challengeStageList.infoList.size()) - 1;
    // The count is raised before the grants below, because both read nowChallengLevelNum.
    nowChallengLevelNum = Counters::Next(nowChallengLevelNum);
    nowChallengLevel = value;
    GetStepModel();
    GetSceneModel();
    // Past the end the last level repeats while the count keeps rising: with 20 rows, value 20 is
    // held at 19. An empty document gives last = -1, hence the separate 0.
    if (value >= last) nowChallengLevel = last < 0 ? 0 : last;
    engine::Log::Info("(已有)玩家当前关卡:" + std::to_string(nowChallengLevel));
    if (QeltADHelper::Instance()->IsEnvReady())
        Qelt::QeltAnalytics::ClickRecordInt("0900 Player Levels:", nowChallengLevelNum,
                                            Qelt::AnalyticsType::logEventThenFlush);
    if (PlayerInfo* info = PlayerInfo::Instance()) {
        // Subscribers run after both numbers are final in memory but before they are written to
        // PlayerPrefs, so they should read them from here.
        if (info->PlayerInfoUpDateEvent.HasListeners())
            info->PlayerInfoUpDateEvent.Invoke(PlayerInfoType::ChallengeLevel);
    }
    engine::PlayerPrefs::SetInt(PlayerInfoKey::ChallengBestLevelNumKey, nowChallengLevelNum);
    engine::PlayerPrefs::SetInt(PlayerInfoKey::ChallengBestLevelKey, nowChallengLevel);
}

// Looks ahead without counting: nowChallengLevelNum is unchanged, so repeated calls give the same
// answer until a level is cleared.
int GameManager::NextChallengLevelNum() {
    nextChallengLevelNum = Counters::Next(nowChallengLevelNum);
    return nextChallengLevelNum;
}

void GameManager::GetStepModel() {
    if (StepModelManager* skins = StepModelManager::Instance())
        skins->GrantWon(UnlockBy::Levels, nowChallengLevelNum);
}

void GameManager::GetSceneModel() {
    if (tarvScenceManager* scenes = tarvScenceManager::Instance())
        scenes->GrantWon(UnlockBy::Levels, nowChallengLevelNum);
}

// ---- timers ------------------------------------------------------------------------------

std::string GameManager::TimerText(float seconds) {
    // A timer set below zero reads as finished rather than as a negative clock.
    const int t = seconds > 0 ? static_cast<int>(seconds) : 0;
    char text[32];
    // 125.9 seconds are cut to 125 and read "02:05". Minutes do not roll over into hours, so 3600
    // reads "60:00".
    std::snprintf(text, sizeof text, "%02d:%02d", t / 60, t % 60);
    return text;
}

// Starting a timer begins a fresh count: a tick still waiting from before is dropped, or
// it would change the new count when it ends and start a second chain of ticks beside the
// new one (a stop followed by a start within a second would then count twice as fast).
void GameManager::StartLiftTimer(float timeValue) {
    // The name must be the one UpdateTimer passes to StartRoutine, or the old tick is not found.
    StopRoutine("GiftTimerChange");
    giftTimer = timeValue;
    isStartLiftTimer = true;
    isSetLiftTimer = true;
}

void GameManager::StartDieTimer() {
    StopRoutine("DieTimerChange");
    isStartDieTimer = true;
    isSetDieTimer = true;
    // Without a PlayerInfo the countdown starts from whatever dieTimer last held.
    if (PlayerInfo* info = PlayerInfo::Instance()) {
        dieTimer = info->CloudGameTime;
        info->isPlayDiedAD = false;
    }
}

// A tick already waiting is not cancelled. It still changes dieTimer and raises isSetDieTimer, but
// UpdateTimer ignores that while isStartDieTimer is false.
void GameManager::StopDieTimer() {
    isStartDieTimer = false;
    isSetDieTimer = false;
}

void GameManager::StartDieTimer2() {
    StopRoutine("DieTimerChange2");
    isStartDieTimer2 = true;
    isSetDieTimer2 = true;
    dieTimer2 = 0;
}

void GameManager::StopDieTimer2() {
    isStartDieTimer2 = false;
    isSetDieTimer2 = false;
}

// For each timer the isStart flag means it is running and the isSet flag that a step is due. A due
// step starts one routine and clears isSet; the routine waits a second, changes the value and
// raises isSet again. A death timer of 2 therefore starts two ticks and expires on the third pass,
// when it reads 0.
void GameManager::UpdateTimer() {
    if (isStartLiftTimer && isSetLiftTimer) {
        StartPanel* start = StartPanel::Instance();
        if (giftTimer > 0) {
            if (start) start->SetLiftButtonBg(true);
            StartRoutine("GiftTimerChange", GiftTimerChange());
        } else {
            if (start) {
                start->SetTimerText(TimerText(giftTimer));
                start->SetLiftButtonBg(false);
            }
            // Ends the chain: no further tick is started until StartLiftTimer raises the flag
            // again.
            isStartLiftTimer = false;
        }
        // Cleared on both paths; if it stayed up, every frame would start another tick.
        isSetLiftTimer = false;
    }
    if (isStartDieTimer && isSetDieTimer) {
        PlayerInfo* info = PlayerInfo::Instance();
        if (dieTimer > 0) {
            StartRoutine("DieTimerChange", DieTimerChange());
            if (info) info->isPlayDiedAD = false;
        } else {
            isStartDieTimer = false;
            // Expiry raises this flag, and the next StartDieTimer lowers it again.
            if (info) info->isPlayDiedAD = true;
        }
        isSetDieTimer = false;
    }
    if (isStartDieTimer2 && isSetDieTimer2) {
        // This timer counts up and has no end of its own; it runs until StopDieTimer2.
        StartRoutine("DieTimerChange2", DieTimerChange2());
        isSetDieTimer2 = false;
    }
}

engine::Routine GameManager::GiftTimerChange() {
    // The text is drawn before the wait, so the full starting value is shown for its first second;
    // the final "00:00" comes from UpdateTimer.
    if (StartPanel* start = StartPanel::Instance()) start->SetTimerText(TimerText(giftTimer));
    co_await engine::Wait(1.0);
    giftTimer -= 1;
    isSetLiftTimer = true;
}

engine::Routine GameManager::DieTimerChange() {
    co_await engine::Wait(1.0);
    dieTimer -= 1;
    isSetDieTimer = true;
}

engine::Routine GameManager::DieTimerChange2() {
    co_await engine::Wait(1.0);
    dieTimer2 += 1;
    isSetDieTimer2 = true;
}
