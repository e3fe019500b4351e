// The SDK stand-in's configuration document (platform/sdk/SdkConfig). Whatever the text, the
// values are usable: durations finite, 0 to an hour (the two countdowns above 0), a fill rate
// from 0 to 1, and every cloud file a plain file name, so no document can make the stand-in
// read outside its folder. Parsing the same text twice gives the same values.
//
// Drop-in for when the `sdk` branch has landed: switch it on in fuzz/CMakeLists.txt and add
// it to the list in scripts/fuzz.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/sdk/SdkConfig.h"

namespace {

bool Duration(double seconds, bool zeroAllowed) {
    return std::isfinite(seconds) && seconds >= 0 && seconds <= 3600 &&
           (zeroAllowed || seconds > 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogs();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using platform::sdk::SdkConfig;
    const SdkConfig c = SdkConfig::Parse(text, "fuzz sdk-config");
    FUZZ_CHECK(Duration(c.loadSeconds, true));
    FUZZ_CHECK(Duration(c.rewardedSeconds, false));
    FUZZ_CHECK(Duration(c.interstitialSeconds, false));
    FUZZ_CHECK(c.fillRate >= 0 && c.fillRate <= 1);
    for (const auto& name : c.cloudFiles) {
        FUZZ_CHECK(platform::sdk::IsPlainFileName(name));
        FUZZ_CHECK(name.find('/') == std::string::npos && name.find('\\') == std::string::npos);
        FUZZ_CHECK(name != "." && name != "..");
    }
    const SdkConfig again = SdkConfig::Parse(text, "fuzz sdk-config");
    FUZZ_CHECK(again.loadSeconds == c.loadSeconds && again.fillRate == c.fillRate &&
               again.startGameCount == c.startGameCount && again.cloudFiles == c.cloudFiles &&
               again.gameBannerShow == c.gameBannerShow && again.isEurope == c.isEurope);
    return 0;
}
