#include "game/ball/Camera1Controller.h"

#include "engine/core/GameObject.h"

void Camera1Controller::Awake() {
    instance = this;
    _obj = gameObject();
    _obj->SetActive(false);
}

void Camera1Controller::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Camera1Controller::SetCamera(bool isShow) {
    _obj->SetActive(isShow);
}
