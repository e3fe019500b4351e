#include "game/ball/Camera3Controller.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

Camera3Controller* Camera3Controller::Instance() {
    if (instance) return instance;
    // The object is hidden, so the scene's search (which sees active objects only) would miss
    // it: walk the path from the root "Player" instead.
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) return nullptr;
    const std::string_view path = kPath;
    const std::size_t slash = path.find('/');
    for (const auto& object : scene->Objects()) {
        if (object->destroyPending() || object->transform()->parent() ||
            object->name != path.substr(0, slash))
            continue;
        if (engine::Transform* t = object->transform()->Find(path.substr(slash + 1)))
            return t->gameObject()->GetComponent<Camera3Controller>();
    }
    return nullptr;
}

void Camera3Controller::Awake() {
    instance = this;
    _obj = gameObject();
    _obj->SetActive(false);
}

void Camera3Controller::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Camera3Controller::SetCamera(bool isShow) {
    _obj->SetActive(isShow);
}
