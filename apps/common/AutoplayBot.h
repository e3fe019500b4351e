// AutoplayBot: plays the scene "Game" as a player would, for soak runs, benchmarks, balancing
// and tests. Before each tick it looks at the game and does what a player could do with the
// screen in front of them:
//   Start, Guid, Revive  presses the start button (PlayerController::OnStartGameButtonClick)
//                        or the tutorial's button (OnGuidButtonClick) once the screen has
//                        been up for kButtonDelay frames, as a tap handled at the start of
//                        the frame;
//   Play                 steers with one finger, through real pointer events (down, move,
//                        up) put into the frame's InputFrame: it never moves the player;
//   Stop, StageClear     lifts the finger and goes through the screens that end a run by
//                        their buttons, tapping the middle of the button with a second
//                        finger (down one frame, up the next) so that the tap goes through
//                        the event system as a player's does, once the button has been
//                        pressable (on top under that point) for kScreenDelay frames: the
//                        game-over screen's "again"; on a revive offer the video button in
//                        odd-numbered runs (the revive then comes from the ad SDK) and the
//                        late decline button in even-numbered runs; the level-cleared
//                        screen's button. A challenge death with no offer goes back to the
//                        start screen by itself. A button the bot has tapped is not tapped
//                        again while its screen stays up (a video may take a while); a video
//                        that has not answered after kVideoPatience frames is given up and
//                        the offer declined.
//
// The daily sign-in. On the start screen, while the calendar, its reward card or the dialog of a
// mystery ball won is up, the bot goes through them by their buttons before it starts a run,
// watching the video that doubles a reward when one is offered (AutoplayCalendar.h).
//
// An ad on screen. While the SDK's full-screen card is up (whatever the state), the bot only
// watches it: it lifts its finger, waits for the countdown to run out, then, kButtonDelay
// frames later, taps the card's close button, so a rewarded video is always watched to the
// end. A button tapped just before a card came up may never have reached the screen under
// it, so the end screens are looked at afresh once the card is gone.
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
// Skill. By default the bot plays as well as it can. A skill (all zero: none) makes it play
// like a person of some skill, for the balancing tool: it sees each new target only
// reactionFrames frames late (it keeps steering at the old one meanwhile), it misjudges
// each landing's aim by a normal error drawn once per landing, and at some landings it goes
// the wrong way (well beside the step, as an aimed miss). `noise` (the error's standard
// deviation, in lateral units) and `wrongMove` (the chance per landing) are what they are at a
// speed of one step a second, and grow with the game's speed: a player has less time to place
// each landing as the game speeds up. Its draws come from a generator of its own seeded with
// `seed`, never the game's, so the game's own random numbers, and with them the track, stay as they
// are.
//
// Nothing here allocates once the bot has put its first events into the frame (the
// InputFrame keeps its capacity), so a steady autoplay run allocates only what the game does.
//
// Lookups. The bot keeps the components it looks up (the player's controller, the box
// colliders of the target step's parts) with the object's componentsStamp(): while an object
// is the same and no component joined it, what GetComponent found is still what it would find,
// so a frame asks again only when the target step or the scene changed.
#pragma once

#include <cstdint>
#include <random>

#include "apps/common/AutoplayCalendar.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/flow/GameTypes.h"

class GameManager;
class PlayerController;
namespace platform::sdk {
class AdCardOverlay;
}
namespace engine {
class BoxCollider;
class Camera;
class GameObject;
class Transform;
}  // namespace engine
class StepController;

class AutoplayBot {
public:
    // What the bot does with a revive offer.
    enum class Offers {
        Alternate,  // the video in odd-numbered runs, the decline button in even-numbered ones
        Watch,      // always the video
        Decline,    // always the decline button
    };
    // How well the bot plays (see Skill above); all zero: as well as it can.
    struct Skill {
        int reactionFrames = 0;  // frames before a new target is acted on (0..kMaxReaction)
        float noise = 0;         // the aim error's standard deviation at one step a second
        float wrongMove = 0;     // the chance of a wrong move a landing at one step a second
        std::uint32_t seed = 0;  // seed of the bot's own generator
        bool Active() const { return reactionFrames > 0 || noise > 0 || wrongMove > 0; }
    };
    struct Options {
        int missEvery = 0;  // steer off the track at every N-th landing of a run; 0: never
        Offers offers = Offers::Alternate;
        Skill skill = {};
    };
    // The longest reaction delay a skill may ask for.
    static constexpr int kMaxReaction = 60;

    static constexpr int kFingerId = 7;
    // Frames a screen stays up before the bot presses its button (a player's reaction).
    static constexpr int kButtonDelay = 12;
    // Frames an end-of-run button stays pressable before the bot taps it: the card has popped
    // (its bounce lasts a second) and a player has read it.
    static constexpr int kScreenDelay = 75;
    static constexpr int kTapFingerId = 8;
    // Frames the bot waits for a revive video it asked for before it declines the offer.
    static constexpr int kVideoPatience = 30 * 60;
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
    explicit AutoplayBot(Options options) : options(options), skillRandom(options.skill.seed) {}

