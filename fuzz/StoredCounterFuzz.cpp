// Stored numbers as the profile reads them. The first bytes are the stored counters (four
// bytes each, up to six, under the profile's counter keys): a counter read is never negative,
// is the stored value when that is not, and counting on from it never wraps. The rest is the
// stored ball-ownership text ("main*sub*owned" records joined by "/"): it reads as far as it
// goes, the records read write back to a text that reads as the same records, and a text the
// game wrote reads back exactly.
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"
#include "game/profile/Counters.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"

namespace Key = PlayerInfoKey;

namespace {

bool SameRecords(const std::vector<PlayerModelInfo>& a, const std::vector<PlayerModelInfo>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].mainID != b[i].mainID || a[i].subID != b[i].subID || a[i].isGet != b[i].isGet)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    if (size == 0) return 0;
    static const char* const kKeys[] = {
        Key::LanchGameNumKey, Key::StartGameNumKey, Key::ChallengeStartGameNumKey,
        Key::BestComboNumKey, Key::CoinKey,         Key::BestScoreKey};
    constexpr std::size_t kKeyCount = sizeof kKeys / sizeof kKeys[0];

    engine::PlayerPrefs::SetBackend(std::make_shared<engine::MemoryStore>());
    const std::size_t counters = std::min<std::size_t>(data[0] % (kKeyCount + 1), (size - 1) / 4);
    std::size_t at = 1;
    for (std::size_t k = 0; k < counters; ++k, at += 4) {
        std::int32_t stored = 0;
        std::memcpy(&stored, data + at, 4);
        engine::PlayerPrefs::SetInt(kKeys[k], stored);
        const int read = Counters::Read(kKeys[k], 0);
        FUZZ_CHECK(read >= 0);
        FUZZ_CHECK(stored < 0 || read == stored);
        const int next = Counters::Next(read);
        FUZZ_CHECK(read == INT_MAX ? next == read : next == read + 1);
        const int added = Counters::Add(read, stored < 0 ? 0 : stored);
        FUZZ_CHECK(added >= read);
    }
    for (std::size_t k = counters; k < kKeyCount; ++k) {
        FUZZ_CHECK(Counters::Read(kKeys[k], 5) == 5);  // nothing stored: the default
    }

    const std::string text(reinterpret_cast<const char*>(data + at), size - at);
    const std::vector<PlayerModelInfo> records = PlayerInfo::ReadPlayerModelInfo(text);
    const std::string written = PlayerInfo::WritePlayerModelInfo(records);
    FUZZ_CHECK(SameRecords(PlayerInfo::ReadPlayerModelInfo(written), records));
    FUZZ_CHECK(PlayerInfo::WritePlayerModelInfo(PlayerInfo::ReadPlayerModelInfo(written)) ==
               written);
    return 0;
}
