// Helpers for the sign-in calendar's tests: the real scene "Game" headless on the programs'
// own GameSession, with the device clock set and the time request answered inside the
// program (what --now and --network-skew do), taps through the event system at an object's
// place, and a profile whose sign-in position the test chooses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "apps/common/GameSession.h"
#include "apps/common/LocalTime.h"
#include "engine/core/GameObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/PlayerInfoKey.h"

namespace signtest {

inline constexpr int kSecond = 60;  // frames

// The --now text as a clock; a test failure when it does not read.
inline apps::LocalClock ClockAt(std::string_view now, std::string_view skew = {}) {
    apps::LocalClock clock;
    std::string error;
    EXPECT_TRUE(apps::ParseNowFlag(now, clock, error)) << error;
    if (!skew.empty()) {
        EXPECT_TRUE(apps::ParseNetworkSkewFlag(skew, clock, error)) << error;
    }
    return clock;
}

// A profile that is due for day `day` (0 to 6) of week `week`: the last sign-in was the day
// before `today` (a "yyyy-MM-dd" date).
inline void DueProfile(engine::KeyValueStore& store, int day, int week, const std::string& today) {
    store.SetInt(PlayerInfoKey::GetGiftIDKey, day);
    store.SetInt(PlayerInfoKey::GetWeakIDKey, week);
    store.SetString(PlayerInfoKey::NextSignTimeKey, today + " 00:00:00");
}

class SignGame {
public:
    // `clock`: none, and the time request fails; `store`: null, a fresh one.
    explicit SignGame(std::optional<apps::LocalClock> clock = std::nullopt,
                      std::shared_ptr<engine::KeyValueStore> profile = nullptr)
        : store(profile ? std::move(profile) : std::make_shared<engine::MemoryStore>()),
          session({
              .store = store,
              .assets = std::string(BALLHOP_ASSETS_DIR),
              .clock = clock,
              .clearLeftovers = true,
          }) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.Clear();
            session.Tick(input);
        }
    }
    // A finger down and up again at the centre of the object.
    void Tap(std::string_view path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        ASSERT_NE(go, nullptr) << path;
        auto* rt = go->GetComponent<engine::RectTransform>();
        ASSERT_NE(rt, nullptr) << path;
        const engine::Vector2 at = rt->ScreenCenter();
        input.Clear();
        input.Pointer(engine::PointerEvent::Kind::Down, 1, at);
        session.Tick(input);
        input.Clear();
        input.Pointer(engine::PointerEvent::Kind::Up, 1, at);
        session.Tick(input);
    }

    std::shared_ptr<engine::KeyValueStore> store;
    engine::InputFrame input;

private:
    apps::GameSession session;
};

inline bool OnScreen(std::string_view path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    if (!go || !go->activeInHierarchy()) return false;
    auto* rt = go->GetComponent<engine::RectTransform>();
    if (!rt) return false;
    const engine::Vector2 c = rt->ScreenCenter();
    return c.x >= 0 && c.y >= 0 && c.x <= engine::Screen::width && c.y <= engine::Screen::height;
}

inline constexpr const char* kCalendar = "UI/Canvas/DailySignPanel";
inline constexpr const char* kCard = "UI/Canvas/RewardPanel/Bg1";

}  // namespace signtest
