// ctest-label: thread
// The sign-in calendar's clock in the real scene "Game": the profile asks a time service
// (here a loopback HTTP server, named in an overlay Configure/GameSettings.json) for the
// network time through the desktop's curl backend, with the device clock pinned. Covered:
// the request itself, a sign-in due or not, the device clock off by whole days (fine) or by
// hours (no calendar), every kind of failed or senseless reply (no calendar, nothing read or
// stored), and stored next-sign-in texts in the forms phones have written.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "backends/curl/CurlWebBackend.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/net/WebRequest.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/ui/DailySignPanel.h"
#include "tests/support/DateTimePrint.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LoopbackHttpServer.h"

namespace Key = PlayerInfoKey;
using engine::DateTime;

namespace {

constexpr std::int64_t kClockHour = 3'600'000;
// The device clock: 2026-03-14 15:09:26.535 UTC, in a zone 5 h 30 min ahead, so the local
// time is 20:39:26.535 on 14 March.
constexpr std::int64_t kUtcNow = 1'773'500'966'535;
constexpr std::int64_t kOffset = 5 * kClockHour + 30 * 60'000;

DateTime Local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return DateTime::FromCivil(y, mo, d, h, mi, s, ms).value();
}

std::string Reply(std::int64_t ms) {
    return "XX" + std::to_string(ms);
}

struct SignClock : ::testing::Test {
    // What the time service answers.
    std::mutex mutex;
    int status = 200;
    std::string body = Reply(kUtcNow);
    std::unique_ptr<testsupport::LoopbackHttpServer> server;

    std::filesystem::path overlay;
    std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
    std::unique_ptr<GameHarness> game;
    std::vector<std::string> warnings;
    engine::Log::Sink oldSink;

    void SetUp() override {
        server = std::make_unique<testsupport::LoopbackHttpServer>([this](const std::string&) {
            std::lock_guard lock(mutex);
            testsupport::LoopbackReply r;
            r.status = status;
            r.body = body;
            return r;
        });
        ASSERT_TRUE(server->Listening());
        std::string dir =
            (std::filesystem::path(::testing::TempDir()) / "signclock-XXXXXX").string();
        ASSERT_NE(::mkdtemp(dir.data()), nullptr);
        overlay = dir;
        std::filesystem::create_directories(overlay / "Configure");
        engine::WebRequest::SetBackend(std::make_shared<engine::CurlWebBackend>());
        engine::WallClock::Pin(kUtcNow, kOffset);
        oldSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            if (level != engine::LogLevel::Info) warnings.emplace_back(text);
        });
    }
    void TearDown() override {
        game.reset();
        engine::Log::SetSink(oldSink);
        engine::WebRequest::SetBackend(nullptr);
        engine::WallClock::Unpin();
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(overlay, ec);
    }

    void Answer(int s, std::string b) {
        std::lock_guard lock(mutex);
        status = s;
        body = std::move(b);
    }

    // Launches the game with the time service at `host` and runs frames until the sign-in
    // clock has finished (the request takes a few frames; the bound is generous).
    void Launch(const std::string& host) {
        {
            std::ofstream settings(overlay / "Configure" / "GameSettings.json", std::ios::trunc);
            settings << "{\"timeServiceHost\": \"" << host << "\", \"developerKey\": true}\n";
        }
        game.reset();
        GameHarness::Options o;
        o.store = store;
        o.overlay = overlay.string();
        game = std::make_unique<GameHarness>(o);
        ASSERT_EQ(PlayerInfo::Instance()->timeServiceHost, host);
        for (int frame = 0; frame < 600; ++frame) {
            game->Frames(1);
            if (!PlayerInfo::Instance()->IsRoutineRunning("GetSignTime")) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        FAIL() << "the sign-in clock never finished";
    }
    void Launch() { Launch("http://127.0.0.1:" + std::to_string(server->Port())); }

    bool Offered() const { return DailySignPanel::Instance()->IsShow(); }
    bool Warned(std::string_view part) const {
        for (const auto& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }
};

}  // namespace

