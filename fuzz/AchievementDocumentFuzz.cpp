// The four achievement documents, read as the manager reads them: the input is split at
// NUL bytes into up to four documents. Whatever they hold, once filed no id is filed twice,
// every filed entry points at a record with its own id in one of the lists, the lists hold
// exactly the filed records, and filing a list again changes nothing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/json/JsonUtility.h"
#include "game/profile/AchievementManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    std::string_view rest(reinterpret_cast<const char*>(data), size);

    AchievementManager manager;
    std::array<PlayerAchievementInfoList*, 4> lists = {
        &manager.bestScoreAchievementInfoList, &manager.collectAchievementInfoList,
        &manager.gameOverAchievementInfoList, &manager.comboAchievementInfoList};
    for (PlayerAchievementInfoList* list : lists) {
        const std::size_t end = rest.find('\0');
        const std::string_view document = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        PlayerAchievementInfoList read;
        if (!engine::JsonUtility::FromJson(document, read, "fuzz achievements")) continue;
        *list = std::move(read);
        manager.AddAchievementInfoDic(*list);
    }

    auto check = [&] {
        std::set<std::string> ids;
        std::size_t records = 0;
        for (PlayerAchievementInfoList* list : lists) {
            for (PlayerAchievementInfo& record : list->infoList) {
                ++records;
                FUZZ_CHECK(ids.insert(record.id).second);
                const auto filed = manager.playerAchievementInfoDic.find(record.id);
                FUZZ_CHECK(filed != manager.playerAchievementInfoDic.end());
                FUZZ_CHECK(filed->second == &record);
            }
        }
        FUZZ_CHECK(manager.playerAchievementInfoDic.size() == records);
    };
    check();
    const std::string before = engine::JsonUtility::ToJson(*lists[0]);
    manager.AddAchievementInfoDic(*lists[0]);
    FUZZ_CHECK(engine::JsonUtility::ToJson(*lists[0]) == before);
    check();
    return 0;
}
