/*
 * Converts between a millisecond count that starts at year 1 and calendar fields, and reads and
 * writes dates as text. Parse trims the text, cuts it into tokens and tries one layout after
 * another; a layout that fits passes its fields to FromCivil, which checks the ranges before it
 * builds a value. The calendar arithmetic counts days from 1970, so kDaysTo1970 is added on the
 * way in and taken off again in ToCivil. Failures come back as an empty optional.
 */
#include "engine/core/DateTime.h"

#include <cctype>
#include <cstdio>
#include <vector>

#include "engine/core/WallClock.h"

namespace engine {
namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-days algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March here, which puts the leap day at the very end; January and
    // February therefore belong to the year before.
    y -= m <= 2;
    // Division rounds toward zero, so negative years are shifted first to land in the earlier
    // 400-year era.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year, from 0: 1 March gives (0 + 2) / 5 + 0 = 0, and 1 January gives
    // (153 * 10 + 2) / 5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days; the last term moves day 0 from 1 March of year 0 to 1
    // January 1970.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

constexpr std::int64_t kDaysTo1970 = -DaysFromCivil(1, 1, 1);
// The start of the day after the last one, less a millisecond.
constexpr std::int64_t kMaxMs =
    (DaysFromCivil(9999, 12, 31) + kDaysTo1970 + 1) * DateTime::kMsPerDay - 1;

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// Splits the text into runs of digits and single separators; letters form words.
struct Token {
    enum Kind { Number, Sep, Word } kind;
    std::string text;
};
// Each separator character is a token of its own, so "2024-01-05 08:30:00" gives 11 tokens, and a
// doubled space changes the count and fails to match.
std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isdigit(c)) {
            std::size_t j = i;
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            out.push_back({Token::Number, std::string(s.substr(i, j - i))});
            i = j;
        } else if (std::isalpha(c)) {
            std::size_t j = i;
            while (j < s.size() && std::isalpha(static_cast<unsigned char>(s[j]))) ++j;
            out.push_back({Token::Word, std::string(s.substr(i, j - i))});
            i = j;
        } else {
            out.push_back({Token::Sep, std::string(1, s[i])});
            ++i;
        }
    }
    return out;
}

std::optional<int> Num(const Token& t, std::size_t maxDigits) {
    // The digit limit also keeps std::stoi from throwing on a number too large for int.
    if (t.kind != Token::Number || t.text.empty() || t.text.size() > maxDigits) return std::nullopt;
    return std::stoi(t.text);
}

// Reads "<date> <time>" where the date is three numbers joined by `sep` in the given order.
std::optional<DateTime> ParseWith(const std::vector<Token>& t, char sep, const char* order,
                                  bool allowMeridiem, char dateTimeSep) {
    // date: N sep N sep N, then dateTimeSep, then H : mm : ss [ AM|PM ]
    if (t.size() != 11 && t.size() != 13) return std::nullopt;
    // The ISO 'T' is a letter to the tokenizer: a one-letter word counts as that separator.
    auto isSep = [&](std::size_t i, char c) {
        return (t[i].kind == Token::Sep || (t[i].kind == Token::Word && t[i].text.size() == 1)) &&
               t[i].text[0] == c;
    };
    // With the token count checked, numbers sit at the even indices and separators at the odd
    // ones.
    if (!isSep(1, sep) || !isSep(3, sep) || !isSep(5, dateTimeSep) || !isSep(7, ':') ||
        !isSep(9, ':'))
        return std::nullopt;
    int parts[3] = {};
    for (int k = 0; k < 3; ++k) {
        const bool isYear = order[k] == 'y';
        auto v = Num(t[static_cast<std::size_t>(k * 2)], isYear ? 4 : 2);
        // A year needs exactly four digits, while day and month may have one or two.
        if (!v || (isYear && t[static_cast<std::size_t>(k * 2)].text.size() != 4))
            return std::nullopt;
        parts[k] = *v;
    }
    int y = 0, m = 0, d = 0;
    for (int k = 0; k < 3; ++k) {
        if (order[k] == 'y') y = parts[k];
        if (order[k] == 'M') m = parts[k];
        if (order[k] == 'd') d = parts[k];
    }
    auto hh = Num(t[6], 2), mi = Num(t[8], 2), ss = Num(t[10], 2);
    // Minutes and seconds need both digits; the hour may have one, as in "8:05:00".
    if (!hh || !mi || !ss || t[8].text.size() != 2 || t[10].text.size() != 2) return std::nullopt;
    int hour = *hh;
    if (t.size() == 13) {
        if (!allowMeridiem || !isSep(11, ' ') || t[12].kind != Token::Word) return std::nullopt;
        const std::string& w = t[12].text;
        const bool pm = w == "PM" || w == "pm";
        const bool am = w == "AM" || w == "am";
        if ((!pm && !am) || hour < 1 || hour > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return DateTime::FromCivil(y, m, d, hour, *mi, *ss);
}

}  // namespace

DateTime DateTime::MaxValue() {
    return DateTime(kMaxMs);
}

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute,
                                            int second, int millisecond) {
    // The month is tested before DaysInMonth uses it as an array index; the order of these
    // conditions matters.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
        return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    return DateTime(days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * kMsPerSecond +
                    millisecond);
}

