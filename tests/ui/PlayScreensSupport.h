// What the play-screen, tutorial and consent tests share: the real scene headless, launched
// with or without the SDK double (which answers whether the player is in the European Union),
// taps at objects on screen through the event system (HomeGame), and looks at the scene.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/UIManager.h"
#include "tests/support/TestAdSdk.h"
#include "tests/ui/HomeTestSupport.h"

namespace playtest {

using hometest::kSecond;

inline const std::string kCanvas = "UI/Canvas/";
inline const std::string kStartButton = "StartPanel/StartButton";
inline const std::string kNormalTab = "StartPanel/SelectMode/NormalTab";
inline const std::string kLevelsTab = "StartPanel/SelectMode/LevelsTab";

struct LaunchOptions {
    // Whether the SDK double is there, and what it answers to isEurope.
    std::optional<bool> europe;
    std::shared_ptr<engine::KeyValueStore> store;  // null: a fresh in-memory store
    testsdk::RemoteValues remote;
};

class PlayScene : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        sdk.reset();
    }

    void Launch(LaunchOptions o = {}) {
        game.reset();
        sdk.reset();
        if (o.europe) {
            sdk = std::make_unique<testsdk::TestAdSdk>();
            sdk->SetEurope(*o.europe);
            sdk->SetRemoteValues(o.remote);
        }
        GameHarness::Options options;
        options.store = o.store;
        game = std::make_unique<hometest::HomeGame>(options);
        game->Launch();
    }

    static GameManager* Gm() { return GameManager::Instance(); }
    static PlayerInfo* Info() { return PlayerInfo::Instance(); }
    // The object at a path under the canvas, active or not.
    static engine::GameObject* Ui(const std::string& path) {
        engine::GameObject* canvas = engine::GameObject::Find("UI/Canvas");
        engine::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    static bool OnScreen(const std::string& path) { return hometest::OnScreen(kCanvas + path); }
    void Tap(const std::string& path) { game->Tap(kCanvas + path); }
    static void Raise(UIPanelType t) { hometest::Raise(t); }

    // Runs frames until `done` holds, at most `max`; the frames run.
    int RunUntil(const std::function<bool()>& done, int max) {
        int n = 0;
        while (!done() && n < max) {
            game->Frames(1);
            ++n;
        }
        return n;
    }

    std::unique_ptr<testsdk::TestAdSdk> sdk;
    std::unique_ptr<hometest::HomeGame> game;
};

inline engine::Vector2 LocalXY(const engine::GameObject* go) {
    const engine::Vector3 p = go->transform()->localPosition;
    return {p.x, p.y};
}
inline float Alpha(const engine::GameObject* go) {
    const auto* image = go->GetComponent<engine::Image>();
    return image ? image->color.a : -1;
}

}  // namespace playtest