TEST_F(SignClock, AsksTheServiceAndOffersTheCalendarWhenDue) {
    store->SetString(Key::NextSignTimeKey, "2026-03-14 00:00:00");  // signed in yesterday
    store->SetInt(Key::GetGiftIDKey, 3);
    store->SetInt(Key::GetWeakIDKey, 2);
    Launch();
    EXPECT_EQ(server->Targets(), std::vector<std::string>{"/cgi-bin/gts/time5a.pr?a=1"});
    PlayerInfo* info = PlayerInfo::Instance();
    EXPECT_EQ(info->netTimeNow, Local(2026, 3, 14, 20, 39, 26, 535));
    EXPECT_EQ(info->nextSignTime, Local(2026, 3, 14));
    EXPECT_EQ(info->GetGiftID(), 3);
    EXPECT_EQ(info->GetWeakID(), 2);
    EXPECT_TRUE(Offered());
    // Only the sign-in writes the calendar's keys.
    EXPECT_EQ(store->GetString(Key::NextSignTimeKey), "2026-03-14 00:00:00");

    // Taking the day's reward sets the next sign-in to the coming midnight; the next launch
    // on the same day reads it back and offers nothing.
    info->Sign(50, false, 0);
    EXPECT_EQ(store->GetString(Key::NextSignTimeKey), "2026-03-15 00:00:00");
    EXPECT_EQ(store->GetInt(Key::GetGiftIDKey), 4);
    Launch();
    EXPECT_EQ(PlayerInfo::Instance()->nextSignTime, Local(2026, 3, 15));
    EXPECT_EQ(PlayerInfo::Instance()->GetGiftID(), 4);
    EXPECT_FALSE(Offered());
}

TEST_F(SignClock, FirstLaunchWithoutAStoredTimeIsDue) {
    Launch();
    EXPECT_EQ(PlayerInfo::Instance()->nextSignTime, Local(2026, 3, 14));
    EXPECT_TRUE(Offered());
    EXPECT_FALSE(store->HasKey(Key::NextSignTimeKey));
}

TEST_F(SignClock, NotDueBeforeTheStoredTime) {
    store->SetString(Key::NextSignTimeKey, "2026-03-15 00:00:00");
    store->SetInt(Key::GetGiftIDKey, 5);
    Launch();
    EXPECT_EQ(PlayerInfo::Instance()->nextSignTime, Local(2026, 3, 15));
    EXPECT_EQ(PlayerInfo::Instance()->GetGiftID(), 5);
    EXPECT_FALSE(Offered());
}

