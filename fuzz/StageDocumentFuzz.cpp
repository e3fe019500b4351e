// The two difficulty documents (Configure/StageConfigure and the challenge levels): whatever
// the text, the game gets at least one row, every speed is finite and within the playable
// range, the lateral arrays are as long as the offset classes, the endless rows' step counts
// rise, a challenge level has room for its flag, and a checked list reads back unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/json/JsonUtility.h"
#include "game/flow/StageDocuments.h"

namespace {

void CheckRows(const GameStageList& list) {
    FUZZ_CHECK(!list.infoList.empty());
    for (const GameStage& row : list.infoList) {
        FUZZ_CHECK(std::isfinite(row.speed));
        FUZZ_CHECK(row.speed >= 0.1f && row.speed <= 6.0f);
        FUZZ_CHECK(row.step_DisMin.size() >= row.step_P.size());
        FUZZ_CHECK(row.step_DisMax.size() >= row.step_P.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const GameStageList endless = StageDocuments::ParseEndless(text, "fuzz endless");
    CheckRows(endless);
    for (std::size_t i = 1; i < endless.infoList.size(); ++i) {
        const int previous = i == 1 ? 0 : endless.infoList[i - 1].stepNum;
        FUZZ_CHECK(endless.infoList[i].stepNum > previous);
    }
    // What the checks let through passes them again as it is.
    const std::string endlessText = engine::JsonUtility::ToJson(endless);
    FUZZ_CHECK(engine::JsonUtility::ToJson(StageDocuments::ParseEndless(endlessText, "again")) ==
               endlessText);

    const GameStageList challenge = StageDocuments::ParseChallenge(text, "fuzz challenge");
    CheckRows(challenge);
    for (const GameStage& row : challenge.infoList) {
        FUZZ_CHECK(row.stepNum == 0 || row.stepNum >= 2);
    }
    const std::string challengeText = engine::JsonUtility::ToJson(challenge);
    FUZZ_CHECK(engine::JsonUtility::ToJson(
                   StageDocuments::ParseChallenge(challengeText, "again")) == challengeText);
    return 0;
}
