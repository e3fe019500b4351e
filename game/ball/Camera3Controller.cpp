#include "game/ball/Camera3Controller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void Camera3Controller::Awake() {
    _obj = gameObject();
    _obj->SetActive(false);
}

void Camera3Controller::OnDestroy() {
    ClearInstance();
}

void Camera3Controller::SetCamera(bool isShow) {
    _obj->SetActive(isShow);
}
