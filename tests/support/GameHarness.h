// GameHarness: the real scene "Game", headless, driven frame by frame, for scene tests.
// The profile lives in an in-memory store (or one the test passes), the resources are the
// game's own with an optional overlay folder in front, and the clock and random generator
// start fresh. Keys are pressed for one frame with Press(). It is the programs' own
// apps::GameSession, started as a test needs it: no stand-ins, and nothing left over from an
// earlier test (the input, the toasts shown, the Social client).
#pragma once

#include <memory>
#include <string>

#include "apps/common/GameSession.h"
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
        : store(o.store ? o.store : std::make_shared<engine::MemoryStore>()),
          session({
              .store = store,
              .assets = std::string(BALLHOP_ASSETS_DIR),
              .overlay = o.overlay,
              .seed = o.seed,
              .clearLeftovers = true,
          }) {}
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.Clear();
            session.Tick(input);
        }
    }
    // The key goes down on the next frame and up on the one after.
    void Press(engine::KeyCode key) {
        input.Clear();
        input.keysDown.push_back(key);
        session.Tick(input);
        input.Clear();
        input.keysUp.push_back(key);
        session.Tick(input);
    }
    // Unloads the scene and loads it again on the same store (a new launch).
    void Relaunch() { session.Relaunch(); }

    std::shared_ptr<engine::KeyValueStore> store;
    engine::InputFrame input;

private:
    apps::GameSession session;
};
