// Input: what the player did during the current tick, as plain per-frame data. The backend
// (window, browser) or the simulator's script fills an InputFrame and the loop makes it
// current at the start of the tick; game code asks Input during the frame.
//
// Pointers. The frame carries pointer events in screen pixels, origin at the bottom-left of
// the screen (Screen::width x Screen::height), in the order they happened. Input::BeginFrame
// turns them into the touch list, phone style:
//   a finger that went down this frame     Began (even if it also moved)
//   a finger that moved to a new position  Moved
//   a finger held where it was             Stationary
//   a finger lifted this frame             Ended (canceled by the system: Canceled)
// A finger that goes down and up within one frame reports Began this frame and Ended the
// next, so no tap is lost. Ended and Canceled touches leave the list the frame after.
// Touches are listed in the order their fingers went down; at most kMaxTouches at once
// (further fingers are ignored until one lifts).
// The mouse, as on a phone, is driven by the primary finger (the one that went down while
// no finger was down): button 0 is held while it is down, mousePosition follows it, and
// Hover events (a desktop mouse moving with no button held) move mousePosition only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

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

struct PointerEvent {
    enum class Kind : std::uint8_t { Down, Move, Up, Cancel, Hover };
    Kind kind = Kind::Down;
    int id = 0;        // finger id, stable from Down to Up
    Vector2 position;  // screen pixels, origin bottom-left
};

struct InputFrame {
    std::vector<KeyCode> keysDown;       // went down this tick
    std::vector<KeyCode> keysUp;         // went up this tick
    std::vector<PointerEvent> pointers;  // in the order they happened
    void Clear() {
        keysDown.clear();
        keysUp.clear();
        pointers.clear();
    }
    void Pointer(PointerEvent::Kind kind, int id, Vector2 position) {
        pointers.push_back(PointerEvent{kind, id, position});
    }
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition;  // moved since the last frame
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    static bool GetKeyDown(KeyCode key) { return State().down[Index(key)]; }
    static bool GetKeyUp(KeyCode key) { return State().up[Index(key)]; }
    static bool GetKey(KeyCode key) { return State().held[Index(key)]; }

    static constexpr int kMaxTouches = 10;
    static int touchCount() { return Pointers().count; }
    // The i-th touch of this frame; an index out of range gives a Touch with fingerId -1 and
    // phase Canceled.
    static Touch GetTouch(int index);

    static Vector3 mousePosition() { return {Pointers().mouse.x, Pointers().mouse.y, 0}; }
    // Only button 0 exists (the primary finger); other buttons are never down.
    static bool GetMouseButton(int button) { return button == 0 && Pointers().mouseHeld; }
    static bool GetMouseButtonDown(int button) { return button == 0 && Pointers().mouseDown; }
    static bool GetMouseButtonUp(int button) { return button == 0 && Pointers().mouseUp; }

    // Makes the frame's input current (called by the loop at the start of each tick).
    static void BeginFrame(const InputFrame& frame);
    static void Reset();

private:
    struct Finger {
        Touch touch;
        bool pendingEnd = false;  // went up in the frame it went down: Ended next frame
        TouchPhase endPhase = TouchPhase::Ended;
    };
    struct PointerState {
        std::array<Finger, kMaxTouches> fingers{};
        int count = 0;
        int primaryId = -1;  // the finger driving the mouse, -1 for none
        Vector2 mouse;
        bool mouseHeld = false, mouseDown = false, mouseUp = false;
    };
    static PointerState& Pointers() {
        static PointerState s;
        return s;
    }
    static void ApplyPointers(const InputFrame& frame);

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
