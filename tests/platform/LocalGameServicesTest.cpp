// ctest-label: thread
// The game-services stand-in on its own, through the engine's facade and loop: signing in on
// the game clock, what it answers while signed out, progress and best scores in its own
// store (surviving a restart, apart from the profile), damaged stored values, and where its
// store file goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sqlite/SqliteStore.h"
#include "engine/core/Time.h"
#include "engine/render/Overlay.h"
#include "engine/social/Social.h"
#include "engine/store/MemoryStore.h"
#include "platform/gameservices/AchievementCatalogue.h"
#include "platform/gameservices/GameServices.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/platform/GameServicesTestSupport.h"

namespace {

namespace gs = platform::gameservices;
using engine::Social;
using gameservicestest::Frames;

class StandIn : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        Social::DiscardPending();
    }
    void TearDown() override {
        Social::SetClient(nullptr);
        Social::DiscardPending();
    }

    std::shared_ptr<gs::LocalGameServices> Install(gs::LocalGameServices::Options options = {}) {
        client = gs::Register(store, options);
        return client;
    }
    // Signs in and waits for the answer; the answer, or nullopt when none came in `frames`.
    std::optional<bool> SignIn(int frames = 200) {
        std::optional<bool> answer;
        Social::Activate();
        Social::Authenticate([&](bool ok) { answer = ok; });
        for (int i = 0; i < frames && !answer; ++i) Frames(1);
        return answer;
    }
    std::vector<engine::AchievementState> Load() {
        std::optional<std::vector<engine::AchievementState>> got;
        Social::LoadAchievements([&](std::vector<engine::AchievementState> list) { got = list; });
        Frames(2);
        EXPECT_TRUE(got.has_value()) << "answered within two frames";
        return got.value_or(std::vector<engine::AchievementState>{});
    }
    std::optional<bool> Progress(const std::string& id, double percent) {
        std::optional<bool> answer;
        Social::ReportProgress(id, percent, [&](bool ok) { answer = ok; });
        EXPECT_FALSE(answer.has_value()) << "never answered inside the call";
        Frames(2);
        return answer;
    }
    std::optional<bool> Score(long long score, const std::string& board) {
        std::optional<bool> answer;
        Social::ReportScore(score, board, [&](bool ok) { answer = ok; });
        Frames(2);
        return answer;
    }
    static const engine::AchievementState* Find(const std::vector<engine::AchievementState>& list,
                                                const std::string& id) {
        for (const auto& a : list)
            if (a.id == id) return &a;
        return nullptr;
    }

    std::shared_ptr<engine::KeyValueStore> store = std::make_shared<engine::MemoryStore>();
    std::shared_ptr<gs::LocalGameServices> client;
    ballhop_test::LogCapture log;
};

// The answer comes on the game clock, after the delay and not before, through the frame's
// hand-over; a configured failure answers false and leaves the player signed out.
TEST_F(StandIn, SignInAnswersAfterItsDelayOnTheGameClock) {
    struct Case {
        bool succeeds;
        double seconds;
    };
    for (const Case c : {Case{true, 0.5}, Case{false, 0.5}, Case{true, 2.0}}) {
        SCOPED_TRACE(std::string(c.succeeds ? "succeeds" : "fails") + " after " +
                     std::to_string(c.seconds));
        engine::Time::Reset();
        Install({.signInSeconds = c.seconds, .signInSucceeds = c.succeeds});
        std::optional<bool> answer;
        Social::Activate();
        EXPECT_TRUE(client->Activated());
        Social::Authenticate([&](bool ok) { answer = ok; });
        const double asked = engine::Time::time();
        while (!answer && engine::Time::time() < asked + c.seconds + 1) Frames(1);
        ASSERT_TRUE(answer.has_value());
        const double waited = engine::Time::time() - asked;
        EXPECT_GE(waited, c.seconds);
        EXPECT_LT(waited, c.seconds + 0.1);
        EXPECT_EQ(*answer, c.succeeds);
        EXPECT_EQ(Social::IsAuthenticated(), c.succeeds);
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"could not sign in"}));

    // Told to succeed again, the next attempt signs in.
    client->SetSignInSucceeds(false);
    ASSERT_EQ(SignIn(), std::optional<bool>(true)) << "already signed in stays signed in";
    client->SignOut();
    EXPECT_EQ(SignIn(), std::optional<bool>(false));
    client->SetSignInSucceeds(true);
    EXPECT_EQ(SignIn(), std::optional<bool>(true));
}

