// Camera1Controller: an extra camera of the scene that the game switches on and off. It
// registers itself and hides its own object at creation; SetCamera shows or hides it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class GameObject;
}

class Camera1Controller : public engine::Component,
                          public engine::SceneSingleton<Camera1Controller> {
public:
    BALLHOP_COMPONENT(Camera1Controller)

    engine::GameObject* _obj = nullptr;  // the camera's own scene object

    void SetCamera(bool isShow);

    void Awake() override;
    void OnDestroy() override;
};
