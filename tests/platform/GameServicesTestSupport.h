// Shared pieces of the game-services tests: frames run through the engine's loop (so the
// stand-in's clock, the overlays' input pass and the answers' hand-over all run as in the
// game), taps in screen pixels, and a key-value store that remembers every key written.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/app/Loop.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryStore.h"

namespace gameservicestest {

// Runs n frames with no input.
inline void Frames(int n) {
    engine::InputFrame none;
    for (int i = 0; i < n; ++i) engine::Loop::Tick(none);
}

// A finger down on one frame and up on the next, where it went down.
inline void Tap(engine::Vector2 at, int id = 7) {
    engine::InputFrame frame;
    frame.Pointer(engine::PointerEvent::Kind::Down, id, at);
    engine::Loop::Tick(frame);
    frame.Clear();
    frame.Pointer(engine::PointerEvent::Kind::Up, id, at);
    engine::Loop::Tick(frame);
}

// One key down for one frame, up on the next.
inline void Press(engine::KeyCode key) {
    engine::InputFrame frame;
    frame.keysDown.push_back(key);
    engine::Loop::Tick(frame);
    frame.Clear();
    frame.keysUp.push_back(key);
    engine::Loop::Tick(frame);
}

// A memory store that remembers the keys ever written to it.
class KeyRecordingStore : public engine::KeyValueStore {
public:
    std::optional<int> GetInt(std::string_view key) override { return inner.GetInt(key); }
    std::optional<std::string> GetString(std::string_view key) override {
        return inner.GetString(key);
    }
    void SetInt(std::string_view key, int value) override {
        written.emplace(key);
        inner.SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        written.emplace(key);
        inner.SetString(key, value);
    }
    bool HasKey(std::string_view key) override { return inner.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner.DeleteKey(key); }
    void DeleteAll() override { inner.DeleteAll(); }

    // Written keys that contain `part`.
    std::set<std::string> WrittenWith(std::string_view part) const {
        std::set<std::string> found;
        for (const std::string& key : written)
            if (key.find(part) != std::string::npos) found.insert(key);
        return found;
    }
    std::set<std::string> written;

private:
    engine::MemoryStore inner;
};

}  // namespace gameservicestest
