/*
 * Launches a run from the button handlers and then moves the object sideways from touch or mouse
 * input. The handlers count the run, set the game state and raise the matching panel; the state
 * event subscribed in Start leads back into the steering code while the state is Play. Both halves
 * share pos1 and disX, taken at launch and taken anew when a finger goes down. Start has to run
 * before any steering, because the steering code uses the transform cached there.
 */
#include "game/ball/PlayerController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/ads/ADManager.h"
#include "game/ads/QeltADHelper.h"
#include "game/ads/QeltAnalytics.h"
#include "game/flow/GameManager.h"
#include "game/profile/Counters.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/UIManager.h"

namespace {

// An event raised while the helper does not report ready is dropped; it is not kept for later.
void SendStartEvent(const char* name) {
    if (QeltADHelper::Instance()->IsEnvReady())
        Qelt::QeltAnalytics::Click(name, Qelt::AnalyticsType::logEventThenFlush);
}

}  // namespace

void PlayerController::Start() {
    // Cached before subscribing, since Steer uses the pointer without a null test.
    _transform = transform();
    stateHandle = GameManager::Instance()->GameStateEvent.Add(
        [this](GameState state) { GameStateController(state); });
    subscribed = true;
}

void PlayerController::OnDestroy() {
    // The handler captures this, so it must leave the event with the component. The flag covers a
    // component destroyed before Start, which has no handle to give back.
    if (subscribed) GameManager::Instance()->GameStateEvent.Remove(stateHandle);
    subscribed = false;
}

// ---- starting a run ----------------------------------------------------------------------

void PlayerController::OnStartGameButtonClick() {
    if (GameManager::Instance()->M_GameStageType() == GameStageType::normall)
        NormalTypeStartGame();
    else
        ChallengeTypeStartGame();
}

void PlayerController::NormalTypeStartGame() {
    GameManager* gm = GameManager::Instance();
    PlayerInfo* info = PlayerInfo::Instance();
    // Returns before the state is touched, so without a profile the game stays in the state it was
    // in.
    if (!info) {
        engine::Log::Error("PlayerController: no profile; the run cannot be counted");
        return;
    }
    // From any other state the ads, events, counting and timers below are skipped, and the run
    // goes straight to Play.
    const bool fromStart = gm->gameState == GameState::Start;
    if (fromStart) {
        engine::Log::Info("开始游戏缓存广告");
        if (ADManager* ads = ADManager::Instance())
            ads->PreloadAD();
        else
            engine::Log::Warning("PlayerController: no ADManager in the scene; nothing preloaded");
        SendStartEvent("0002 Start Game");

        // Raised before the tutorial test further down, which compares a count that already
        // includes this run.
        info->SetStartGameNum(Counters::Next(info->StartGameNum()));
        engine::Log::Info("本地数据:游戏启动次数:" + std::to_string(info->StartGameNum()));

        // These fire on every endless start of such a launch, not only its first.
        switch (info->LanchGameNum()) {
            // The launch count is only read here; a fourth or later launch sends none of these
            // events.
            case 3:
                engine::Log::Info("用户第三次启动游戏");
                SendStartEvent("0087 Start Game(3)");
                break;
            case 2:
                engine::Log::Info("用户第二次启动游戏");
                SendStartEvent("0086 Start Game(2)");
                break;
            case 1:
                engine::Log::Info("用户第一次启动游戏");
                SendStartEvent("0085 Start Game(1)");
                break;
            default:
                break;
        }

        // The first timer needs both revive panels unshown, the second only the advertisement
        // panel. With counts 0 and 1, for example, only the second one starts.
        if (AdvertisementPanel::ShowNum() == 0 && BuyRevivePanel::ShowNum() == 0)
            gm->StartDieTimer();
        if (AdvertisementPanel::ShowNum() == 0) {
            engine::Log::Info("第一次死亡开始计时");
            gm->StartDieTimer2();
        }
    }

    // The count alone would not do: it is still 1 when the first run is started again from another
    // state, and that must not bring the tutorial back.
    if (fromStart && info->StartGameNum() == 1) {
        gm->SetGameState(GameState::Guid);
        ShowPanel(UIPanelType::GuidPanel);
    } else {
        gm->SetGameState(GameState::Play);
        ShowPanel(UIPanelType::PlayPanel);
    }
    TakeStartReference();
}

