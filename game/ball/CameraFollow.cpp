/*
 * Trails the player from GameStateEvent rather than from an update method of its own. Start
 * records the camera's position and its offset from the followed point, then subscribes; Play
 * events move the camera, while Start and Revive events reset it.
 */
#include "game/ball/CameraFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"

void CameraFollow::Start() {
    _transform = transform();
    startPos = _transform->position();
    if (engine::GameObject* player = engine::GameObject::Find("Player"))
        _player = player->transform();
    else
        engine::Log::Error("CameraFollow: no \"Player\" in the scene; the camera stays put");
    // The followed point must be current before the offset is measured from it.
    GetEndPos();
    distance = _transform->position() - _endPos;
    stateHandle = GameManager::Instance()->GameStateEvent.Add(
        [this](GameState state) { GameStateController(state); });
    subscribed = true;
}

void CameraFollow::OnDestroy() {
    // The flag prevents removing a handle that was never added, when Start has not run.
    if (subscribed) GameManager::Instance()->GameStateEvent.Remove(stateHandle);
    subscribed = false;
}

void CameraFollow::GetEndPos() {
    // Without a player the followed point stays where it was (the origin at first).
    if (!_player) return;
    const engine::Vector3 p = _player->position();
    // With _dis at 0.5, a player at x 2, z 10 gives (1, 0, 10).
    _endPos = {p.x * _dis, 0, p.z};
}

void CameraFollow::Init() {
    _transform->SetPosition(startPos);
    GetEndPos();
}

void CameraFollow::GameStateController(GameState state) {
    switch (state) {
        case GameState::Start:
        case GameState::Revive:
            // Repeated Start or Revive events reset the camera only once; Play clears the flag for
            // the next time.
            if (!isInit) {
                Init();
                isInit = true;
            }
            break;
        case GameState::Play: {
            isInit = false;
            GetEndPos();
            _targetCamPos = _endPos + distance;
            // At speed 5, a 0.02 s frame closes a tenth of the gap; without the clamp, frames over
            // 0.2 s could overshoot.
            const float t = engine::Mathf::Clamp01(_speed * engine::Time::deltaTime());
            _transform->SetPosition(
                engine::Vector3::Lerp(_transform->position(), _targetCamPos, t));
            break;
        }
        case GameState::GDPR:
        case GameState::Guid:
        case GameState::Stop:
        case GameState::StageClear:
            break;
    }
}
