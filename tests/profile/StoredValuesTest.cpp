// Stored values are outside input: a profile whose counters sit at the int limit keeps
// counting without wrapping to a negative number, values no game writes (negative counts,
// gems or best score) are read as their defaults with a warning, and a huge or hostile
// stored text reaches the log capped and printable; on the real scene.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Printable.h"
#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerInfoKey.h"
#include "tests/ui/EndScreensSupport.h"

namespace {

namespace Key = PlayerInfoKey;
using endscreens::EndScreenScene;
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// Collects warning texts for as long as it lives. The sink captures this object's address, so the
// object must stay where it was created, and messages below or above Warning are dropped
// meanwhile, not passed to the old sink.
struct Warnings {
    std::vector<std::string> lines;
    // Declared after lines, so the vector already exists when the first message can arrive.
    engine::Log::Sink old =
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view t) {
            if (level == engine::LogLevel::Warning) lines.emplace_back(t);
        });
    ~Warnings() { engine::Log::SetSink(old); }
    // Counts matching lines, not matches: a line that holds the key twice still adds one.
    int Naming(const std::string& key) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(key) != std::string::npos;
        return n;
    }
};

class StoredCounters : public EndScreenScene {
protected:
    // The test and the launched game share this one store, so a test can seed values before
    // LaunchOnStore and afterwards read back what the game wrote.
    std::shared_ptr<engine::MemoryStore> store = std::make_shared<engine::MemoryStore>();
    void LaunchOnStore() {
        GameHarness::Options o;
        o.store = store;
        Launch(false, o);
    }
};

TEST_F(StoredCounters, CountersAtTheIntLimitStayThereThroughALaunchARunAGameOverAndALevel) {
    for (const char* key :
         {Key::LanchGameNumKey, Key::StartGameNumKey, Key::ChallengeStartGameNumKey,
          Key::GameOverNumKey, Key::ChallengBestLevelNumKey})
        store->SetInt(key, kMax);
    // A launch adds one to its counter, which at kMax would overflow, so the count has to stay put
    // both in memory and in the store.
    LaunchOnStore();
    EXPECT_EQ(Info()->LanchGameNum(), kMax);
    EXPECT_EQ(store->GetInt(Key::LanchGameNumKey).value_or(0), kMax);

    Mode(GameStageType::normall);
    StartRun();
    EXPECT_EQ(Info()->StartGameNum(), kMax);
    Die();
    game->Frames(150);  // the game-over screen is up and ready for "again"
    Tap(EndScreensBuilder::kAgainButton);
    EXPECT_EQ(Gm()->gameState, GameState::Start);
    EXPECT_EQ(Info()->GameOverNum(), kMax);
    EXPECT_EQ(store->GetInt(Key::GameOverNumKey).value_or(0), kMax);

    Mode(GameStageType::challenge);
    StartRun();
    EXPECT_EQ(Info()->ChallengeStartGameNum(), kMax);
    // The best level is already kMax, so moving one level on must leave it there, and the number
    // of the next level may not step past it either.
    Gm()->SetNowChallengLevel(Gm()->NowChallengLevel() + 1);
    EXPECT_EQ(Gm()->NowChallengLevelNum(), kMax);
    EXPECT_EQ(Gm()->NextChallengLevelNum(), kMax);
    EXPECT_EQ(store->GetInt(Key::ChallengBestLevelNumKey).value_or(0), kMax);
    // The fallback of -1 makes a missing key fail here, where 0 would pass.
    for (const char* key :
         {Key::LanchGameNumKey, Key::StartGameNumKey, Key::ChallengeStartGameNumKey,
          Key::GameOverNumKey, Key::ChallengBestLevelNumKey})
        EXPECT_GE(store->GetInt(key).value_or(-1), 0) << key;
}

TEST_F(StoredCounters, NegativeStoredValuesAreReadAsDefaultsWithOneWarningEach) {
    struct Case {
        const char* key;
        int stored;
    };
    // The values run from -1, the closest to the valid range, down to kMin.
    const std::vector<Case> cases = {
        {Key::LanchGameNumKey, -1},
        {Key::StartGameNumKey, kMin},
        {Key::ChallengeStartGameNumKey, -7},
        {Key::GameOverNumKey, -1},
        {Key::ChallengBestLevelNumKey, kMin},
        {Key::CoinKey, -1},
        {Key::BestScoreKey, kMin},
        {Key::BestComboNumKey, -3},
    };
    for (const Case& c : cases) store->SetInt(c.key, c.stored);
    // Opened after the seeding and before the launch, so that it catches the warnings raised while
    // the profile is read.
    Warnings warnings;
    LaunchOnStore();
    // The word in front and the space behind keep a key from matching inside a longer key's line.
    for (const Case& c : cases)
        EXPECT_EQ(warnings.Naming(std::string("stored ") + c.key + " "), 1) << c.key;
    // The stored -1 is read as 0 and the launch adds one, giving 1; counting on from -1 would give
    // 0.
    EXPECT_EQ(Info()->LanchGameNum(), 1) << "a first launch, as with no stored count";
    EXPECT_EQ(Info()->StartGameNum(), 0);
    EXPECT_EQ(Info()->ChallengeStartGameNum(), 0);
    EXPECT_EQ(Info()->GameOverNum(), 0);
    EXPECT_EQ(Gm()->NowChallengLevelNum(), 0);
    EXPECT_EQ(Info()->Coin(), 0);
    Mode(GameStageType::normall);
    EXPECT_EQ(Info()->BestScore(), 0);
    // The bad value is also replaced in the store, so the next launch starts from 1.
    EXPECT_EQ(store->GetInt(Key::LanchGameNumKey).value_or(0), 1);
}

TEST_F(StoredCounters, AHugeOrHostileStoredTextIsLoggedCappedAndPrintable) {
    // Ten megabytes of a damaged ball list, with a terminal escape at its head.
    store->SetString(Key::AllModelInfoKey, "\x1b[2J\x1b]0;owned\x07" + std::string(10 << 20, '*'));
    // If the newline reached the log raw, the text after it would look like a separate error
    // entry.
    store->SetString(Key::NextSignTimeKey, "\x1b[31mtomorrow\n[error] forged");
    Warnings warnings;
    LaunchOnStore();
    game->Frames(5);
    // Without a captured line the loop below would pass having checked nothing.
    ASSERT_FALSE(warnings.lines.empty());
    for (const std::string& line : warnings.lines) {
        // The failure message is cut to 80 characters, since an uncapped line could be ten
        // megabytes long.
        EXPECT_LE(line.size(), 400u) << line.substr(0, 80);
        EXPECT_TRUE(engine::IsPrintable(line, 400)) << line.substr(0, 80);
    }
    EXPECT_GE(warnings.Naming("ball ownership text damaged"), 1);
}

TEST_F(StoredCounters, OrdinaryCountersAreReadAsStoredWithoutAWarning) {
    store->SetInt(Key::LanchGameNumKey, 4);
    store->SetInt(Key::CoinKey, 120);
    // Zero is the lowest value accepted as stored, so it must not warn.
    store->SetInt(Key::BestScoreKey, 0);
    Warnings warnings;
    LaunchOnStore();
    EXPECT_EQ(Info()->LanchGameNum(), 5);
    EXPECT_EQ(Info()->Coin(), 120);
    // Looks for the wording the negative values trigger, so unrelated warnings do not fail the
    // test.
    EXPECT_EQ(warnings.Naming("stored "), 0);
}

}  // namespace
