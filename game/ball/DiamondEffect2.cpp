/*
 * Turns a polled request flag into a timed show of a child object: Update takes the request and
 * starts the routine, whose end clears the busy flag so that the next request can start another.
 */
#include "game/ball/DiamondEffect2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void DiamondEffect2::Start() {
    if (engine::Transform* t = transform()->Find("UI_Effect_Diamond")) obj = t->gameObject();
    if (obj) {
        obj->SetActive(false);
    } else {
        engine::Log::Warning("gem effect: no child UI_Effect_Diamond; the flash is not shown");
    }
}

void DiamondEffect2::Update() {
    if (!isPlayAnim) return;
    isPlayAnim = false;
    if (isPlaying) return;
    isPlaying = true;
    if (obj) obj->SetActive(true);
    StartRoutine("WaiteHide", WaiteHide());
}

engine::Routine DiamondEffect2::WaiteHide() {
    co_await engine::Wait(kShowTime);
    isPlaying = false;
    if (obj) obj->SetActive(false);
}