// Signed out: reports fail, the achievements come back empty, the screens stay shut, and the
// store is not touched.
TEST_F(StandIn, SignedOutNothingIsKeptAndNothingOpens) {
    auto recording = std::make_shared<gameservicestest::KeyRecordingStore>();
    store = recording;
    Install();
    EXPECT_EQ(Progress("achievement_100_points", 100), std::optional<bool>(false));
    EXPECT_EQ(Score(1200, engine::kLeaderboardGlobalRanking), std::optional<bool>(false));
    EXPECT_TRUE(Load().empty());
    Social::ShowAchievementsUI();
    Social::ShowLeaderboardUI(engine::kLeaderboardGlobalRanking);
    EXPECT_FALSE(client->Screen().IsOpen());
    const auto& all = engine::Overlays::All();
    EXPECT_EQ(std::find(all.begin(), all.end(), &client->Screen()), all.end());
    EXPECT_TRUE(recording->written.empty());
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"not signed in", "achievement_100_points"}));
}

// Progress is kept per achievement and never goes back; the best score is kept per board;
// ids and boards the game does not define fail with a line naming them.
TEST_F(StandIn, ProgressAndBestScoresAreKeptInItsStore) {
    Install();
    ASSERT_EQ(SignIn(), std::optional<bool>(true));

    struct Report {
        std::string id;
        double percent;
        bool ok;
        double kept;  // stored progress afterwards
    };
    const std::vector<Report> reports = {
        {"achievement_10_games", 40, true, 40},    {"achievement_10_games", 25, true, 40},
        {"achievement_10_games", 100, true, 100},  {"achievement_10_games", 0, true, 100},
        {"achievement_3_games", 250, true, 100},   {"achievement_30_games", -8, true, 0},
        {"achievement_50_combos", 12.9, true, 12}, {"achievement_nope", 100, false, 0},
    };
    for (const Report& r : reports) {
        SCOPED_TRACE(r.id + " " + std::to_string(r.percent));
        EXPECT_EQ(Progress(r.id, r.percent), std::optional<bool>(r.ok));
        EXPECT_EQ(client->Progress(r.id), r.kept);
    }
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"achievement_nope"}));

    const auto list = Load();
    ASSERT_EQ(list.size(), gs::Achievements().size());
    EXPECT_EQ(list.front().id, "achievement_100_points") << "in the client's order";
    ASSERT_NE(Find(list, "achievement_10_games"), nullptr);
    EXPECT_TRUE(Find(list, "achievement_10_games")->completed);
    EXPECT_TRUE(Find(list, "achievement_3_games")->completed);
    EXPECT_FALSE(Find(list, "achievement_50_combos")->completed);
    EXPECT_EQ(Find(list, "achievement_50_combos")->percent, 12);
    EXPECT_FALSE(Find(list, "achievement_100_points")->completed);

    const std::string board = engine::kLeaderboardGlobalRanking;
    EXPECT_EQ(client->BestScore(board), std::nullopt);
    for (long long s : {500LL, 300LL, 900LL, 0LL})
        EXPECT_EQ(Score(s, board), std::optional<bool>(true));
    EXPECT_EQ(client->BestScore(board), std::optional<long long>(900));
    EXPECT_EQ(Score(5000, "leaderboard_other"), std::optional<bool>(false));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"leaderboard_other"}));
    EXPECT_EQ(Score(LLONG_MAX, board), std::optional<bool>(true));
    EXPECT_EQ(client->BestScore(board), std::optional<long long>(INT_MAX));
}

