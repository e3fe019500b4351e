// GameHarness: the real scene "Game", headless, driven frame by frame, for scene tests.
// The profile lives in an in-memory store (or one the test passes), the resources are the
// game's own with an optional overlay folder in front, and the clock and random generator
// start fresh. Keys are pressed for one frame with Press().
#pragma once

#include <memory>
#include <string>

#include "engine/app/Loop.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequest.h"
#include "engine/resources/Resources.h"
#include "engine/social/Social.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/device/AndroidToast.h"
#include "game/scene/GameScene.h"

class GameHarness {
public:
    struct Options {
        std::shared_ptr<engine::KeyValueStore> store;  // null: a fresh in-memory store
        std::string overlay;                           // folder laid over assets/Resources
        unsigned seed = 1;
    };

    GameHarness() : GameHarness(Options{}) {}
    explicit GameHarness(Options o)
        : store(o.store ? o.store : std::make_shared<engine::MemoryStore>()) {
        engine::PlayerPrefs::SetBackend(store);
        engine::Resources::ClearRoots();
        if (!o.overlay.empty()) engine::Resources::AddRoot(o.overlay);
        engine::Resources::AddRoot(std::string(BALLHOP_ASSETS_DIR) + "/Resources");
        engine::Random::InitState(o.seed);
        engine::Time::Reset();
        engine::Input::Reset();
        AndroidToast::ClearShown();
        GameScene::Register();
        engine::SceneManager::LoadScene(GameScene::kName);
    }
    ~GameHarness() {
        engine::SceneManager::Unload();
        engine::Social::SetClient(nullptr);
        engine::Social::DiscardPending();
        engine::PlayerPrefs::SetBackend(nullptr);
    }
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.Clear();
            engine::Loop::Tick(input);
        }
    }
    // The key goes down on the next frame and up on the one after.
    void Press(engine::KeyCode key) {
        input.Clear();
        input.keysDown.push_back(key);
        engine::Loop::Tick(input);
        input.Clear();
        input.keysUp.push_back(key);
        engine::Loop::Tick(input);
    }
    // Unloads the scene and loads it again on the same store (a new launch).
    void Relaunch() {
        engine::SceneManager::Unload();
        engine::Time::Reset();
        engine::SceneManager::LoadScene(GameScene::kName);
    }

    std::shared_ptr<engine::KeyValueStore> store;
    engine::InputFrame input;
};
