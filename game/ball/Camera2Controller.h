// Camera2Controller: the show-model camera that films a newly obtained ball. Shown by the
// profile and the collection when a ball arrives, hidden by the show-model dialog. It
// registers itself and hides its own object at creation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSingleton.h"

class Camera2Controller : public engine::Component,
                          public engine::SceneSingleton<Camera2Controller> {
public:
    BALLHOP_COMPONENT(Camera2Controller)

    // The position is not used: the camera has its own place in the scene.
    void ShowCamera(engine::Vector3) { gameObject()->SetActive(true); }
    void HideCamera() { gameObject()->SetActive(false); }
    bool IsShown() const { return gameObject()->activeSelf(); }

    void Awake() override { gameObject()->SetActive(false); }
    void OnDestroy() override { ClearInstance(); }
};
