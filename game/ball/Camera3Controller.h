// Camera3Controller: the close-up camera on the ball ("Player/Sphere/Model/Camera3"), shown
// when the ball dies or clears a level and hidden again by the start screen. It hides its own
// object at creation; being a scene singleton, it is found even while the scene is being built.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class GameObject;
}

class Camera3Controller : public engine::Component,
                          public engine::SceneSingleton<Camera3Controller> {
public:
    BALLHOP_COMPONENT(Camera3Controller)

    static constexpr const char* kPath = "Player/Sphere/Model/Camera3";

    engine::GameObject* _obj = nullptr;  // the camera's own scene object

    void SetCamera(bool isShow);

    void Awake() override;
    void OnDestroy() override;
};
