// Data checks for the two difficulty documents the game ships: the endless stages
// (Configure/StageConfigure.json) and the challenge levels
// (Configure/ChallengeModel/ChallengeConfigure.json).
//
// The documents are read straight from the asset folder with nlohmann::json, not through the
// game's loader, so a broken row shows up here as a named row and field instead of silently
// falling back to a default at run time. The checks cover the shape of each row (only the
// fields a designer may set, with the right types), what keeps every row playable (probabilities,
// lateral offsets within the ball's reach, a lateral class for every roll), and the intended
// difficulty curves of both modes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr const char* kEndlessPath = BALLHOP_ASSETS_DIR "/Resources/Configure/StageConfigure.json";
constexpr const char* kChallengePath =
    BALLHOP_ASSETS_DIR "/Resources/Configure/ChallengeModel/ChallengeConfigure.json";

// Number of lateral classes a row spells out.
constexpr size_t kClassCount = 10;
// Farthest lateral position a step (or a glide) may take. The finger steers the ball over about
// four units either side of the centre, and a gem may sit one unit off its step's centre, so
// a step centred within 2.5 keeps everything on it within reach.
constexpr float kReach = 2.5f;
// A glide faster than this cannot be followed at the top speeds.
constexpr float kMaxGlideSpeed = 3.0f;
// The first challenge level without a stepNum puts its flag on the 20th step; with stepNum L
// the flag lies L + 19 steps from the start.
int ChallengeLength(int stepNum) {
    return stepNum == 0 ? 20 : stepNum + 19;
}

enum class FieldKind { Text, Int, Number, Numbers };

// Every field a designer may write in a row. The lateral ranges of combo points, colour points,
// traps and gems are fixed in the game and are not part of the documents.
const std::map<std::string, FieldKind>& DocumentFields() {
    static const std::map<std::string, FieldKind> fields = {
        {"comment0", FieldKind::Text},       {"level", FieldKind::Int},
        {"stepNum", FieldKind::Int},         {"speed", FieldKind::Number},
        {"comment1", FieldKind::Text},       {"stepMove_P", FieldKind::Number},
        {"stepMove_D", FieldKind::Number},   {"stepMove_V", FieldKind::Number},
        {"comment2", FieldKind::Text},       {"step_P", FieldKind::Numbers},
        {"step_DisMin", FieldKind::Numbers}, {"step_DisMax", FieldKind::Numbers},
        {"comment3", FieldKind::Text},       {"comboPoint_P", FieldKind::Number},
        {"comment4", FieldKind::Text},       {"trap_P", FieldKind::Number},
        {"comment5", FieldKind::Text},       {"jewel_P", FieldKind::Number},
    };
    return fields;
}

bool HasKind(const json& value, FieldKind kind) {
    switch (kind) {
        case FieldKind::Text:
            return value.is_string();
        case FieldKind::Int:
            return value.is_number_integer();
        case FieldKind::Number:
            return value.is_number();
        case FieldKind::Numbers:
            if (!value.is_array()) return false;
            for (const json& v : value)
                if (!v.is_number()) return false;
            return true;
    }
    return false;
}

// The rows of a document; an unreadable document fails the calling test and gives no rows.
json LoadRows(const char* path) {
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "cannot open " << path;
        return json::array();
    }
    json doc = json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object() || doc.size() != 1 || !doc.contains("infoList") ||
        !doc["infoList"].is_array()) {
        ADD_FAILURE() << path << " is not an object holding only the array \"infoList\"";
        return json::array();
    }
    return doc["infoList"];
}

struct StageDocument {
    const char* name;
    const char* path;
};
const StageDocument kDocuments[] = {{"endless", kEndlessPath}, {"challenge", kChallengePath}};

float Num(const json& row, const char* key) {
    return row.value(key, 0.0f);
}
std::vector<float> Nums(const json& row, const char* key) {
    return row.value(key, std::vector<float>{});
}

// The lateral class a step takes for the whole-number roll r (0 to 99), walked the way a step
// picks it: class 0 below step_P[0]; class i above step_P[i-1] (the single previous entry) and
// up to the running sum. -1 when no class matches, which leaves the step wherever it lay when
// it was last used.
int LateralClass(const std::vector<float>& p, int r) {
    const float roll = static_cast<float>(r) / 100.0f;
    float sum = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const bool match = i == 0 ? roll < p[0] : roll > p[i - 1] && roll <= sum + p[i];
        if (match) return static_cast<int>(i);
        sum += p[i];
    }
    return -1;
}

