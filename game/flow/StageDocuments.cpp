#include "game/flow/StageDocuments.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/json/JsonUtility.h"
#include "engine/resources/Resources.h"

namespace StageDocuments {
namespace {

constexpr float kFallbackSpeed = 1.0f;  // written "1" in the log lines
constexpr int kMinChallengeLength = 2;

std::string Where(std::string_view document, std::size_t row) {
    return std::string(document) + " row " + std::to_string(row);
}

bool UsableSpeed(float speed) {
    return std::isfinite(speed) && speed > 0.0f;
}

// A speed is in steps per second (the shipped rows run from 1.1 to 2.8). Near zero a bounce
// never lands and the run stands still; above about six and a half steps a second the ball
// covers so much of a step between two frames that its touch-down misses the step (only
// speeds that happen to land on frame boundaries survive), and in the thousands every run
// dies at once. A row outside the range the game plays soundly is brought to its nearer end.
constexpr float kSlowestSpeed = 0.1f;
constexpr float kFastestSpeed = 6.0f;

std::string Figure(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void KeepPlayable(GameStage& stage, std::string_view document, std::size_t row) {
    const float kept = std::clamp(stage.speed, kSlowestSpeed, kFastestSpeed);
    if (kept == stage.speed) return;
    engine::Log::Error(Where(document, row) + ": speed " + Figure(stage.speed) +
                       " is outside the playable range " + Figure(kSlowestSpeed) + " to " +
                       Figure(kFastestSpeed) + "; using " + Figure(kept));
    stage.speed = kept;
}

// The step classes index the lateral arrays: keep them the same length.
void FixArrays(GameStage& stage, std::string_view document, std::size_t row) {
    const std::size_t classes = stage.step_P.size();
    if (stage.step_DisMin.size() < classes || stage.step_DisMax.size() < classes) {
        engine::Log::Error(
            Where(document, row) +
            ": step_DisMin/step_DisMax shorter than step_P; missing offsets read as 0");
        stage.step_DisMin.resize(std::max(stage.step_DisMin.size(), classes), 0.0f);
        stage.step_DisMax.resize(std::max(stage.step_DisMax.size(), classes), 0.0f);
    }
}

GameStageList Parse(std::string_view text, std::string_view document) {
    GameStageList list;
    if (!engine::JsonUtility::FromJson(text, list, document)) list.infoList.clear();
    return list;
}

}  // namespace

GameStage FallbackStage() {
    GameStage stage;
    stage.comment0 = "built-in";
    stage.speed = kFallbackSpeed;
    stage.step_P[0] = 1.0f;
    return stage;
}

GameStageList ParseEndless(std::string_view text, std::string_view document) {
    GameStageList list = Parse(text, document);
    auto& rows = list.infoList;
    if (rows.empty()) {
        engine::Log::Error(std::string(document) + ": no stage rows; playing one built-in stage");
        rows.push_back(FallbackStage());
        return list;
    }
    if (!UsableSpeed(rows[0].speed)) {
        engine::Log::Error(Where(document, 0) + ": speed must be above 0; using " +
                           std::string("1"));
        rows[0].speed = kFallbackSpeed;
    }
    KeepPlayable(rows[0], document, 0);
    FixArrays(rows[0], document, 0);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const int previous = i == 1 ? 0 : rows[i - 1].stepNum;
        std::string fault;
        if (rows[i].stepNum <= previous) {
            fault = i == 1 ? "stepNum must be above 0" : "stepNum must rise above the row before";
        } else if (!UsableSpeed(rows[i].speed)) {
            fault = "speed must be above 0";
        }
        if (!fault.empty()) {
            engine::Log::Error(Where(document, i) + ": " + fault + "; the stages stop at row " +
                               std::to_string(i - 1));
            rows.resize(i);
            break;
        }
        KeepPlayable(rows[i], document, i);
        FixArrays(rows[i], document, i);
    }
    return list;
}

GameStageList ParseChallenge(std::string_view text, std::string_view document) {
    GameStageList list = Parse(text, document);
    auto& rows = list.infoList;
    if (rows.empty()) {
        engine::Log::Error(std::string(document) + ": no level rows; playing one built-in level");
        rows.push_back(FallbackStage());
        return list;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        GameStage& row = rows[i];
        if (row.stepNum != 0 && row.stepNum < kMinChallengeLength) {
            engine::Log::Error(Where(document, i) + ": stepNum " + std::to_string(row.stepNum) +
                               " leaves no room for the flag; using " +
                               std::to_string(kMinChallengeLength));
            row.stepNum = kMinChallengeLength;
        }
        if (!UsableSpeed(row.speed)) {
            engine::Log::Error(Where(document, i) + ": speed must be above 0; using " +
                               std::string("1"));
            row.speed = kFallbackSpeed;
        }
        KeepPlayable(row, document, i);
        FixArrays(row, document, i);
    }
    return list;
}

GameStageList LoadEndless(std::string_view path) {
    const auto text = engine::Resources::LoadText(path);
    return ParseEndless(text ? *text : std::string(), path);
}

GameStageList LoadChallenge(std::string_view path) {
    const auto text = engine::Resources::LoadText(path);
    return ParseChallenge(text ? *text : std::string(), path);
}

}  // namespace StageDocuments
