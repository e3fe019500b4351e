/*
 * Spawns the broken ball in this object's pose, giving null both for an empty path and when
 * instantiation yields nothing.
 */
#include "game/ball/DestructionAnim.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Templates.h"

engine::GameObject* DestructionAnim::PlayAnim() {
    if (remains.empty()) return nullptr;
    engine::GameObject* copy = engine::Templates::Instantiate(remains, nullptr);
    if (!copy) return nullptr;
    copy->transform()->SetPosition(transform()->position());
    copy->transform()->SetRotation(transform()->rotation());
    return copy;
}
