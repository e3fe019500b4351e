// The close-up camera at the end of a run: at a death and at a level clear it stands before
// the ball's face (whatever way the ball's model is turned) with the horizon level, close
// enough for a portrait and far enough that the ball does not fill the picture, and the
// face it sees is the one the score set.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "game/ball/Camera3Controller.h"
#include "game/ball/EmojiCtrl.h"
#include "game/ball/SphereAnim.h"
#include "tests/ui/EndScreensSupport.h"

namespace {

using endscreens::EndScreenScene;

float Dot(const engine::Vector3& a, const engine::Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(const engine::Vector3& v) {
    return std::sqrt(Dot(v, v));
}

class CloseUp : public EndScreenScene {
protected:
    // The close-up looks at the ball's centre from the side its face looks to, upright.
    void ExpectPortrait() {
        Camera3Controller* close = Camera3Controller::Instance();
        ASSERT_TRUE(close->gameObject()->activeInHierarchy());
        engine::Transform* cam = close->transform();
        engine::Transform* model = cam->parent();
        const engine::Vector3 ball = model->position();
        const engine::Vector3 toBall = ball - cam->position();
        const float distance = Length(toBall);
        const engine::Vector3 forward = cam->rotation() * engine::Vector3{0, 0, 1};
        EXPECT_GT(Dot(forward, toBall / distance), 0.999f) << "looks at the ball";
        engine::Vector3 face = model->rotation() * engine::Vector3{0, 0, -1};
        face.y = 0;
        face = face / Length(face);
        EXPECT_LT(Dot(toBall / distance, face), -0.9f) << "from the face's side, not behind it";
        const engine::Vector3 right = cam->rotation() * engine::Vector3{1, 0, 0};
        EXPECT_NEAR(right.y, 0, 1e-3f) << "the horizon is level";
        // The ball's width takes about a third to two thirds of the picture's width.
        const auto* camera = close->gameObject()->GetComponent<engine::Camera>();
        const float halfHeight = std::tan(camera->fieldOfView * 0.5f * 0.0174533f);
        const float halfWidth = halfHeight * camera->aspect();
        const float share = (0.5f / distance) / halfWidth;
        EXPECT_GT(share, 0.3f);
        EXPECT_LT(share, 0.75f);
    }
};

TEST_F(CloseUp, AtADeathItIsAPortraitOfTheFinalFace) {
    Launch(false);
    Mode(GameStageType::normall);
    StartRun();
    game->Frames(60);
    Info()->SetNowScore(1500);
    Die();
    game->Frames(2);
    ExpectPortrait();
    EmojiCtrl* face = Info()->NowModelInfo().Emoji();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->prevEyeIndex, 2) << "wanwanxiao for 1000 to 1999";
    ASSERT_NE(face->hongyun, nullptr);
    EXPECT_TRUE(face->hongyun->activeSelf()) << "its blush";
}

TEST_F(CloseUp, AtALevelClearTheBallTurnedRoundIsStillSeenFaceOn) {
    Launch(false);
    Mode(GameStageType::challenge);
    StartRun();
    game->Frames(60);
    SphereAnim::Instance()->ClearLevel();
    for (int f = 0; f < 60; ++f) {
        game->Frames(1);
        ExpectPortrait();
        if (HasFailure()) return;
    }
}

}  // namespace
