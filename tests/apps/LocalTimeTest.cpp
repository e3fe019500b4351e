// --now and --network-skew as the programs read them, and the local time service that answers
// the sign-in clock's request with the device clock (shifted by the skew) while every other
// request goes on to the backend beneath.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "apps/common/LocalTime.h"
#include "engine/core/WallClock.h"
#include "engine/net/WebRequest.h"

namespace {

// Times in these tests are in milliseconds, so kLocalHour is 3'600'000. The 64-bit type matters
// for the largest skew below: 100000 hours is 360'000'000'000 ms, more than 32 bits hold.
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kLocalHour = 60 * kMinute;
// 2026-12-25T09:00:00Z in milliseconds since 1970.
constexpr std::int64_t kChristmasNine = 1'798'189'200'000;

}  // namespace

TEST(LocalTime, NowFlagReadsAnInstantAndItsZone) {
    struct Case {
        const char* text;
        // The instant with the zone already taken out: 14:30 at +05:30 is 09:00 UTC, so that row
        // expects kChristmasNine here and 19'800'000 in offsetMs.
        std::int64_t utcMs;
        std::int64_t offsetMs;
    };
    // Digits past the millisecond are cut, not rounded: .999999 gives 999 and does not carry into
    // the next second. The letters T and Z may be lower case, and the epoch itself is the earliest
    // instant taken.
    const Case good[] = {
        {"2026-12-25T09:00:00Z", kChristmasNine, 0},
        {"2026-12-25t09:00:00z", kChristmasNine, 0},
        {"2026-12-25T14:30:00+05:30", kChristmasNine, 5 * kLocalHour + 30 * kMinute},
        {"2026-12-25T06:00:00-03:00", kChristmasNine, -3 * kLocalHour},
        {"2026-12-25T09:00:00.25Z", kChristmasNine + 250, 0},
        {"2026-12-25T09:00:00.999999Z", kChristmasNine + 999, 0},
        {"1970-01-01T00:00:00Z", 0, 0},
        {"2028-02-29T00:00:00Z", 1'835'395'200'000, 0},
    };
    for (const Case& c : good) {
        SCOPED_TRACE(c.text);
        apps::LocalClock clock;
        std::string error;
        ASSERT_TRUE(apps::ParseNowFlag(c.text, clock, error)) << error;
        EXPECT_EQ(clock.startUtcMs, c.utcMs);
        EXPECT_EQ(clock.zoneOffsetMs, c.offsetMs);
    }
    // Nearly every string is one step from a good one: no zone, a space for the T, no seconds, a
    // day or hour that does not exist, an instant just before 1970, a one-digit offset hour, an
    // offset out of range, a point without digits, or text left over after the zone.
    for (const char* bad :
         {"", "2026-12-25", "2026-12-25T09:00:00", "2026-12-25 09:00:00Z", "2026-12-25T09:00Z",
          "2026-02-30T09:00:00Z", "2026-12-25T24:00:00Z", "1969-12-31T23:59:59Z",
          "2026-12-25T09:00:00+5:30", "2026-12-25T09:00:00+15:00", "2026-12-25T09:00:00.Z",
          "2026-12-25T09:00:00ZZ", "tomorrow", "+026-12-25T09:00:00Z", "2026-12-25T09:00:00 Z"}) {
        SCOPED_TRACE(bad);
        // A fresh clock for each string, so a start time left by an earlier one cannot hide or
        // fake a result.
        apps::LocalClock clock;
        std::string error;
        EXPECT_FALSE(apps::ParseNowFlag(bad, clock, error));
        EXPECT_NE(error.find("--now"), std::string::npos) << error;
        EXPECT_FALSE(clock.startUtcMs);
    }
}

// Fractions of an hour must come out as exact milliseconds: 1.5 is 5'400'000 and -0.25 is
// -900'000.
TEST(LocalTime, NetworkSkewIsHoursEitherWay) {
    const std::pair<const char*, std::int64_t> good[] = {
        {"3", 3 * kLocalHour},   {"-3", -3 * kLocalHour},
        {"+2", 2 * kLocalHour},  {"0", 0},
        {"1.5", 90 * kMinute},   {"-0.25", -15 * kMinute},
        {"24", 24 * kLocalHour}, {"100000", 100000 * kLocalHour},
    };
    for (const auto& [text, ms] : good) {
        SCOPED_TRACE(text);
        apps::LocalClock clock;
        std::string error;
        ASSERT_TRUE(apps::ParseNetworkSkewFlag(text, clock, error)) << error;
        EXPECT_EQ(clock.networkSkewMs, ms);
    }
    // The limit is inclusive: 100000 passes above and 100001 fails here. Forms that strtod would
    // take, such as 1e3, inf, nan and a leading space, are refused too.
    for (const char* bad :
         {"", "-", ".", "abc", "3h", "1e3", "inf", "nan", "1.2.3", "100001", "--3", "3-", " 3"}) {
        SCOPED_TRACE(bad);
        apps::LocalClock clock;
        std::string error;
        EXPECT_FALSE(apps::ParseNetworkSkewFlag(bad, clock, error));
        EXPECT_NE(error.find("--network-skew"), std::string::npos);
        EXPECT_EQ(clock.networkSkewMs, 0);
    }
}

