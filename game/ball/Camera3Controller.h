// Camera3Controller: the close-up camera on the ball ("Player/Sphere/Model/Camera3"), shown
// when the ball dies or clears a level and hidden again by the start screen. It registers
// itself and hides its own object at creation. While none has registered (the scene is
// still being built), Instance() looks for the component on that scene object.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class Camera3Controller : public engine::Component {
public:
    BALLHOP_COMPONENT(Camera3Controller)

    static constexpr const char* kPath = "Player/Sphere/Model/Camera3";

    static Camera3Controller* Instance();

    engine::GameObject* _obj = nullptr;  // the camera's own scene object

    void SetCamera(bool isShow);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Camera3Controller* instance = nullptr;
};
