// LocalTime: the --now and --network-skew texts, and the local time service (see the header).
#include "apps/common/LocalTime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/WallClock.h"

namespace apps {

namespace {

constexpr std::int64_t kLocalMsPerHour = 3'600'000;
// The bound also keeps the conversion in range: 100000 hours are 360,000,000,000 ms, far inside 64
// bits.
constexpr double kMostSkewHours = 100000;

// `count` digits at `at` as a number; false when they are not all digits.
bool Digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
    // The length is tested before a character is read, so callers may ask for digits past the end
    // of a short text. `out` changes only on success.
    if (at + count > s.size()) return false;
    int v = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

bool NoCaseEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// Reads fixed columns first, then walks the optional fraction, and takes what is left as the zone.
// `clock` is written only after the last check, so a refused text leaves it as it was.
bool ParseNowFlag(std::string_view text, LocalClock& clock, std::string& error) {
    const std::string shown(text.substr(0, 64));
    auto fail = [&](const char* why) {
        error = "--now takes a date and time such as 2026-12-25T09:00:00Z (" + std::string(why) +
                "), not '" + shown + "'";
        return false;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The size test must stand before text[4]: with 19 characters present, the fixed positions up
    // to 18 can be read.
    if (!Digits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' ||
        !Digits(text, 5, 2, month) || text[7] != '-' || !Digits(text, 8, 2, day) ||
        (text[10] != 'T' && text[10] != 't') || !Digits(text, 11, 2, hour) || text[13] != ':' ||
        !Digits(text, 14, 2, minute) || text[16] != ':' || !Digits(text, 17, 2, second))
        return fail("YYYY-MM-DDTHH:MM:SS");
    std::size_t i = 19;
    int millisecond = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t first = i;
        // Each digit weighs a tenth of the one before: ".5" gives 500 and ".1239" gives 100 + 20 +
        // 3. From the fourth digit on the scale is 0, so finer digits are accepted but cut off,
        // not rounded.
        int scale = 100;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            millisecond += (text[i] - '0') * scale;
            scale /= 10;
            ++i;
        }
        if (i == first) return fail("a fraction needs digits");
    }
    const std::string_view zone = text.substr(i);
    std::int64_t offsetMs = 0;
    if (zone == "Z" || zone == "z") {
        offsetMs = 0;
    } else if (zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':') {
        int zh = 0, zm = 0;
        if (!Digits(zone, 1, 2, zh) || !Digits(zone, 4, 2, zm) || zh > 14 || zm > 59)
            return fail("a zone is Z or +HH:MM, at most 14 hours");
        // The sign covers hours and minutes together: "-05:30" is -(5 * 60 + 30) minutes, or
        // -19,800,000 ms.
        offsetMs = (zh * 60 + zm) * 60'000LL * (zone[0] == '-' ? -1 : 1);
    } else {
        return fail("it ends with its time zone, Z for UTC");
    }
    if (year < 1970) return fail("from 1970 on");
    // Month, day and time ranges are not tested above; an empty result here is what refuses them.
    const auto local =
        engine::DateTime::FromCivil(year, month, day, hour, minute, second, millisecond);
    if (!local) return fail("no such date or time");
    const auto epoch = engine::DateTime::FromCivil(1970, 1, 1).value();
    // The text gives local time, so the offset is taken away to reach UTC: 09:00 at +05:30 is
    // stored as 03:30.
    clock.startUtcMs = local->Milliseconds() - epoch.Milliseconds() - offsetMs;
    clock.zoneOffsetMs = offsetMs;
    return true;
}

bool ParseNetworkSkewFlag(std::string_view text, LocalClock& clock, std::string& error) {
    // Plain decimal only: digits with an optional sign and fraction (no exponent, no "inf").
    bool plain = !text.empty() && text.size() <= 32;
    // Counted because a text such as "-" or "." passes the character test without holding a
    // number.
    int digits = 0;
    for (std::size_t i = 0; plain && i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9')
            ++digits;
        else if (!((c == '-' || c == '+') && i == 0) && c != '.')
            plain = false;
    }
    if (std::count(text.begin(), text.end(), '.') > 1) plain = false;
    const std::string copy(text);
    char* end = nullptr;
    // Runs only on plain text. Otherwise `end` stays null, and the check below stops before
    // comparing it. A number that strtod reads only in part is refused there too.
    const double hours = plain && digits > 0 ? std::strtod(copy.c_str(), &end) : 0;
    if (!plain || digits == 0 || end != copy.c_str() + copy.size() || !std::isfinite(hours) ||
        std::fabs(hours) > kMostSkewHours) {
        error =
            "--network-skew takes hours, a number from -100000 to 100000 (such as 3 or "
            "-1.5), not '" +
            std::string(text.substr(0, 64)) + "'";
        return false;
    }
    // Rounded to the nearest millisecond: -1.5 hours become -5,400,000.
    clock.networkSkewMs = static_cast<std::int64_t>(std::llround(hours * kLocalMsPerHour));
    return true;
}

bool LocalTimeService::IsTimeRequest(std::string_view url) {
    std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return false;
    const std::string_view name = url.substr(0, scheme);
    if (!NoCaseEqual(name, "http") && !NoCaseEqual(name, "https")) return false;
    const std::string_view rest = url.substr(scheme + 3);
    const std::size_t slash = rest.find_first_of("/?#");
    // The host must be followed directly by a path; an address whose "?" or "#" comes first is not
    // a match.
    if (slash == std::string_view::npos || rest[slash] != '/') return false;
    std::string_view path = rest.substr(slash);
    path = path.substr(0, path.find_first_of("?#"));
    return path == kPath;
}

std::string LocalTimeService::Reply() const {
    // The clock is read at each call, so replies move with it: at 10,000,000 ms with a skew of
    // 3,600,000 the text is "t=13600000".
    return "t=" + std::to_string(engine::WallClock::UtcNowMs() + skewMs);
}

void LocalTimeService::Start(std::shared_ptr<engine::WebRequest::Job> job) {
    // A time request is answered before this call returns and never reaches `next`.
    if (IsTimeRequest(job->url)) {
        job->Respond(200, Reply());
    } else if (next) {
        next->Start(std::move(job));
    } else {
        job->Fail(engine::WebRequest::Result::ConnectionError, "no network backend");
    }
}

// The installed backend is fetched before it is replaced and becomes `next`. Installing twice
// stacks two services, and each Uninstall takes off one.
void LocalTimeService::Install(std::int64_t skewMs) {
    engine::WebRequest::SetBackend(
        std::make_shared<LocalTimeService>(skewMs, engine::WebRequest::Backend()));
}

void LocalTimeService::Uninstall() {
    // The cast gives null when another kind of backend is on top, which is then left in place.
    const auto service = std::dynamic_pointer_cast<LocalTimeService>(engine::WebRequest::Backend());
    if (!service) return;
    std::shared_ptr<engine::WebBackend> beneath = service->next;
    engine::WebRequest::SetBackend(std::move(beneath));
}

}  // namespace apps
