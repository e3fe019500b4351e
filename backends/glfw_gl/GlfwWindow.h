// GlfwWindow: the desktop window. A GLFW window with an OpenGL 3.3 core context, portrait
// 9:16 by default, resizable, F11 toggles fullscreen. Window events become the engine's
// per-tick input: the mouse is the player's finger (button down/up with finger id 0, moves
// while held, hover otherwise), in screen pixels with the origin at the bottom-left, and the
// keys the game knows go into keysDown/keysUp. The engine's screen (Screen::width/height,
// the pointer's space, the cameras' aspect) is the framebuffer in pixels and follows every
// resize; on a high-density screen the pointer is scaled from window coordinates to it. Events
// gather between ticks and are handed over by TakeInput, so a click between two ticks is seen by
// the next one.
//
// Focus: a phone pauses the game when it goes to the background; the window does the same
// when it loses the focus (focused() is false, the loop runs no ticks). The window starts
// focused and only focus events change that: without a window manager (Xvfb) no focus event
// ever comes and the game runs.
#pragma once

#include <memory>
#include <string>

#include "engine/input/Input.h"

struct GLFWwindow;

namespace engine::glfw_gl {

class GlfwWindow {
public:
    struct Options {
        int width = 450, height = 800;  // window size in screen coordinates
        std::string title = "Ballhop";
        bool visible = true;
        // Samples per pixel of the window's own buffers. 0 by default: the renderer chooses
        // its multisampling once it knows the GL (GlRenderer::SetScreenSamples) and then
        // draws into a multisampled framebuffer of its own.
        int samples = 0;
    };

    // Opens the window and makes its context current; null (with `error` set) when GLFW or
    // the GL context cannot be had.
    static std::unique_ptr<GlfwWindow> Open(const Options& options, std::string* error);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    // Polls the window's events (keeps filling the pending input).
    void PollEvents();
    // Moves the input gathered since the last call into `frame` (which is cleared first).
    void TakeInput(InputFrame& frame);
    void SwapBuffers();
    bool ShouldClose() const;
    bool focused() const { return focused_; }

    // Size of the window in screen coordinates (what pointer positions use) and of its
    // framebuffer in pixels (what the renderer draws).
    int width() const { return width_; }
    int height() const { return height_; }
    int framebufferWidth() const { return fbWidth_; }
    int framebufferHeight() const { return fbHeight_; }

    void ToggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

private:
    GlfwWindow() = default;
    static GlfwWindow* Self(GLFWwindow* w);
    void OnKey(int key, int action);
    void OnMouseButton(int button, int action);
    void OnCursor(double x, double y);
    Vector2 ToScreen(double x, double y) const;

    GLFWwindow* window_ = nullptr;
    InputFrame pending_;
    bool focused_ = true;
    bool buttonDown_ = false;
    bool fullscreen_ = false;
    int width_ = 0, height_ = 0, fbWidth_ = 0, fbHeight_ = 0;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
    double cursorX_ = 0, cursorY_ = 0;
};

}  // namespace engine::glfw_gl
