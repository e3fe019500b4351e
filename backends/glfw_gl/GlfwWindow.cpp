// GlfwWindow: GLFW set-up, the event callbacks that fill the pending InputFrame, fullscreen
// switching and the size bookkeeping (Screen::width/height follow the window).
#include "backends/glfw_gl/GlfwWindow.h"

#include <GLFW/glfw3.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::glfw_gl {
namespace {

// GLFW stays initialised for the rest of the process once it started: ending it unloads the
// GL driver, and Mesa's driver leaves a few blocks behind that the leak checker then reports
// without a trace to them. A later window reuses the same connection.
bool g_glfwStarted = false;

// GLFW may hand over no text. The null check matters because adding a null char pointer to a
// std::string is undefined.
void OnGlfwError(int code, const char* text) {
    Log::Error(std::string("GLFW error ") + std::to_string(code) + ": " + (text ? text : ""));
}

// Unlisted keys come out as None, which OnKey drops, so a new game key needs a case here before
// its presses reach the input frame.
KeyCode MapKey(int key) {
    switch (key) {
        case GLFW_KEY_ESCAPE:
            return KeyCode::Escape;
        case GLFW_KEY_BACKSPACE:
            return KeyCode::Escape;  // the phone's Back key, too
        case GLFW_KEY_SPACE:
            return KeyCode::Space;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return KeyCode::Return;
        case GLFW_KEY_A:
            return KeyCode::A;
        case GLFW_KEY_B:
            return KeyCode::B;
        case GLFW_KEY_C:
            return KeyCode::C;
        case GLFW_KEY_D:
            return KeyCode::D;
        case GLFW_KEY_F11:
            return KeyCode::F11;
        default:
            return KeyCode::None;
    }
}

}  // namespace

// Relies on Open storing the object's address as the window's user pointer. The object lives on
// the heap, so that address stays good when the unique_ptr is moved to the caller.
GlfwWindow* GlfwWindow::Self(GLFWwindow* w) {
    return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
}

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const Options& options, std::string* error) {
    // Set before glfwInit, which GLFW allows, so that a failing start is logged with its reason
    // too.
    glfwSetErrorCallback(OnGlfwError);
    if (!g_glfwStarted) {
        if (!glfwInit()) {
            if (error) *error = "GLFW could not start (no display?)";
            return nullptr;
        }
        g_glfwStarted = true;
    }
    // Hints are global to GLFW and read by glfwCreateWindow, so they must all be set before it.
    // They also persist, hence a later Open sets each of them again.
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_SAMPLES, options.samples);

    // On the early return below, self is destroyed with window_ still null, which the destructor
    // has to accept.
    std::unique_ptr<GlfwWindow> self(new GlfwWindow());
    self->window_ =
        glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
    if (!self->window_) {
        if (error) *error = "no OpenGL 3.3 core context could be made";
        return nullptr;
    }
    GLFWwindow* w = self->window_;
    // Must come before the callbacks are registered: each of them goes through Self and would
    // dereference null otherwise.
    glfwSetWindowUserPointer(w, self.get());
    glfwMakeContextCurrent(w);
    // Acts on the current context, so it has to follow glfwMakeContextCurrent. With 1, a buffer
    // swap waits for the display's refresh.
    glfwSwapInterval(1);

    glfwSetKeyCallback(
        w, [](GLFWwindow* win, int key, int, int action, int) { Self(win)->OnKey(key, action); });
    glfwSetMouseButtonCallback(w, [](GLFWwindow* win, int button, int action, int) {
        Self(win)->OnMouseButton(button, action);
    });
    glfwSetCursorPosCallback(
        w, [](GLFWwindow* win, double x, double y) { Self(win)->OnCursor(x, y); });
    glfwSetWindowFocusCallback(w, [](GLFWwindow* win, int focused) {
        GlfwWindow* me = Self(win);
        me->focused_ = focused == GLFW_TRUE;
        // A finger held when the game went away is the system's to cancel, as on a phone.
        if (!me->focused_ && me->buttonDown_) {
            // Clearing the flag also makes OnMouseButton ignore the release that may still arrive,
            // so the engine sees Down then Cancel, without an Up after it.
            me->buttonDown_ = false;
            me->pending_.Pointer(PointerEvent::Kind::Cancel, 0,
                                 me->ToScreen(me->cursorX_, me->cursorY_));
        }
    });
    glfwSetWindowSizeCallback(w, [](GLFWwindow* win, int width, int height) {
        GlfwWindow* me = Self(win);
        me->width_ = width;
        me->height_ = height;
    });
    glfwSetFramebufferSizeCallback(w, [](GLFWwindow* win, int width, int height) {
        GlfwWindow* me = Self(win);
        me->fbWidth_ = width;
        me->fbHeight_ = height;
        // The engine's screen is the framebuffer's pixels (a minimised window keeps the last).
        if (width > 0 && height > 0) {
            Screen::width = width;
            Screen::height = height;
        }
    });
    // The size callbacks report changes, so the first sizes are read here. Without them ToScreen
    // would work with zeros until the first resize.
    glfwGetWindowSize(w, &self->width_, &self->height_);
    glfwGetFramebufferSize(w, &self->fbWidth_, &self->fbHeight_);
    Screen::width = self->fbWidth_;
    Screen::height = self->fbHeight_;
    return self;
}

