// What the screen tests' fixtures share: the real scene headless, with the ad SDK double
// registered first when a test asks for it (every ad available), the objects under the
// canvas found by path, and taps put into the frame's input as a finger would, so that they
// go through the event system's hit test (a button that is hidden, parked or covered is not
// pressed).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/app/Loop.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TestAdSdk.h"

namespace scenetest {

class SceneTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        sdk.reset();
    }

    // A new game from `options`, the earlier one (and its SDK double) gone first. With
    // `withSdk` the double is registered before the game starts and every ad is available.
    void StartGame(bool withSdk, GameHarness::Options options = {}) {
        game.reset();
        sdk.reset();
        if (withSdk) {
            sdk = std::make_unique<testsdk::TestAdSdk>();
            sdk->SetRewardAvailable(true);
            sdk->SetInterstitialAvailable(true);
        }
        game = std::make_unique<GameHarness>(std::move(options));
    }

    // The object at a path under the canvas, active or not.
    static engine::GameObject* Ui(const std::string& path) {
        engine::GameObject* canvas = engine::GameObject::Find("UI/Canvas");
        engine::Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    template <class T>
    static T* UiComponent(const std::string& path) {
        engine::GameObject* go = Ui(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // What a tap at the middle of that object would press (null: nothing).
    static engine::GameObject* PressTarget(const std::string& path) {
        engine::GameObject* go = Ui(path);
        const auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
        return rect ? engine::EventSystem::current()->PressTargetAt(rect->ScreenCenter()) : nullptr;
    }
    // Finger `finger` down at `at` in one frame and up in the next.
    void TapAt(engine::Vector2 at, int finger) {
        for (auto kind : {engine::PointerEvent::Kind::Down, engine::PointerEvent::Kind::Up}) {
            game->input.Clear();
            game->input.Pointer(kind, finger, at);
            engine::Loop::Tick(game->input);
        }
    }

    std::unique_ptr<testsdk::TestAdSdk> sdk;
    std::unique_ptr<GameHarness> game;
};

}  // namespace scenetest