    // Called before each tick with the frame's input (already cleared, maybe holding the
    // script's keys): presses a button or adds the finger's events.
    void Fill(engine::InputFrame& input);

    // What the bot did so far.
    int RunsStarted() const { return runsStarted; }
    int MissesAimed() const { return missesAimed; }
    // Landings a skill sent the wrong way.
    int WrongMoves() const { return wrongMoves; }
    int AgainPressed() const { return againPressed; }
    int RevivesWatched() const { return revivesWatched; }
    int RevivesDeclined() const { return revivesDeclined; }
    int LevelScreensLeft() const { return levelScreensLeft; }
    int CardsClosed() const { return cardsClosed; }
    // Its hand with the daily sign-in's screens.
    const AutoplayCalendar& Calendar() const { return calendar; }
    // The lateral target of the coming landing and the step it is on (while steering).
    float TargetX() const { return targetX; }
    const StepController* TargetStep() const { return targetStep; }
    bool FingerDown() const { return fingerDown; }

private:
    void PressButtons(GameState state);
    // The ad card is up: watch it to the end, then close it.
    void WatchCard(engine::InputFrame& input, platform::sdk::AdCardOverlay& card);
    // The screens that end a run, through taps on their buttons.
    enum class EndButton { None, Again, Revive, Decline, SecondRevive, SecondDecline, LevelStart };
    void EndScreens(engine::InputFrame& input);
    EndButton WantedButton() const;
    void FindButtons();
    void Steer(engine::InputFrame& input, GameManager* gm);
    void Lift(engine::InputFrame& input);
    // Frames until the bounce next comes down (at least 1).
    int FramesToLanding(const GameManager* gm) const;
    // The pool step nearest to a forward position.
    static StepController* StepNear(float z);
    // Where the step's root will be after `frames` more frames of its glide.
    static float GlideAhead(const StepController* step, const GameManager* gm, int frames);
    // The best lateral target on the step, its parts shifted sideways by `shift`.
    float BestX(const StepController* step, float shift);

    // A component found on an object, kept while the object's component list stays the same.
    template <class T>
    struct Found {
        const engine::GameObject* object = nullptr;
        std::uint64_t stamp = 0;
        T* component = nullptr;
    };
    // The player's controller (on PlayerInfo's object), or null.
    PlayerController* Controller();
    // The parts of a step BestX measures, each with its box collider.
    enum Part { Flag, ComboPoint, Jewel, ColorPoint, Model, Trap, kParts };
    const engine::BoxCollider* BoxOf(const engine::Transform* t, Part part);
    // The lateral span of the part's box collider, shifted by `shift`; false when there is
    // none that a ray could hit.
    bool SpanX(const engine::Transform* t, Part part, float shift, float& lo, float& hi);
    // The middle of a carried part when it is shown and can be hit.
    bool CarriedAt(const engine::Transform* t, Part part, float shift, float& x);
    // The skill's aim for this frame from the best one: the landing's error or wrong move,
    // then the target as it was reactionFrames frames ago.
    float Skilled(float best, float middle, int landing, float speed);
    float Uniform();  // in [0, 1)

    Options options;
    const GameManager* seenGm = nullptr;  // a new scene (delete all data) starts afresh
    GameState seenState = GameState::GDPR;
    int stateFrames = 0;
    // The end screens' buttons of the current scene, found once per scene.
    engine::GameObject* buttons[7] = {};
    EndButton pending = EndButton::None;  // the button being waited for
    int pressableFrames = 0;              // frames it has been pressable
    EndButton tapped = EndButton::None;   // the last button tapped, while its screen is up
    int tappedFrames = 0;                 // frames since that tap
    bool giveUpVideo = false;             // the video did not answer: decline the offer
    bool tapDown = false;                 // the tap finger is down, to be lifted next frame
    int cardDoneFrames = 0;               // frames since the card's countdown ran out
    engine::Vector2 tapPos;

    bool fingerDown = false;
    int gripSide = 0;  // where the next grip goes down: -1 left, 0 middle, +1 right
    engine::Vector2 fingerPos;
    bool aimed = false;  // the last frame moved or held the finger to `lastAim`
    float lastAim = 0;   // the player x the last frame's finger meant to give
    float residual = 0;  // how far the player ended from that aim

    float targetX = 0;
    const StepController* targetStep = nullptr;
    int lastLandingCounted = -1;
    Found<PlayerController> controller;
    Found<const engine::BoxCollider> boxes[kParts];

    // The skill's state: its generator, the current landing's draws, and the last targets.
    std::mt19937 skillRandom;
    int skillLanding = -1;
    bool skillWrong = false;
    float skillError = 0;
    float seenTargets[kMaxReaction + 1] = {};
    int seenCount = 0;  // targets kept since steering began (up to kMaxReaction + 1)
    int seenNext = 0;   // where the next one goes

    int runsStarted = 0;
    int missesAimed = 0;
    int wrongMoves = 0;
    int againPressed = 0;
    int revivesWatched = 0;
    int revivesDeclined = 0;
    int levelScreensLeft = 0;
    int cardsClosed = 0;
    AutoplayCalendar calendar;
};
