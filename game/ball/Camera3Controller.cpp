/*
 * Places the close-up from its parent model's position and heading, at once when SetCamera shows
 * it and again in each LateUpdate, so it keeps up with a model that still moves.
 */
#include "game/ball/Camera3Controller.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void Camera3Controller::Awake() {
    _obj = gameObject();
    _obj->SetActive(false);
}

void Camera3Controller::OnDestroy() {
    ClearInstance();
}

void Camera3Controller::SetCamera(bool isShow) {
    _obj->SetActive(isShow);
    if (isShow) Frame();
}

void Camera3Controller::Frame() {
    engine::Transform* model = transform()->parent();
    if (!model) return;
    const engine::Vector3 centre = model->position();
    // The face looks along the model's -z; only its heading counts.
    engine::Vector3 face = model->rotation() * engine::Vector3{0, 0, -1};
    face.y = 0;
    const float length = std::sqrt(face.x * face.x + face.z * face.z);
    // A face pointing almost straight up or down has no usable heading, so world -z replaces it
    // and a near-zero division is avoided.
    face = length > 1e-3f ? face / length : engine::Vector3{0, 0, -1};
    const engine::Vector3 at = centre + face * kDistance + engine::Vector3{0, kRise, 0};
    transform()->SetPosition(at);
    transform()->SetRotation(engine::Quaternion::LookRotation(centre - at));
}
