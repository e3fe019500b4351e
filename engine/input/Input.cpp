/*
 * Turns one tick's raw key and pointer events into state that game code can poll. BeginFrame first
 * clears what lasts one frame, then applies the new events in order, while held keys, fingers
 * still down and the primary finger carry over from tick to tick. Touches and the emulated mouse
 * are updated in the same pass, so they agree on which finger moved or lifted.
 */
#include "engine/input/Input.h"

#include <cstring>

namespace engine {
namespace {
constexpr const char* kNames[] = {"None", "Escape", "Space", "Return", "A", "B", "C", "D", "F11"};
// Only the number of names is checked here; their order must follow KeyCode by hand, since both
// lookups use the enum value as the index.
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
    // Releases are applied after presses, so a key in both lists reads as down and up this frame
    // but not held.
    for (KeyCode k : frame.keysUp) {
        s.up[Index(k)] = true;
        s.held[Index(k)] = false;
    }
    ApplyPointers(frame);
}

void Input::ApplyPointers(const InputFrame& frame) {
    PointerState& p = Pointers();
    p.mouseDown = false;
    p.mouseUp = false;

    // Last frame's ended touches leave; the rest start the frame unmoved, and the taps that
    // went up in the frame they went down end now.
    int kept = 0;
    // Compacts the list in place. Since kept never passes i, a write can't overwrite a finger not
    // yet read, and the survivors keep their order.
    for (int i = 0; i < p.count; ++i) {
        Finger f = p.fingers[static_cast<std::size_t>(i)];
        if (f.touch.phase == TouchPhase::Ended || f.touch.phase == TouchPhase::Canceled) continue;
        f.touch.deltaPosition = Vector2::zero();
        // A tap within frame 1 shows Began there, becomes Ended here in frame 2 and is dropped in
        // frame 3.
        if (f.pendingEnd) {
            f.touch.phase = f.endPhase;
            f.pendingEnd = false;
        } else {
            f.touch.phase = TouchPhase::Stationary;
        }
        p.fingers[static_cast<std::size_t>(kept++)] = f;
    }
    p.count = kept;

    auto find = [&p](int id) -> Finger* {
        for (int i = 0; i < p.count; ++i) {
            Finger& f = p.fingers[static_cast<std::size_t>(i)];
            // Lifted fingers stay in the list for the frame, so they are skipped; an id reused
            // within the same frame then matches its newer entry.
            if (f.touch.fingerId == id && f.touch.phase != TouchPhase::Ended &&
                f.touch.phase != TouchPhase::Canceled && !f.pendingEnd) {
                return &f;
            }
        }
        return nullptr;
    };
    auto lift = [&p](Finger& f, const Vector2& at, TouchPhase phase) {
        // Deltas add up over the frame: a move from x 10 to 14 and a lift at 15 give 4 + 1 = 5.
        f.touch.deltaPosition += at - f.touch.position;
        f.touch.position = at;
        if (f.touch.phase == TouchPhase::Began) {
            f.pendingEnd = true;  // keep the Began for this frame
            f.endPhase = phase;
        } else {
            f.touch.phase = phase;
        }
        // The mouse doesn't wait for a delayed end: a tap within one frame sets both mouseDown and
        // mouseUp and leaves mouseHeld false.
        if (f.touch.fingerId == p.primaryId) {
            p.mouse = at;
            p.mouseUp = true;
            p.mouseHeld = false;
            p.primaryId = -1;
        }
    };

    for (const PointerEvent& e : frame.pointers) {
        switch (e.kind) {
            case PointerEvent::Kind::Hover:
                if (p.primaryId < 0) p.mouse = e.position;
                break;
            case PointerEvent::Kind::Down: {
                // A repeated down for a finger that is still down lifts it first.
                if (Finger* old = find(e.id)) lift(*old, old->touch.position, TouchPhase::Ended);
                // Entries that ended this frame still count towards the limit. A finger refused
                // here has no entry, so its later moves and lift find nothing and are dropped.
                if (p.count >= kMaxTouches) break;
                Finger& f = p.fingers[static_cast<std::size_t>(p.count++)];
                f = Finger{};
                f.touch = Touch{e.id, e.position, Vector2::zero(), TouchPhase::Began};
                bool othersDown = false;
                for (int i = 0; i < p.count - 1; ++i) {
                    const Finger& o = p.fingers[static_cast<std::size_t>(i)];
                    othersDown =
                        othersDown || (o.touch.phase != TouchPhase::Ended &&
                                       o.touch.phase != TouchPhase::Canceled && !o.pendingEnd);
                }
                // If the primary finger lifts while a second stays down, a third one does not take
                // over the mouse; all must be up first.
                if (p.primaryId < 0 && !othersDown) {
                    p.primaryId = e.id;
                    p.mouse = e.position;
                    p.mouseDown = true;
                    p.mouseHeld = true;
                }
                break;
            }
            case PointerEvent::Kind::Move: {
                Finger* f = find(e.id);
                if (!f) break;
                if (!(e.position == f->touch.position)) {
                    f->touch.deltaPosition += e.position - f->touch.position;
                    f->touch.position = e.position;
                    // Began is kept even when the finger moves. A finger that goes away and back
                    // within the frame ends as Moved with a zero delta.
                    if (f->touch.phase == TouchPhase::Stationary)
                        f->touch.phase = TouchPhase::Moved;
                }
                if (e.id == p.primaryId) p.mouse = e.position;
                break;
            }
            case PointerEvent::Kind::Up:
            case PointerEvent::Kind::Cancel:
                if (Finger* f = find(e.id)) {
                    lift(*f, e.position,
                         e.kind == PointerEvent::Kind::Up ? TouchPhase::Ended
                                                          : TouchPhase::Canceled);
                }
                break;
        }
    }
}

Touch Input::GetTouch(int index) {
    const PointerState& p = Pointers();
    if (index < 0 || index >= p.count) return Touch{};
    return p.fingers[static_cast<std::size_t>(index)].touch;
}

// Drops held keys and touches silently: no key-up, mouse-up or Ended is reported for them.
void Input::Reset() {
    State() = KeyState{};
    Pointers() = PointerState{};
}

}  // namespace engine
