// Loading the two difficulty documents, with the checks the speed ramp depends on.
//
// The endless ramp divides by row 1's step count and by the difference between consecutive
// rows, so those must rise strictly from a positive start; a challenge level's length must
// be 0 or at least 2 so that the flag has a place. A document that breaks these rules is
// not trusted past the first bad row: one log line names the document and the row, and the
// game runs on the rows before it (or on one gentle built-in row), never at an infinite or
// NaN speed.
#pragma once

#include <string_view>

#include "game/flow/GameStage.h"

namespace StageDocuments {

inline constexpr std::string_view kEndlessPath = "Configure/StageConfigure";
inline constexpr std::string_view kChallengePath = "Configure/ChallengeModel/ChallengeConfigure";

// The built-in row used when a document has no usable row: a slow, plain track.
GameStage FallbackStage();

// Parses and checks a document's text (documentName is for the log lines).
GameStageList ParseEndless(std::string_view text, std::string_view documentName);
GameStageList ParseChallenge(std::string_view text, std::string_view documentName);

// Loads a document from the resources and parses it; a missing one is treated as empty.
GameStageList LoadEndless(std::string_view path = kEndlessPath);
GameStageList LoadChallenge(std::string_view path = kChallengePath);

}  // namespace StageDocuments
