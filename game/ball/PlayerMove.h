// PlayerMove: pushes the player's root object ("Player") forward along its own +z at the
// game speed while a run is played, and keeps the scenery conveyor one piece ahead of it.
//
// When the scene starts it remembers where the player stands; every run (the first frame of
// GDPR or Start) and every revive (the first frame of Revive) puts the player back there and
// lays the scenery out again, behind one-shot flags that the first Play frame re-arms. Each
// Play frame the object moves by (0, 0, movePos) x frame time x Speed; when that carries it
// past targetScenceEndZ, the next scenery piece is sent to the far end (EndSceneID grows by
// one) and the mark moves one piece length on. At most one piece moves per frame. A run that
// goes very far has the world moved back toward the origin after the move (WorldOrigin).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneSingleton.h"
#include "game/flow/GameTypes.h"

namespace engine {
class Transform;
}

class PlayerMove : public engine::Component, public engine::SceneSingleton<PlayerMove> {
public:
    BALLHOP_COMPONENT(PlayerMove)

    engine::Transform* _transform = nullptr;
    engine::Vector3 startPos;    // world position when the scene started
    engine::Vector3 direction;   // (0, 0, GameManager.movePos), set by Init
    float targetScenceEndZ = 0;  // z past which the next scenery piece is moved ahead
    double shiftedBack = 0;      // how far the world has moved back this run (WorldOrigin)
    bool isInit = false;         // run set-up done, first Play frame not yet come
    bool isRevive = false;       // revive set-up done, first Play frame not yet come

    // Back to the start position; direction and the first scenery mark from the scene.
    void Init();

    void GameStateController(GameState state);

    // How far the player has come along z this run: its z plus what the world moved back.
    double DistanceZ() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Move();

    engine::EventHandle stateHandle = 0;
    bool subscribed = false;
};
