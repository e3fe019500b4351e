// The pending captures, the writer and the outcomes of ScreenCapture.
#include "engine/render/ScreenCapture.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct CaptureState {
    ScreenCapture::Writer writer;
    std::vector<std::string> pending;
    std::optional<ScreenCapture::Result> last;
    Event<const ScreenCapture::Result&> done;
};

// Built on first use and shared by the functions below, so there is one queue, one writer and one
// latest outcome.
CaptureState& State() {
    static CaptureState state;
    return state;
}

// The common end of each request, refused or written. The outcome is stored before the listeners
// run, so a listener that reads Last() sees the one it is being told about.
void Finish(ScreenCapture::Result result) {
    CaptureState& s = State();
    if (!result.ok)
        Log::Warning("screen capture: " + result.path + " was not written: " + result.error);
    s.last = std::move(result);
    // A copy: a listener may ask for another capture, which would not touch this one.
    const ScreenCapture::Result outcome = *s.last;
    s.done.Invoke(outcome);
}

}  // namespace

void ScreenCapture::CaptureScreenshot(const std::string& path) {
    CaptureState& s = State();
    if (path.empty()) {
        Finish({path, false, "no file named"});
        return;
    }
    // Refused before anything is queued, so the listeners run inside this call and not at the end
    // of the frame.
    if (!s.writer) {
        Finish({path, false, "there is no screen to capture"});
        return;
    }
    if (!IsPending(path)) s.pending.push_back(path);
}

void ScreenCapture::SetWriter(Writer writer) {
    State().writer = std::move(writer);
}

bool ScreenCapture::HasWriter() {
    return static_cast<bool>(State().writer);
}

void ScreenCapture::EndOfFrame() {
    CaptureState& s = State();
    if (s.pending.empty()) return;
    std::vector<std::string> paths;
    paths.swap(s.pending);  // requests made by listeners below wait for the next frame
    for (const std::string& path : paths) {
        Result result{path, false, {}};
        // Tested for each path, since a listener called by Finish may have removed the writer
        // after these requests were queued.
        if (!s.writer) {
            result.error = "the screen went away";
        } else {
            result.ok = s.writer(path, result.error);
            if (!result.ok && result.error.empty()) result.error = "the picture could not be saved";
        }
        Finish(std::move(result));
    }
}

// EndOfFrame empties the list before it writes, so a path being written no longer counts as
// pending, and a listener may ask for the same path again.
bool ScreenCapture::IsPending(std::string_view path) {
    const auto& pending = State().pending;
    return std::find(pending.begin(), pending.end(), path) != pending.end();
}

const std::optional<ScreenCapture::Result>& ScreenCapture::Last() {
    return State().last;
}

Event<const ScreenCapture::Result&>& ScreenCapture::Done() {
    return State().done;
}

void ScreenCapture::Reset() {
    State().pending.clear();
    State().last.reset();
}

}  // namespace engine
