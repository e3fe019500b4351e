// The wall clock: the device's date and time, apart from the game clock (engine/core/Time.h)
// that drives play. Only calendar features read it. Tests and the simulator can pin it.
#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class WallClock {
public:
    // Milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t UtcNowMs();
    // Offset of the device's local time zone from UTC at that instant, in milliseconds.
    static std::int64_t LocalOffsetMs(std::int64_t utcMs);

    // Pins the clock (and, optionally, the time-zone offset) until Unpin.
    static void Pin(std::int64_t utcMs, std::optional<std::int64_t> offsetMs = std::nullopt);
    static void PinOffset(std::int64_t offsetMs);
    static void Unpin();
};

}  // namespace engine