// Widest lateral position a row can give a step (over classes that can be rolled).
float WidestOffset(const json& row) {
    const std::vector<float> p = Nums(row, "step_P");
    const std::vector<float> lo = Nums(row, "step_DisMin");
    const std::vector<float> hi = Nums(row, "step_DisMax");
    float widest = 0.0f;
    for (int r = 0; r < 100; ++r) {
        const int c = LateralClass(p, r);
        if (c < 0 || static_cast<size_t>(c) >= lo.size() || static_cast<size_t>(c) >= hi.size())
            continue;
        widest = std::max({widest, std::fabs(lo[c]), std::fabs(hi[c])});
    }
    return widest;
}

TEST(StageDocuments, RowsCarryOnlyDocumentFieldsWithTheirTypes) {
    for (const StageDocument& d : kDocuments) {
        const json rows = LoadRows(d.path);
        ASSERT_FALSE(rows.empty()) << d.name;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(std::string(d.name) + " row " + std::to_string(i));
            const json& row = rows[i];
            ASSERT_TRUE(row.is_object());
            for (const auto& [key, value] : row.items()) {
                const auto field = DocumentFields().find(key);
                if (field == DocumentFields().end()) {
                    ADD_FAILURE() << "\"" << key << "\" is not a field a row may set";
                    continue;
                }
                EXPECT_TRUE(HasKind(value, field->second))
                    << "\"" << key << "\" has the wrong type";
            }
            // A missing field would silently become 0 in the game: the rows spell out all
            // the numbers, so a typo in a key is caught above and here.
            for (const auto& [key, kind] : DocumentFields()) {
                if (kind != FieldKind::Text) {
                    EXPECT_TRUE(row.contains(key)) << "missing \"" << key << "\"";
                }
            }
            EXPECT_EQ(row.value("level", -1), static_cast<int>(i)) << "row label out of order";
        }
    }
}

TEST(StageDocuments, EveryRowIsPlayable) {
    for (const StageDocument& d : kDocuments) {
        const json rows = LoadRows(d.path);
        ASSERT_FALSE(rows.empty()) << d.name;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(std::string(d.name) + " row " + std::to_string(i));
            const json& row = rows[i];

            const float speed = Num(row, "speed");
            EXPECT_TRUE(std::isfinite(speed) && speed > 0.0f) << "speed " << speed;

            for (const char* key : {"stepMove_P", "comboPoint_P", "trap_P", "jewel_P"}) {
                const float p = Num(row, key);
                EXPECT_TRUE(p >= 0.0f && p <= 1.0f) << key << " = " << p;
            }

            const std::vector<float> p = Nums(row, "step_P");
            const std::vector<float> lo = Nums(row, "step_DisMin");
            const std::vector<float> hi = Nums(row, "step_DisMax");
            ASSERT_EQ(p.size(), kClassCount);
            ASSERT_EQ(lo.size(), kClassCount);
            ASSERT_EQ(hi.size(), kClassCount);
            float sum = 0.0f;
            for (size_t c = 0; c < kClassCount; ++c) {
                EXPECT_TRUE(p[c] >= 0.0f && p[c] <= 1.0f) << "step_P[" << c << "] = " << p[c];
                EXPECT_LE(lo[c], hi[c]) << "class " << c;
                EXPECT_LE(std::fabs(lo[c]), kReach) << "class " << c;
                EXPECT_LE(std::fabs(hi[c]), kReach) << "class " << c;
                sum += p[c];
            }
            EXPECT_LE(sum, 1.0f + 1e-4f);
            // A roll that finds no class leaves a recycled step at the offset it had many steps
            // ago, possibly from a harder stage: every roll must land in a class.
            for (int r = 0; r < 100; ++r)
                EXPECT_GE(LateralClass(p, r), 0) << "roll " << r << " finds no lateral class";

            // A glide needs room to move and a pace the ball can follow; with no bound the
            // step would only jitter about the centre.
            if (Num(row, "stepMove_P") > 0.0f) {
                const float bound = Num(row, "stepMove_D");
                const float pace = Num(row, "stepMove_V");
                EXPECT_TRUE(bound > 0.0f && bound <= kReach) << "stepMove_D " << bound;
                EXPECT_TRUE(pace > 0.0f && pace <= kMaxGlideSpeed) << "stepMove_V " << pace;
            }
        }
    }
}

