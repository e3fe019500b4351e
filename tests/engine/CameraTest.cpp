// Cameras: ScreenToWorldPoint and its inverse for perspective and orthographic cameras at
// the centre and corners of the screen, a turned camera, and Camera::main().
#include <gtest/gtest.h>

#include <cmath>

#include "EngineTestScene.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// Checks that a camera maps screen points to world points and back. Each test places a camera
// through the fixture and compares results with positions worked out by hand, within a small
// tolerance because the mapping goes through floats. Screen points are in pixels from the bottom
// left, and their z is the distance in front of the camera. The screen size is static state shared
// between tests, so the fixture sets it before and after each one.
void ExpectCameraNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraTest : ::testing::Test {
    EngineTestScene s;
    void SetUp() override {
        Screen::width = 720;
        Screen::height = 1280;
    }
    void TearDown() override {
        Screen::width = 720;
        Screen::height = 1280;
    }
    // The tag is what Camera::main() looks for. The pose set is the local one, which equals the
    // world pose while the object has no parent.
    Camera* Make(Vector3 pos, Quaternion rot = Quaternion::identity()) {
        GameObject* o = s.Make("Main Camera");
        o->tag = "MainCamera";
        o->transform()->localPosition = pos;
        o->transform()->localRotation = rot;
        return o->AddComponent<Camera>();
    }
};

}  // namespace

TEST_F(CameraTest, PerspectiveCentreAndCornersAtADepth) {
    Camera* cam = Make({1, 2, 3});
    cam->fieldOfView = 60;
    // The field of view is vertical, so half of 60 degrees gives a half height of 10 * tan(30) =
    // 5.77. The half width follows from the aspect: 5.77 * 720 / 1280 = 3.25.
    const float halfH = 10 * std::tan(30 * Mathf::Deg2Rad);  // at depth 10
    const float halfW = halfH * 720.0f / 1280.0f;
    struct Case {
        Vector3 screen, world;
    };
    // In the last row 540 lies halfway between the centre at 360 and the edge at 720, and depth 14
    // makes the view 1.4 times as wide as at 10.
    const Case cases[] = {
        {{360, 640, 10}, {1, 2, 13}},
        {{0, 0, 10}, {1 - halfW, 2 - halfH, 13}},
        {{720, 1280, 10}, {1 + halfW, 2 + halfH, 13}},
        {{0, 1280, 10}, {1 - halfW, 2 + halfH, 13}},
        {{720, 0, 10}, {1 + halfW, 2 - halfH, 13}},
        {{540, 640, 14}, {1 + 0.5f * halfW * 1.4f, 2, 17}},
    };
    for (const Case& c : cases) {
        ExpectCameraNear(cam->ScreenToWorldPoint(c.screen), c.world);
        ExpectCameraNear(cam->WorldToScreenPoint(c.world), c.screen);
    }
    // The x of the point under a finger moves linearly with the finger: what steering needs.
    const float x1 = cam->ScreenToWorldPoint({100, 300, 10}).x;
    // The y differs on purpose, as x must not depend on it.
    const float x2 = cam->ScreenToWorldPoint({200, 900, 10}).x;
    EXPECT_NEAR(x2 - x1, 100.0f / 360.0f * halfW, 1e-4f);
}

TEST_F(CameraTest, ATurnedCameraLooksAlongItsOwnForward) {
    // Looking down at 90 degrees about x: screen up is world +z, the depth goes down.
    Camera* cam = Make({0, 10, 0}, Quaternion::Euler(90, 0, 0));
    ExpectCameraNear(cam->ScreenToWorldPoint({360, 640, 4}), {0, 6, 0});
    const Vector3 top = cam->ScreenToWorldPoint({360, 1280, 4});
    EXPECT_GT(top.z, 0);
    EXPECT_NEAR(top.y, 6, 1e-3f);
    const Ray ray = cam->ScreenPointToRay({360, 640, 0});
    ExpectCameraNear(ray.direction, {0, -1, 0});
    // A perspective ray starts at the camera; the orthographic one below starts on the near plane.
    ExpectCameraNear(ray.origin, {0, 10, 0});
}

TEST_F(CameraTest, OrthographicViewAndOtherScreenSizes) {
    Camera* cam = Make({0, 0, -10});
    cam->orthographic = true;
    cam->orthographicSize = 5;
    Screen::width = 1000;
    Screen::height = 500;  // aspect 2
    // A size of 5 is half the height, and aspect 2 makes the half width 10. Depth moves the point
    // along z without changing x or y.
    ExpectCameraNear(cam->ScreenToWorldPoint({500, 250, 3}), {0, 0, -7});
    ExpectCameraNear(cam->ScreenToWorldPoint({0, 0, 3}), {-10, -5, -7});
    ExpectCameraNear(cam->ScreenToWorldPoint({1000, 500, 20}), {10, 5, 10});
    ExpectCameraNear(cam->WorldToScreenPoint({5, 2.5f, 0}), {750, 375, 10});
    const Ray ray = cam->ScreenPointToRay({0, 0, 0});
    ExpectCameraNear(ray.direction, {0, 0, 1});
    ExpectCameraNear(ray.origin, {-10, -5, -10 + cam->nearClipPlane});
    // The projection matrix agrees with the mapping.
    const Vector3 ndc =
        cam->projectionMatrix().MultiplyPoint(cam->worldToCameraMatrix().MultiplyPoint({10, 5, 0}));
    // The view's top right corner becomes (1, 1); the depth is left out of the comparison.
    ExpectCameraNear({ndc.x, ndc.y, 0}, {1, 1, 0});
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    GameObject* other = s.Make("Camera1");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = Make({0, 0, 0});
    Camera* second = Make({0, 0, 0});
    // With two candidates the one made first wins.
    EXPECT_EQ(Camera::main(), first);
    first->enabled = false;
    EXPECT_EQ(Camera::main(), second);
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    second->gameObject()->SetActive(true);
    GameObject::Destroy(second->gameObject());
    // Destroy takes effect as the frame runs. The result is null because first is still disabled.
    s.Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    first->enabled = true;
    EXPECT_EQ(Camera::main(), first);
    // After this first must not be used; main() must not return a camera of the old scene.
    s.scene.reset();
    EXPECT_EQ(Camera::main(), nullptr);
    s.scene = std::make_unique<Scene>("Next");
    EXPECT_EQ(Camera::main(), nullptr);
}