// Achievements and the best score live in the stand-in's own file beside the profile: they
// are there after a restart (a new client on the same file), and the profile's file holds
// none of it.
TEST_F(StandIn, ItsStoreFileSurvivesARestartAndIsNotTheProfile) {
    ballhop_test::TempDir dir;
    const std::string profilePath = dir.File("profile.sqlite");
    const std::string servicesPath = gs::StorePathBeside(profilePath);
    ASSERT_NE(servicesPath, profilePath);
    std::string error;
    std::shared_ptr<engine::KeyValueStore> profile = engine::SqliteStore::Open(profilePath, &error);
    ASSERT_NE(profile, nullptr) << error;
    profile->SetInt("CoinKey", 12);

    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE("launch " + std::to_string(launch));
        store = engine::SqliteStore::Open(servicesPath, &error);
        ASSERT_NE(store, nullptr) << error;
        Install();
        ASSERT_EQ(SignIn(), std::optional<bool>(true));
        if (launch == 0) {
            EXPECT_EQ(Progress("achievement_1000_points", 100), std::optional<bool>(true));
            EXPECT_EQ(Progress("achievement_30_combos", 60), std::optional<bool>(true));
            EXPECT_EQ(Score(1337, engine::kLeaderboardGlobalRanking), std::optional<bool>(true));
        }
        const auto list = Load();
        ASSERT_NE(Find(list, "achievement_1000_points"), nullptr);
        EXPECT_TRUE(Find(list, "achievement_1000_points")->completed);
        EXPECT_EQ(Find(list, "achievement_30_combos")->percent, 60);
        EXPECT_FALSE(Find(list, "achievement_100_points")->completed);
        EXPECT_EQ(client->BestScore(engine::kLeaderboardGlobalRanking),
                  std::optional<long long>(1337));
        // Gone: the client and its store close, as at the end of a run.
        Social::SetClient(nullptr);
        client.reset();
        store.reset();
    }
    EXPECT_FALSE(profile->HasKey(gs::LocalGameServices::AchievementKey("achievement_1000_points")));
    EXPECT_FALSE(
        profile->HasKey(gs::LocalGameServices::LeaderboardKey("leaderboard_global_ranking")));
    EXPECT_EQ(profile->GetInt("CoinKey"), std::optional<int>(12));
}

// A damaged value in the store reads as the nearest sound value, with a line naming it.
TEST_F(StandIn, DamagedStoredValuesReadAsSoundOnes) {
    store->SetInt(gs::LocalGameServices::AchievementKey("achievement_3_games"), 250);
    store->SetInt(gs::LocalGameServices::AchievementKey("achievement_10_games"), -5);
    store->SetString(gs::LocalGameServices::AchievementKey("achievement_30_games"), "lots");
    Install();
    ASSERT_EQ(SignIn(), std::optional<bool>(true));
    const auto list = Load();
    ASSERT_EQ(list.size(), gs::Achievements().size());
    EXPECT_TRUE(Find(list, "achievement_3_games")->completed);
    EXPECT_EQ(Find(list, "achievement_3_games")->percent, 100);
    EXPECT_EQ(Find(list, "achievement_10_games")->percent, 0);
    EXPECT_EQ(Find(list, "achievement_30_games")->percent, 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"achievement/achievement_3_games", "250"}));
    EXPECT_TRUE(log.Has(engine::LogLevel::Warning, {"achievement/achievement_10_games", "-5"}));
    // A report repairs the value.
    EXPECT_EQ(Progress("achievement_30_games", 50), std::optional<bool>(true));
    EXPECT_EQ(client->Progress("achievement_30_games"), 50);
}

TEST(GameServicesStorePath, SitsBesideTheProfile) {
    struct Case {
        const char* profile;
        const char* services;
    };
    for (const Case c :
         {Case{"/home/p/.local/share/ballhop/profile.sqlite",
               "/home/p/.local/share/ballhop/profile.gameservices.sqlite"},
          Case{"run/a.db", "run/a.gameservices.db"}, Case{"noext", "noext.gameservices.sqlite"},
          Case{":memory:", ":memory:"}}) {
        EXPECT_EQ(gs::StorePathBeside(c.profile), c.services) << c.profile;
    }
}

}  // namespace
