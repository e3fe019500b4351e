// Camera: a view of the scene from its object, looking along the object's +z axis with +y
// up. Perspective (vertical fieldOfView in degrees, near and far planes) or orthographic
// (orthographicSize is half the view's height in world units). The view fills the screen
// (Screen::width x Screen::height, aspect = width / height) unless it renders into a
// target texture. Cameras draw in order of depth; cullingMask picks the layers drawn.
//
// Screen space is in pixels with the origin at the bottom-left. ScreenToWorldPoint((x, y, z))
// is the point on the line of sight through pixel (x, y) that lies z in front of the camera
// (on the plane at depth z along its forward axis); WorldToScreenPoint is its inverse (z is
// the depth). The camera's own scale is ignored.
// Camera::main() is the first enabled camera on an active object tagged "MainCamera" in the
// current scene (cameras join their scene's list when awoken), or null.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
public:
    BALLHOP_COMPONENT(Camera)

    bool orthographic = false;
    float fieldOfView = 60;
    float orthographicSize = 5;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    int cullingMask = ~0;
    float depth = 0;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    TexturePtr targetTexture;
    int targetWidth = 0, targetHeight = 0;  // the target texture's size in pixels

    static Camera* main();

    // Pixel size of the view: the target texture's, or the screen's.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;  // world to view space (+z forward)
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The ray from the camera through the pixel (from the near plane's point for
    // orthographic cameras, along the forward axis).
    Ray ScreenPointToRay(const Vector3& screen) const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace engine
