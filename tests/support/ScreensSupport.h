// ScreensSupport: what the screenshot tests share on top of ScreenCapture.
//
//   ShotsOf<SceneFixture>: a fixture that opens a 720x1280 capture before each test (skipped
//   where there is no screen), tears the scene down before the capture, and offers Shoot()
//   (capture and check the file), Drew() (the last capture's draw list holds a quad with the
//   sprite's texture) and DrewText() (it holds that text).
//   Picture and Pixel: the written picture read back (tests/support/Picture.h).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/DrawList2D.h"
#include "engine/render/Sprite.h"
#include "tests/support/Picture.h"
#include "tests/support/ScreenCapture.h"

namespace screencap {

template <class SceneFixture>
class ShotsOf : public SceneFixture {
protected:
    void SetUp() override {
        cap = std::make_unique<ScreenCapture>(720, 1280);
        if (!cap->ok()) GTEST_SKIP() << cap->why();
    }
    void TearDown() override {
        SceneFixture::TearDown();
        cap.reset();
    }

    void Shoot(const std::string& name) {
        const std::string path = cap->Capture(name);
        ASSERT_FALSE(path.empty()) << cap->why();
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    // The draw list of the last capture holds a quad painted with this sprite's texture.
    bool Drew(const engine::SpritePtr& sprite) const {
        for (const engine::DrawItem2D& item : cap->list().Items())
            if (item.texture && item.texture == sprite->texture.get()) return true;
        return false;
    }
    // The draw list of the last capture holds this text.
    bool DrewText(const std::string& text) const {
        for (const engine::DrawItem2D& item : cap->list().Items())
            if (item.kind == engine::DrawItem2D::Kind::Text && item.text == text) return true;
        return false;
    }

    std::unique_ptr<ScreenCapture> cap;
};

}  // namespace screencap
