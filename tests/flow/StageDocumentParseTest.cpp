// The loader of the two difficulty documents on broken text. A broken document must give
// one log line that names the document (and the row at fault) and leave rows the ramp can
// run on: the speed stays finite and positive however many steps are landed, and every
// challenge level has room for its flag. The ramp is driven on a GameManager that is not in
// any scene, the way the profile drives it after each landing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/StageDocuments.h"

namespace {

constexpr const char* kDoc = "Configure/StageConfigure";
constexpr const char* kLevelsDoc = "Configure/ChallengeModel/ChallengeConfigure";

struct Capture {
    std::vector<std::string> problems;
    engine::Log::Sink old;
    Capture() {
        old = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) problems.emplace_back(text);
        });
    }
    ~Capture() { engine::Log::SetSink(old); }
};

// Lands `steps` steps on an endless run of `list`; returns the first bad speed seen, or the
// last speed when all were good.
float RunEndless(const GameStageList& list, int steps, int* badAt) {
    GameManager gm;
    gm.isRead = true;
    gm.gameStageList = list;
    gm.SetM_GameStageType(GameStageType::normall);
    gm.NormalType();
    *badAt = -1;
    if (!(std::isfinite(gm.Speed()) && gm.Speed() > 0)) {
        *badAt = 0;
        return gm.Speed();
    }
    for (int s = 1; s <= steps; ++s) {
        gm.SetAddSpeed(0);
        if (s == gm.NextStepNum()) gm.SetNowLevel(gm.NowLevel() + 1);
        if (!(std::isfinite(gm.Speed()) && gm.Speed() > 0)) {
            *badAt = s;
            return gm.Speed();
        }
    }
    return gm.Speed();
}

struct EndlessCase {
    const char* name;
    std::string text;
    std::size_t rowsKept;
    const char* row;  // the row the log line must name; null: the document as a whole
    float firstSpeed;
};

}  // namespace

class EndlessDocument : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessDocument, OneLineNamingTheFaultAndASafeRamp) {
    const EndlessCase& c = GetParam();
    Capture log;
    const GameStageList list = StageDocuments::ParseEndless(c.text, kDoc);

    ASSERT_FALSE(log.problems.empty()) << "a broken document must be reported";
    // A fault in a row is one line; a document that cannot be read at all gets the reader's
    // reason and the game's fallback, no more.
    if (c.row) {
        ASSERT_EQ(log.problems.size(), 1u) << log.problems.back();
    } else {
        EXPECT_LE(log.problems.size(), 2u) << log.problems.back();
    }
    for (const std::string& line : log.problems)
        EXPECT_NE(line.find(kDoc), std::string::npos) << line;
    if (c.row) {
        EXPECT_NE(log.problems.front().find(c.row), std::string::npos) << log.problems.front();
    }

    ASSERT_EQ(list.infoList.size(), c.rowsKept);
    EXPECT_FLOAT_EQ(list.infoList[0].speed, c.firstSpeed);
    int badAt = -1;
    const float last = RunEndless(list, 2000, &badAt);
    EXPECT_EQ(badAt, -1) << "speed " << last << " after landing " << badAt;
    for (const GameStage& row : list.infoList) {
        EXPECT_GE(row.speed, 0.1f);
        EXPECT_LE(row.speed, 6.0f);
    }
    EXPECT_LE(last, 6.0f * 1.0001f) << "the ramp reaches the last speed up to rounding";
}

