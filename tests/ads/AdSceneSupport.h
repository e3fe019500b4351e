// The real scene "Game" headless over the ad SDK double, for the ad policy tests: runs started
// from the start screen, deaths by a miss, and the SDK's calls settled into the next frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/java/ClassRegistry.h"
#include "game/ads/ADManager.h"
#include "game/ball/PlayerController.h"
#include "game/ball/SphereAnim.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestAdSdk.h"

namespace adtest {

class AdScene : public ::testing::Test {
protected:
    // The SDK is made (and configured by the test's Configure) before the scene, which asks
    // for it once at creation.
    void SetUp() override {
        engine::java::ClassRegistry::Clear();
        sdk = std::make_unique<testsdk::TestAdSdk>();
        Configure(*sdk);
        Launch();
    }
    void TearDown() override {
        game.reset();
        sdk.reset();
        engine::java::ClassRegistry::Clear();
    }
    virtual void Configure(testsdk::TestAdSdk&) {}

    void Launch() {
        game.reset();
        game = std::make_unique<GameHarness>();
        WatchPanels();
        ReachStart();
    }
    // A new launch on the same store: the scene is built again.
    void Relaunch() {
        game->Relaunch();
        WatchPanels();
        ReachStart();
    }
    void ReachStart() {
        for (int i = 0; i < 10 && Gm()->gameState != GameState::Start; ++i) game->Frames(1);
        ASSERT_EQ(Gm()->gameState, GameState::Start);
    }
    void WatchPanels() {
        raised.clear();
        UIManager::Instance()->UIStateEvent.Add([this](UIPanelType t) { raised.push_back(t); });
    }

    // The start button of the mode in force, the tutorial passed when it comes.
    void StartRun() {
        PlayerController* controller =
            PlayerInfo::Instance()->gameObject()->GetComponent<PlayerController>();
        controller->OnStartGameButtonClick();
        if (Gm()->gameState == GameState::Guid) controller->OnGuidButtonClick();
        ASSERT_EQ(Gm()->gameState, GameState::Play);
        game->Frames(1);
    }
    // The mode, as the start screen's mode buttons set it.
    static void Mode(GameStageType type) {
        Gm()->SetM_GameStageType(type);
        Gm()->Init();
    }
    // The ball far beside the track, judged at once: a miss.
    void Die() {
        PlayerInfo* info = PlayerInfo::Instance();
        info->transform()->SetPosition({500, 0, info->GetPlayerPos().z});
        SphereAnim::Instance()->GetTriggerTag();
        ASSERT_EQ(Gm()->gameState, GameState::Stop);
    }
    // Seconds of frames.
    void Wait(float seconds) { game->Frames(static_cast<int>(seconds * 60) + 1); }
    // The SDK thread has made its calls and the next frame has delivered them.
    void Settle() {
        sdk->WaitIdle();
        game->Frames(1);
    }
    UIPanelType LastRaised() const { return raised.empty() ? UIPanelType::None : raised.back(); }

    static GameManager* Gm() { return GameManager::Instance(); }
    static PlayerInfo* Info() { return PlayerInfo::Instance(); }
    static ADManager* Ads() { return ADManager::Instance(); }

    std::unique_ptr<testsdk::TestAdSdk> sdk;
    std::unique_ptr<GameHarness> game;
    std::vector<UIPanelType> raised;
};

}  // namespace adtest
