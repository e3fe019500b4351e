// MotionBuilder: forward motion, steering and the cameras of the scene "Game".
//
// On the player's root "Player": PlayerMove and PlayerController. The main camera ("Main
// Camera", tagged "MainCamera", with CameraFollow) looks down the track from behind and
// above the ball, so that a portrait screen shows the ball near its bottom and a dozen steps
// ahead. The three extra cameras, each hidden by its controller at creation: "Camera1" (a
// high view over the track), "Camera2" (the show-model camera, facing the ball at the
// player's start place) and "Camera3" at "Player/Sphere/Model/Camera3" (the close-up on the
// ball's face). Missing parts of that path are made.
//
// The player's start place is the world origin (the first step's centre); the main camera's
// place is fixed here, and CameraFollow keeps its offset from the player.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace MotionBuilder {

inline constexpr const char* kMainCameraName = "Main Camera";
inline constexpr engine::Vector3 kMainCameraPos{0, 7, -7};
inline constexpr float kMainCameraPitch = 35;  // degrees down from the horizon
inline constexpr float kMainCameraFov = 60;    // vertical, degrees
// The collection renders its ball icons on this layer; the game view leaves it out.
inline constexpr int kIconLayer = 20;

void Build(engine::Scene& scene, engine::GameObject* player);

}  // namespace MotionBuilder
