// Forward motion, the scenery conveyor, the camera follow and the extra cameras, in the real
// scene "Game" driven frame by frame. Where a test places the player by hand it first sets
// the game speed to 0, so that the ball neither bounces nor advances on its own.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/ball/Camera1Controller.h"
#include "game/ball/Camera2Controller.h"
#include "game/ball/Camera3Controller.h"
#include "game/ball/CameraFollow.h"
#include "game/ball/PlayerMove.h"
#include "game/flow/GameManager.h"
#include "game/profile/tarvScenceManager.h"
#include "game/track/StepList.h"
#include "tests/support/GameHarness.h"

namespace {

using engine::Vector3;

constexpr float kTol = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTol) << what;
    EXPECT_NEAR(actual.y, expected.y, kTol) << what;
    EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

class MotionRun : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        for (int i = 0; i < 10 && Gm()->gameState != GameState::Start; ++i) game->Frames(1);
        ASSERT_EQ(Gm()->gameState, GameState::Start);
        ASSERT_NE(PlayerMove::Instance(), nullptr);
        camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        follow = camera->gameObject()->GetComponent<CameraFollow>();
        ASSERT_NE(follow, nullptr);
    }

    static GameManager* Gm() { return GameManager::Instance(); }
    static engine::Transform* Player() { return PlayerMove::Instance()->transform(); }
    static tarvScenceManager* Scenery() { return tarvScenceManager::Instance(); }
    Vector3 CameraPos() const { return camera->transform()->position(); }
    // The game state set directly, speed 0: nothing moves unless the test moves it.
    void Hold(GameState state) {
        Gm()->m_speed = 0;
        Gm()->SetGameState(state);
    }
    void PlacePlayer(Vector3 p) { Player()->SetPosition(p); }

    std::unique_ptr<GameHarness> game;
    engine::Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
};

// ---- forward motion ------------------------------------------------------------------------

TEST_F(MotionRun, PlayAdvancesMovePosTimesSpeedPerSecondAlongZ) {
    const Vector3 start = Player()->position();
    EXPECT_EQ(start, PlayerMove::Instance()->startPos);
    Gm()->SetGameState(GameState::Play);
    const float speed = Gm()->Speed();
    ASSERT_GT(speed, 0);
    const float perFrame = Gm()->movePos * speed * engine::Time::deltaTime();
    // Less than one bounce, so no landing moves the player to a step in between.
    for (int frame = 1; frame <= 30; ++frame) {
        game->Frames(1);
        const Vector3 p = Player()->position();
        ASSERT_NEAR(p.z, start.z + perFrame * static_cast<float>(frame), kTol) << frame;
        ASSERT_EQ(p.x, start.x);
        ASSERT_EQ(p.y, start.y);
    }

    // A faster speed is followed from the next frame on.
    Gm()->m_speed = 2 * speed;
    const float z = Player()->position().z;
    game->Frames(1);
    EXPECT_NEAR(Player()->position().z - z, 2 * perFrame, kTol);
}

TEST_F(MotionRun, NoOtherStateMovesThePlayer) {
    for (GameState state :
         {GameState::Start, GameState::Guid, GameState::Stop, GameState::StageClear}) {
        Gm()->SetGameState(state);
        const Vector3 before = Player()->position();
        game->Frames(20);
        EXPECT_EQ(Player()->position(), before) << ToString(state);
    }
}

// ---- the scenery conveyor ------------------------------------------------------------------

TEST_F(MotionRun, EachPieceLengthPassedSendsOnePieceAhead) {
    tarvScenceManager* scenery = Scenery();
    ASSERT_NE(scenery, nullptr);
    const float length = scenery->setDistance_Z;
    ASSERT_GT(length, 0);
    ASSERT_EQ(scenery->nowList.size(), 4u);
    EXPECT_EQ(PlayerMove::Instance()->targetScenceEndZ, length);
    EXPECT_EQ(scenery->EndSceneID(), 3);  // four pieces laid from z = 0

    Hold(GameState::Play);
    PlacePlayer({0, 0, length});  // not beyond the mark yet
    game->Frames(1);
    EXPECT_EQ(scenery->EndSceneID(), 3);
    EXPECT_EQ(PlayerMove::Instance()->targetScenceEndZ, length);

    PlacePlayer({0, 0, length + 0.01f});
    game->Frames(1);
    EXPECT_EQ(scenery->EndSceneID(), 0);
    EXPECT_EQ(PlayerMove::Instance()->targetScenceEndZ, 2 * length);
    EXPECT_EQ(scenery->nowList[0]->position().z, 4 * length)
        << "the first piece went to the far end";
    game->Frames(5);
    EXPECT_EQ(scenery->EndSceneID(), 0) << "standing still sends nothing more";

    // Far ahead in one jump: still one piece a frame, until the mark has caught up.
    PlacePlayer({0, 0, 5.5f * length});
    int moves = 0;
    for (int frame = 0; frame < 10; ++frame) {
        const float mark = PlayerMove::Instance()->targetScenceEndZ;
        game->Frames(1);
        const float grown = PlayerMove::Instance()->targetScenceEndZ - mark;
        ASSERT_TRUE(grown == 0 || grown == length) << grown;
        moves += grown > 0;
    }
    EXPECT_EQ(moves, 4);  // marks at 2, 3, 4 and 5 piece lengths were passed
    EXPECT_EQ(PlayerMove::Instance()->targetScenceEndZ, 6 * length);
    EXPECT_EQ(scenery->EndSceneID(), 0) << "ids 1, 2, 3 and 0 again";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(scenery->nowList[static_cast<std::size_t>(i)]->position().z,
                  static_cast<float>(i == 0 ? 8 : 4 + i) * length)
            << "piece " << i;
}

