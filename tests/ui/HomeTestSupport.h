// Helpers for the home screens' tests: the real scene headless (GameHarness), taps through
// the UI's event path at an object's place on screen, and looks at what is on screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameHarness.h"

namespace hometest {

inline constexpr int kSecond = 60;  // frames

// The object at a path from a root ("UI/Canvas/StartPanel/Gift"), or a test failure.
inline engine::GameObject* Obj(std::string_view path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
}

inline std::string TextAt(std::string_view path) {
    engine::GameObject* go = Obj(path);
    auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
    EXPECT_NE(text, nullptr) << path;
    return text ? text->text : std::string();
}

// Whether the object is on screen: active, and its rectangle's centre lies on the screen
// (a parked panel is far away).
inline bool OnScreen(std::string_view path) {
    engine::GameObject* go = Obj(path);
    if (!go || !go->activeInHierarchy()) return false;
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    const engine::Vector2 c = rt->ScreenCenter();
    return c.x >= 0 && c.y >= 0 && c.x <= engine::Screen::width && c.y <= engine::Screen::height;
}

inline UIPanelType Focus() {
    return UIManager::Instance()->NowUIPanelType();
}
inline void Raise(UIPanelType t) {
    UIManager::Instance()->UIStateEvent.Invoke(t);
}

// Collects the log lines written while it lives.
class LogLines {
public:
    LogLines() {
        old = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view t) { lines.emplace_back(t); });
    }
    ~LogLines() { engine::Log::SetSink(old); }
    bool Has(std::string_view part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    engine::Log::Sink old;
};

// The real scene with the home screens, and taps at objects on screen.
class HomeGame : public GameHarness {
public:
    using GameHarness::GameHarness;

    // A finger down and up again at the centre of the object, through the event system.
    void Tap(std::string_view path) {
        engine::GameObject* go = Obj(path);
        ASSERT_NE(go, nullptr);
        auto* rt = go->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << path;
        TapAt(rt->ScreenCenter());
    }
    void TapAt(engine::Vector2 p) {
        input.Clear();
        input.Pointer(engine::PointerEvent::Kind::Down, 1, p);
        engine::Loop::Tick(input);
        input.Clear();
        input.Pointer(engine::PointerEvent::Kind::Up, 1, p);
        engine::Loop::Tick(input);
    }
    void FingerDown(engine::Vector2 p) {
        input.Clear();
        input.Pointer(engine::PointerEvent::Kind::Down, 1, p);
        engine::Loop::Tick(input);
    }
    void FingerUp(engine::Vector2 p) {
        input.Clear();
        input.Pointer(engine::PointerEvent::Kind::Up, 1, p);
        engine::Loop::Tick(input);
    }
    // The launch: the consent passes at once without an SDK, the start screen zooms in.
    void Launch() { Frames(kSecond); }
};

// A profile whose player has confirmed an age over 16, so the consent screen passes at once
// (an EU player without one sees it first).
inline GameHarness::Options AdultProfile() {
    auto store = std::make_shared<engine::MemoryStore>();
    store->SetInt(PlayerInfoKey::PlayerAgeKey, 20);
    return GameHarness::Options{.store = store, .overlay = {}};
}

inline const char* kStart = "UI/Canvas/StartPanel";
inline const char* kSettings = "UI/Canvas/SettingPanel";

}  // namespace hometest
