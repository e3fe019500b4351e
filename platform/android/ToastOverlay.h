// ToastOverlay: Android's toasts on the desktop. A toast is a rounded dark pill with white
// text near the bottom of the screen, over the game and its UI; it fades in, stays for its
// Android length (LENGTH_SHORT 2 s, LENGTH_LONG 3.5 s, on the game clock engine::Time) and
// fades out. As on a phone only one toast is up at a time: the others wait in a queue and
// each starts when the one before it has gone. The queue holds at most kMaxWaiting toasts;
// one more is dropped with a log line, as Android refuses a flood of toasts.
//
// The queue is advanced from the game clock whenever it is looked at (Paint, Current), so a
// headless run without any drawing sees toasts come and go at the same game times as the
// window does. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "engine/render/Overlay.h"
#include "engine/render/Texture.h"

namespace platform::android {

class ToastOverlay : public engine::Overlay {
public:
    // Android's toast lengths (the duration argument of makeText) and how long each shows.
    static constexpr int kLengthShort = 0;
    static constexpr int kLengthLong = 1;
    static constexpr double kShortSeconds = 2.0;
    static constexpr double kLongSeconds = 3.5;
    static constexpr double kFadeSeconds = 0.25;  // in and out, inside the length
    static constexpr std::size_t kMaxWaiting = 50;
    // Over every other overlay: a toast shows even over a video.
    static constexpr int kOrder = 1000;

    struct Toast {
        std::string text;
        double seconds = kShortSeconds;
        double shownAt = 0;  // game time it came up; set when it reaches the screen
        engine::Rect pill;   // its box on a screen of pillFor's size
        engine::Vector2 pillFor{-1, -1};
    };

    ToastOverlay();

    // Queues a toast of Android's `duration` (LENGTH_LONG is long; anything else short, as
    // Android reads it). False when the queue is full and the toast is dropped.
    bool Show(std::string text, int duration);
    // Removes every toast, shown or waiting.
    void Cancel();

    // The toast on screen at the game clock's time, or null.
    const Toast* Current();
    // Toasts waiting behind the current one.
    std::size_t Waiting();
    // How opaque the current toast is now (0 to 1; 0 with none).
    float Opacity();

    // The pill's box for a text on a screen of this size, in screen pixels (origin
    // bottom-left).
    static engine::Rect PillFor(std::string_view text, engine::Vector2 screenSize);

    int Order() const override { return kOrder; }
    void Paint(engine::DrawList2D& list, engine::Vector2 screenSize) override;

private:
    // Drops the toasts whose time is over and brings the next one up.
    void Advance(double now);

    std::deque<Toast> queue;  // front: on screen (a deque keeps the texts where they are)
    engine::Texture disc;     // a soft white disc: the pill's round ends
};

}  // namespace platform::android
