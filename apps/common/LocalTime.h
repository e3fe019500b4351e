// LocalTime: time for play and tests without a network. `--now 2026-12-25T09:00:00Z` sets the
// device clock to that moment (in the time zone the text names: "Z" is UTC, "+05:30" five and a
// half hours ahead) and lets it run on with game time, one 1/60 s tick at a time, across
// relaunches too; the sign-in clock's time request (the path /cgi-bin/gts/time5a.pr, on any
// host) is answered inside the program with the same time. `--network-skew HOURS` shifts that
// answer by so many hours (negative: behind; a fraction is allowed): the game trusts network
// time only while the hours within a day between it and the device clock are fewer than 2, so
// a skew from 2 hours up to a whole day keeps the calendar off, and whole days do not count
// (24 hours shows it again). A skew without --now answers with the device's own clock,
// shifted.
//
// The answer is the service's form: two characters, then the milliseconds since 1970 in
// decimal. Every other request goes on to the backend beneath (the network, or none).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace apps {

// What --now and --network-skew asked for.
struct LocalClock {
    // The device clock's start, in milliseconds since 1970-01-01 UTC (none: the real clock).
    std::optional<std::int64_t> startUtcMs = {};
    // The device's time-zone offset from UTC, as the --now text named it.
    std::int64_t zoneOffsetMs = 0;
    // How far the time service's answer is ahead of the device clock.
    std::int64_t networkSkewMs = 0;
};

// "YYYY-MM-DDTHH:MM:SS" with an optional fraction of a second and a zone ("Z", "+HH:MM",
// "-HH:MM"; required), years 1970 to 9999. Sets `clock.startUtcMs` and `zoneOffsetMs`, or
// says what is wrong in `error`.
bool ParseNowFlag(std::string_view text, LocalClock& clock, std::string& error);
// Hours, a decimal number from -100000 to 100000. Sets `clock.networkSkewMs`.
bool ParseNetworkSkewFlag(std::string_view text, LocalClock& clock, std::string& error);

// The web backend that answers the time request; the rest goes to `next`.
class LocalTimeService final : public engine::WebBackend {
public:
    static constexpr std::string_view kPath = "/cgi-bin/gts/time5a.pr";

    LocalTimeService(std::int64_t skewMs, std::shared_ptr<engine::WebBackend> next)
        : skewMs(skewMs), next(std::move(next)) {}

    void Start(std::shared_ptr<engine::WebRequest::Job> job) override;

    // Whether the address is the time request's (http or https, any host and port).
    static bool IsTimeRequest(std::string_view url);
    // The reply for the device clock now, shifted by the skew.
    std::string Reply() const;

    // Lays a service over the installed backend; Uninstall puts the one beneath back (if the
    // service is still the installed backend).
    static void Install(std::int64_t skewMs);
    static void Uninstall();

private:
    std::int64_t skewMs;
    std::shared_ptr<engine::WebBackend> next;
};

}  // namespace apps
