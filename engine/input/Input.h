// Input: what the player did during the current tick, as plain per-frame data. The backend
// (window, browser) or the simulator's script fills an InputFrame and the loop makes it
// current at the start of the tick; game code asks Input during the frame.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class KeyCode : std::uint16_t {
    None = 0,
    Escape,  // the phone's Back key
    Space,
    Return,
    A,
    B,
    C,
    D,
    F11,
    Count
};

// Name of a key as scripts write it ("Escape", "A"); KeyCode::None for an unknown name.
KeyCode KeyFromName(const char* name);
const char* KeyName(KeyCode key);

struct InputFrame {
    std::vector<KeyCode> keysDown;  // went down this tick
    std::vector<KeyCode> keysUp;    // went up this tick
    void Clear() {
        keysDown.clear();
        keysUp.clear();
    }
};

class Input {
public:
    static bool GetKeyDown(KeyCode key) { return State().down[Index(key)]; }
    static bool GetKeyUp(KeyCode key) { return State().up[Index(key)]; }
    static bool GetKey(KeyCode key) { return State().held[Index(key)]; }

    // Makes the frame's input current (called by the loop at the start of each tick).
    static void BeginFrame(const InputFrame& frame);
    static void Reset();

private:
    static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key) % kKeys; }
    struct KeyState {
        std::array<bool, kKeys> down{}, up{}, held{};
    };
    static KeyState& State() {
        static KeyState s;
        return s;
    }
};

}  // namespace engine
