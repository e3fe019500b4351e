// What the end-of-run tests share, beside the screen tests' fixture (SceneTest): a run started
// as the start button starts it, a death by steering off the track and letting the bounce
// come down on nothing, and taps on the screens' buttons at their middle.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/Loop.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ball/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/scene/EndScreensBuilder.h"
#include "game/ui/AdvertisementPanel.h"
#include "game/ui/AgainPanel.h"
#include "game/ui/BuyRevivePanel.h"
#include "game/ui/ChallengeAgainPanel.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SceneTest.h"

namespace endscreens {

using Panels = std::vector<UIPanelType>;

class EndScreenScene : public scenetest::SceneTest {
protected:
    // The scene, after its first frames, on the start screen. With `withSdk` the SDK double
    // is registered first and every ad is available.
    void Launch(bool withSdk, GameHarness::Options options = {}) {
        StartGame(withSdk, std::move(options));
        for (int i = 0; i < 10 && Gm()->gameState != GameState::Start; ++i) game->Frames(1);
        ASSERT_EQ(Gm()->gameState, GameState::Start);
        raised.clear();
        UIManager::Instance()->UIStateEvent.Add([this](UIPanelType t) { raised.push_back(t); });
    }

    static GameManager* Gm() { return GameManager::Instance(); }
    static PlayerInfo* Info() { return PlayerInfo::Instance(); }
    static PlayerController* Controller() {
        return Info()->gameObject()->GetComponent<PlayerController>();
    }

    // The mode chosen as the start screen's mode buttons choose it, past the tutorial (a run
    // of that mode has been played before).
    void Mode(GameStageType type) {
        Gm()->SetM_GameStageType(type);
        Gm()->Init();
        if (type == GameStageType::normall && Info()->StartGameNum() < 1)
            Info()->SetStartGameNum(1);
        if (type == GameStageType::challenge && Info()->ChallengeStartGameNum() < 1)
            Info()->SetChallengeStartGameNum(1);
    }
    // The start button (of the start screen, or of the play screen after a revive).
    void StartRun() {
        game->Frames(2);  // the state's set-up runs on its first broadcast frame
        Controller()->OnStartGameButtonClick();
        game->Frames(1);
        ASSERT_EQ(Gm()->gameState, GameState::Play);
        raised.clear();  // PlayPanel
    }
    // Steers the player far beside the track; the next touch-down meets nothing.
    void Die() {
        ASSERT_EQ(Gm()->gameState, GameState::Play);
        engine::Transform* player = Info()->transform();
        engine::Vector3 p = player->position();
        p.x = 500;
        player->SetPosition(p);
        for (int i = 0; i < 180 && Gm()->gameState == GameState::Play; ++i) game->Frames(1);
        ASSERT_EQ(Gm()->gameState, GameState::Stop);
    }

    // A finger down on the middle of the object in one frame and up in the next.
    void Tap(const std::string& path) {
        engine::GameObject* go = Ui(path);
        ASSERT_NE(go, nullptr) << path;
        const engine::Vector2 at = go->GetComponent<engine::RectTransform>()->ScreenCenter();
        TapAt(at);
    }
    void TapAt(engine::Vector2 at) { SceneTest::TapAt(at, kFinger); }
    // The SDK thread has made its calls and the main thread has taken them in.
    void DeliverAds() {
        sdk->WaitIdle();
        game->Frames(1);
    }
    Panels TakeRaised() { return std::exchange(raised, {}); }

    static constexpr int kFinger = 3;
    Panels raised;
};

}  // namespace endscreens