GlfwWindow::~GlfwWindow() {
    if (!window_) return;
    glfwDestroyWindow(window_);
}

void GlfwWindow::PollEvents() {
    glfwPollEvents();
}

// The swap hands over the gathered events and leaves the cleared frame as the new pending_, so
// each event is delivered once.
void GlfwWindow::TakeInput(InputFrame& frame) {
    frame.Clear();
    std::swap(frame, pending_);
}

void GlfwWindow::SwapBuffers() {
    glfwSwapBuffers(window_);
}

bool GlfwWindow::ShouldClose() const {
    return glfwWindowShouldClose(window_) != 0;
}

void GlfwWindow::ToggleFullscreen() {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!fullscreen_) {
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) {
            Log::Warning("GlfwWindow: no monitor to go fullscreen on");
            return;
        }
        // The windowed place and size are kept before the switch, because the size callback
        // overwrites width_ and height_ with the fullscreen ones.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        windowedW_ = width_;
        windowedH_ = height_;
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
        fullscreen_ = true;
    } else {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedW_, windowedH_, 0);
        fullscreen_ = false;
    }
}

// Repeats are dropped, so a held key gives one down and one up. F11 switches the window and is
// also passed on to the game, since MapKey knows it.
void GlfwWindow::OnKey(int key, int action) {
    if (action == GLFW_REPEAT) return;
    if (key == GLFW_KEY_F11 && action == GLFW_PRESS) ToggleFullscreen();
    const KeyCode code = MapKey(key);
    if (code == KeyCode::None) return;
    (action == GLFW_PRESS ? pending_.keysDown : pending_.keysUp).push_back(code);
}

// Only a change of buttonDown_ is reported, which keeps Down and Up paired: a release after a
// focus loss has been cancelled already and adds nothing. The cursor is read afresh, so the event
// carries the place of the click even if no move came before it.
void GlfwWindow::OnMouseButton(int button, int action) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    glfwGetCursorPos(window_, &cursorX_, &cursorY_);
    const Vector2 at = ToScreen(cursorX_, cursorY_);
    if (action == GLFW_PRESS && !buttonDown_) {
        buttonDown_ = true;
        pending_.Pointer(PointerEvent::Kind::Down, 0, at);
    } else if (action == GLFW_RELEASE && buttonDown_) {
        buttonDown_ = false;
        pending_.Pointer(PointerEvent::Kind::Up, 0, at);
    }
}

void GlfwWindow::OnCursor(double x, double y) {
    cursorX_ = x;
    cursorY_ = y;
    pending_.Pointer(buttonDown_ ? PointerEvent::Kind::Move : PointerEvent::Kind::Hover, 0,
                     ToScreen(x, y));
}

Vector2 GlfwWindow::ToScreen(double x, double y) const {
    // GLFW counts window coordinates from the top-left; the engine counts framebuffer pixels
    // from the bottom-left (the two differ on a high-density screen).
    const double sx = width_ > 0 ? static_cast<double>(fbWidth_) / width_ : 1.0;
    const double sy = height_ > 0 ? static_cast<double>(fbHeight_) / height_ : 1.0;
    // In a 450 x 800 window with a 900 x 1600 framebuffer both scales are 2, so the cursor at
    // (100, 200) becomes (200, 1200): y is flipped in window units first and scaled afterwards.
    return {static_cast<float>(x * sx), static_cast<float>((height_ - y) * sy)};
}

}  // namespace engine::glfw_gl
