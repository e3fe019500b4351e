/*
 * Runs the delay as a coroutine, so Start returns before the object is destroyed.
 */
#include "game/ball/selfDestruct.h"

#include "engine/core/GameObject.h"

void selfDestruct::Start() {
    StartRoutine("DestroyLater", DestroyLater());
}

engine::Routine selfDestruct::DestroyLater() {
    co_await engine::Wait(kLifetime);
    engine::GameObject::Destroy(gameObject());
}
