// ctest-label: thread
// The game-services facade: the failing default client, answers at once or through Pump(),
// answers from other threads, and completions answered twice.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/social/Social.h"
#include "tests/support/RecordingSocialClient.h"

using engine::Social;

namespace {

// Exercises the static Social facade from a call to its answer: a test installs a client with
// SetClient, makes calls whose callbacks write to locals, then compares what ran before and after
// Pump. The clients differ in when and how they answer: inside the call, on Release, from worker
// threads, twice over, or from their own Tick. The installed client, the queue of answers and the
// log sink are shared by the whole process, so the fixture resets them around each test. Captured
// log lines let the tests count warnings.
struct SocialFixture : ::testing::Test {
    std::vector<std::string> lines;
    engine::Log::Sink oldSink;

    void SetUp() override {
        Social::SetClient(nullptr);
        Social::DiscardPending();
        // Installed after the client reset, so nothing that reset might log ends up in lines. The
        // lambda holds this, which is why TearDown must put the old sink back before the fixture
        // is destroyed.
        oldSink = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    void TearDown() override {
        engine::Log::SetSink(oldSink);
        Social::SetClient(nullptr);
        // Leftover callbacks refer to locals of a test body that has already returned, so they are
        // dropped here and not pumped.
        Social::DiscardPending();
    }
    // Counts lines, not occurrences: a line holding the text twice adds one.
    int LinesWith(std::string_view part) const {
        int n = 0;
        for (const std::string& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(SocialFixture, WithoutClientEveryCallFailsAtOnceAndEachKindLogsOnce) {
    // The answer count starts again in each round while the captured lines pile up, so 24 calls
    // must give four answers per round but only eight lines in total.
    for (int round = 0; round < 3; ++round) {
        int answers = 0;
        Social::Activate();
        Social::Authenticate([&](bool ok) {
            EXPECT_FALSE(ok);
            ++answers;
        });
        Social::LoadAchievements([&](std::vector<engine::AchievementState> list) {
            EXPECT_TRUE(list.empty());
            ++answers;
        });
        Social::ReportProgress("achievement_100_points", 100, [&](bool ok) {
            EXPECT_FALSE(ok);
            ++answers;
        });
        Social::ReportScore(1234, "leaderboard_global_ranking", [&](bool ok) {
            EXPECT_FALSE(ok);
            ++answers;
        });
        Social::ShowAchievementsUI();
        Social::ShowLeaderboardUI();
        EXPECT_FALSE(Social::IsAuthenticated());
        // Delivered inside the calls, without a Pump.
        EXPECT_EQ(answers, 4);
        EXPECT_EQ(Social::PendingCount(), 0u);
    }
    // Eight kinds of call, three rounds: one line per kind.
    EXPECT_EQ(LinesWith("game services: no client"), 8);
    for (const char* kind :
         {"Activate", "Authenticate", "LoadAchievements", "ReportProgress", "ReportScore",
          "ShowAchievementsUI", "ShowLeaderboardUI", "IsAuthenticated"}) {
        // The bracket before the name and the space after it matter: a bare "Authenticate" would
        // also match the line for "IsAuthenticated".
        EXPECT_EQ(LinesWith(std::string("(") + kind + " "), 1) << kind;
    }
}

TEST_F(SocialFixture, ClientCallsReachTheInstalledClientAndNullRestoresTheDefault) {
    auto client = std::make_shared<RecordingSocialClient>();
    Social::SetClient(client);
    Social::Activate();
    Social::ReportScore(77, "leaderboard_global_ranking", {});  // an empty callback is fine
    Social::ReportProgress("a", 50.5, {});
    Social::ShowAchievementsUI();
    Social::ShowLeaderboardUI(engine::kLeaderboardGlobalRanking);
    Social::ShowLeaderboardUI();
    Social::Authenticate({});
    EXPECT_TRUE(Social::IsAuthenticated());
    EXPECT_EQ(client->activations, 1);
    EXPECT_EQ(client->scores,
              (std::vector<RecordingSocialClient::Score>{{77, "leaderboard_global_ranking"}}));
    EXPECT_EQ(client->progress, (std::vector<RecordingSocialClient::Progress>{{"a", 50.5}}));
    EXPECT_EQ(client->achievementScreens, 1);
    // The first entry comes from the call with an id; the call without one reaches the client as
    // an empty string.
    EXPECT_EQ(client->leaderboardsShown,
              (std::vector<std::string>{"leaderboard_global_ranking", ""}));
    EXPECT_TRUE(lines.empty());

    Social::SetClient(nullptr);
    EXPECT_FALSE(Social::IsAuthenticated());
    // The single line comes from the IsAuthenticated call just above, since lines was still empty
    // before the client was removed.
    EXPECT_EQ(LinesWith("game services: no client"), 1);
}

TEST_F(SocialFixture, AnswersGivenAfterTheCallWaitForPumpAndKeepTheirOrder) {
    auto client = std::make_shared<RecordingSocialClient>();
    client->answerLater = true;
    // The client answers false for this id, which is how "b fail" appears between two successes
    // and shows that each result stays with its own call.
    client->failingIds = {"b"};
    client->achievements = {{"a", true, 100}, {"b", false, 30}};
    Social::SetClient(client);

    std::vector<std::string> seen;
    Social::Authenticate([&](bool ok) { seen.push_back(ok ? "auth ok" : "auth fail"); });
    Social::ReportProgress("a", 100, [&](bool ok) { seen.push_back(ok ? "a ok" : "a fail"); });
    Social::ReportProgress("b", 100, [&](bool ok) { seen.push_back(ok ? "b ok" : "b fail"); });
    Social::LoadAchievements([&](std::vector<engine::AchievementState> list) {
        // A failed ASSERT leaves only this lambda, not the test; the missing fourth entry in seen
        // then fails the comparison below.
        ASSERT_EQ(list.size(), 2u);
        seen.push_back(list[0].id + (list[0].completed ? "+" : "-") + list[1].id +
                       (list[1].completed ? "+" : "-"));
    });
    Social::Pump();
    EXPECT_TRUE(seen.empty()) << "nothing is answered yet";

    client->Release();
    EXPECT_TRUE(seen.empty()) << "answers wait for the frame's Pump";
    EXPECT_EQ(Social::PendingCount(), 4u);
    Social::Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"auth ok", "a ok", "b fail", "a+b-"}));
    EXPECT_EQ(Social::PendingCount(), 0u);
    // Another Pump must not replay answers already delivered, so seen stays at four.
    Social::Pump();
    EXPECT_EQ(seen.size(), 4u);
}

// A client of its own thread, as the phone's is: answers arrive there and run on the main
// thread at the next Pump.
class ThreadedClient : public RecordingSocialClient {
public:
    // Only done crosses to the worker, copied into its lambda; progress is changed on the calling
    // thread and needs no lock. The reported value is ignored and 100 is stored.
    void ReportProgress(const std::string& id, double, engine::SocialResult done) override {
        progress.push_back({id, 100});
        workers.emplace_back([done] { done(true); });
    }
    // Must run before the client is destroyed, because destroying a thread that is still joinable
    // ends the process. Clearing the list keeps a second Join from joining the same threads again.
    void Join() {
        for (std::thread& t : workers) t.join();
        workers.clear();
    }
    std::vector<std::thread> workers;
};

TEST_F(SocialFixture, AnswersFromAnotherThreadRunOnThePumpingThread) {
    auto client = std::make_shared<ThreadedClient>();
    Social::SetClient(client);
    const std::thread::id mainThread = std::this_thread::get_id();
    int answers = 0;
    for (int i = 0; i < 20; ++i) {
        Social::ReportProgress("x" + std::to_string(i), 100, [&](bool ok) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++answers;
        });
    }
    // After the join all 20 answers have been handed in, so one Pump is enough. Without it, Pump
    // could run ahead of some workers. The count is still zero afterwards because no callback may
    // run on a worker, which also lets answers be a plain int.
    client->Join();
    EXPECT_EQ(answers, 0);
    Social::Pump();
    EXPECT_EQ(answers, 20);
}

TEST_F(SocialFixture, AnswerMadeDuringPumpWaitsForTheNextPump) {
    auto client = std::make_shared<RecordingSocialClient>();
    client->answerLater = true;
    Social::SetClient(client);
    std::vector<std::string> seen;
    Social::Authenticate([&](bool) {
        seen.push_back("signed in");
        Social::LoadAchievements(
            [&](std::vector<engine::AchievementState>) { seen.push_back("loaded"); });
        client->Release();  // the load is answered while Pump runs
    });
    client->Release();
    // Delivers the sign-in, whose callback asks for the load and releases its answer at once. That
    // answer must stay queued: if the same Pump delivered it too, callbacks that keep asking could
    // hold up the frame.
    Social::Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"signed in"}));
    Social::Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"signed in", "loaded"}));
}

