// Camera1Controller: an extra camera of the scene that the game switches on and off. It
// registers itself and hides its own object at creation; SetCamera shows or hides it.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class Camera1Controller : public engine::Component {
public:
    BALLHOP_COMPONENT(Camera1Controller)

    static Camera1Controller* Instance() { return instance; }

    engine::GameObject* _obj = nullptr;  // the camera's own scene object

    void SetCamera(bool isShow);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline Camera1Controller* instance = nullptr;
};
