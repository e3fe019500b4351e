// ScreenCapture: "write the screen to a PNG file", asked for by the game and done by whoever
// owns the screen.
//
// The game calls CaptureScreenshot(path) in its frame; the picture it wants is the frame being
// made, so the request is kept until the app has drawn that frame and calls EndOfFrame(), which
// hands each pending path to the app's writer (the desktop app reads its back buffer with
// GlRenderer::CapturePng). Requests for the same path in one frame are written once.
//
// Headless there is no writer: a request fails at once with one log line, and nothing is
// written. Either way the outcome is raised on Done() (main thread) and kept as Last(), so the
// part that asked (the share stand-in) can tell the player whether the file is there. Main
// thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class ScreenCapture {
public:
    struct Result {
        std::string path;
        bool ok = false;
        std::string error;  // why not, when !ok
    };
    // Writes the frame just drawn to `path`; false with the reason in `error`.
    using Writer = std::function<bool(const std::string& path, std::string& error)>;

    // Asks for the screen of this frame as a PNG file at `path` (the folder must exist).
    static void CaptureScreenshot(const std::string& path);

    // The app's screen; an empty writer is headless (requests fail at once).
    static void SetWriter(Writer writer);
    static bool HasWriter();
    // The app calls this once the frame is drawn and before it is shown.
    static void EndOfFrame();

    // Whether a capture to `path` waits for the end of the frame.
    static bool IsPending(std::string_view path);
    // The outcome of the latest capture that was done or refused.
    static const std::optional<Result>& Last();
    // Raised with every outcome.
    static Event<const Result&>& Done();

    // Drops the pending requests and the last outcome (a fresh run; tests). Keeps the writer
    // and the listeners.
    static void Reset();
};

}  // namespace engine
