/*
 * Shifts the playing world back along z once the ball is far enough out. Recentre compares the
 * ball with twice the distance from ShiftDistance and hands the work to MoveBack, which lowers
 * positions and placement marks by one shared amount.
 */
#include "game/track/WorldOrigin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/ball/CameraFollow.h"
#include "game/flow/GameManager.h"
#include "game/profile/tarvScenceManager.h"
#include "game/track/StepList.h"

namespace WorldOrigin {
namespace {
constexpr double kReach = 16384.0;  // 2^14: a float's step there is 1/512 of a unit
}

double ShiftDistance() {
    const GameManager* gm = GameManager::Instance();
    const tarvScenceManager* scenery = tarvScenceManager::Instance();
    const double spacing = gm ? gm->movePos : 0.0;
    const double piece = scenery ? scenery->setDistance_Z : 0.0;
    // Both lengths are whole units in the game; anything else cannot be shifted exactly.
    if (!(spacing >= 1 && piece >= 1) || spacing != std::floor(spacing) ||
        piece != std::floor(piece))
        return 0;
    // With a spacing of 5 and a piece of 60 the unit is 300; 54 of them fit in 16384, giving
    // 16200. A unit above 16384 gives 0, which Recentre takes as no shift.
    const double unit = spacing * piece;
    return std::floor(kReach / unit) * unit;
}

double Recentre(engine::Transform* ball) {
    if (!ball) return 0;
    const double d = ShiftDistance();
    // With a distance of 16200 the ball moves at z 32400 and lands at 16200, still ahead of the
    // origin.
    if (d <= 0 || ball->position().z < 2 * d) return 0;
    MoveBack(ball, static_cast<float>(d));
    return d;
}

void MoveBack(engine::Transform* ball, float back) {
    const auto shift = [back](engine::Transform* t) {
        if (!t) return;
        engine::Vector3 p = t->position();
        p.z -= back;
        t->SetPosition(p);
    };
    shift(ball);
    if (StepList* track = StepList::Instance()) {
        for (StepController* step : track->stepList)
            if (step) step->SetPos(step->Pos() - engine::Vector3{0, 0, back});
        // The mark must move with the steps, or the next recycled step would be put down `back`
        // units too far ahead.
        track->endStepPos_Z -= back;
    }
    if (tarvScenceManager* scenery = tarvScenceManager::Instance()) scenery->ShiftBack(back);
    // The cameras that follow the ball (they are scene roots).
    if (engine::Scene* scene = engine::SceneManager::Active()) {
        for (engine::GameObject* root : scene->Roots())
            if (root->GetComponent<CameraFollow>()) shift(root->transform());
    }
}

}  // namespace WorldOrigin
