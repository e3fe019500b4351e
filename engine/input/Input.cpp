#include "engine/input/Input.h"

#include <cstring>

namespace engine {
namespace {
constexpr const char* kNames[] = {"None", "Escape", "Space", "Return", "A", "B", "C", "D", "F11"};
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<std::size_t>(KeyCode::Count));
}  // namespace

KeyCode KeyFromName(const char* name) {
    for (std::size_t i = 1; i < static_cast<std::size_t>(KeyCode::Count); ++i) {
        if (std::strcmp(kNames[i], name) == 0) return static_cast<KeyCode>(i);
    }
    // The Back key has always been spelled both ways in our scripts.
    if (std::strcmp(name, "Back") == 0) return KeyCode::Escape;
    return KeyCode::None;
}

const char* KeyName(KeyCode key) {
    const auto i = static_cast<std::size_t>(key);
    return i < static_cast<std::size_t>(KeyCode::Count) ? kNames[i] : "None";
}

void Input::BeginFrame(const InputFrame& frame) {
    auto& s = State();
    s.down.fill(false);
    s.up.fill(false);
    for (KeyCode k : frame.keysDown) {
        s.down[Index(k)] = true;
        s.held[Index(k)] = true;
    }
    for (KeyCode k : frame.keysUp) {
        s.up[Index(k)] = true;
        s.held[Index(k)] = false;
    }
}

void Input::Reset() { State() = KeyState{}; }

}  // namespace engine
