// Camera: view and projection, the screen <-> world mappings, and the cameras of each scene
// for Camera::main() and the renderer (the scene's RenderRegistry list, joined at Awake, left
// at OnDestroy).
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
void Camera::Awake() {
    RenderRegistry::Join(gameObject()->scene(), this);
}

void Camera::OnDestroy() {
    RenderRegistry::Leave(gameObject()->scene(), this);
}

namespace {
// A view, so that a tag of another length is told apart by its size alone.
constexpr std::string_view kMainCameraTag = "MainCamera";
}  // namespace

Camera* Camera::main() {
    const SceneDrawables* drawables = RenderRegistry::Of(Scene::Current());
    if (!drawables) return nullptr;
    for (Camera* c : drawables->cameras) {
        const GameObject* o = c->gameObject();
        // The object's switch first: most cameras of the scene (the collection's) are off.
        if (c->enabled && o->activeInHierarchy() && !o->destroyPending() &&
            o->tag == kMainCameraTag) {
            return c;
        }
    }
    return nullptr;
}

int Camera::pixelWidth() const {
    return targetTexture && targetWidth > 0 ? targetWidth : Screen::width;
}
int Camera::pixelHeight() const {
    return targetTexture && targetHeight > 0 ? targetHeight : Screen::height;
}
float Camera::aspect() const {
    const int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one());
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    return cameraToWorldMatrix().Inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic) {
        const float h = orthographicSize, w = orthographicSize * aspect();
        return Matrix4x4::Orthographic(-w, w, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

float Camera::TanHalfFov() const {
    std::uint32_t bits;
    std::memcpy(&bits, &fieldOfView, sizeof bits);
    if (!tanKnown_ || bits != tanFovBits_) {
        tanFovBits_ = bits;
        tanHalfFov_ = Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        tanKnown_ = true;
    }
    return tanHalfFov_;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Vector3 world;
    ScreenToWorldPoints(&screen, &world, 1);
    return world;
}

void Camera::ScreenToWorldPoints(const Vector3* screen, Vector3* world, int count) const {
    if (count <= 0) return;
    const float w = static_cast<float>(std::max(pixelWidth(), 1));
    const float h = static_cast<float>(std::max(pixelHeight(), 1));
    const float a = aspect();
    // Half the view's height at depth 1 (a perspective camera's grows with the depth).
    const float tanHalf = orthographic ? 0.0f : TanHalfFov();
    const Transform* t = transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    for (int i = 0; i < count; ++i) {
        const Vector3& s = screen[i];
        // -1..1 across the view.
        const float nx = s.x / w * 2.0f - 1.0f;
        const float ny = s.y / h * 2.0f - 1.0f;
        // Half the view's size at depth z.
        const float halfH = orthographic ? orthographicSize : s.z * tanHalf;
        const float halfW = halfH * a;
        world[i] = position + rotation * Vector3{nx * halfW, ny * halfH, s.z};
    }
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform* t = transform();
    const Vector3 v = t->rotation().Inverse() * (world - t->position());
    const float halfH =
        orthographic ? orthographicSize : v.z * Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float halfW = halfH * aspect();
    if (halfH == 0.0f || halfW == 0.0f) return {0, 0, v.z};
    const float nx = v.x / halfW, ny = v.y / halfH;
    return {(nx + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ny + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform()->rotation() * Vector3::forward());
    return Ray(transform()->position(), nearPoint - transform()->position());
}

}  // namespace engine
