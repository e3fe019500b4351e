/*
 * Supplies calendar time and the local time-zone offset, each from its own process-wide override
 * when one is set and from the system clock or zone otherwise. The two overrides are independent,
 * so a pinned instant can be combined with the device's real zone.
 */
#include "engine/core/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {
namespace {
std::optional<std::int64_t> pinnedUtc;
std::optional<std::int64_t> pinnedOffset;
}  // namespace

std::int64_t WallClock::UtcNowMs() {
    if (pinnedUtc) return *pinnedUtc;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::LocalOffsetMs(std::int64_t utcMs) {
    if (pinnedOffset) return *pinnedOffset;
    const std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    // timegm is not everywhere; take the difference of the broken-down local time read as UTC.
    std::tm asUtc = local;
#if defined(_WIN32)
    const std::time_t back = _mkgmtime(&asUtc);
#else
    const std::time_t back = timegm(&asUtc);
#endif
    // At UTC+2, 12:00 UTC breaks down as 14:00, so back is 7200 s ahead and the result is 7200000.
    return static_cast<std::int64_t>(back - seconds) * 1000;
}

void WallClock::Pin(std::int64_t utcMs, std::optional<std::int64_t> offsetMs) {
    pinnedUtc = utcMs;
    // Without an offset here, one pinned earlier stays in force.
    if (offsetMs) pinnedOffset = offsetMs;
}

void WallClock::PinOffset(std::int64_t offsetMs) {
    pinnedOffset = offsetMs;
}

void WallClock::Unpin() {
    pinnedUtc.reset();
    pinnedOffset.reset();
}

}  // namespace engine