// ---- revive and the next run -------------------------------------------------------------

TEST_F(MotionRun, ReviveAndNextRunPutPlayerCameraAndSceneryBack) {
    tarvScenceManager* scenery = Scenery();
    const float length = scenery->setDistance_Z;
    const Vector3 playerStart = Player()->position();
    const Vector3 cameraStart = CameraPos();

    Gm()->SetGameState(GameState::Play);
    game->Frames(30);
    Hold(GameState::Play);
    PlacePlayer({1.5f, 0, 2.5f * length});
    game->Frames(3);  // two pieces sent ahead, the camera on its way
    ASSERT_EQ(scenery->EndSceneID(), 1);
    ASSERT_NE(CameraPos(), cameraStart);

    // A second revive in the same run is set up like the first.
    for (GameState again : {GameState::Revive, GameState::Start, GameState::Revive}) {
        Gm()->SetGameState(again);
        game->Frames(1);
        ExpectNear(Player()->position(), playerStart, ToString(again).data());
        ExpectNear(CameraPos(), cameraStart, ToString(again).data());
        EXPECT_EQ(PlayerMove::Instance()->targetScenceEndZ, length);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(scenery->nowList[static_cast<std::size_t>(i)]->position().z,
                      static_cast<float>(i) * length)
                << ToString(again) << " piece " << i;
        EXPECT_EQ(scenery->EndSceneID(), 3);

        // Once per entry: moving the player while the state lasts is not undone.
        PlacePlayer({0.5f, 0, 3});
        game->Frames(2);
        EXPECT_EQ(Player()->position().z, 3) << ToString(again);

        // Play re-arms the set-up for the next time.
        Hold(GameState::Play);
        PlacePlayer({-1, 0, 2.5f * length});
        game->Frames(3);
        ASSERT_EQ(scenery->EndSceneID(), 1);
    }
}

// ---- the camera follow ---------------------------------------------------------------------

TEST_F(MotionRun, CameraLagsBehindFollowingHalfTheSidewaysOffsetAtItsHeight) {
    const Vector3 start = CameraPos();
    const Vector3 offset =
        start - Vector3{Player()->position().x * 0.5f, 0, Player()->position().z};
    ExpectNear(follow->distance, offset, "offset from the followed point");

    Hold(GameState::Play);
    PlacePlayer({2, 0, 12});
    const Vector3 target = Vector3{1, 0, 12} + offset;
    game->Frames(1);
    // One frame closes _speed x 1/60 of the gap.
    const float share = 5 * engine::Time::deltaTime();
    ExpectNear(CameraPos(), start + (target - start) * share, "after one frame");
    game->Frames(600);
    ExpectNear(CameraPos(), target, "settled");
    EXPECT_NEAR(CameraPos().y, start.y, kTol) << "the height is kept";

    // In the states without play it stays where it is.
    for (GameState state : {GameState::Guid, GameState::Stop, GameState::StageClear}) {
        Hold(state);
        PlacePlayer({-2, 0, 30});
        const Vector3 before = CameraPos();
        game->Frames(10);
        EXPECT_EQ(CameraPos(), before) << ToString(state);
    }
}

TEST_F(MotionRun, FollowRateAndSidewaysShareAreSceneValues) {
    struct Case {
        float speed, dis;
        float share;  // of the gap closed in one frame
    };
    // A rate of 60 or more per second closes the whole gap in a frame and never overshoots.
    for (const Case c : {Case{12, 0.5f, 0.2f}, Case{60, 1, 1}, Case{300, 0, 1}}) {
        Gm()->SetGameState(GameState::Start);  // the camera back at its start place
        game->Frames(1);
        follow->_speed = c.speed;
        follow->_dis = c.dis;
        const Vector3 start = CameraPos();
        Hold(GameState::Play);
        PlacePlayer({2, 0, 6});
        game->Frames(1);
        const Vector3 target = Vector3{2 * c.dis, 0, 6} + follow->distance;
        ExpectNear(CameraPos(), start + (target - start) * c.share, "one frame");
    }
}

