// Stored dates (the next sign-in time and the like) through DateTime::Parse. A text that
// parses is a date in range whose fixed text parses back to the same date (to the second,
// which is all the fixed form keeps) and whose calendar fields build the same date again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/core/DateTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto date = engine::DateTime::Parse(text);
    if (!date) return 0;
    FUZZ_CHECK(*date >= engine::DateTime::MinValue() && *date <= engine::DateTime::MaxValue());

    const auto c = date->ToCivil();
    const auto rebuilt = engine::DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute,
                                                     c.second, c.millisecond);
    FUZZ_CHECK(rebuilt && *rebuilt == *date);

    const std::string fixed = date->ToFixedText();
    FUZZ_CHECK(fixed.size() == 19);
    const auto reread = engine::DateTime::Parse(fixed);
    FUZZ_CHECK(reread);
    FUZZ_CHECK(reread->Milliseconds() ==
               date->Milliseconds() - date->Milliseconds() % engine::DateTime::kMsPerSecond);
    FUZZ_CHECK(reread->ToFixedText() == fixed);
    return 0;
}
