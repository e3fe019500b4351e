// DateTime: the calendar the sign-in calendar counts days with. Civil dates against the
// millisecond count (every day of three centuries, leap years, the ends of the range), the
// midnight of a date, adding days at the edges, the instants of the time service, the text
// forms it writes and the ones phones have stored, and the hours of a clock difference.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "engine/core/DateTime.h"
#include "tests/support/DateTimePrint.h"

using engine::DateTime;

namespace {

// Tests DateTime, a millisecond count with calendar fields, days, Unix instants and text built on
// it. Operations that can leave the years 1 to 9999 return an optional, and the tests check both
// the values and the refusals. Most expectations are built with this helper, so FromCivil is the
// common yardstick, itself checked by the round trip and the day-by-day walk. It records a failure
// for a refused date and goes on with a default DateTime, so a mistyped expectation does not end
// the test.
DateTime Civil(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    auto t = DateTime::FromCivil(y, mo, d, h, mi, s, ms);
    EXPECT_TRUE(t.has_value()) << y << "-" << mo << "-" << d << " " << h << ":" << mi << ":" << s;
    return t.value_or(DateTime());
}

// Turns a refusal into a printable word, so a failed comparison shows what came out. The text
// stops at seconds, so a difference in milliseconds does not show here.
std::string Text(const std::optional<DateTime>& t) {
    return t ? t->ToFixedText() : "(none)";
}

constexpr std::int64_t kHour = 3'600'000;

}  // namespace

TEST(DateTime, CivilFieldsRoundTripAcrossTheRange) {
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // The cases sit at edges: both ends of the range, leap days in years divisible by 400, and the
    // last millisecond before 1970, where rounding towards zero instead of down would give the
    // wrong day. 2038-01-19 03:14:08 is 2^31 seconds after 1970, one more than a signed 32-bit
    // count can hold.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0},           {1, 12, 31, 23, 59, 59, 999},
        {1600, 2, 29, 12, 0, 0, 1},      {1969, 12, 31, 23, 59, 59, 999},
        {1970, 1, 1, 0, 0, 0, 0},        {2000, 2, 29, 23, 59, 59, 999},
        {2026, 3, 14, 15, 9, 26, 535},   {2038, 1, 19, 3, 14, 8, 0},
        {9999, 12, 31, 23, 59, 59, 999},
    };
    for (const Case& c : cases) {
        const DateTime t = Civil(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        const DateTime::Civil back = t.ToCivil();
        EXPECT_EQ(back.year, c.y);
        EXPECT_EQ(back.month, c.mo);
        EXPECT_EQ(back.day, c.d);
        EXPECT_EQ(back.hour, c.h);
        EXPECT_EQ(back.minute, c.mi);
        EXPECT_EQ(back.second, c.s);
        EXPECT_EQ(back.millisecond, c.ms);
    }
    // Ties the two constants to the civil fields, so the range has one definition.
    EXPECT_EQ(Civil(1, 1, 1), DateTime::MinValue());
    EXPECT_EQ(Civil(9999, 12, 31, 23, 59, 59, 999), DateTime::MaxValue());
}

TEST(DateTime, EveryDayFollowsThePreviousByOneDay) {
    // 1899-12-31 to 2101-01-01: each day's midnight is exactly one day after the last one,
    // and the civil fields step through the calendar (month lengths, leap days) correctly.
    DateTime t = Civil(1899, 12, 31);
    // A second calendar, counted by hand next to t, so the expected fields do not come from the
    // code under test.
    int y = 1899, m = 12, d = 31;
    auto leap = [](int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; };
    auto days = [&](int year, int month) {
        static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        return month == 2 && leap(year) ? 29 : kDays[month - 1];
    };
    // The year is tested after a step, so the last day checked is 2101-01-01.
    while (y < 2101) {
        auto next = t.AddDays(1);
        ASSERT_TRUE(next.has_value());
        // Carries from day to month to year. The first step goes from 1899-12-31 to day 32, then
        // to month 13, and ends at 1900-01-01.
        if (++d > days(y, m)) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
        const DateTime::Civil c = next->ToCivil();
        // ASSERT stops at the first wrong day; otherwise one error would repeat over tens of
        // thousands of days.
        ASSERT_EQ(c.year, y);
        ASSERT_EQ(c.month, m);
        ASSERT_EQ(c.day, d);
        ASSERT_EQ(c.hour, 0);
        ASSERT_EQ(next->Milliseconds() - t.Milliseconds(), DateTime::kMsPerDay);
        // Building the date from its fields must give the same instant as stepping to it.
        ASSERT_EQ(*next, Civil(y, m, d));
        t = *next;
    }
}