// A client that answers twice: the second answer is dropped with a warning, whether the first
// came at once or later.
class StutteringClient : public RecordingSocialClient {
public:
    bool later = false;
    // With later set, done is only stored, and the test calls kept after ReportProgress has
    // returned.
    void ReportProgress(const std::string&, double, engine::SocialResult done) override {
        kept = done;
        if (!later) {
            done(true);
            done(false);
        }
    }
    engine::SocialResult kept;
};

TEST_F(SocialFixture, ASecondAnswerToOneCallIsIgnored) {
    for (bool later : {false, true}) {
        auto client = std::make_shared<StutteringClient>();
        client->later = later;
        Social::SetClient(client);
        std::vector<bool> answers;
        // Each pass expects exactly one warning of its own, so the previous pass's line has to go.
        lines.clear();
        Social::ReportProgress("a", 100, [&](bool ok) { answers.push_back(ok); });
        if (later) {
            client->kept(true);
            client->kept(false);
        }
        // In the first pass the answer has already arrived inside the call; this Pump shows that
        // the dropped one was not queued instead.
        Social::Pump();
        EXPECT_EQ(answers, (std::vector<bool>{true})) << "later " << later;
        EXPECT_EQ(LinesWith("answered twice"), 1) << "later " << later;
    }
}

}  // namespace

namespace {

// A client on the game clock answers from its frame: Pump runs that frame first, so the answer
// is delivered by the same Pump; a client without a frame of its own is fine too.
class ClockedClient : public RecordingSocialClient {
public:
    void Authenticate(engine::SocialResult done) override { pending = done; }
    void Tick() override {
        ++ticks;
        // Testing for exactly the third tick answers once, although pending stays set; the
        // has_value check covers ticks without a request.
        if (ticks == 3 && pending.has_value()) (*pending)(true);
    }
    std::optional<engine::SocialResult> pending;
    int ticks = 0;
};

TEST_F(SocialFixture, PumpGivesTheClientItsFrameBeforeDelivering) {
    auto client = std::make_shared<ClockedClient>();
    Social::SetClient(client);
    int answers = 0;
    Social::Authenticate([&](bool ok) { answers += ok; });
    Social::Pump();
    Social::Pump();
    EXPECT_EQ(answers, 0);
    Social::Pump();
    // Three Pumps gave three ticks, so the client is ticked once per Pump and not by SetClient or
    // Authenticate.
    EXPECT_EQ(client->ticks, 3);
    EXPECT_EQ(answers, 1) << "answered in its third frame, delivered by that Pump";
    EXPECT_EQ(Social::PendingCount(), 0u);
}

}  // namespace
