// WebCanvas: the WebGL2 context and the page's input (see the header).
#ifdef __EMSCRIPTEN__

#include "backends/web/WebCanvas.h"

#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

// clang-format off

// The canvas's box on the page in CSS pixels (left, top, width, height) into out[0..3]; zeros
// when there is no such element.
EM_JS(void, ballhop_canvas_rect, (const char* selector, double* out), {
    var canvas = document.querySelector(UTF8ToString(selector));
    var r = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});

// clang-format on

namespace engine::web {
namespace {

struct Rect {
    double left = 0, top = 0, width = 0, height = 0;
};

// Asks the page at each call, so a canvas that has moved since the last frame is still measured
// where it is now. The box is relative to the viewport, as are the clientX and clientY of the
// events.
Rect CanvasRect(const std::string& selector) {
    double r[4] = {};
    ballhop_canvas_rect(selector.c_str(), r);
    return {r[0], r[1], r[2], r[3]};
}

// Takes the browser's name for the key, which for letters depends on Shift and Caps Lock; that is
// why both cases are listed. Keys not in the table give None, which OnKey ignores.
KeyCode MapKey(const char* key) {
    struct Entry {
        const char* name;
        KeyCode code;
    };
    static constexpr Entry kKeys[] = {
        {"Escape", KeyCode::Escape}, {" ", KeyCode::Space}, {"Enter", KeyCode::Return},
        {"a", KeyCode::A},           {"A", KeyCode::A},     {"b", KeyCode::B},
        {"B", KeyCode::B},           {"c", KeyCode::C},     {"C", KeyCode::C},
        {"d", KeyCode::D},           {"D", KeyCode::D},
    };
    for (const Entry& e : kKeys)
        if (std::strcmp(e.name, key) == 0) return e.code;
    return KeyCode::None;
}

WebCanvas* Self(void* user) {
    return static_cast<WebCanvas*>(user);
}

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* e, void* user) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list holds the resting fingers too. Without this check, moving one finger would send
        // an event for each of the others.
        if (!t.isChanged) continue;
        Self(user)->OnTouch(type, static_cast<int>(t.identifier), static_cast<double>(t.clientX),
                            static_cast<double>(t.clientY));
    }
    return EM_TRUE;  // handled: no emulated mouse events, no scrolling or zooming
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* e, void* user) {
    Self(user)->OnMouse(type, e->button, static_cast<double>(e->clientX),
                        static_cast<double>(e->clientY));
    // Only the press is taken from the browser. Moves and releases are heard on the whole window,
    // where the rest of the page may need them as well.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKeyEvent(int type, const EmscriptenKeyboardEvent* e, void* user) {
    // A held key repeats its keydown; the game gets the first one only.
    if (e->repeat) return EM_FALSE;
    Self(user)->OnKey(type == EMSCRIPTEN_EVENT_KEYDOWN, e->key);
    // Escape is kept from the browser, while the other keys go on to the page even when the game
    // has used them.
    return std::strcmp(e->key, "Escape") == 0 ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    Self(user)->SetVisible(!e->hidden);
    return EM_FALSE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void* user) {
    Self(user)->SetFocused(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::Open(const char* selector, std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;  // soft edges on the round shapes
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector, &attributes);
    // Zero or a negative value means failure. No object exists yet and no callback is registered,
    // so there is nothing to undo.
    if (context <= 0) {
        if (error) *error = "this browser offers no WebGL2";
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);

    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<WebCanvas> self(new WebCanvas());
    self->selector_ = selector;
    self->context_ = static_cast<int>(context);
    // The callbacks keep this bare pointer. It stays valid when the unique_ptr is moved, because
    // the object itself does not move, and the destructor must unregister every one of them.
    void* me = self.get();
    emscripten_set_touchstart_callback(selector, me, EM_FALSE, OnTouchEvent);
    emscripten_set_touchmove_callback(selector, me, EM_FALSE, OnTouchEvent);
    emscripten_set_touchend_callback(selector, me, EM_FALSE, OnTouchEvent);
    emscripten_set_touchcancel_callback(selector, me, EM_FALSE, OnTouchEvent);
    emscripten_set_mousedown_callback(selector, me, EM_FALSE, OnMouseEvent);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_FALSE, OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_FALSE, OnMouseEvent);
    // Keys are heard on the window, so the canvas does not need the keyboard focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_FALSE, OnKeyEvent);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_FALSE, OnKeyEvent);
    emscripten_set_visibilitychange_callback(me, EM_FALSE, OnVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_FALSE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, me, EM_FALSE, OnFocus);
    EmscriptenVisibilityChangeEvent visibility;
    // A page opened in a background tab is hidden from the start, and no change event would say
    // so; the state has to be asked for once.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS)
        self->visible_ = !visibility.hidden;
    // Sets the sizes before the caller gets the object, so the first frame does not begin with a
    // screen of 0 by 0.
    self->Poll();
    return self;
}