TEST(DateTime, LeapYearsAndFieldsOutOfRange) {
    EXPECT_TRUE(DateTime::FromCivil(2024, 2, 29));
    EXPECT_TRUE(DateTime::FromCivil(2000, 2, 29));  // divisible by 400
    EXPECT_FALSE(DateTime::FromCivil(2023, 2, 29));
    EXPECT_FALSE(DateTime::FromCivil(1900, 2, 29));  // divisible by 100 only
    EXPECT_FALSE(DateTime::FromCivil(2100, 2, 29));
    EXPECT_EQ(Text(Civil(2024, 2, 28).AddDays(1)), "2024-02-29 00:00:00");
    EXPECT_EQ(Text(Civil(2023, 2, 28).AddDays(1)), "2023-03-01 00:00:00");

    struct Bad {
        int y, mo, d, h, mi, s, ms;
    };
    // Most rows break a single field. April 31 is within 1 to 31 but not in that month, and second
    // 60 shows that leap seconds are not accepted. The rows with INT_MIN and INT_MAX have to be
    // refused as well, without the conversion running into an overflow.
    const Bad bad[] = {
        {0, 1, 1, 0, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0, 0},
        {2026, 0, 1, 0, 0, 0, 0},
        {2026, 13, 1, 0, 0, 0, 0},
        {2026, 1, 0, 0, 0, 0, 0},
        {2026, 1, 32, 0, 0, 0, 0},
        {2026, 4, 31, 0, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0, 0},
        {2026, 1, 1, -1, 0, 0, 0},
        {2026, 1, 1, 0, 60, 0, 0},
        {2026, 1, 1, 0, 0, 60, 0},
        {2026, 1, 1, 0, 0, 0, 1000},
        {2026, 1, 1, 0, 0, 0, -1},
        {INT_MIN, 1, 1, 0, 0, 0, 0},
        {INT_MAX, INT_MAX, INT_MAX, 0, 0, 0, 0},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(DateTime::FromCivil(b.y, b.mo, b.d, b.h, b.mi, b.s, b.ms))
            << b.y << "-" << b.mo << "-" << b.d << " " << b.h << ":" << b.mi << ":" << b.s << "."
            << b.ms;
    }
}

TEST(DateTime, DateIsThatDaysMidnight) {
    EXPECT_EQ(Civil(2026, 3, 14, 15, 9, 26, 535).Date(), Civil(2026, 3, 14));
    EXPECT_EQ(Civil(2026, 3, 14, 23, 59, 59, 999).Date(), Civil(2026, 3, 14));
    EXPECT_EQ(Civil(2026, 3, 14).Date(), Civil(2026, 3, 14));
    // The lowest value is already a midnight, so Date() must not step below the range.
    EXPECT_EQ(DateTime::MinValue().Date(), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().Date(), Civil(9999, 12, 31));
}

TEST(DateTime, AddingDaysStopsAtTheEndsOfTheRange) {
    // The time of day is kept while day, month and year roll over.
    EXPECT_EQ(Text(Civil(2026, 12, 31, 18, 30).AddDays(1)), "2027-01-01 18:30:00");
    EXPECT_EQ(Text(Civil(2026, 3, 1).AddDays(-1)), "2026-02-28 00:00:00");
    EXPECT_EQ(Text(Civil(9999, 12, 30).AddDays(1)), "9999-12-31 00:00:00");
    EXPECT_EQ(Text(DateTime::MinValue().AddDays(1)), "0001-01-02 00:00:00");
    EXPECT_EQ(Text(DateTime::MinValue().AddDays(0)), "0001-01-01 00:00:00");

    // Midnight of the last day plus one day is out of range, although the day itself is valid.
    EXPECT_FALSE(Civil(9999, 12, 31).AddDays(1));
    EXPECT_FALSE(DateTime::MaxValue().AddMilliseconds(1));
    EXPECT_FALSE(DateTime::MinValue().AddDays(-1));
    EXPECT_FALSE(DateTime::MinValue().AddMilliseconds(-1));
    // INT_MAX days are about 1.9e17 milliseconds, which fits into 64 bits but lies far outside the
    // calendar. INT64_MAX milliseconds are already the limit of the type, so adding them to a
    // positive count would overflow unless the bounds are checked first.
    EXPECT_FALSE(Civil(2026, 1, 1).AddDays(INT_MAX));
    EXPECT_FALSE(Civil(2026, 1, 1).AddDays(INT_MIN));
    EXPECT_FALSE(Civil(2026, 1, 1).AddMilliseconds(INT64_MAX));
    EXPECT_FALSE(Civil(2026, 1, 1).AddMilliseconds(INT64_MIN));
    EXPECT_EQ(DateTime::MaxValue().AddMilliseconds(0), DateTime::MaxValue());
    // Shows how a caller can settle on a value of its own when the addition is refused.
    EXPECT_EQ(Civil(9999, 12, 31).AddDays(1).value_or(DateTime::MinValue()), DateTime::MinValue());
}

