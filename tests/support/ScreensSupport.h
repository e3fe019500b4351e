// ScreensSupport: what the screenshot tests share on top of ScreenCapture.
//
//   ShotsOf<SceneFixture>: a fixture that opens a 720x1280 capture before each test (skipped
//   where there is no screen), tears the scene down before the capture, and offers Shoot()
//   (capture and check the file), Drew() (the last capture's draw list holds a quad with the
//   sprite's texture) and DrewText() (it holds that text).
//   Picture: a written picture read back, with pixels in canvas coordinates (origin
//   bottom-left, as the layout).
//
// Each test file that includes it gets its own static copy of the image reader.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/DrawList2D.h"
#include "engine/render/Sprite.h"
#include "tests/support/ScreenCapture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb/stb_image.h"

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

struct Pixel {
    int r = 0, g = 0, b = 0;
};

// A written picture, read back; At() takes canvas coordinates (origin bottom-left).
class Picture {
public:
    explicit Picture(const std::string& path) {
        data = stbi_load(path.c_str(), &width, &height, &channels, 3);
    }
    ~Picture() {
        if (data) stbi_image_free(data);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return data != nullptr; }
    Pixel At(int x, int y) const {
        const unsigned char* p = data + (static_cast<std::size_t>(height - 1 - y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
    // Layout positions in screen pixels, cut down to the pixel they fall in.
    Pixel At(float x, float y) const { return At(static_cast<int>(x), static_cast<int>(y)); }
    int width = 0, height = 0, channels = 0;

private:
    unsigned char* data = nullptr;
};

}  // namespace screencap
