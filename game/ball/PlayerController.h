// PlayerController: starts a run from the start screen (and from the tutorial's button) and
// steers the player sideways under the finger while the run is played.
//
// Starting counts the run for its mode (stored), in endless mode preloads the ads, sends the
// start events and starts the death timers the revive offers rely on, then sets the state:
// Guid with the tutorial on the very first run of a mode, otherwise Play with the play
// screen. It also takes the drag reference at depth 14 under the mouse, so that a finger
// still held from the start button steers at once.
//
// Steering, each Play frame with exactly one finger down: when the finger goes down the
// reference disX = player x - the finger's world x (depth 10) is taken; while it moves or
// rests the player's x becomes disX + 1.25 x the finger's world x. The reference is not
// scaled, so a drag by d moves the player by 1.25 d + 0.25 x the reference point's x. Two
// or more fingers do not steer. With isController set, the mouse also sets x directly to
// 1.25 x its world x. Nothing limits x: the ball can be steered off the track.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/flow/GameTypes.h"

namespace engine {
class Transform;
}

class PlayerController : public engine::Component {
public:
    BALLHOP_COMPONENT(PlayerController)

    // Depths in front of the main camera at which screen points are turned into world ones.
    static constexpr float kStartDepth = 14;
    static constexpr float kDragDepth = 10;
    static constexpr float kDragScale = 1.25f;

    engine::Transform* _transform = nullptr;
    bool isController = false;            // scene setting: absolute mouse steering too
    engine::Touch myTouch;                // the first touch of the frame
    engine::Vector3 screenToWorldVector;  // world point of the finger (or mouse) this frame
    engine::Vector3 pos1;                 // world point of the finger when the drag began
    float disX = 0;                       // player x - pos1.x when the drag began

    // The start screen's start button: by mode, NormalTypeStartGame or ChallengeTypeStartGame.
    void OnStartGameButtonClick();
    // The tutorial's closing button: the run is played.
    void OnGuidButtonClick();
    void NormalTypeStartGame();
    void ChallengeTypeStartGame();

    void GameStateController(GameState state);

    void Start() override;
    void OnDestroy() override;

private:
    void Steer();
    // pos1 and disX from the mouse at the start depth.
    void TakeStartReference();
    // The main camera's world point of a screen point at a depth; false without a camera.
    bool ScreenToWorld(engine::Vector2 screen, float depth, engine::Vector3& world);
    static void ShowPanel(UIPanelType type);

    engine::EventHandle stateHandle = 0;
    bool subscribed = false;
    bool warnedNoCamera = false;
};
