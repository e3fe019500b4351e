/*
 * Caches and hides its own object in Awake; SetCamera uses that pointer, so Awake must run first.
 */
#include "game/ball/Camera1Controller.h"

#include "engine/core/GameObject.h"

void Camera1Controller::Awake() {
    _obj = gameObject();
    _obj->SetActive(false);
}

void Camera1Controller::OnDestroy() {
    ClearInstance();
}

void Camera1Controller::SetCamera(bool isShow) {
    _obj->SetActive(isShow);
}
