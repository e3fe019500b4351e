// Camera3Controller: the close-up camera on the ball ("Player/Sphere/Model/Camera3"), shown
// when the ball dies or clears a level and hidden again by the start screen. It hides its own
// object at creation; being a scene singleton, it is found even while the scene is being built.
//
// The close-up is a portrait of the ball's face: while shown, the camera stands kDistance in
// front of the face (the ball's -z, turned with the ball's model but kept level, so a ball
// caught mid-roll or turned round at a level clear is still seen face on, the horizon
// straight) and looks at the ball's centre. The face that the score set at the end is what
// the player sees.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class GameObject;
}

class Camera3Controller : public engine::Component,
                          public engine::SceneSingleton<Camera3Controller> {
public:
    BALLHOP_COMPONENT(Camera3Controller)

    static constexpr const char* kPath = "Player/Sphere/Model/Camera3";
    static constexpr float kDistance = 4.2f;  // from the ball's centre
    static constexpr float kRise = 0.45f;     // above it, looking a little down

    engine::GameObject* _obj = nullptr;  // the camera's own scene object

    void SetCamera(bool isShow);
    // Puts the camera before the face of the ball it sits on.
    void Frame();

    void Awake() override;
    void LateUpdate() override { Frame(); }
    void OnDestroy() override;
};
