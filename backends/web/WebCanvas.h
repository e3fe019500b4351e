// WebCanvas: the page's canvas as the game's screen, the browser's counterpart of the desktop
// window. It makes a WebGL2 context on the canvas (GLES 3.0 for the renderer) and turns the
// page's events into the engine's per-tick input:
//
// - fingers through the HTML5 touch callbacks, each touch point with its own finger id, from
//   CSS pixels to the drawing buffer's pixels (origin at the bottom-left); the callbacks say
//   the event was handled, so the browser emulates no mouse events after a touch;
// - the mouse as finger 0 (button down/up, moves while held, hover otherwise), its moves and
//   release followed on the whole window so a drag that leaves the canvas still ends;
// - Escape (and the page's Back, see PressBack) as the phone's Back key, and the few other
//   keys the game knows.
//
// The page lays the canvas out (its CSS size and its drawing buffer, see apps/web/index.html);
// Poll() reads both once a frame and the engine's screen follows the drawing buffer.
//
// Pause: a phone pauses a game in the background; the page does when it is hidden or the
// window loses the focus (active() is false, the loop runs no ticks). A finger held then is
// cancelled, as the system cancels it on a phone.
#pragma once

#ifdef __EMSCRIPTEN__

#include <memory>
#include <string>

#include "engine/input/Input.h"

namespace engine::web {

class WebCanvas {
public:
    // Opens a WebGL2 context on the canvas with this CSS selector; null (with `error` set)
    // where the browser has no WebGL2.
    static std::unique_ptr<WebCanvas> Open(const char* selector, std::string* error);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Reads the canvas's sizes (the page may have resized it) and sets the engine's screen.
    void Poll();
    // Moves the input gathered since the last call into `frame` (which is cleared first).
    void TakeInput(InputFrame& frame);
    // The Back key, pressed now and released at the next hand-over (the history's Back).
    void PressBack();

    bool active() const { return visible_ && focused_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Event handlers (called from the HTML5 callbacks).
    void OnTouch(int type, int id, double cssX, double cssY);
    void OnMouse(int type, int button, double cssX, double cssY);
    void OnKey(bool down, const char* key);
    void SetVisible(bool visible);
    void SetFocused(bool focused);

private:
    WebCanvas() = default;
    Vector2 ToScreen(double cssX, double cssY) const;
    void CancelHeld();

    std::string selector_;
    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    InputFrame pending_;
    bool backPending_ = false;
    bool visible_ = true, focused_ = true;
    bool mouseDown_ = false;
    int width_ = 0, height_ = 0;           // drawing buffer, pixels
    double cssWidth_ = 1, cssHeight_ = 1;  // on the page, CSS pixels
    double mouseX_ = 0, mouseY_ = 0;       // last mouse position, CSS pixels on the canvas
};

}  // namespace engine::web

#endif  // __EMSCRIPTEN__