// Scheme and path decide, whatever the host or port; a query or fragment after the path is
// ignored. In the last refused address the question mark ends the host, so the familiar path is
// only query text.
TEST(LocalTime, OnlyTheTimeRequestIsAnswered) {
    for (const char* url : {"https://time.ballhop.app/cgi-bin/gts/time5a.pr?a=1",
                            "http://127.0.0.1:9/cgi-bin/gts/time5a.pr",
                            "HTTPS://Example.org:8443/cgi-bin/gts/time5a.pr#x"})
        EXPECT_TRUE(apps::LocalTimeService::IsTimeRequest(url)) << url;
    for (const char* url :
         {"https://time.ballhop.app/cgi-bin/gts/time5a.prx", "https://time.ballhop.app/",
          "ftp://time.ballhop.app/cgi-bin/gts/time5a.pr", "/cgi-bin/gts/time5a.pr",
          "https://promo.ballhop.invalid/icons/gemgarden.png",
          "https://host?/cgi-bin/gts/time5a.pr"})
        EXPECT_FALSE(apps::LocalTimeService::IsTimeRequest(url)) << url;
}

namespace {
// The backend beneath: records what reaches it and answers 404.
class Beneath final : public engine::WebBackend {
public:
    void Start(std::shared_ptr<engine::WebRequest::Job> job) override {
        // Recorded in order of arrival; the test compares the whole list, so a time request that
        // slipped through would show up as an extra entry.
        urls.push_back(job->url);
        job->Respond(404, "nothing here");
    }
    std::vector<std::string> urls;
};
}  // namespace

TEST(LocalTime, TheServiceAnswersWithTheDeviceClockShiftedAndPassesTheRestOn) {
    auto beneath = std::make_shared<Beneath>();
    // The backend has to be in place before Install, which keeps whatever is current as the one to
    // pass requests to and to put back on Uninstall.
    engine::WebRequest::SetBackend(beneath);
    engine::WallClock::Pin(kChristmasNine, 0);
    apps::LocalTimeService::Install(-3 * kLocalHour);

    auto time = engine::WebRequest::Get("https://time.ballhop.app/cgi-bin/gts/time5a.pr?a=1");
    auto other = engine::WebRequest::Get("https://promo.ballhop.invalid/icons/x.png");
    engine::WebRequest::Pump();
    ASSERT_TRUE(time->isDone());
    EXPECT_EQ(time->result(), engine::WebRequest::Result::Success);
    // With the clock pinned at 1'798'189'200'000 and a skew of -10'800'000, the body is
    // t=1798178400000.
    EXPECT_EQ(time->text(), "t=" + std::to_string(kChristmasNine - 3 * kLocalHour));
    ASSERT_TRUE(other->isDone());
    EXPECT_EQ(other->responseCode(), 404);
    EXPECT_EQ(beneath->urls, std::vector<std::string>{"https://promo.ballhop.invalid/icons/x.png"});

    // The clock runs on: the next answer follows it.
    engine::WallClock::Pin(kChristmasNine + 1234, 0);
    // Install is not repeated after the new pin, so this fails if the service keeps the time it
    // was installed at; the expected body is t=1798178401234.
    auto later = engine::WebRequest::Get("http://h/cgi-bin/gts/time5a.pr");
    engine::WebRequest::Pump();
    EXPECT_EQ(later->text(), "t=" + std::to_string(kChristmasNine + 1234 - 3 * kLocalHour));

    // Taken away, the backend beneath is back; without one, requests fail as offline.
    apps::LocalTimeService::Uninstall();
    EXPECT_EQ(engine::WebRequest::Backend(), beneath);
    engine::WebRequest::SetBackend(nullptr);
    apps::LocalTimeService::Install(0);
    auto alone = engine::WebRequest::Get("https://example.org/");
    engine::WebRequest::Pump();
    // Unlike the 404 above, which is an answer from a backend, this is a request that nothing
    // answered.
    EXPECT_EQ(alone->result(), engine::WebRequest::Result::ConnectionError);
    apps::LocalTimeService::Uninstall();
    EXPECT_EQ(engine::WebRequest::Backend(), nullptr);
    // The pin and the backend are global and would outlast this test, so both are cleared by its
    // end.
    engine::WallClock::Unpin();
}