// Follows the endless start with a counter and start event of its own, but it preloads no ads and
// starts only the second death timer.
void PlayerController::ChallengeTypeStartGame() {
    GameManager* gm = GameManager::Instance();
    PlayerInfo* info = PlayerInfo::Instance();
    if (!info) {
        engine::Log::Error("PlayerController: no profile; the run cannot be counted");
        return;
    }
    if (gm->gameState == GameState::Start) {
        info->SetChallengeStartGameNum(Counters::Next(info->ChallengeStartGameNum()));
        engine::Log::Info("(关卡)本地数据:游戏启动次数:" +
                          std::to_string(info->ChallengeStartGameNum()));
        SendStartEvent("0110 Levels Start Game");
        if (AdvertisementPanel::ShowNum() == 0) {
            engine::Log::Info("第一次死亡开始计时");
            gm->StartDieTimer2();
        }
        // Challenge runs are counted apart from endless ones, so the tutorial comes up here even
        // for a player who has seen it in endless mode.
        if (info->ChallengeStartGameNum() == 1) {
            gm->SetGameState(GameState::Guid);
            ShowPanel(UIPanelType::GuidPanel);
        } else {
            gm->SetGameState(GameState::Play);
            ShowPanel(UIPanelType::PlayPanel);
        }
    } else {
        gm->SetGameState(GameState::Play);
        ShowPanel(UIPanelType::PlayPanel);
    }
    TakeStartReference();
}

void PlayerController::OnGuidButtonClick() {
    GameManager::Instance()->SetGameState(GameState::Play);
    ShowPanel(UIPanelType::PlayPanel);
    // The pointer may have moved while the tutorial was open, so the reference taken at the start
    // button is replaced.
    TakeStartReference();
}

// The callers set the state first, so without a UIManager the game still changes state and only
// the panel is missing.
void PlayerController::ShowPanel(UIPanelType type) {
    if (UIManager* ui = UIManager::Instance())
        ui->UIStateEvent.Invoke(type);
    else
        engine::Log::Warning("PlayerController: no UIManager to raise the panel");
}

void PlayerController::TakeStartReference() {
    const engine::Vector3 mouse = engine::Input::mousePosition();
    // Without a camera pos1 and disX keep their old values.
    if (!ScreenToWorld({mouse.x, mouse.y}, kStartDepth, pos1)) return;
    disX = transform()->position().x - pos1.x;
}

// ---- steering ----------------------------------------------------------------------------

void PlayerController::GameStateController(GameState state) {
    // The handler is called on each Play frame and not just on a change of state; that is why the
    // class needs no Update to follow the finger.
    if (state == GameState::Play) Steer();
}

void PlayerController::Steer() {
    if (engine::Input::touchCount() == 1) {
        myTouch = engine::Input::GetTouch(0);
        switch (myTouch.phase) {
            case engine::TouchPhase::Began:
                // This frame only takes the reference; the player first moves on the next Moved or
                // Stationary frame.
                if (ScreenToWorld(myTouch.position, kDragDepth, pos1))
                    disX = _transform->position().x - pos1.x;
                break;
            case engine::TouchPhase::Moved:
            case engine::TouchPhase::Stationary:
                if (ScreenToWorld(myTouch.position, kDragDepth, screenToWorldVector)) {
                    const engine::Vector3 p = _transform->position();
                    // Only x is steered; y and z are written back as read. Example: player at x 0,
                    // finger down at 2, so disX is -2; with the finger at 3 the player goes to -2
                    // + 3.75 = 1.75.
                    _transform->SetPosition({disX + kDragScale * screenToWorldVector.x, p.y, p.z});
                }
                break;
            // The player stays where the finger left it; disX is out of date from here until the
            // next Began.
            case engine::TouchPhase::Ended:
            case engine::TouchPhase::Canceled:
                break;
        }
    }
    // Runs after the touch branch and sets x outright, so when both apply in a frame the mouse
    // position wins.
    if (isController) {
        const engine::Vector3 mouse = engine::Input::mousePosition();
        if (ScreenToWorld({mouse.x, mouse.y}, kDragDepth, screenToWorldVector)) {
            const engine::Vector3 p = _transform->position();
            _transform->SetPosition({kDragScale * screenToWorldVector.x, p.y, p.z});
        }
    }
}

// On false the output is left untouched, so callers must test the result before they use the
// point.
bool PlayerController::ScreenToWorld(engine::Vector2 screen, float depth, engine::Vector3& world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) {
        // Once per scene: a missing main camera is a fault of the scene, not of a frame.
        if (!warnedNoCamera)
            engine::Log::Error("PlayerController: no main camera; the finger cannot steer");
        warnedNoCamera = true;
        return false;
    }
    world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    return true;
}
