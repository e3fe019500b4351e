// Camera: view and projection, the screen <-> world mappings, and the cameras of each scene
// for Camera::main() and the renderer (the scene's RenderRegistry list, joined at Awake, left
// at OnDestroy).
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/RenderRegistry.h"

namespace engine {
// Maps between a camera's object, its view and the screen, and finds the current scene's main
// camera. Awake and OnDestroy keep the camera in its scene's list, which main() searches. The
// matrices and point mappings are worked out from the transform and lens fields on each call, and
// ScreenPointToRay builds on ScreenToWorldPoint.
void Camera::Awake() {
    RenderRegistry::Join(gameObject()->scene(), this);
}

void Camera::OnDestroy() {
    RenderRegistry::Leave(gameObject()->scene(), this);
}

Camera* Camera::main() {
    const SceneDrawables* drawables = RenderRegistry::Of(Scene::Current());
    if (!drawables) return nullptr;
    for (Camera* c : drawables->cameras) {
        const GameObject* o = c->gameObject();
        // Membership of the list follows Awake and OnDestroy, not `enabled` or the object's active
        // state, so those are tested at each call.
        if (c->enabled && !o->destroyPending() && o->tag == "MainCamera" &&
            o->activeInHierarchy()) {
            return c;
        }
    }
    return nullptr;
}

int Camera::pixelWidth() const {
    // A target texture counts only once its width is set. The height falls back to the screen's
    // separately.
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

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // At least one pixel, so an empty view does not divide by zero. With 800 pixels, x = 600 gives
    // nx = 0.5.
    const float w = static_cast<float>(std::max(pixelWidth(), 1));
    const float h = static_cast<float>(std::max(pixelHeight(), 1));
    // -1..1 across the view.
    const float nx = screen.x / w * 2.0f - 1.0f;
    const float ny = screen.y / h * 2.0f - 1.0f;
    // Half the view's size at depth z.
    const float halfH = orthographic ? orthographicSize
                                     : screen.z * Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float halfW = halfH * aspect();
    const Transform* t = transform();
    return t->position() + t->rotation() * Vector3{nx * halfW, ny * halfH, screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Transform* t = transform();
    const Vector3 v = t->rotation().Inverse() * (world - t->position());
    const float halfH =
        orthographic ? orthographicSize : v.z * Mathf::Tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    const float halfW = halfH * aspect();
    // A perspective view has no extent at depth 0, so there is nothing to divide by. Behind the
    // camera halfH is negative and x and y come out mirrored, so callers must look at the returned
    // z.
    if (halfH == 0.0f || halfW == 0.0f) return {0, 0, v.z};
    const float nx = v.x / halfW, ny = v.y / halfH;
    return {(nx + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ny + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), v.z};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Orthographic rays are parallel. Perspective rays start at the camera itself and need a
    // non-zero nearClipPlane, or the two points coincide and give no direction.
    if (orthographic) return Ray(nearPoint, transform()->rotation() * Vector3::forward());
    return Ray(transform()->position(), nearPoint - transform()->position());
}

}  // namespace engine
