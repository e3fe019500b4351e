// CameraFollow: the main camera trails the player. The point it follows is the player's z
// and a share (_dis, half by default) of the player's sideways offset, at height 0; the
// camera keeps the offset it had from that point when the scene started, so its height
// never changes. Each Play frame it closes the fraction _speed x frame time (at most all) of
// the gap to its target, which gives the lag behind the ball. At every run start and every
// revive (first frame of Start or Revive) it is put back where the scene placed it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/flow/GameTypes.h"

namespace engine {
class Transform;
}

class CameraFollow : public engine::Component {
public:
    BALLHOP_COMPONENT(CameraFollow)

    engine::Transform* _transform = nullptr;
    engine::Vector3 startPos;              // own position when the scene started
    engine::Transform* _player = nullptr;  // the scene object "Player"
    engine::Vector3 _endPos;               // (player x * _dis, 0, player z)
    engine::Vector3 _targetCamPos;         // _endPos + distance
    engine::Vector3 distance;              // own position - _endPos when the scene started
    float _speed = 5;                      // follow rate per second (scene setting)
    float _dis = 0.5f;  // share of the player's sideways offset followed (scene setting)
    bool isInit = false;

    void Init();
    void GetEndPos();

    void GameStateController(GameState state);

    void Start() override;
    void OnDestroy() override;

private:
    engine::EventHandle stateHandle = 0;
    bool subscribed = false;
};
