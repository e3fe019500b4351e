// The cross-promotion document (the remote file "plimby.prop", read by
// PellowGameCenter::ReadAds). Whatever the text, the list takes at most kMaxAds apps, and
// they are the first data entry's ads in the document's order: reading the same text twice
// gives the same apps.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/json/JsonUtility.h"
#include "game/ui/PellowGameCenter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto ads = PellowGameCenter::ReadAds(text);
    FUZZ_CHECK(ads.size() <= static_cast<std::size_t>(PellowGameCenter::kMaxAds));

    // The same apps as the document's first data entry holds, in order.
    PellowGameCenter::JsonData document;
    if (engine::JsonUtility::FromJson(text, document, "fuzz promo") && !document.data.empty()) {
        const auto& first = document.data.front().ads;
        FUZZ_CHECK(ads.size() == std::min<std::size_t>(first.size(), PellowGameCenter::kMaxAds));
        for (std::size_t i = 0; i < ads.size(); ++i) {
            FUZZ_CHECK(ads[i].icon == first[i].icon && ads[i].app == first[i].app &&
                       ads[i].clickUrl == first[i].clickUrl && ads[i].label == first[i].label);
        }
    } else {
        FUZZ_CHECK(ads.empty());
    }
    return 0;
}
