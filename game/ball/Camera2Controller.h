// Camera2Controller: the show-model camera that films a newly obtained ball. Shown by the
// profile and the collection when a ball arrives, hidden by the show-model dialog. It
// registers itself and hides its own object at creation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class Camera2Controller : public engine::Component {
public:
    BALLHOP_COMPONENT(Camera2Controller)

    static Camera2Controller* Instance() { return instance; }

    // The position is not used: the camera has its own place in the scene.
    void ShowCamera(engine::Vector3) { gameObject()->SetActive(true); }
    void HideCamera() { gameObject()->SetActive(false); }
    bool IsShown() const { return gameObject()->activeSelf(); }

    void Awake() override {
        instance = this;
        gameObject()->SetActive(false);
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

private:
    static inline Camera2Controller* instance = nullptr;
};
