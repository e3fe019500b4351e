// ScreenCapture: pictures of screens for the tests labelled "screens" (suites named
// Screens*, `ctest -L screens`). On the process's shared Xvfb (tests/support/VirtualDisplay.h:
// one per test process, since the window layer keeps the first display it opened), it opens a
// GlfwWindow of the asked size, runs frames of the active scene, paints the frame's 2D list
// with Paint2D, draws the scene and the list with the GL renderer, and writes
// build/screens/<name>.png, beside the presets' build folders (the folder is made; found
// from where the simulator was built, build/<preset>/bin). Screen::width and height follow the
// window while it lives.
//
//   ScreenCapture cap(720, 1280);
//   if (!cap.ok()) GTEST_SKIP() << cap.why();
//   cap.RunFrames(30);                     // ticks of SceneManager::Active()
//   std::string path = cap.Capture("start");   // or Capture("name", &myScene)
//
// Built without GLFW/OpenGL, ok() is false and why() says so.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Loop.h"
#include "engine/app/Paint2D.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/DrawList2D.h"
#include "tests/support/VirtualDisplay.h"

#ifdef BALLHOP_HAS_GLFW_GL
#include "backends/glfw_gl/GlRenderer.h"
#include "backends/glfw_gl/GlfwWindow.h"
#endif

namespace screencap {

namespace fs = std::filesystem;

// build/screens, made on first use: build/<preset>/bin/ballhop-sim -> build/screens.
inline fs::path ScreensDir() {
    const fs::path dir =
        fs::path(BALLHOP_SIM_PATH).parent_path().parent_path().parent_path() / "screens";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

class ScreenCapture {
public:
    ScreenCapture(int width, int height)
        : savedWidth(engine::Screen::width), savedHeight(engine::Screen::height) {
#ifdef BALLHOP_HAS_GLFW_GL
        if (!windowtest::UseSharedDisplay(&why_)) return;
        window = engine::glfw_gl::GlfwWindow::Open(
            {.width = width, .height = height, .title = "screens"}, &why_);
        if (!window) return;
        renderer = std::make_unique<engine::glfw_gl::GlRenderer>();
        if (!renderer->Init(&why_)) {
            renderer.reset();
            window.reset();
            return;
        }
        engine::Screen::width = window->width();
        engine::Screen::height = window->height();
        ok_ = true;
#else
        (void)width;
        (void)height;
        why_ = "built without GLFW/OpenGL";
#endif
    }
    ~ScreenCapture() {
#ifdef BALLHOP_HAS_GLFW_GL
        renderer.reset();
        window.reset();
#endif
        engine::Screen::width = savedWidth;
        engine::Screen::height = savedHeight;
    }
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    bool ok() const {
        return ok_;
    }
    const std::string& why() const {
        return why_;
    }

    // Ticks of the active scene with no input (the loop's own frame).
    void RunFrames(int frames) {
        engine::InputFrame none;
        for (int i = 0; i < frames; ++i) engine::Loop::Tick(none);
    }

    // Paints and draws the scene (the active one when null) and writes screens/<name>.png;
    // the file's path, or "" with why() telling what failed.
    std::string Capture(const std::string& name, const engine::Scene* scene = nullptr) {
        if (!scene) scene = engine::SceneManager::Active();
        if (!ok_ || !scene) {
            if (ok_) why_ = "no scene to capture";
            return {};
        }
#ifdef BALLHOP_HAS_GLFW_GL
        const engine::Vector2 size{static_cast<float>(window->width()),
                                   static_cast<float>(window->height())};
        engine::Paint2D(scene, list_, size);
        renderer->Render(*scene, list_, window->framebufferWidth(), window->framebufferHeight());
        const std::string path = (ScreensDir() / (name + ".png")).string();
        if (!engine::glfw_gl::GlRenderer::CapturePng(path, window->framebufferWidth(),
                                                     window->framebufferHeight(), &why_))
            return {};
        window->SwapBuffers();
        return path;
#else
        (void)name;
        return {};
#endif
    }

    // The 2D list of the last capture.
    const engine::DrawList2D& list() const {
        return list_;
    }

private:
    int savedWidth, savedHeight;
    bool ok_ = false;
    std::string why_;
    engine::DrawList2D list_;
#ifdef BALLHOP_HAS_GLFW_GL
    std::unique_ptr<engine::glfw_gl::GlfwWindow> window;
    std::unique_ptr<engine::glfw_gl::GlRenderer> renderer;
#endif
};

}  // namespace screencap
