// DateTime: a calendar date and time of day without a time zone (the game keeps local
// times), in whole milliseconds from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.999.
//
// Text forms: the game writes one fixed, culture-independent form, "yyyy-MM-dd HH:mm:ss".
// Parse reads that form, ISO 8601 with a 'T', and the general date-time forms that phones
// in other cultures have written: "M/d/yyyy H:mm:ss" (optionally with AM/PM, as en-US
// writes it) and "d.M.yyyy H:mm:ss". Anything else, or a date outside the range, is no
// date at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr std::int64_t kMsPerSecond = 1000;
    static constexpr std::int64_t kMsPerDay = 86'400'000;

    constexpr DateTime() = default;  // the minimum value, 0001-01-01 00:00:00
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();

    // Nothing when a field is out of range.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0, int millisecond = 0);
    // The local date-time of an instant given in milliseconds since 1970-01-01 UTC, with the
    // time-zone offset in milliseconds; nothing outside the range.
    static std::optional<DateTime> FromUnixMs(std::int64_t unixMs, std::int64_t offsetMs);
    // The device's local date and time now (engine/core/WallClock.h).
    static DateTime Now();

    std::int64_t Milliseconds() const { return ms_; }
    DateTime Date() const { return DateTime(ms_ - ms_ % kMsPerDay); }
    // Nothing when the result leaves the range.
    std::optional<DateTime> AddMilliseconds(std::int64_t delta) const;
    std::optional<DateTime> AddDays(int days) const { return AddMilliseconds(days * kMsPerDay); }

    struct Civil {
        int year, month, day, hour, minute, second, millisecond;
    };
    Civil ToCivil() const;

    std::string ToFixedText() const;  // "yyyy-MM-dd HH:mm:ss"
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

private:
    explicit constexpr DateTime(std::int64_t ms) : ms_(ms) {}
    std::int64_t ms_ = 0;
};

// Hours component of the difference a - b, as a span of time reads it: whole hours within
// the day, -23 to 23, whole days left out.
int HoursComponent(DateTime a, DateTime b);

}  // namespace engine
