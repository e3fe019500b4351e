// Steering in the real scene "Game": fingers go down, move and lift through the input
// system in screen pixels (origin bottom-left), and the player's x is checked against the
// world points the main camera gives for them. The game speed is 0, so the ball stays on
// its step and the player does not advance; the camera follows no sideways movement
// (_dis 0) unless a test says otherwise, so the screen-to-world mapping holds still.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/Loop.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/PlayerController.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::PointerEvent;
using engine::Vector2;

constexpr float kSteerTol = 1e-4f;

class Steering : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        for (int i = 0; i < 10 && Gm()->gameState != GameState::Start; ++i) game->Frames(1);
        ASSERT_EQ(Gm()->gameState, GameState::Start);
        controller = PlayerInfo::Instance()->gameObject()->GetComponent<PlayerController>();
        ASSERT_NE(controller, nullptr);
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        follow = camera->gameObject()->GetComponent<CameraFollow>();
        follow->_dis = 0;
    }
    void Play() {
        Gm()->SetGameState(GameState::Play);
        Gm()->m_speed = 0;
    }

    static GameManager* Gm() { return GameManager::Instance(); }
    float X() const { return controller->transform()->position().x; }
    void SetX(float x) {
        engine::Vector3 p = controller->transform()->position();
        p.x = x;
        controller->transform()->SetPosition(p);
    }
    // World x under a screen point at a depth, as the main camera sees it now.
    float WorldX(Vector2 s, float depth) const {
        return camera->ScreenToWorldPoint({s.x, s.y, depth}).x;
    }

    // One frame carrying the given pointer events.
    void Frame(std::initializer_list<PointerEvent> events = {}) {
        game->input.Clear();
        for (const PointerEvent& e : events) game->input.pointers.push_back(e);
        engine::Loop::Tick(game->input);
    }
    static PointerEvent Down(int id, Vector2 p) { return {PointerEvent::Kind::Down, id, p}; }
    static PointerEvent Move(int id, Vector2 p) { return {PointerEvent::Kind::Move, id, p}; }
    static PointerEvent Up(int id, Vector2 p) { return {PointerEvent::Kind::Up, id, p}; }
    static PointerEvent Hover(Vector2 p) { return {PointerEvent::Kind::Hover, 0, p}; }

    std::unique_ptr<GameHarness> game;
    PlayerController* controller = nullptr;
    engine::Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
};

// A drag from a to b moves the player by 1.25 x (world b - world a) + 0.25 x world a: the
// reference (player x - finger x) is not scaled, so even a finger that goes down and rests
// shifts the player by a quarter of its world x.
TEST_F(Steering, DragMovesByOneAndAQuarterTheWorldDistancePlusAQuarterOfTheReference) {
    struct Case {
        float startX;
        Vector2 from, to;
    };
    const Case cases[] = {
        {0, {200, 300}, {500, 300}},     // to the right, from left of centre
        {0, {600, 300}, {100, 700}},     // to the left, from right of centre
        {1.5f, {360, 300}, {560, 900}},  // from the centre line: no quarter term
        {-1, {150, 300}, {150, 300}},    // a finger that rests
        {0, {360, 300}, {720, 300}},     // to the screen's edge: off the track, nothing stops it
    };
    Play();
    for (const Case& c : cases) {
        SetX(c.startX);
        Frame({Down(1, c.from)});
        EXPECT_EQ(X(), c.startX) << "the touch-down itself does not move";
        const float a = WorldX(c.from, 10), b = WorldX(c.to, 10);
        Frame({Move(1, c.to)});
        EXPECT_NEAR(X(), c.startX + 1.25f * (b - a) + 0.25f * a, kSteerTol) << c.to.x;
        Frame();  // held still: stays
        EXPECT_NEAR(X(), c.startX + 1.25f * (b - a) + 0.25f * a, kSteerTol) << c.to.x;
        Frame({Up(1, c.to)});
        Frame();
        EXPECT_NEAR(X(), c.startX + 1.25f * (b - a) + 0.25f * a, kSteerTol) << "lifted";
    }
    EXPECT_GT(X(), 3.4f) << "the last drag left the track (steps lie within 2.4 + 1 of the centre)";
}

