// ctest-label: thread
// The daily sign-in calendar through the simulator as a real process, one launch after the
// other on one SQLite profile, each with its own --now, the bot claiming whatever the calendar
// offers before it starts a run (--until-state Play ends the launch there): a week's days in
// order with their gems or mystery balls, one day doubled by the video (a launch whose SDK
// loads its videos at once, so the reward card is offered), a second launch on the same day
// and one whose network time is 3 hours off (no calendar), and the first launch of the second
// week, which never shows the calendar and gives a mystery ball only on a lucky draw.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/sqlite/SqliteStore.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/scene/DailySignBuilder.h"
#include "tests/apps/SimProcessSupport.h"

namespace Key = PlayerInfoKey;

namespace {

// The owned mystery balls (group 1) of an ownership text.
int MysteryBallsOwned(const std::string& text) {
    int owned = 0;
    for (int sub = 0; sub < 4; ++sub) {
        const std::string record = "1*" + std::to_string(sub) + "*1";
        const std::size_t at = text.find(record);
        // A whole record: at the start or after a slash, and ended by a slash or the end.
        if (at != std::string::npos && (at == 0 || text[at - 1] == '/') &&
            (at + record.size() == text.size() || text[at + record.size()] == '/'))
            ++owned;
    }
    return owned;
}

struct Launch {
    const char* now;
    const char* skew;  // --network-skew, or nullptr
    bool fastVideos;   // the SDK's videos load at once: the reward card and its doubling
    // What the launch leaves behind.
    int signDay, signWeeks;
    int gems;              // gems gained (-1: not checked here, see below)
    int mysteryBalls;      // owned after the launch
    const char* nextSign;  // the next sign-in time stored (nullptr: as before)
};

}  // namespace

TEST(SimCalendar, AWeekOfLaunchesOneDayApart) {
    simtest::Sims sims;
    const std::string store = sims.File("calendar.sqlite");
    const std::string fast = sims.Write("fast-videos.json", "{\"loadSeconds\": 0}\n");
    using DailySignBuilder::kDayCoins;
    // The collection achievements pay for the second and the third ball owned (own 1 ball:
    // 20 gems, own 3 balls: 50) when the mystery days bring them.
    const Launch launches[] = {
        {"2026-12-25T09:00:00Z", nullptr, false, 1, 0, kDayCoins[0], 0, "2026-12-26 00:00:00"},
        {"2026-12-26T09:30:00Z", nullptr, true, 2, 0, 2 * kDayCoins[1], 0, "2026-12-27 00:00:00"},
        {"2026-12-26T18:00:00Z", nullptr, false, 2, 0, 0, 0, nullptr},  // the same day again
        {"2026-12-27T08:00:00Z", "3", false, 2, 0, 0, 0, nullptr},      // network time 3 h off
        {"2026-12-27T08:00:00Z", "-3", false, 2, 0, 0, 0, nullptr},
        {"2026-12-27T08:10:00Z", nullptr, false, 3, 0, -1, 1, "2026-12-28 00:00:00"},  // a ball
        {"2026-12-28T23:59:00Z", nullptr, false, 4, 0, kDayCoins[3], 1, "2026-12-29 00:00:00"},
        {"2026-12-29T00:01:00Z", nullptr, false, 5, 0, kDayCoins[4], 1, "2026-12-30 00:00:00"},
        // Network time 1.5 hours ahead is still trusted.
        {"2026-12-30T12:00:00Z", "1.5", false, 6, 0, kDayCoins[5], 1, "2026-12-31 00:00:00"},
        // Day 7, a ball: the week is over.
        {"2026-12-31T12:00:00Z", nullptr, false, 0, 1, -1, 2, "2027-01-01 00:00:00"},
    };
    int coin = 0;
    std::string next;
    for (std::size_t i = 0; i < std::size(launches); ++i) {
        const Launch& l = launches[i];
        SCOPED_TRACE(std::string("launch ") + std::to_string(i + 1) + " at " + l.now +
                     (l.skew ? std::string(", skew ") + l.skew : std::string()));
        std::vector<std::string> args{"--store",  store,  "--now",         l.now,  "--autoplay",
                                      "--frames", "6000", "--until-state", "Play", "--report"};
        if (l.skew) args.insert(args.end(), {"--network-skew", l.skew});
        if (l.fastVideos) args.insert(args.end(), {"--sdk-config", fast});
        const simtest::Result run = sims.Run("launch" + std::to_string(i), args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const nlohmann::json report = run.Report();
        ASSERT_TRUE(report.is_object()) << run.out;
        ASSERT_EQ(report["gameState"], "Play") << "the bot never got past the calendar";
        EXPECT_EQ(report["signDay"], l.signDay);
        EXPECT_EQ(report["signWeeks"], l.signWeeks);
        const int gained = report["coin"].get<int>() - coin;
        if (l.gems >= 0) {
            EXPECT_EQ(gained, l.gems);
        } else {
            // A ball day pays no gems of its own; only an achievement for the ball may.
            EXPECT_TRUE(gained == 0 || gained == 20 || gained == 50) << gained;
        }
        EXPECT_EQ(report["rewardedShown"], l.fastVideos ? 1 : 0) << "the double video";
        coin = report["coin"].get<int>();

        auto saved = engine::SqliteStore::Open(store, nullptr);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ(MysteryBallsOwned(saved->GetString(Key::AllModelInfoKey).value_or("")),
                  l.mysteryBalls);
        const std::string stored = saved->GetString(Key::NextSignTimeKey).value_or("");
        EXPECT_EQ(stored, l.nextSign ? l.nextSign : next);
        next = stored;
    }

    // The first launch of the second week: the calendar is never on screen; a draw of 31 in
    // 100 gives a mystery ball and records the day, else nothing is recorded and the sign-in
    // stays due. Whichever it was, the next launch the same day is due exactly when nothing
    // was recorded.
    const auto second =
        sims.Run("week2", {"--store", store, "--now", "2027-01-01T10:00:00Z", "--autoplay",
                           "--frames", "6000", "--until-state", "Play", "--report"});
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const nlohmann::json w2 = second.Report();
    ASSERT_TRUE(w2.is_object()) << second.out;
    EXPECT_EQ(w2["signWeeks"], 1);
    auto saved = engine::SqliteStore::Open(store, nullptr);
    ASSERT_NE(saved, nullptr);
    const int balls = MysteryBallsOwned(saved->GetString(Key::AllModelInfoKey).value_or(""));
    const bool won = balls == 3;
    EXPECT_TRUE(balls == 2 || balls == 3) << balls;
    EXPECT_EQ(w2["signDay"], won ? 1 : 0);
    EXPECT_EQ(saved->GetString(Key::NextSignTimeKey).value_or("") != next, won);
    EXPECT_EQ(w2["coin"].get<int>(), coin) << "no gems in the second week";
    EXPECT_EQ(w2["panelsShowing"].dump().find("DailySignPanel"), std::string::npos);
}