TEST_F(MotionRun, MainCameraShowsTheBallLowAndTheStepsAhead) {
    // The ball near the bottom of the portrait screen, in the middle.
    const Vector3 ball = camera->WorldToScreenPoint(Player()->position());
    EXPECT_GT(ball.z, 0);
    EXPECT_NEAR(ball.x, engine::Screen::width / 2.0f, 1);
    EXPECT_GT(ball.y, 0);
    EXPECT_LT(ball.y, engine::Screen::height * 0.4f);
    // The next ten steps, wherever they lie across the track (up to 2.4 to the side).
    StepList* track = StepList::Instance();
    ASSERT_NE(track, nullptr);
    ASSERT_GE(track->stepList.size(), 11u);
    for (int i = 1; i <= 10; ++i) {
        const float z = track->stepList[static_cast<std::size_t>(i)]->transform()->position().z;
        for (float x : {-2.4f, 2.4f}) {
            const Vector3 s = camera->WorldToScreenPoint({x, 0, z});
            EXPECT_GT(s.z, 0) << i;
            EXPECT_GE(s.x, 0) << "step " << i << " at x " << x;
            EXPECT_LE(s.x, static_cast<float>(engine::Screen::width))
                << "step " << i << " at x " << x;
            EXPECT_GT(s.y, ball.y) << i;
            EXPECT_LE(s.y, static_cast<float>(engine::Screen::height)) << i;
        }
    }
}

// ---- the extra cameras ---------------------------------------------------------------------

TEST_F(MotionRun, ExtraCamerasStartHiddenAndShowOnlyWhenAsked) {
    Camera1Controller* camera1 = Camera1Controller::Instance();
    Camera2Controller* camera2 = Camera2Controller::Instance();
    Camera3Controller* camera3 = Camera3Controller::Instance();
    ASSERT_NE(camera1, nullptr);
    ASSERT_NE(camera2, nullptr);
    ASSERT_NE(camera3, nullptr);
    EXPECT_EQ(camera3->transform()->Path(), Camera3Controller::kPath);
    for (engine::Component* c :
         std::initializer_list<engine::Component*>{camera1, camera2, camera3}) {
        EXPECT_FALSE(c->gameObject()->activeSelf()) << c->gameObject()->name;
        EXPECT_NE(c->gameObject()->GetComponent<engine::Camera>(), nullptr)
            << c->gameObject()->name;
        EXPECT_NE(c->gameObject()->tag, "MainCamera");
    }
    // A run does not show them.
    Gm()->SetGameState(GameState::Play);
    game->Frames(10);
    EXPECT_FALSE(camera1->gameObject()->activeSelf());
    EXPECT_FALSE(camera3->gameObject()->activeSelf());

    const Vector3 camera2Place = camera2->transform()->position();
    camera1->SetCamera(true);
    camera3->SetCamera(true);
    camera2->ShowCamera({5, 5, 5});
    game->Frames(1);
    EXPECT_TRUE(camera1->gameObject()->activeInHierarchy());
    EXPECT_TRUE(camera3->gameObject()->activeInHierarchy());
    EXPECT_TRUE(camera2->IsShown());
    EXPECT_EQ(camera2->transform()->position(), camera2Place) << "the argument is not used";
    EXPECT_EQ(engine::Camera::main(), camera) << "the main camera stays the main one";
    camera1->SetCamera(false);
    camera3->SetCamera(false);
    camera2->HideCamera();
    EXPECT_FALSE(camera1->gameObject()->activeSelf());
    EXPECT_FALSE(camera3->gameObject()->activeSelf());
    EXPECT_FALSE(camera2->IsShown());
}

// Before the close-up camera's component has been created (the scene is still being built),
// its getter finds it on the hidden object at its path.
TEST(MotionCamera3, GetterFindsTheHiddenObjectBeforeCreation) {
    ASSERT_EQ(Camera3Controller::Instance(), nullptr);
    engine::Scene scene("camera3");
    scene.BeginBuild();
    engine::GameObject* player = scene.CreateObject("Player");
    engine::GameObject* sphere = scene.CreateObject("Sphere", player->transform());
    engine::GameObject* model = scene.CreateObject("Model", sphere->transform());
    engine::GameObject* camera = scene.CreateObject("Camera3", model->transform());
    camera->SetActive(false);
    auto* controller = camera->AddComponent<Camera3Controller>();
    EXPECT_EQ(Camera3Controller::Instance(), controller);
    scene.EndBuild();
    EXPECT_EQ(Camera3Controller::Instance(), controller);
}

}  // namespace
