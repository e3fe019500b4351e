// Touches and the mouse from pointer events: phases frame by frame, taps inside one frame,
// several fingers, the primary finger driving the mouse, and the keys still working.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTestScene.h"
#include "engine/input/Input.h"

using namespace engine;
using Kind = PointerEvent::Kind;

namespace {

struct InputTest : ::testing::Test {
    EngineTestScene s;
    std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> out;
        for (int i = 0; i < Input::touchCount(); ++i) out.push_back(Input::GetTouch(i).phase);
        return out;
    }
};

using P = TouchPhase;

}  // namespace

TEST_F(InputTest, AFingerGoesThroughBeganMovedStationaryEnded) {
    struct Step {
        std::vector<PointerEvent> events;
        std::vector<TouchPhase> phases;
        bool mouse, mouseDown, mouseUp;
    };
    const Step steps[] = {
        {{{Kind::Down, 0, {100, 200}}}, {P::Began}, true, true, false},
        {{}, {P::Stationary}, true, false, false},
        {{{Kind::Move, 0, {120, 200}}}, {P::Moved}, true, false, false},
        {{{Kind::Move, 0, {120, 200}}}, {P::Stationary}, true, false, false},  // same place
        {{{Kind::Up, 0, {130, 210}}}, {P::Ended}, false, false, true},
        {{}, {}, false, false, false},
    };
    int frame = 0;
    for (const Step& step : steps) {
        s.input.pointers = step.events;
        s.Frames(1);
        EXPECT_EQ(Phases(), step.phases) << "frame " << frame;
        EXPECT_EQ(Input::GetMouseButton(0), step.mouse) << "frame " << frame;
        EXPECT_EQ(Input::GetMouseButtonDown(0), step.mouseDown) << "frame " << frame;
        EXPECT_EQ(Input::GetMouseButtonUp(0), step.mouseUp) << "frame " << frame;
        ++frame;
    }
    EXPECT_EQ(Input::mousePosition().x, 130);  // where the finger left
    EXPECT_EQ(Input::mousePosition().y, 210);
}

TEST_F(InputTest, PositionsAndDeltasAreInScreenPixels) {
    s.input.Pointer(Kind::Down, 3, {10, 20});
    s.Frames(1);
    s.input.Pointer(Kind::Move, 3, {15, 20});
    s.input.Pointer(Kind::Move, 3, {18, 26});
    s.Frames(1);
    const Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 3);
    EXPECT_EQ(t.position, (Vector2{18, 26}));
    EXPECT_EQ(t.deltaPosition, (Vector2{8, 6}));
    EXPECT_EQ(Input::mousePosition().x, 18);
    s.Frames(1);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenAsBeganThenEnded) {
    s.input.Pointer(Kind::Down, 0, {50, 60});
    s.input.Pointer(Kind::Up, 0, {50, 60});
    s.Frames(1);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{P::Began});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    s.Frames(1);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{P::Ended});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    s.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SeveralFingersAndThePrimaryOneDrivingTheMouse) {
    s.input.Pointer(Kind::Down, 0, {100, 100});
    s.Frames(1);
    s.input.Pointer(Kind::Down, 1, {500, 500});
    s.input.Pointer(Kind::Move, 1, {510, 500});  // began this frame: stays Began
    s.Frames(1);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{P::Stationary, P::Began}));
    EXPECT_EQ(Input::mousePosition().x, 100);  // the second finger does not move the mouse
    EXPECT_FALSE(Input::GetMouseButtonDown(0));

    // The primary lifts: the mouse button goes up although a finger stays down, and the
    // remaining finger does not take the mouse over.
    s.input.Pointer(Kind::Up, 0, {100, 100});
    s.input.Pointer(Kind::Cancel, 1, {520, 500});
    s.Frames(1);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{P::Ended, P::Canceled}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    s.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    // Events for fingers that are not down are ignored; a hover moves only the mouse.
    s.input.Pointer(Kind::Move, 7, {1, 1});
    s.input.Pointer(Kind::Up, 8, {1, 1});
    s.input.Pointer(Kind::Hover, 0, {300, 400});
    s.Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition().x, 300);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));

    const Touch none = Input::GetTouch(3);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, P::Canceled);
}

TEST_F(InputTest, NoMoreThanTheMostFingersAtOnce) {
    for (int i = 0; i < Input::kMaxTouches + 3; ++i) s.input.Pointer(Kind::Down, i, {1, 1});
    s.Frames(1);
    EXPECT_EQ(Input::touchCount(), Input::kMaxTouches);
    EXPECT_EQ(Input::GetTouch(Input::kMaxTouches - 1).fingerId, Input::kMaxTouches - 1);
    // The extra fingers were never down: their moves and ups are ignored.
    s.input.Pointer(Kind::Up, Input::kMaxTouches + 1, {1, 1});
    s.Frames(1);
    EXPECT_EQ(Phases(), std::vector<TouchPhase>(Input::kMaxTouches, P::Stationary));
}

TEST_F(InputTest, ARepeatedDownEndsTheOldTouchAndBeginsANewOne) {
    s.input.Pointer(Kind::Down, 0, {1, 1});
    s.input.Pointer(Kind::Down, 1, {2, 2});
    s.Frames(2);
    s.input.Pointer(Kind::Down, 0, {9, 9});  // finger 0 again, without an up between
    s.Frames(1);
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{P::Ended, P::Stationary, P::Began}));
    EXPECT_EQ(Input::GetTouch(2).position, (Vector2{9, 9}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));  // the primary lifted; finger 1 was still down
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, KeysStillWorkBesidePointers) {
    s.input.keysDown.push_back(KeyCode::Escape);
    s.input.Pointer(Kind::Down, 0, {1, 1});
    s.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::touchCount(), 1);
    s.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::Reset();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}
