/*
 * Gives the player its movement and steering components and sets up the main camera and three
 * extra ones, every one of them through one helper that fills in lens, depth and layer mask. Build
 * is the single entry point: player components first, then the main camera, then the extras. A
 * null player is logged, not fatal: the main camera, Camera1 and Camera2 are still made, while
 * Camera3, which hangs under the player, is left out.
 */
#include "game/scene/MotionBuilder.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/ball/Camera1Controller.h"
#include "game/ball/Camera2Controller.h"
#include "game/ball/Camera3Controller.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/PlayerController.h"
#include "game/ball/PlayerMove.h"

using engine::GameObject;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace MotionBuilder {
namespace {

engine::Camera* AddCamera(GameObject* object, float fov, float depth) {
    auto* camera = object->AddComponent<engine::Camera>();
    camera->fieldOfView = fov;
    camera->depth = depth;
    // Sets every layer bit except bit 20, so objects on the icon layer do not show up in this
    // camera.
    camera->cullingMask = ~(1 << kIconLayer);
    return camera;
}

// The child at `name` under `parent`, made when it is missing.
Transform* Child(Transform* parent, const char* name) {
    // An existing child is reused, so Camera3 joins the hierarchy that is already there and no
    // second "Sphere" or "Model" appears.
    if (Transform* found = parent->Find(name)) return found;
    return GameObject::Create(name, parent)->transform();
}

void BuildMainCamera(engine::Scene& scene) {
    GameObject* object = scene.CreateObject(kMainCameraName);
    object->tag = "MainCamera";
    object->transform()->localPosition = kMainCameraPos;
    // From height 7 at z -7, a 35 degree pitch meets the ground about 10 units ahead, near z 3,
    // just past the start place.
    object->transform()->localRotation = Quaternion::Euler(kMainCameraPitch, 0, 0);
    AddCamera(object, kMainCameraFov, 0);
    object->AddComponent<CameraFollow>();  // code defaults: _speed 5, _dis 0.5
}

void BuildExtraCameras(engine::Scene& scene, GameObject* player) {
    GameObject* camera1 = scene.CreateObject("Camera1");
    camera1->transform()->localPosition = {0, 16, -6};
    camera1->transform()->localRotation = Quaternion::Euler(60, 0, 0);
    AddCamera(camera1, 60, 1);
    camera1->AddComponent<Camera1Controller>();

    // Faces the ball where the player starts (the collection is open only between runs).
    GameObject* camera2 = scene.CreateObject("Camera2");
    camera2->transform()->localPosition = {0, 1.6f, 4};
    // The half turn makes it look back along -z. Over 4 units a 12 degree pitch drops about 0.85,
    // so it aims some 0.75 above the origin.
    camera2->transform()->localRotation = Quaternion::Euler(12, 180, 0);
    AddCamera(camera2, 40, 2);
    camera2->AddComponent<Camera2Controller>();

    if (!player) return;
    Transform* model = Child(Child(player->transform(), "Sphere"), "Model");
    GameObject* camera3 = Child(model, "Camera3")->gameObject();
    // Relative to "Model", so the camera travels with it: 2.5 in front and half a unit up, turned
    // round to look back.
    camera3->transform()->localPosition = {0, 0.5f, 2.5f};
    camera3->transform()->localRotation = Quaternion::Euler(8, 180, 0);
    AddCamera(camera3, 40, 3);
    camera3->AddComponent<Camera3Controller>();
}

}  // namespace

void Build(engine::Scene& scene, GameObject* player) {
    if (player) {
        player->AddComponent<PlayerMove>();
        player->AddComponent<PlayerController>();  // isController off: touches steer
    } else {
        engine::Log::Error("MotionBuilder: no player; forward motion and steering left out");
    }
    BuildMainCamera(scene);
    BuildExtraCameras(scene, player);
}

}  // namespace MotionBuilder