INSTANTIATE_TEST_SUITE_P(
    Broken, EndlessDocument,
    ::testing::Values(
        EndlessCase{"Malformed", "{\"infoList\": [ {\"stepNum\": 0, \"speed\": ", 1, nullptr, 1.0f},
        EndlessCase{"NotJsonAtAll", "stage one: slow", 1, nullptr, 1.0f},
        EndlessCase{"Empty", "", 1, nullptr, 1.0f},
        EndlessCase{"NoRows", "{\"infoList\": []}", 1, nullptr, 1.0f},
        EndlessCase{"RowsNotAList", "{\"infoList\": {\"stepNum\": 0}}", 1, nullptr, 1.0f},
        EndlessCase{"RowOneAtZero",
                    "{\"infoList\": [{\"stepNum\":0,\"speed\":1.2},{\"stepNum\":0,\"speed\":1.5},"
                    "{\"stepNum\":30,\"speed\":2.0}]}",
                    1, "row 1", 1.2f},
        EndlessCase{
            "RowOneNegative",
            "{\"infoList\": [{\"stepNum\":0,\"speed\":1.2},{\"stepNum\":-4,\"speed\":1.5}]}", 1,
            "row 1", 1.2f},
        EndlessCase{"FallingStepNum",
                    "{\"infoList\": [{\"stepNum\":0,\"speed\":1.0},{\"stepNum\":50,\"speed\":1.5},"
                    "{\"stepNum\":40,\"speed\":2.0},{\"stepNum\":90,\"speed\":2.5}]}",
                    2, "row 2", 1.0f},
        EndlessCase{"RepeatedStepNum",
                    "{\"infoList\": [{\"stepNum\":0,\"speed\":1.0},{\"stepNum\":50,\"speed\":1.5},"
                    "{\"stepNum\":50,\"speed\":2.0}]}",
                    2, "row 2", 1.0f},
        EndlessCase{"NegativeSpeedLater",
                    "{\"infoList\": [{\"stepNum\":0,\"speed\":1.0},{\"stepNum\":50,\"speed\":1.5},"
                    "{\"stepNum\":90,\"speed\":-2.0}]}",
                    2, "row 2", 1.0f},
        EndlessCase{"ZeroSpeedLater",
                    "{\"infoList\": [{\"stepNum\":0,\"speed\":1.0},{\"stepNum\":50,\"speed\":0}]}",
                    1, "row 1", 1.0f},
        EndlessCase{"ZeroFirstSpeed",
                    "{\"infoList\": [{\"stepNum\":0,\"speed\":0},{\"stepNum\":50,\"speed\":1.5}]}",
                    2, "row 0", 1.0f},
        EndlessCase{"NegativeFirstSpeed", "{\"infoList\": [{\"stepNum\":0,\"speed\":-1.5}]}", 1,
                    "row 0", 1.0f},
        // A crawl never lands a bounce and a runaway dies at once: both are brought into the
        // playable range, and the ramp between the rows stays inside it.
        EndlessCase{
            "CrawlingFirstSpeed",
            "{\"infoList\": [{\"stepNum\":0,\"speed\":1e-6},{\"stepNum\":50,\"speed\":1.5}]}", 2,
            "row 0", 0.1f},
        EndlessCase{
            "RunawaySpeedLater",
            "{\"infoList\": [{\"stepNum\":0,\"speed\":1.0},{\"stepNum\":50,\"speed\":3e38}]}", 2,
            "row 1", 1.0f}),
    [](const ::testing::TestParamInfo<EndlessCase>& i) { return std::string(i.param.name); });

TEST(EndlessDocument, AGoodDocumentIsKeptWholeAndSilently) {
    Capture log;
    const GameStageList list = StageDocuments::ParseEndless(
        "{\"infoList\": [{\"stepNum\":0,\"speed\":1.0,\"trap_P\":0.1},"
        "{\"stepNum\":50,\"speed\":1.5},{\"stepNum\":150,\"speed\":2.0,\"jewel_P\":0.2}]}",
        kDoc);
    EXPECT_TRUE(log.problems.empty());
    ASSERT_EQ(list.infoList.size(), 3u);
    EXPECT_EQ(list.infoList[2].stepNum, 150);
    EXPECT_FLOAT_EQ(list.infoList[0].trap_P, 0.1f);
    EXPECT_FLOAT_EQ(list.infoList[2].jewel_P, 0.2f);
    // A speed that falls from stage to stage is the designer's choice and stays positive.
    Capture log2;
    const GameStageList slower = StageDocuments::ParseEndless(
        "{\"infoList\": [{\"stepNum\":0,\"speed\":2.0},{\"stepNum\":100,\"speed\":0.5}]}", kDoc);
    EXPECT_TRUE(log2.problems.empty());
    ASSERT_EQ(slower.infoList.size(), 2u);
    int badAt = -1;
    EXPECT_NEAR(RunEndless(slower, 2000, &badAt), 0.5f, 1e-4);
    EXPECT_EQ(badAt, -1);
}

// The lateral ranges are the game's own: values in a document change nothing.
TEST(EndlessDocument, FixedRangesCannotBeOverriddenByTheDocument) {
    Capture log;
    const GameStageList list = StageDocuments::ParseEndless(
        "{\"infoList\": [{\"stepNum\":0,\"speed\":1.0,\"comboPoint_DisMin\":-9,"
        "\"comboPoint_DisMax\":9,\"colorPoint_DisMin\":-9,\"colorPoint_DisMax\":9,"
        "\"trap_DisMin\":-9,\"trap_DisMax\":9,\"jewel_DisMin\":-9,\"jewel_DisMax\":9}]}",
        kDoc);
    ASSERT_EQ(list.infoList.size(), 1u);
    const GameStage& row = list.infoList[0];
    EXPECT_FLOAT_EQ(row.ComboPoint_DisMin(), -0.6f);
    EXPECT_FLOAT_EQ(row.ComboPoint_DisMax(), 0.6f);
    EXPECT_FLOAT_EQ(row.ColorPoint_DisMin(), -0.8f);
    EXPECT_FLOAT_EQ(row.ColorPoint_DisMax(), 0.8f);
    EXPECT_FLOAT_EQ(row.Trap_DisMin(), -0.8f);
    EXPECT_FLOAT_EQ(row.Trap_DisMax(), 0.8f);
    EXPECT_FLOAT_EQ(row.Jewel_DisMin(), -1.0f);
    EXPECT_FLOAT_EQ(row.Jewel_DisMax(), 1.0f);
}

