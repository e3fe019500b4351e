// Camera2Controller: the show-model camera that films a newly obtained ball. Shown by the
// profile and the collection when a ball arrives, hidden by the show-model dialog. It
// registers itself and hides its own object at creation.
//
// It films a stage of its own far below the world (kStagePos), where the show-model dialog
// puts a copy of the ball on the icon layer, and draws it into a texture (StageTexture) that
// the dialog shows: the dialog covers the whole screen, so a picture drawn straight to the
// screen would lie under it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/Texture.h"

class Camera2Controller : public engine::Component,
                          public engine::SceneSingleton<Camera2Controller> {
public:
    BALLHOP_COMPONENT(Camera2Controller)

    static constexpr engine::Vector3 kStagePos{0, -2000, 0};
    // The camera before the stage's ball, looking at its face (which looks along -z).
    static constexpr engine::Vector3 kCameraOffset{0, 0.35f, -3.4f};
    static constexpr int kTextureSize = 512;
    static constexpr int kStageLayer = 20;

    // The position is not used: the camera has its own place in the scene.
    void ShowCamera(engine::Vector3) { gameObject()->SetActive(true); }
    void HideCamera() { gameObject()->SetActive(false); }
    bool IsShown() const { return gameObject()->activeSelf(); }
    const engine::TexturePtr& StageTexture() const { return stageTexture; }

    void Awake() override;
    void OnDestroy() override { ClearInstance(); }

private:
    engine::TexturePtr stageTexture;
};