std::optional<DateTime> DateTime::FromUnixMs(std::int64_t unixMs, std::int64_t offsetMs) {
    constexpr std::int64_t kEpochMs = kDaysTo1970 * kMsPerDay;
    // Bounds first, so that nothing overflows for absurd inputs.
    if (unixMs < -kEpochMs - offsetMs || unixMs > kMaxMs - kEpochMs - offsetMs) return std::nullopt;
    return DateTime(kEpochMs + unixMs + offsetMs);
}

DateTime DateTime::Now() {
    const std::int64_t utc = WallClock::UtcNowMs();
    return FromUnixMs(utc, WallClock::LocalOffsetMs(utc)).value_or(DateTime());
}

std::optional<DateTime> DateTime::AddMilliseconds(std::int64_t delta) const {
    // Compares delta with the room left on that side instead of adding first, so a huge delta
    // can't overflow.
    if (delta > 0 ? delta > kMaxMs - ms_ : delta < -ms_) return std::nullopt;
    return DateTime(ms_ + delta);
}

DateTime::Civil DateTime::ToCivil() const {
    const std::int64_t days = ms_ / kMsPerDay - kDaysTo1970;  // days from 1970
    std::int64_t rest = ms_ % kMsPerDay;
    // Inverse of DaysFromCivil.
    const std::int64_t z = days + 719468;
    // Rounds down for days before the era's start, as in DaysFromCivil.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last term matters on the era's final
    // day: (146096 - 100 + 4 - 1) / 365 is 399, where without it the result would be 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // mp counts months from March, so 10 and 11 are January and February; the year is raised by
    // one for them below.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    Civil c{};
    c.year = static_cast<int>(y + (m <= 2));
    c.month = static_cast<int>(m);
    c.day = static_cast<int>(d);
    c.millisecond = static_cast<int>(rest % 1000);
    rest /= 1000;
    c.second = static_cast<int>(rest % 60);
    rest /= 60;
    c.minute = static_cast<int>(rest % 60);
    c.hour = static_cast<int>(rest / 60);
    return c;
}

std::string DateTime::ToFixedText() const {
    const Civil c = ToCivil();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day,
                  c.hour, c.minute, c.second);
    return text;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty() || text.size() > 40) return std::nullopt;
    const auto tokens = Tokenize(text);
    // The layouts differ in their separators, so the order of trying can't change a result:
    // slashes mean month first, dots mean day first.
    if (auto d = ParseWith(tokens, '-', "yMd", false, ' ')) return d;
    if (auto d = ParseWith(tokens, '-', "yMd", false, 'T')) return d;
    if (tokens.size() == 12 && tokens[11].kind == Token::Word && tokens[11].text == "Z") {
        // The Z is dropped and no offset is applied; the fields are kept as written.
        auto trimmed = tokens;
        trimmed.pop_back();
        return ParseWith(trimmed, '-', "yMd", false, 'T');
    }
    if (auto d = ParseWith(tokens, '/', "Mdy", true, ' ')) return d;
    if (auto d = ParseWith(tokens, '.', "dMy", false, ' ')) return d;
    return std::nullopt;
}

int HoursComponent(DateTime a, DateTime b) {
    const std::int64_t diff = a.Milliseconds() - b.Milliseconds();
    // Both operations round toward zero: 25.5 hours gives 1, and -1.5 hours gives -1.
    return static_cast<int>((diff / (3'600'000)) % 24);
}

}  // namespace engine
