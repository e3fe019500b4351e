/*
 * Advances the object along its forward direction on each Play frame and keeps the scenery mark
 * and the travelled distance in step with it. Start stores the position that Init later restores,
 * and Init sets the direction that Move uses, so a GDPR, Start or Revive state has to come before
 * Play.
 */
#include "game/ball/PlayerMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/profile/tarvScenceManager.h"
#include "game/track/WorldOrigin.h"

void PlayerMove::Awake() {}

void PlayerMove::Start() {
    isInit = false;
    _transform = transform();
    startPos = _transform->position();
    stateHandle = GameManager::Instance()->GameStateEvent.Add(
        [this](GameState state) { GameStateController(state); });
    subscribed = true;
}

void PlayerMove::OnDestroy() {
    // The GameManager may already be gone at scene unload; Instance() then hands back its
    // stand-by, whose list never held this handle.
    if (subscribed) GameManager::Instance()->GameStateEvent.Remove(stateHandle);
    subscribed = false;
    ClearInstance();
}

void PlayerMove::Init() {
    if (!_transform) _transform = transform();
    _transform->SetPosition(startPos);
    direction = {0, 0, GameManager::Instance()->movePos};
    tarvScenceManager* scenery = tarvScenceManager::Instance();
    // Without scenery the mark is never used, as Move returns before comparing it.
    targetScenceEndZ = scenery ? scenery->setDistance_Z : 0;
    shiftedBack = 0;
}

// Stays continuous across a world shift: z 1010 with nothing shifted and z 10 with 1000 shifted
// both give 1010.
double PlayerMove::DistanceZ() const {
    const engine::Transform* t = _transform ? _transform : transform();
    return static_cast<double>(t->position().z) + shiftedBack;
}

void PlayerMove::GameStateController(GameState state) {
    switch (state) {
        case GameState::GDPR:
        case GameState::Start:
            // The state arrives every frame; without the flag the set-up would be repeated for as
            // long as it lasts.
            if (!isInit) {
                Init();
                if (tarvScenceManager* scenery = tarvScenceManager::Instance()) scenery->Init();
                isInit = true;
            }
            break;
        case GameState::Revive:
            if (!isRevive) {
                Init();
                if (tarvScenceManager* scenery = tarvScenceManager::Instance()) scenery->Revive();
                isRevive = true;
            }
            break;
        case GameState::Play:
            isInit = false;
            isRevive = false;
            Move();
            break;
        case GameState::Guid:
        case GameState::Stop:
        case GameState::StageClear:
            break;
    }
}

void PlayerMove::Move() {
    const float step = engine::Time::deltaTime() * GameManager::Instance()->Speed();
    // Along the object's own axes, as the engine's Translate does by default.
    _transform->SetPosition(_transform->position() + _transform->rotation() * (direction * step));

    tarvScenceManager* scenery = tarvScenceManager::Instance();
    if (!scenery) return;
    // With pieces 50 long the first mark is 50: a z of 50.4 sends one piece ahead and moves the
    // mark to 100.
    if (_transform->position().z > targetScenceEndZ) {
        scenery->SetEndSceneID(scenery->EndSceneID() + 1);
        targetScenceEndZ += scenery->setDistance_Z;
    }
    if (const double back = WorldOrigin::Recentre(_transform); back > 0) {
        // The mark shifts with the world, so the distance left to it is unchanged: z 1010 and mark
        // 1050 become 10 and 50 after a shift of 1000.
        targetScenceEndZ -= static_cast<float>(back);
        shiftedBack += back;
    }
}
