// The SDK stand-in's configuration document (platform/sdk/SdkConfig). Whatever the text, the
// values are usable: durations finite, 0 to an hour (the two countdowns above 0), a fill rate
// from 0 to 1, and every cloud file a plain file name, so no document can make the stand-in
// read outside its folder. Each field falls back on its own: a field the document leaves out
// keeps its default, one it gives is either the document's value or the default, and a text
// that is not a JSON object gives every default. Parsing the same text twice gives the same
// values.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

#include "FuzzSupport.h"
#include "platform/sdk/SdkConfig.h"

namespace {

bool Duration(double seconds, bool zeroAllowed) {
    return std::isfinite(seconds) && seconds >= 0 && seconds <= 3600 &&
           (zeroAllowed || seconds > 0);
}

// A field of the result against the document: its default when the document leaves it out,
// otherwise the default or exactly the document's value.
template <class T>
bool FellBack(const nlohmann::json& doc, const char* name, const T& value, const T& fallback) {
    const auto it = doc.find(name);
    if (it == doc.end()) return value == fallback;
    if (value == fallback) return true;
    try {
        return it->get<T>() == value;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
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
    const SdkConfig d;
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        FUZZ_CHECK(c.loadSeconds == d.loadSeconds && c.fillRate == d.fillRate &&
                   c.rewardedSeconds == d.rewardedSeconds &&
                   c.interstitialSeconds == d.interstitialSeconds &&
                   c.startGameCount == d.startGameCount && c.playGameTime == d.playGameTime &&
                   c.failGameCount == d.failGameCount &&
                   c.breakThroughSuccessCount == d.breakThroughSuccessCount &&
                   c.breakThroughFailCount == d.breakThroughFailCount &&
                   c.rewardBreakThroughFailCount == d.rewardBreakThroughFailCount &&
                   c.gameBannerShow == d.gameBannerShow && c.isEurope == d.isEurope &&
                   c.cloudFiles == d.cloudFiles);
    } else {
        FUZZ_CHECK(FellBack(doc, "loadSeconds", c.loadSeconds, d.loadSeconds));
        FUZZ_CHECK(FellBack(doc, "fillRate", c.fillRate, d.fillRate));
        FUZZ_CHECK(FellBack(doc, "rewardedSeconds", c.rewardedSeconds, d.rewardedSeconds));
        FUZZ_CHECK(
            FellBack(doc, "interstitialSeconds", c.interstitialSeconds, d.interstitialSeconds));
        FUZZ_CHECK(FellBack(doc, "startGameCount", c.startGameCount, d.startGameCount));
        FUZZ_CHECK(FellBack(doc, "playGameTime", c.playGameTime, d.playGameTime));
        FUZZ_CHECK(FellBack(doc, "failGameCount", c.failGameCount, d.failGameCount));
        FUZZ_CHECK(FellBack(doc, "breakThroughSuccessCount", c.breakThroughSuccessCount,
                            d.breakThroughSuccessCount));
        FUZZ_CHECK(FellBack(doc, "breakThroughFailCount", c.breakThroughFailCount,
                            d.breakThroughFailCount));
        FUZZ_CHECK(FellBack(doc, "rewardBreakThroughFailCount", c.rewardBreakThroughFailCount,
                            d.rewardBreakThroughFailCount));
        FUZZ_CHECK(FellBack(doc, "gameBannerShow", c.gameBannerShow, d.gameBannerShow));
        FUZZ_CHECK(FellBack(doc, "isEurope", c.isEurope, d.isEurope));
        FUZZ_CHECK(FellBack(doc, "cloudFiles", c.cloudFiles, d.cloudFiles));
    }
    const SdkConfig again = SdkConfig::Parse(text, "fuzz sdk-config");
    FUZZ_CHECK(again.loadSeconds == c.loadSeconds && again.fillRate == c.fillRate &&
               again.startGameCount == c.startGameCount && again.cloudFiles == c.cloudFiles &&
               again.gameBannerShow == c.gameBannerShow && again.isEurope == c.isEurope);
    return 0;
}
