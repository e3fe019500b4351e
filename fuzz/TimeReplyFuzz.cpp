// The time service's reply as the sign-in clock reads it (PlayerInfo::ParseTimeReply): two
// leading characters, then milliseconds since 1970 in decimal, a fraction allowed. The first
// eight bytes give the time-zone offset (within a day either way), the rest is the reply.
// An accepted reply is exactly of that form, and its date is the epoch plus the whole
// milliseconds plus the offset; a refused reply of that form is one beyond the calendar.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/DateTime.h"
#include "game/profile/PlayerInfo.h"

namespace {

constexpr std::int64_t kMsPerDay = engine::DateTime::kMsPerDay;
constexpr std::int64_t kEpochDays = 719162;  // 0001-01-01 to 1970-01-01

// The whole milliseconds of a well-formed reply's number, or -1 when it is not well formed
// or has more digits than could ever be in the calendar.
std::int64_t WellFormed(const std::string& reply, bool& tooLong) {
    tooLong = false;
    if (reply.size() < 2) return -1;
    std::size_t i = 2;
    if (i < reply.size() && reply[i] == '+') ++i;
    const std::size_t first = i;
    while (i < reply.size() && reply[i] >= '0' && reply[i] <= '9') ++i;
    const std::size_t intEnd = i;
    if (intEnd == first) return -1;
    if (i < reply.size() && reply[i] == '.') {
        ++i;
        while (i < reply.size() && reply[i] >= '0' && reply[i] <= '9') ++i;
    }
    if (i != reply.size()) return -1;
    // More than 18 digits (leading zeros too) is refused outright.
    if (intEnd - first > 18) {
        tooLong = true;
        return -1;
    }
    std::int64_t ms = 0;
    for (std::size_t k = first; k < intEnd; ++k) ms = ms * 10 + (reply[k] - '0');
    return ms;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    std::int64_t raw = 0;
    std::memcpy(&raw, data, sizeof raw);
    const std::int64_t offsetMs = raw % kMsPerDay;
    const std::string reply(reinterpret_cast<const char*>(data + 8), size - 8);

    const auto net = PlayerInfo::ParseTimeReply(reply, offsetMs);
    bool tooLong = false;
    const std::int64_t ms = WellFormed(reply, tooLong);
    if (net) {
        FUZZ_CHECK(ms >= 0);
        FUZZ_CHECK(net->Milliseconds() == kEpochDays * kMsPerDay + ms + offsetMs);
        FUZZ_CHECK(*net <= engine::DateTime::MaxValue());
    } else if (tooLong) {
        return 0;
    } else if (ms >= 0) {
        // Refused although well formed: only a time past the calendar's end.
        FUZZ_CHECK(kEpochDays * kMsPerDay + ms + offsetMs >
                   engine::DateTime::MaxValue().Milliseconds());
    }
    return 0;
}