TEST_F(Steering, TwoFingersHoldTheBall) {
    Play();
    Frame({Down(1, {300, 300})});
    Frame({Move(1, {400, 300})});
    const float held = X();
    Frame({Down(2, {100, 500})});
    Frame({Move(1, {700, 300}), Move(2, {0, 500})});
    Frame();
    EXPECT_EQ(X(), held);
    // The second finger lifted: the first steers again, with the reference it began with.
    const float reference = controller->disX;
    Frame({Up(2, {0, 500})});
    Frame({Move(1, {650, 300})});
    EXPECT_NEAR(X(), reference + 1.25f * WorldX({650, 300}, 10), kSteerTol);
}

TEST_F(Steering, OnlyPlaySteers) {
    for (GameState state : {GameState::Start, GameState::Guid, GameState::Stop, GameState::Revive,
                            GameState::StageClear}) {
        Gm()->SetGameState(state);
        Gm()->m_speed = 0;
        Frame();
        const float before = X();
        Frame({Down(1, {100, 300})});
        Frame({Move(1, {600, 300})});
        Frame({Up(1, {600, 300})});
        Frame();
        EXPECT_EQ(X(), before) << ToString(state);
    }
}

// The start and tutorial buttons take the reference under the finger at depth 14, so a
// finger still down from the button steers at once; a new touch takes its own at depth 10.
TEST_F(Steering, FingerHeldFromTheButtonIntoTheRunUsesTheDepth14Reference) {
    enum class Button { Start, Guid };
    for (Button button : {Button::Start, Button::Guid}) {
        Gm()->SetGameState(GameState::Start);
        Frame();
        Gm()->SetM_GameStageType(GameStageType::normall);
        PlayerInfo::Instance()->SetStartGameNum(5);  // not the first run: no tutorial
        SetX(0.5f);
        const Vector2 finger{520, 200};
        Frame({Down(7, finger)});
        if (button == Button::Start) {
            controller->OnStartGameButtonClick();
        } else {
            Gm()->SetGameState(GameState::Guid);
            controller->OnGuidButtonClick();
        }
        ASSERT_EQ(Gm()->gameState, GameState::Play);
        Gm()->m_speed = 0;
        const float ref14 = WorldX(finger, 14);
        EXPECT_NEAR(controller->pos1.x, ref14, kSteerTol);
        EXPECT_NEAR(controller->disX, 0.5f - ref14, kSteerTol);

        Frame();  // the finger rests
        EXPECT_NEAR(X(), 0.5f - ref14 + 1.25f * WorldX(finger, 10), kSteerTol);
        const Vector2 moved{300, 260};
        Frame({Move(7, moved)});
        EXPECT_NEAR(X(), 0.5f - ref14 + 1.25f * WorldX(moved, 10), kSteerTol);

        // Lifted and down again: the reference is taken anew, at depth 10.
        Frame({Up(7, moved)});
        Frame();
        const float x = X();
        const Vector2 again{640, 400};
        Frame({Down(8, again)});
        Frame();
        EXPECT_NEAR(X(), x + 0.25f * WorldX(again, 10), kSteerTol);
        Frame({Up(8, again)});
        Frame();
    }
}

TEST_F(Steering, MouseControlSetsXFromTheMouseAlone) {
    controller->isController = true;
    Play();
    SetX(3);
    const Vector2 mouse{500, 640};
    Frame({Hover(mouse)});
    EXPECT_NEAR(X(), 1.25f * WorldX(mouse, 10), kSteerTol);
    // With a finger down the mouse follows the finger and has the last word.
    const Vector2 finger{100, 200};
    Frame({Down(1, finger)});
    Frame({Move(1, {150, 200})});
    EXPECT_NEAR(X(), 1.25f * WorldX({150, 200}, 10), kSteerTol);

    // Without the setting the mouse alone does nothing.
    Frame({Up(1, {150, 200})});
    Frame();
    controller->isController = false;
    const float before = X();
    Frame({Hover({700, 640})});
    EXPECT_EQ(X(), before);
}

// With the real follow (half the sideways offset) the camera moves under a resting finger;
// the steering must settle rather than run away.
TEST_F(Steering, RestingFingerSettlesWhileTheCameraFollows) {
    follow->_dis = 0.5f;
    Play();
    Frame({Down(1, {360, 300})});
    Frame({Move(1, {650, 300})});
    float last = X();
    for (int i = 0; i < 600; ++i) {
        Frame();
        ASSERT_TRUE(std::isfinite(X()));
        ASSERT_LT(std::fabs(X()), 20);
        if (i > 540) {
            EXPECT_NEAR(X(), last, 1e-3f) << i;
        }
        last = X();
    }
    EXPECT_GT(X(), 0);
}

}  // namespace