// The second argument is the zone's offset from UTC in milliseconds. It is added to the instant,
// and the sum is read as local time.
TEST(DateTime, UnixInstantsInTheLocalZone) {
    EXPECT_EQ(DateTime::FromUnixMs(0, 0), Civil(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixMs(0, kHour), Civil(1970, 1, 1, 1));
    // Five hours west of UTC the epoch is still the evening before, 19:00 on 1969-12-31.
    EXPECT_EQ(DateTime::FromUnixMs(0, -5 * kHour), Civil(1969, 12, 31, 19));
    EXPECT_EQ(DateTime::FromUnixMs(-1, 0), Civil(1969, 12, 31, 23, 59, 59, 999));
    // 2026-03-14 15:09:26.535 UTC, read in India (+5:30).
    EXPECT_EQ(DateTime::FromUnixMs(1'773'500'966'535, 5 * kHour + 30 * 60'000),
              Civil(2026, 3, 14, 20, 39, 26, 535));
    // The ends of the calendar are reachable, one millisecond beyond is not.
    const std::int64_t maxUnix = 253'402'300'799'999;  // 9999-12-31 23:59:59.999 UTC
    const std::int64_t minUnix = -62'135'596'800'000;  // 0001-01-01 00:00:00 UTC
    EXPECT_EQ(DateTime::FromUnixMs(maxUnix, 0), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromUnixMs(minUnix, 0), DateTime::MinValue());
    EXPECT_FALSE(DateTime::FromUnixMs(maxUnix + 1, 0));
    EXPECT_FALSE(DateTime::FromUnixMs(minUnix - 1, 0));
    // The instant itself is in range, but the offset pushes local time one millisecond past the
    // end; the limits apply to the sum.
    EXPECT_FALSE(DateTime::FromUnixMs(maxUnix, 1));
    EXPECT_FALSE(DateTime::FromUnixMs(INT64_MAX, 0));
    EXPECT_FALSE(DateTime::FromUnixMs(INT64_MIN, 0));
}

TEST(DateTime, FixedTextReadsBackWhatItWrote) {
    EXPECT_EQ(Civil(2026, 3, 14, 15, 9, 26, 535).ToFixedText(), "2026-03-14 15:09:26");
    EXPECT_EQ(DateTime::MinValue().ToFixedText(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::MaxValue().ToFixedText(), "9999-12-31 23:59:59");
    // Except for the lowest value these are whole seconds given by hand. The fixed text drops
    // milliseconds, so MaxValue would not come back equal and 23:59:59 stands in for it.
    for (const DateTime t :
         {DateTime::MinValue(), Civil(1970, 1, 1), Civil(2024, 2, 29, 23, 59, 59),
          Civil(2026, 12, 24), Civil(9999, 12, 31, 23, 59, 59)}) {
        EXPECT_EQ(DateTime::Parse(t.ToFixedText()), t) << t.ToFixedText();
    }
}

TEST(DateTime, ParseReadsTheFormsPhonesHaveStored) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The separator decides the order: 1/2/2026 is January 2, while 1.2.2026 is February 1. On the
    // 12-hour clock 12 AM is hour 0, 12 PM stays 12 and 1 PM becomes 13. Spaces and line ends
    // around the text are skipped, and a trailing Z is accepted without shifting the time.
    const Case cases[] = {
        {"2026-12-24 00:00:00", Civil(2026, 12, 24)},
        {"2026-12-24T13:05:09", Civil(2026, 12, 24, 13, 5, 9)},
        {"2026-12-24T13:05:09Z", Civil(2026, 12, 24, 13, 5, 9)},
        {"  2026-12-24 00:00:00\n", Civil(2026, 12, 24)},
        {"12/24/2026 00:00:00", Civil(2026, 12, 24)},
        {"1/2/2026 3:04:05", Civil(2026, 1, 2, 3, 4, 5)},
        {"12/24/2026 12:00:00 AM", Civil(2026, 12, 24, 0)},
        {"12/24/2026 12:30:00 PM", Civil(2026, 12, 24, 12, 30)},
        {"12/24/2026 1:05:00 PM", Civil(2026, 12, 24, 13, 5)},
        {"12/24/2026 11:59:59 pm", Civil(2026, 12, 24, 23, 59, 59)},
        {"2/29/2024 7:00:00 am", Civil(2024, 2, 29, 7)},
        {"24.12.2026 00:00:00", Civil(2026, 12, 24)},
        {"1.2.2026 23:59:59", Civil(2026, 2, 1, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(DateTime::Parse(c.text)), c.expected.ToFixedText()) << "'" << c.text << "'";
    }
}

TEST(DateTime, ParseRefusesWhatIsNoDate) {
    // A refusal matters more than a guess here: a text in the wrong form could otherwise be read
    // as another valid day. The last rows add a sign, fractions of a second, a byte outside ASCII
    // and a number too long for any integer type.
    const char* bad[] = {
        "",
        "   ",
        "garbage",
        "2026-12-24",                    // no time
        "2026-12-24 00:00",              // no seconds
        "2026-12-24 0:0:0",              // one-digit minutes
        "26-12-24 00:00:00",             // two-digit year
        "0000-01-01 00:00:00",           // year 0
        "2026-13-01 00:00:00",           // month 13
        "2026-02-30 00:00:00",           // no such day
        "2026-12-24 24:00:00",           // hour 24
        "2026-12-24 00:60:00",           // minute 60
        "2026-12-24 00:00:00 PM",        // no meridiem in the fixed form
        "24/12/2026 00:00:00",           // day first with slashes: month 24
        "12/24/2026 00:00:00 AM",        // hour 0 on a 12-hour clock
        "12/24/2026 13:00:00 PM",        // hour 13 on a 12-hour clock
        "12/24/2026 10:00:00 XM",        // no such meridiem
        "12.24.2026 00:00:00",           // month first with dots: month 24
        "2026/12/24 00:00:00",           // year first with slashes
        "12/24/2026  00:00:00",          // two spaces
        "12/24/2026 00:00:00 AM extra",  // trailing words
        "99999999999/1/2026 00:00:00",   // a number far too long
        "12/24/20260 00:00:00",          // five-digit year
        "-12/24/2026 00:00:00",
        "2026-12-24 00:00:00.5",
        "2026\xff-12-24 00:00:00",
        "1234567890123456789012345678901234567890 2026-12-24 00:00:00",
    };
    for (const char* text : bad)
        EXPECT_EQ(Text(DateTime::Parse(text)), "(none)") << "'" << text << "'";
}

// The result is the hours left after whole days are taken out, cut towards zero, with the sign of
// the difference. Two times exactly a day apart therefore give 0, so it cannot be used as the
// total number of hours.
TEST(DateTime, HoursComponentLeavesWholeDaysOut) {
    const DateTime base = Civil(2026, 3, 14, 12);
    auto at = [&](std::int64_t deltaMs) { return base.AddMilliseconds(deltaMs).value(); };
    struct Case {
        std::int64_t delta;
        int hours;
    };
    // 26 hours are one day and 2 hours, and 49.5 hours are two days and 1.5 hours, cut to 1. One
    // millisecond short of 2 hours gives 1, and its negative gives -1, not -2.
    const Case cases[] = {
        {0, 0},
        {26 * kHour, 2},
        {24 * kHour, 0},
        {-26 * kHour, -2},
        {-24 * kHour, 0},
        {2 * kHour - 1, 1},
        {2 * kHour, 2},
        {-(2 * kHour - 1), -1},
        {24 * kHour - 1, 23},
        {49 * kHour + 30 * 60'000, 1},
        {3650 * 24 * kHour + 5 * kHour, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::HoursComponent(at(c.delta), base), c.hours) << c.delta << " ms";
        // Swapping the arguments must flip just the sign, which rounding down would break.
        EXPECT_EQ(engine::HoursComponent(base, at(c.delta)), -c.hours)
            << c.delta << " ms, reversed";
    }
    // The full range is one millisecond short of whole days, so 23 hours remain. It also shows
    // that the largest possible difference does not overflow.
    EXPECT_EQ(engine::HoursComponent(DateTime::MaxValue(), DateTime::MinValue()), 23);
}
