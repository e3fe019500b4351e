// GlWindowTest: a test that draws with the GL renderer in this process, into a window on the
// shared X server (tests/support/VirtualDisplay.h), and reads each frame back from a PNG.
//
//   class SquareTest : public windowtest::GlWindowTest {
//       void SetUp() override { OpenWindow(96, 96); }
//   };
//   DrawFrame(scene);          // or DrawFrame(scene, list) with a 2D list on top
//   picture.At(x, y);          // x right, y up from the bottom-left
//
// Without an X server the test is skipped with the reason; built without GLFW/OpenGL the
// header holds nothing.
#pragma once

#ifdef BALLHOP_HAS_GLFW_GL
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "backends/glfw_gl/GlRenderer.h"
#include "backends/glfw_gl/GlfwWindow.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList2D.h"
#include "tests/support/Picture.h"
#include "tests/support/VirtualDisplay.h"

namespace windowtest {

class GlWindowTest : public XvfbTest {
protected:
    // Call from SetUp: the shared display, a window of this size and the renderer on it.
    void OpenWindow(int width, int height) {
        XvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string error;
        window = engine::glfw_gl::GlfwWindow::Open({.width = width, .height = height}, &error);
        ASSERT_TRUE(window) << error;
        renderer = std::make_unique<engine::glfw_gl::GlRenderer>();
        ASSERT_TRUE(renderer->Init(&error)) << error;
    }
    void TearDown() override {
        renderer.reset();
        window.reset();
        XvfbTest::TearDown();
    }

    // Draws the scene and the list at the framebuffer's size (Screen::width and height follow
    // it), captures the frame to PNG and reads it back into `picture`.
    void DrawFrame(const engine::Scene& scene, const engine::DrawList2D& list = {}) {
        engine::Screen::width = window->framebufferWidth();
        engine::Screen::height = window->framebufferHeight();
        renderer->Render(scene, list, window->framebufferWidth(), window->framebufferHeight());
        const std::string path = (dir / "frame.png").string();
        std::string error;
        ASSERT_TRUE(engine::glfw_gl::GlRenderer::CapturePng(path, window->framebufferWidth(),
                                                            window->framebufferHeight(), &error))
            << error;
        picture = testimage::Picture(path);
        ASSERT_TRUE(picture.ok()) << "no readable PNG at " << path;
        window->SwapBuffers();
    }

    std::unique_ptr<engine::glfw_gl::GlfwWindow> window;
    std::unique_ptr<engine::glfw_gl::GlRenderer> renderer;
    testimage::Picture picture;  // the last frame drawn
};

}  // namespace windowtest
#endif