WebCanvas::~WebCanvas() {
    const char* canvas = selector_.c_str();
    // Registering a null callback removes the one set in Open. This must cover the same targets
    // and events as there, or the browser would later call into a destroyed object.
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, nullptr);
    const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_mousemove_callback(window, nullptr, EM_FALSE, nullptr);
    emscripten_set_mouseup_callback(window, nullptr, EM_FALSE, nullptr);
    emscripten_set_keydown_callback(window, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(window, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(window, nullptr, EM_FALSE, nullptr);
    emscripten_set_focus_callback(window, nullptr, EM_FALSE, nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void WebCanvas::Poll() {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(selector_.c_str(), &w, &h);
    const Rect r = CanvasRect(selector_);
    // An empty box keeps the last CSS size. ToScreen divides by these two, so they must not become
    // zero; they start at 1 for the same reason.
    if (r.width > 0 && r.height > 0) {
        cssWidth_ = r.width;
        cssHeight_ = r.height;
    }
    // A canvas laid out at no size (a hidden page) keeps the last screen.
    if (w > 0 && h > 0) {
        width_ = w;
        height_ = h;
        Screen::width = w;
        Screen::height = h;
    }
}

void WebCanvas::TakeInput(InputFrame& frame) {
    frame.Clear();
    // The swap hands over the gathered events and leaves the cleared frame to collect the next
    // ones, so nothing is copied and no event is delivered twice.
    std::swap(frame, pending_);
    if (backPending_) {
        // The Back of the history went down at the last hand-over; it comes up now.
        frame.keysUp.push_back(KeyCode::Escape);
        backPending_ = false;
    }
}

void WebCanvas::PressBack() {
    pending_.keysDown.push_back(KeyCode::Escape);
    backPending_ = true;
}

// For example, take a 400 by 800 canvas at left 100, top 50, with a buffer of 800 by 1600. The
// client point (150, 250) is 50 right and 200 down inside it; the scale is 2, so x is 50 * 2 = 100
// and y is (800 - 200) * 2 = 1200. Nothing is clamped: a drag that leaves the canvas gives
// coordinates below zero or beyond the screen.
Vector2 WebCanvas::ToScreen(double clientX, double clientY) const {
    // CSS pixels from the page's top-left to drawing-buffer pixels from the canvas's
    // bottom-left (the buffer is the CSS size times the page's pixel ratio, capped).
    const Rect r = CanvasRect(selector_);
    // The position is read fresh, but the sizes below come from the last Poll. An element without
    // a box counts as lying at the page's corner.
    const double left = r.width > 0 ? r.left : 0, top = r.height > 0 ? r.top : 0;
    const double sx = width_ / cssWidth_, sy = height_ / cssHeight_;
    return {static_cast<float>((clientX - left) * sx),
            static_cast<float>((cssHeight_ - (clientY - top)) * sy)};
}

void WebCanvas::OnTouch(int type, int id, double x, double y) {
    using Kind = PointerEvent::Kind;
    // Move is the default, so a touchmove needs no case of its own in the switch.
    Kind kind = Kind::Move;
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            kind = Kind::Down;
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            kind = Kind::Up;
            break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            kind = Kind::Cancel;
            break;
        default:
            break;
    }
    // Fingers get ids from 1: id 0 is the mouse's.
    pending_.Pointer(kind, id + 1, ToScreen(x, y));
}

void WebCanvas::OnMouse(int type, int button, double x, double y) {
    using Kind = PointerEvent::Kind;
    // Kept for CancelHeld, which has to send a position without having an event to take it from.
    mouseX_ = x;
    mouseY_ = y;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        // Only the main button counts, and a second press without a release between them is
        // ignored, so downs and ends stay paired.
        if (button != 0 || mouseDown_) return;
        mouseDown_ = true;
        pending_.Pointer(Kind::Down, 0, ToScreen(x, y));
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        // Releases come from the whole window. One whose press began outside the canvas, or was
        // already cancelled, has no Down to end and is dropped.
        if (button != 0 || !mouseDown_) return;
        mouseDown_ = false;
        pending_.Pointer(Kind::Up, 0, ToScreen(x, y));
    } else {
        // After a cancel the flag is false, so moves are hovers even while the button is
        // physically still held.
        pending_.Pointer(mouseDown_ ? Kind::Move : Kind::Hover, 0, ToScreen(x, y));
    }
}

void WebCanvas::OnKey(bool down, const char* key) {
    const KeyCode code = MapKey(key);
    if (code == KeyCode::None) return;
    (down ? pending_.keysDown : pending_.keysUp).push_back(code);
}

void WebCanvas::CancelHeld() {
    // The system takes the fingers back: the mouse's here, the touches' by the browser's own
    // touchcancel.
    if (mouseDown_) {
        // Clearing the flag makes a second call do nothing: when the page is hidden and the window
        // also loses the focus, the game gets one Cancel. The later real release is then ignored
        // by OnMouse.
        mouseDown_ = false;
        pending_.Pointer(PointerEvent::Kind::Cancel, 0, ToScreen(mouseX_, mouseY_));
    }
}

void WebCanvas::SetVisible(bool visible) {
    // Kept apart from focused_, because either can change without the other, and active() needs
    // both to be true.
    visible_ = visible;
    if (!visible) CancelHeld();
    Log::Info(visible ? "page shown: the game goes on" : "page hidden: the game pauses");
}

void WebCanvas::SetFocused(bool focused) {
    focused_ = focused;
    // Regaining the focus restores nothing: a drag that was cancelled needs a new press.
    if (!focused) CancelHeld();
}

}  // namespace engine::web

#endif  // __EMSCRIPTEN__
