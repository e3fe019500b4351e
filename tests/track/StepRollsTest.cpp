// What a step carries, rolled from a stage row with a scripted source of random numbers: the
// fixed order of the rolls (lateral class, colour point, glide, combo, trap, gem), the
// lateral classes and their bounds, the glide, pending and starting combo runs, the trap
// before the gem, the colour step, the plain steps at the start, and rows the steps cannot
// use as written (short offset lists, probabilities outside 0..1).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/track/TrackTestSupport.h"

using namespace tracktest;
using Draws = std::vector<std::string>;

namespace {

class StepRolls : public ::testing::Test {
protected:
    StepRolls() {
        scene.SetMode(GameStageType::normall);
        step = scene.Step(8);
        // Step 8 is free: it is not the colour step and no combo run is pending.
        scene.track->SetColorStepID(20);
        scene.track->SetComboPointNum(0);
        stage = PlainStage();
        rolls.draws.clear();  // the set-up above rolled the whole pool
    }
    // Rolls step 8 as a recycled step (no return to its start position).
    void Roll() {
        scene.gm->nowGameStage = stage;
        step->Init(false, 5);
    }
    TrackScene scene;
    StepController* step = nullptr;
    GameStage stage;
    ScriptedRolls rolls;
};

TEST_F(StepRolls, FreeStepRollsClassGlideComboTrapAndGemInThatOrder) {
    rolls.ints = {99, 99, 99, 99, 99};
    Roll();
    EXPECT_EQ(rolls.draws, (Draws{"i 0 99", "i 0 99", "i 1 99", "i 0 99", "i 0 99"}));
    EXPECT_EQ(Carried(step), Content::None);
    EXPECT_FALSE(Gliding(step));
    EXPECT_FALSE(step->isSetObj);
    EXPECT_FLOAT_EQ(step->tRandom, 99.0f);
}

struct ClassCase {
    int r;
    int cls;  // -1: no class matches
};

TEST_F(StepRolls, LateralClassComparesWithThePreviousProbabilityAndTheRunningSum) {
    stage.step_P = {0.5f, 0.2f, 0.2f, 0.0f};
    stage.step_DisMin = {0.0f, 1.0f, 2.0f, 3.0f};
    stage.step_DisMax = {0.5f, 1.5f, 2.5f, 3.5f};
    // 50 is exactly step_P[0]: not below it and not above it, so neither class 0 nor class 1,
    // but above step_P[1] and within the sum: class 2. 95 is beyond the sum: no class.
    const ClassCase cases[] = {{0, 0},  {49, 0}, {50, 2}, {51, 1},
                               {70, 1}, {71, 2}, {89, 2}, {95, -1}};
    for (const ClassCase& c : cases) {
        SCOPED_TRACE("r = " + std::to_string(c.r));
        step->transform()->localPosition.x = -7.0f;
        rolls.draws.clear();
        rolls.ints = {c.r, 99, 99, 99, 99};
        rolls.values = {0.25f + static_cast<float>(c.cls)};
        Roll();
        if (c.cls < 0) {
            EXPECT_FLOAT_EQ(step->transform()->localPosition.x, -7.0f)
                << "keeps its lateral position";
            EXPECT_EQ(rolls.draws.at(1), "i 0 99") << "no offset drawn";
        } else {
            const std::string range =
                ScriptedRolls::Format(stage.step_DisMin[static_cast<std::size_t>(c.cls)]) + " " +
                ScriptedRolls::Format(stage.step_DisMax[static_cast<std::size_t>(c.cls)]);
            EXPECT_EQ(rolls.draws.at(1), "v " + range);
            EXPECT_FLOAT_EQ(step->transform()->localPosition.x, 0.25f + static_cast<float>(c.cls));
            EXPECT_FLOAT_EQ(step->_setX, 0.25f + static_cast<float>(c.cls));
        }
    }
}

TEST_F(StepRolls, NoClassesOrAllZeroKeepTheLateralPosition) {
    for (const std::vector<float>& p : {std::vector<float>{}, std::vector<float>(10, 0.0f)}) {
        stage.step_P = p;
        step->transform()->localPosition.x = 1.25f;
        rolls.ints = {0};
        Roll();
        EXPECT_FLOAT_EQ(step->transform()->localPosition.x, 1.25f);
    }
}

TEST_F(StepRolls, GlidingStepCarriesNothingAndRollsNoFurther) {
    stage.stepMove_P = 0.3f;
    stage.trap_P = 1;
    rolls.ints = {99, 29};
    Roll();
    EXPECT_TRUE(Gliding(step));
    EXPECT_TRUE(step->isSetObj);
    EXPECT_EQ(Carried(step), Content::None);
    EXPECT_EQ(rolls.draws, (Draws{"i 0 99", "i 0 99"}));

    rolls.draws.clear();
    rolls.ints = {99, 30, 99, 99};  // 0.30 is not below 0.3: no glide
    Roll();
    EXPECT_FALSE(Gliding(step));
    EXPECT_EQ(Carried(step), Content::Trap);
}

TEST_F(StepRolls, PendingComboPointIsTakenBeforeTrapOrGem) {
    stage.trap_P = 1;
    stage.jewel_P = 1;
    scene.track->SetComboPointNum(3);
    rolls.ints = {99, 99};
    rolls.values = {0.4f};
    Roll();
    EXPECT_EQ(Carried(step), Content::ComboPoint);
    EXPECT_TRUE(step->IsCombo());
    EXPECT_FLOAT_EQ(step->comboPointPos->localPosition.x, 0.4f);
    EXPECT_EQ(scene.track->ComboPointNum(), 2);
    EXPECT_EQ(rolls.draws, (Draws{"i 0 99", "i 0 99", "v -0.6 0.6"}));
}

TEST_F(StepRolls, ComboRunStartsOnTheStepAfterWhichItIsLaid) {
    stage.comboPoint_P = 0.1f;
    rolls.ints = {99, 99, 9, 12, 99, 99};
    Roll();
    EXPECT_EQ(scene.track->ComboPointNum(), 12);
    EXPECT_EQ(Carried(step), Content::None) << "the starting step carries no combo point";
    EXPECT_FALSE(step->IsCombo());
    EXPECT_EQ(rolls.draws, (Draws{"i 0 99", "i 0 99", "i 1 99", "i 5 15", "i 0 99", "i 0 99"}));

    // The next free steps take the points, one each.
    for (int id = 9; id <= 11; ++id) scene.Step(id)->Init(false, 5);
    EXPECT_EQ(scene.track->ComboPointNum(), 9);

    scene.track->SetComboPointNum(0);
    rolls.draws.clear();
    rolls.ints = {99, 99, 10, 99, 99};  // 0.10 is not below 0.1
    Roll();
    EXPECT_EQ(scene.track->ComboPointNum(), 0);
    EXPECT_EQ(rolls.draws.size(), 5u);
}

TEST_F(StepRolls, TrapIsRolledBeforeTheGemAndExcludesIt) {
    stage.trap_P = 0.5f;
    stage.jewel_P = 0.5f;
    rolls.ints = {99, 99, 99, 10};
    rolls.values = {0.7f};
    Roll();
    EXPECT_EQ(Carried(step), Content::Trap);
    EXPECT_FLOAT_EQ(step->trapPos->localPosition.x, 0.7f);
    EXPECT_EQ(rolls.draws, (Draws{"i 0 99", "i 0 99", "i 1 99", "i 0 99", "v -0.8 0.8"}));

    rolls.draws.clear();
    rolls.ints = {99, 99, 99, 50, 49};
    rolls.values = {-0.9f};
    Roll();
    EXPECT_EQ(Carried(step), Content::Jewel);
    EXPECT_FLOAT_EQ(step->jewelPos->localPosition.x, -0.9f);
    EXPECT_EQ(rolls.draws.back(), "v -1 1");
}

TEST_F(StepRolls, ColourStepRollsNoGlideNoComboAndNoTrapOrGem) {
    stage.stepMove_P = 1;
    stage.trap_P = 1;
    stage.jewel_P = 1;
    scene.track->SetColorStepID(8);
    scene.track->SetComboPointNum(4);
    step->stepMoveAnim->isMove = true;  // gliding from its last time round
    rolls.ints = {99};
    rolls.values = {-0.3f};
    Roll();
    EXPECT_EQ(Carried(step), Content::ColorPoint);
    EXPECT_FLOAT_EQ(step->colorPointPos->localPosition.x, -0.3f);
    EXPECT_TRUE(Gliding(step)) << "the glide state is left as it was";
    EXPECT_EQ(scene.track->ComboPointNum(), 4);
    EXPECT_EQ(scene.track->ColorStepID(), 7) << "(8 + 20) mod 21";
    EXPECT_EQ(rolls.draws, (Draws{"i 0 99", "v -0.8 0.8"}));
}

TEST_F(StepRolls, StepsUpToTheGivenNumberStayPlainAndCentredWithoutRolling) {
    stage.step_P = {1.0f};
    stage.step_DisMin = {2.0f};
    stage.step_DisMax = {2.0f};
    stage.jewel_P = 1;
    scene.gm->nowGameStage = stage;
    for (int id = 0; id <= 5; ++id) {
        StepController* s = scene.Step(id);
        s->transform()->localPosition = {3, 0, 50};
        s->stepMoveAnim->isMove = true;
        s->Init(true, 5);
        EXPECT_EQ(s->transform()->localPosition, (engine::Vector3{0, 0, 6.0f * id}));
        EXPECT_EQ(Carried(s), Content::None);
        EXPECT_FALSE(Gliding(s));
    }
    EXPECT_TRUE(rolls.draws.empty());
    scene.Step(6)->Init(true, 5);
    EXPECT_EQ(Carried(scene.Step(6)), Content::Jewel) << "step 6 rolls";
}

TEST_F(StepRolls, HidingAddsTheOffsetAndShowingSetsTheLateralValue) {
    stage.jewel_P = 1;
    rolls.ints = {99, 99, 99, 99, 0};
    rolls.values = {0.3f};
    Roll();
    ASSERT_EQ(Carried(step), Content::Jewel);
    const float y = step->jewelPos->localPosition.y;
    step->ClearStep();
    step->ClearStep();
    EXPECT_FLOAT_EQ(step->jewelPos->localPosition.x, 0.3f + 1998.0f);
    EXPECT_FLOAT_EQ(step->jewelPos->localPosition.y, y);
    rolls.ints = {99, 99, 99, 99, 0};
    rolls.values = {-0.2f};
    Roll();
    EXPECT_FLOAT_EQ(step->jewelPos->localPosition.x, -0.2f);
}

// Rows the loader did not mend (a row changed in memory, as the tests do): offsets missing
// for a class read as 0, probabilities outside 0..1 count as 0 or 1.
TEST_F(StepRolls, ShortOffsetListsAndProbabilitiesOutsideTheRangeGiveASaneStep) {
    stage.step_P = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    stage.step_DisMin = {1.0f};
    stage.step_DisMax = {};
    rolls.ints = {50, 99};
    stage.stepMove_P = 1.5f;
    Roll();
    EXPECT_EQ(rolls.draws.at(1), "v 0 0") << "class 5 has no offsets: centred";
    EXPECT_FLOAT_EQ(step->transform()->localPosition.x, 0.0f);
    EXPECT_TRUE(Gliding(step)) << "a probability above 1 always succeeds, even at 99";

    stage = PlainStage();
    stage.jewel_P = -0.5f;
    stage.trap_P = -2.0f;
    rolls.draws.clear();
    rolls.ints = {0, 99, 99, 0, 0};
    Roll();
    EXPECT_EQ(Carried(step), Content::None) << "below 0 never succeeds, even at 0";
}

// The same through the documents: one log line per row in force, not one per step.
TEST(StageRowChecks, ProbabilitiesOutsideTheRangeAreLoggedOncePerRow) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("ballhop-track-rows-" + std::to_string(::getpid()));
    fs::create_directories(dir / "Configure");
    {
        std::ofstream out(dir / "Configure" / "StageConfigure.json");
        out << R"({"infoList": [
            {"stepNum": 0, "speed": 1, "stepMove_P": 1.5, "step_P": [1], "step_DisMin": [0], "step_DisMax": [0]},
            {"stepNum": 3, "speed": 1.1, "jewel_P": -0.2, "step_P": [1], "step_DisMin": [0], "step_DisMax": [0]},
            {"stepNum": 6, "speed": 1.2, "jewel_P": 0.2, "step_P": [1], "step_DisMin": [0], "step_DisMax": [0]}]})";
    }
    std::vector<std::string> lines;
    auto old = engine::Log::SetSink(
        [&lines](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    {
        TrackScene scene(GameHarness::Options{.store = nullptr, .overlay = dir.string()});
        scene.SetMode(GameStageType::normall);
        scene.track->Init();
        for (int k = 0; k < 10; ++k) scene.Land();
        EXPECT_EQ(scene.gm->NowLevel(), 2);
    }
    engine::Log::SetSink(old);
    fs::remove_all(dir);

    auto count = [&lines](const std::string& needle) {
        int n = 0;
        for (const auto& l : lines) n += l.find(needle) != std::string::npos ? 1 : 0;
        return n;
    };
    EXPECT_EQ(count("outside 0..1"), 2);
    EXPECT_EQ(count("stepMove_P 1.5"), 1);
    EXPECT_EQ(count("jewel_P -0.2"), 1);
    EXPECT_EQ(count("StageConfigure row 0:"), 1);
    EXPECT_EQ(count("StageConfigure row 1:"), 1);
    EXPECT_EQ(count("StageConfigure row 2:"), 0);
}

}  // namespace