TEST_F(SignClock, DeviceClockOffByHoursHidesTheCalendarWholeDaysDoNot) {
    struct Case {
        std::int64_t netMinusDevice;
        bool offered;
    };
    const Case cases[] = {
        {0, true},
        {26 * kClockHour, false},  // reads as 2 hours
        {-26 * kClockHour, false},
        {24 * kClockHour, true},  // whole days are left out
        {-24 * kClockHour, true},
        {2 * kClockHour - 60'000, true},  // 1 h 59 min
        {2 * kClockHour, false},
        {-2 * kClockHour, false},
        {-(2 * kClockHour - 1), true},
        {10 * 24 * kClockHour + kClockHour, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("network time minus device time: " + std::to_string(c.netMinusDevice) + " ms");
        Answer(200, Reply(kUtcNow + c.netMinusDevice));
        Launch();
        const DateTime net = DateTime::FromUnixMs(kUtcNow + c.netMinusDevice, kOffset).value();
        EXPECT_EQ(PlayerInfo::Instance()->netTimeNow, net);
        EXPECT_EQ(PlayerInfo::Instance()->nextSignTime, net.Date());
        EXPECT_EQ(Offered(), c.offered);
    }
}

TEST_F(SignClock, FailedOrSenselessRepliesLeaveTheCalendarOff) {
    std::string refusedHost;
    {
        testsupport::LoopbackHttpServer closed(
            [](const std::string&) { return testsupport::LoopbackReply{}; });
        refusedHost = "http://127.0.0.1:" + std::to_string(closed.Port());
    }  // closed now: connections are refused
    const std::string host = "http://127.0.0.1:" + std::to_string(server->Port());
    struct Case {
        const char* name;
        std::string host;
        int status;
        std::string body;
        const char* logged;  // part of the warning that says why
    };
    const char* kRequestFailed = "time5a.pr failed";
    const char* kNotATime = "the time reply is not a time";
    const Case cases[] = {
        {"HTTP 500", host, 500, Reply(kUtcNow), kRequestFailed},
        {"HTTP 404", host, 404, Reply(kUtcNow), kRequestFailed},
        {"connection refused", refusedHost, 200, Reply(kUtcNow), kRequestFailed},
        {"empty reply", host, 200, "", kNotATime},
        {"one character", host, 200, "X", kNotATime},
        {"only the prefix", host, 200, "XX", kNotATime},
        {"not a number", host, 200, "XXabc", kNotATime},
        {"number then text", host, 200, Reply(kUtcNow) + "abc", kNotATime},
        {"enormous", host, 200, "XX" + std::string(40, '9'), kNotATime},
        {"beyond the calendar", host, 200, "XX999999999999999999", kNotATime},
        {"negative", host, 200, "XX-" + std::to_string(kUtcNow), kNotATime},
        {"negative small", host, 200, "XX-5", kNotATime},
        {"binary", host, 200, std::string("XX\0\xff\x01", 5), kNotATime},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteAll();
        store->SetString(Key::NextSignTimeKey, "2026-03-13 00:00:00");  // would be due
        store->SetInt(Key::GetGiftIDKey, 3);
        store->SetInt(Key::GetWeakIDKey, 2);
        warnings.clear();
        Answer(c.status, c.body);
        Launch(c.host);
        PlayerInfo* info = PlayerInfo::Instance();
        EXPECT_FALSE(Offered());
        EXPECT_EQ(info->netTimeNow, DateTime::MinValue());
        EXPECT_EQ(info->nextSignTime, DateTime::MinValue());
        EXPECT_EQ(info->GetGiftID(), 0);
        EXPECT_EQ(info->GetWeakID(), 0);
        EXPECT_EQ(store->GetString(Key::NextSignTimeKey), "2026-03-13 00:00:00");
        EXPECT_EQ(store->GetInt(Key::GetGiftIDKey), 3);
        EXPECT_EQ(store->GetInt(Key::GetWeakIDKey), 2);
        EXPECT_TRUE(Warned(c.logged)) << "a failed clock leaves a line in the log";
    }
}

TEST_F(SignClock, StoredTimesInOtherCulturesFormsAreRead) {
    struct Case {
        const char* stored;
        DateTime expected;
        bool offered;  // the network time is 2026-03-14 20:39:26 local
    };
    const Case cases[] = {
        {"12/24/2026 00:00:00", Local(2026, 12, 24), false},
        {"12/24/2026 12:00:00 AM", Local(2026, 12, 24), false},
        {"24.12.2026 00:00:00", Local(2026, 12, 24), false},
        {"3/14/2026 12:00:00 AM", Local(2026, 3, 14), true},
        {"3/14/2026 8:39:00 PM", Local(2026, 3, 14, 20, 39), true},
        {"3/14/2026 8:40:00 PM", Local(2026, 3, 14, 20, 40), false},
        {"14.03.2026 00:00:00", Local(2026, 3, 14), true},
        {"15.3.2026 00:00:00", Local(2026, 3, 15), false},
        {"2026-03-15T00:00:00", Local(2026, 3, 15), false},
        {"2026-03-13 00:00:00", Local(2026, 3, 13), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        warnings.clear();
        store->SetString(Key::NextSignTimeKey, c.stored);
        Launch();
        EXPECT_EQ(PlayerInfo::Instance()->nextSignTime, c.expected);
        EXPECT_EQ(Offered(), c.offered);
        EXPECT_EQ(store->GetString(Key::NextSignTimeKey), c.stored);
        EXPECT_FALSE(Warned("sign-in clock"));
    }
}

TEST_F(SignClock, AnUnreadableStoredTimeIsLoggedAndIgnored) {
    for (const char* stored : {"not a date", "13/45/2026 00:00:00", "2026-03-15", "\xff\xfe\x01"}) {
        SCOPED_TRACE(stored);
        warnings.clear();
        store->SetString(Key::NextSignTimeKey, stored);
        store->SetInt(Key::GetGiftIDKey, 2);
        Launch();
        EXPECT_TRUE(Warned("stored next sign-in time unreadable"));
        // Read as no stored time: today's midnight by network time, so the day is due.
        EXPECT_EQ(PlayerInfo::Instance()->nextSignTime, Local(2026, 3, 14));
        EXPECT_EQ(PlayerInfo::Instance()->GetGiftID(), 2);
        EXPECT_TRUE(Offered());
    }
}