TEST(EndlessStages, SpeedClimbsFromGentleToHardOverSeveralMinutes) {
    const json rows = LoadRows(kEndlessPath);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("stepNum", -1), 0) << "the ramp only meets each row's speed from 0";

    double seconds = 0.0;
    for (size_t i = 1; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const int steps = rows[i].value("stepNum", 0) - rows[i - 1].value("stepNum", 0);
        ASSERT_GT(steps, 0) << "stepNum must rise strictly (the ramp divides by the difference)";
        const float from = Num(rows[i - 1], "speed");
        const float to = Num(rows[i], "speed");
        EXPECT_GE(to, from) << "speed must not drop from stage to stage";
        // The speed rises linearly over the stage, one increment per step.
        seconds += steps / ((from + to) / 2.0);
    }
    const float first = Num(rows[0], "speed");
    const float last = Num(rows.back(), "speed");
    EXPECT_TRUE(first >= 0.8f && first <= 1.3f) << "gentle start, got " << first;
    EXPECT_TRUE(last >= 2.4f && last <= 3.2f) << "hard finish, got " << last;
    EXPECT_GE(seconds, 3.0 * 60.0) << "the climb to the top speed is over too soon";
    EXPECT_LE(seconds, 15.0 * 60.0) << "the top speed is out of any player's reach";
}

TEST(EndlessStages, ContentRampsUpStageByStage) {
    const json rows = LoadRows(kEndlessPath);
    ASSERT_GE(rows.size(), 2u);

    // The warm-up is a straight, centred track with nothing dangerous on it.
    EXPECT_EQ(Num(rows[0], "trap_P"), 0.0f);
    EXPECT_EQ(Num(rows[0], "stepMove_P"), 0.0f);
    EXPECT_LE(WidestOffset(rows[0]), 0.5f);

    int firstGlide = -1;
    int firstTrap = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_GT(Num(rows[i], "jewel_P"), 0.0f) << "gems belong to every stage";
        if (firstGlide < 0 && Num(rows[i], "stepMove_P") > 0.0f) firstGlide = static_cast<int>(i);
        if (firstTrap < 0 && Num(rows[i], "trap_P") > 0.0f) firstTrap = static_cast<int>(i);
        if (i == 0) continue;
        // Danger never eases off as the run goes on.
        EXPECT_GE(Num(rows[i], "trap_P"), Num(rows[i - 1], "trap_P"));
        EXPECT_GE(Num(rows[i], "stepMove_P"), Num(rows[i - 1], "stepMove_P"));
        EXPECT_GE(WidestOffset(rows[i]) + 1e-4f, WidestOffset(rows[i - 1]));
    }
    // Curves come first, then gliding steps, then traps.
    EXPECT_GT(WidestOffset(rows[1]), WidestOffset(rows[0]));
    ASSERT_GT(firstGlide, 0) << "no stage has gliding steps";
    ASSERT_GT(firstTrap, 0) << "no stage has traps";
    EXPECT_LT(firstGlide, firstTrap);
    EXPECT_GE(WidestOffset(rows.back()), 2.0f) << "the hard stages use the track's full width";
}

TEST(ChallengeLevels, GrowInLengthSpeedAndContent) {
    const json rows = LoadRows(kChallengePath);
    ASSERT_GE(rows.size(), 60u);

    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const int stepNum = rows[i].value("stepNum", -1);
        // A stepNum of 1 (or below 0) never lays the flag: the level could not be finished.
        EXPECT_TRUE(stepNum == 0 || stepNum >= 2) << "stepNum " << stepNum;
        if (i == 0) continue;
        EXPECT_GE(ChallengeLength(stepNum), ChallengeLength(rows[i - 1].value("stepNum", 0)));
        EXPECT_GE(Num(rows[i], "speed"), Num(rows[i - 1], "speed"));
    }

    const json& first = rows[0];
    const json& last = rows.back();
    EXPECT_LE(ChallengeLength(first.value("stepNum", 0)), 30);
    EXPECT_GE(ChallengeLength(last.value("stepNum", 0)), 120);
    EXPECT_LE(Num(first, "speed"), 1.4f);
    EXPECT_TRUE(Num(last, "speed") >= 2.2f && Num(last, "speed") <= 3.0f);

    // The first level teaches the basics; the last uses everything.
    EXPECT_EQ(Num(first, "trap_P"), 0.0f);
    EXPECT_EQ(Num(first, "stepMove_P"), 0.0f);
    EXPECT_GT(Num(last, "trap_P"), 0.0f);
    EXPECT_GT(Num(last, "stepMove_P"), 0.0f);
    EXPECT_GT(WidestOffset(last), WidestOffset(first));
}

}  // namespace