// ---- challenge levels ----------------------------------------------------------------------

namespace {
struct ChallengeCase {
    const char* name;
    std::string text;
    std::size_t rows;
    const char* row;       // the row the log line must name; null: the document as a whole
    std::size_t fixedRow;  // the row to look at afterwards
    int stepNum;           // what it holds then
    float speed;
};
}  // namespace

class ChallengeDocument : public ::testing::TestWithParam<ChallengeCase> {};

TEST_P(ChallengeDocument, OneLineNamingTheFaultAndPlayableLevels) {
    const ChallengeCase& c = GetParam();
    Capture log;
    const GameStageList list = StageDocuments::ParseChallenge(c.text, kLevelsDoc);

    ASSERT_FALSE(log.problems.empty()) << "a broken document must be reported";
    if (c.row) {
        ASSERT_EQ(log.problems.size(), 1u);
        EXPECT_NE(log.problems.front().find(c.row), std::string::npos) << log.problems.front();
    } else {
        EXPECT_LE(log.problems.size(), 2u) << log.problems.back();
    }
    for (const std::string& line : log.problems)
        EXPECT_NE(line.find(kLevelsDoc), std::string::npos) << line;

    ASSERT_EQ(list.infoList.size(), c.rows);
    EXPECT_EQ(list.infoList[c.fixedRow].stepNum, c.stepNum);
    EXPECT_FLOAT_EQ(list.infoList[c.fixedRow].speed, c.speed);
    for (std::size_t i = 0; i < list.infoList.size(); ++i) {
        const GameStage& row = list.infoList[i];
        EXPECT_TRUE(row.stepNum == 0 || row.stepNum >= 2) << "row " << i;
        EXPECT_TRUE(std::isfinite(row.speed) && row.speed > 0) << "row " << i;
    }

    // The level set-up picks a row with that speed, whatever level is stored.
    for (int stored : {0, 1, 5, 1000}) {
        GameManager gm;
        gm.isRead = true;
        gm.challengeStageList = list;
        gm.nowChallengLevel = stored;
        gm.ChallengeType();
        EXPECT_LT(gm.NowChallengLevel(), static_cast<int>(list.infoList.size()));
        EXPECT_TRUE(std::isfinite(gm.Speed()) && gm.Speed() > 0) << "stored level " << stored;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Broken, ChallengeDocument,
    ::testing::Values(
        ChallengeCase{"Malformed", "{\"infoList\": [ {\"speed\": 1.2 ", 1, nullptr, 0, 0, 1.0f},
        ChallengeCase{"Empty", "", 1, nullptr, 0, 0, 1.0f},
        ChallengeCase{"NoRows", "{\"infoList\": []}", 1, nullptr, 0, 0, 1.0f},
        ChallengeCase{
            "StepNumOne",
            "{\"infoList\": [{\"stepNum\":0,\"speed\":1.2},{\"stepNum\":1,\"speed\":1.3}]}", 2,
            "row 1", 1, 2, 1.3f},
        ChallengeCase{
            "StepNumNegative",
            "{\"infoList\": [{\"stepNum\":0,\"speed\":1.2},{\"stepNum\":-6,\"speed\":1.3}]}", 2,
            "row 1", 1, 2, 1.3f},
        ChallengeCase{"ZeroSpeed",
                      "{\"infoList\": [{\"stepNum\":0,\"speed\":1.2},{\"stepNum\":5,\"speed\":0}]}",
                      2, "row 1", 1, 5, 1.0f},
        ChallengeCase{"NegativeSpeed", "{\"infoList\": [{\"stepNum\":3,\"speed\":-2}]}", 1, "row 0",
                      0, 3, 1.0f},
        ChallengeCase{"CrawlingSpeed", "{\"infoList\": [{\"stepNum\":3,\"speed\":1e-6}]}", 1,
                      "row 0", 0, 3, 0.1f},
        ChallengeCase{
            "RunawaySpeed",
            "{\"infoList\": [{\"stepNum\":0,\"speed\":1.2},{\"stepNum\":9,\"speed\":3e38}]}", 2,
            "row 1", 1, 9, 6.0f}),
    [](const ::testing::TestParamInfo<ChallengeCase>& i) { return std::string(i.param.name); });

TEST(ChallengeDocument, AGoodDocumentIsKeptWholeAndSilently) {
    Capture log;
    const GameStageList list = StageDocuments::ParseChallenge(
        "{\"infoList\": [{\"stepNum\":0,\"speed\":1.2},{\"stepNum\":2,\"speed\":1.3},"
        "{\"stepNum\":40,\"speed\":2.5}]}",
        kLevelsDoc);
    EXPECT_TRUE(log.problems.empty());
    ASSERT_EQ(list.infoList.size(), 3u);
    EXPECT_EQ(list.infoList[1].stepNum, 2);
    EXPECT_FLOAT_EQ(list.infoList[2].speed, 2.5f);
}
