// AutoplayBot: plays the scene "Game" as a player would, for soak runs, benchmarks, balancing
// and tests. Before each tick it looks at the game and does what a player could do with the
// screen in front of them:
//   Start, Guid, Revive  presses the start button (PlayerController::OnStartGameButtonClick)
//                        or the tutorial's button (OnGuidButtonClick) once the screen has
//                        been up for kButtonDelay frames, as a tap handled at the start of
//                        the frame;
//   Play                 steers with one finger, through real pointer events (down, move,
//                        up) put into the frame's InputFrame: it never moves the player;
//   Stop                 lifts the finger and, once the game-over screen of the endless mode
//                        has been up for kButtonDelay frames, presses its "again" button
//                        (AgainPanel::OnAgainButtonClick);
//                        revive offers run out by themselves and a challenge death goes back
//                        to the start screen by itself;
//   StageClear           waits: the level-cleared screen goes back to the start by itself.
//
// Steering. Each Play frame the bot works out when the bounce comes down next (the bounce
// animator's playhead and the game speed), which step lies under the ball then (the pool
// step nearest to the player's z at that moment) and where that step will be (a gliding
// step is played forward frame by frame as StepMoveAnim moves it). On that step it picks
// the lateral target that pays most: the flag, a combo point, a gem, a colour point, else
// the middle of the step, or, with a trap, the middle of the widest part of the step clear
// of it. With missEvery N it aims well beside the step at every N-th landing of a run.
//
// The finger. PlayerController puts the player at disX + 1.25 x the finger's world x at
// depth 10, where disX was taken when the finger went down, and the main camera follows
// half the player's sideways offset, which shifts that world point. So the bot inverts the
// camera's mapping as the camera stands at the start of the frame (the steering runs before
// the camera moves), and closes the loop: what the player missed its aim by in the last
// frame is taken off the next aim. A finger that would have to leave the screen is lifted
// and put down again on the other side of the screen, which takes a new disX.
//
// Nothing here allocates once the bot has put its first events into the frame (the
// InputFrame keeps its capacity), so a steady autoplay run allocates only what the game does.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/flow/GameTypes.h"

class GameManager;
class PlayerController;
class StepController;
namespace engine {
class Camera;
}

class AutoplayBot {
public:
    struct Options {
        int missEvery = 0;  // steer off the track at every N-th landing of a run; 0: never
    };

    static constexpr int kFingerId = 7;
    // Frames a screen stays up before the bot presses its button (a player's reaction).
    static constexpr int kButtonDelay = 12;
    // The finger's row, in engine pixels from the bottom of the screen.
    static constexpr float kFingerRow = 400;
    // How close to the screen's side edges the finger may go before it takes a new grip.
    static constexpr float kEdge = 8;
    // Where a new grip goes down when the finger ran out of screen: this share of the
    // screen's width to the side of the middle, away from where the player has to go.
    static constexpr float kGripOffset = 0.35f;
    // How far beside a step's middle an aimed miss goes (a step and what it carries reach
    // at most 1.35 from its middle).
    static constexpr float kMissOffset = 3.5f;
    // Room kept between the aim and a trap's edge.
    static constexpr float kTrapMargin = 0.05f;

    AutoplayBot() = default;
    explicit AutoplayBot(Options options) : options(options) {}

    // Called before each tick with the frame's input (already cleared, maybe holding the
    // script's keys): presses a button or adds the finger's events.
    void Fill(engine::InputFrame& input);

    // What the bot did so far.
    int RunsStarted() const { return runsStarted; }
    int MissesAimed() const { return missesAimed; }
    int AgainPressed() const { return againPressed; }
    // The lateral target of the coming landing and the step it is on (while steering).
    float TargetX() const { return targetX; }
    const StepController* TargetStep() const { return targetStep; }
    bool FingerDown() const { return fingerDown; }

private:
    void PressButtons(GameState state, GameManager* gm);
    void Steer(engine::InputFrame& input, GameManager* gm);
    void Lift(engine::InputFrame& input);
    // Frames until the bounce next comes down (at least 1).
    int FramesToLanding(const GameManager* gm) const;
    // The pool step nearest to a forward position.
    static StepController* StepNear(float z);
    // Where the step's root will be after `frames` more frames of its glide.
    static float GlideAhead(const StepController* step, const GameManager* gm, int frames);
    // The best lateral target on the step, its parts shifted sideways by `shift`.
    static float BestX(const StepController* step, float shift);

    Options options;
    const GameManager* seenGm = nullptr;  // a new scene (delete all data) starts afresh
    GameState seenState = GameState::GDPR;
    int stateFrames = 0;
    int againFrames = 0;  // frames the game-over screen has been on screen

    bool fingerDown = false;
    int gripSide = 0;  // where the next grip goes down: -1 left, 0 middle, +1 right
    engine::Vector2 fingerPos;
    bool aimed = false;  // the last frame moved or held the finger to `lastAim`
    float lastAim = 0;   // the player x the last frame's finger meant to give
    float residual = 0;  // how far the player ended from that aim

    float targetX = 0;
    const StepController* targetStep = nullptr;
    int lastLandingCounted = -1;

    int runsStarted = 0;
    int missesAimed = 0;
    int againPressed = 0;
};
