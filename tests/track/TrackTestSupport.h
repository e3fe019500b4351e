// Shared pieces of the track tests: the real scene with the track's singletons at hand, a
// landing as the ball makes it (step count, NowStep, EndStepID), what a step carries as seen
// from its objects, and a scripted source for the steps' rolls that records every draw.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "game/track/StepMoveAnim.h"
#include "tests/support/GameHarness.h"

namespace tracktest {

enum class Content { None, Jewel, ComboPoint, ColorPoint, Trap, Flag, Several };

inline const char* Name(Content c) {
    switch (c) {
        case Content::None:
            return "none";
        case Content::Jewel:
            return "jewel";
        case Content::ComboPoint:
            return "combo point";
        case Content::ColorPoint:
            return "colour point";
        case Content::Trap:
            return "trap";
        case Content::Flag:
            return "flag";
        case Content::Several:
            return "several";
    }
    return "?";
}

// A carried object is in play while it sits near its step; hidden ones are 999 or more away.
inline bool Shown(const engine::Transform* t) {
    return std::fabs(t->localPosition.x) < 100.0f;
}

inline Content Carried(const StepController* step) {
    const std::pair<const engine::Transform*, Content> objects[] = {
        {step->jewelPos, Content::Jewel},
        {step->comboPointPos, Content::ComboPoint},
        {step->colorPointPos, Content::ColorPoint},
        {step->trapPos, Content::Trap},
        {step->flagPos, Content::Flag}};
    Content found = Content::None;
    for (const auto& [t, c] : objects) {
        if (!Shown(t)) continue;
        found = found == Content::None ? c : Content::Several;
    }
    return found;
}

inline bool Gliding(const StepController* step) {
    return step->stepMoveAnim->isMove;
}

// Whether the whole step is in play (not moved 999 units to the side).
inline bool InPlay(const StepController* step) {
    return std::fabs(step->transform()->localPosition.x) < 100.0f;
}

// The step's place on the track, counted in steps from the start.
inline int TrackPosition(const StepController* step) {
    return static_cast<int>(std::lround(step->Pos().z / GameManager::Instance()->movePos));
}

// The real scene, set up for a mode: the run values reset, the stage row chosen and the
// track laid out, as the start screen's mode buttons do.
class TrackScene {
public:
    explicit TrackScene(GameHarness::Options options = {}) : harness(options) {
        harness.Frames(2);
        gm = GameManager::Instance();
        track = StepList::Instance();
        info = PlayerInfo::Instance();
    }

    void SetMode(GameStageType mode) {
        gm->SetM_GameStageType(mode);
        info->Init();
        gm->Init();
    }

    StepController* Step(int id) const { return track->stepList.at(static_cast<std::size_t>(id)); }

    // One landing as the ball makes it: the step count grows first (which ramps the endless
    // speed), then the landed step becomes NowStep and EndStepID advances the track.
    void Land(StepController* on = nullptr) {
        info->SetStepNum(info->StepNum() + 1);
        if (on) track->SetNowStep(on);
        track->SetEndStepID(0);
    }

    GameHarness harness;
    GameManager* gm = nullptr;
    StepList* track = nullptr;
    PlayerInfo* info = nullptr;
};

// A stage row with nothing on it: every probability 0, no lateral classes.
inline GameStage PlainStage() {
    GameStage stage;
    stage.speed = 1;
    stage.step_P.assign(10, 0.0f);
    return stage;
}

// Scripts the steps' rolls while it lives. Integers come from the queue (an empty queue
// gives the upper bound, which fails every probability below 1); values are the middle of
// their range unless queued. Every draw is recorded as "i a b" or "v min max".
class ScriptedRolls {
public:
    ScriptedRolls() {
        StepController::rollInteger = [this](int a, int b) {
            draws.push_back("i " + std::to_string(a) + " " + std::to_string(b));
            if (ints.empty()) return b;
            const int r = ints.front();
            ints.pop_front();
            EXPECT_GE(r, a) << "scripted roll below the range";
            EXPECT_LE(r, b) << "scripted roll above the range";
            return r;
        };
        StepController::rollValue = [this](float min, float max) {
            draws.push_back("v " + Format(min) + " " + Format(max));
            if (values.empty()) return (min + max) / 2;
            const float v = values.front();
            values.pop_front();
            return v;
        };
    }
    ~ScriptedRolls() {
        StepController::rollInteger = nullptr;
        StepController::rollValue = nullptr;
    }
    ScriptedRolls(const ScriptedRolls&) = delete;
    ScriptedRolls& operator=(const ScriptedRolls&) = delete;

    static std::string Format(float f) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
        return buf;
    }

    std::deque<int> ints;
    std::deque<float> values;
    std::vector<std::string> draws;
};

}  // namespace tracktest
