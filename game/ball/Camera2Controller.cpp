/*
 * Creates a square texture in Awake and points the object's camera at it, so StageTexture is null
 * until Awake has run.
 */
#include "game/ball/Camera2Controller.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/TextureData.h"

void Camera2Controller::Awake() {
    auto data = std::make_shared<engine::TextureData>();
    data->width = data->height = kTextureSize;
    stageTexture = std::make_shared<engine::Texture>("ShowModelStage", std::move(data));
    gameObject()->transform()->localPosition = kStagePos + kCameraOffset;
    gameObject()->transform()->localRotation = engine::Quaternion::Euler(5, 0, 0);
    if (auto* cam = gameObject()->GetComponent<engine::Camera>()) {
        cam->targetTexture = stageTexture;
        cam->targetWidth = cam->targetHeight = kTextureSize;
        // Only bit 20 is set, so the camera draws nothing from the other layers.
        cam->cullingMask = 1 << kStageLayer;
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        // Zero alpha leaves the picture transparent around the ball.
        cam->backgroundColor = {0, 0, 0, 0};
        cam->fieldOfView = 30;
    }
    gameObject()->SetActive(false);
}
