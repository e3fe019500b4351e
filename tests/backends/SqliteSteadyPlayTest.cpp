// ctest-label: thread
// Steady endless play on the SQLite store, as the desktop game runs it (a real file, write-ahead
// log, every gem and best combo committed as it comes), allocates nothing at all per frame:
// counted through malloc over the whole process, so SQLite's own heap counts too. Also that
// the counter sees every way into the heap, so a zero from it means something.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "apps/common/AutoplayBot.h"
#include "backends/sqlite/SqliteStore.h"
#include "engine/app/Loop.h"
#include "game/ball/SphereAnim.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/track/StepController.h"
#include "game/track/StepList.h"
#include "tests/engine/StoreTestSupport.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/GameHarness.h"

namespace {

// Called through a volatile pointer, so that the compiler cannot pair an allocation with its
// release and leave both out.
void* (*volatile gMalloc)(std::size_t) = std::malloc;
void (*volatile gFree)(void*) = std::free;

struct HeapWay {
    const char* name;
    void (*allocate)();
};

const HeapWay kHeapWays[] = {
    {"malloc", [] { gFree(gMalloc(40)); }},
    {"calloc",
     [] {
         void* (*volatile c)(std::size_t, std::size_t) = std::calloc;
         gFree(c(3, 40));
     }},
    {"realloc",
     [] {
         void* (*volatile r)(void*, std::size_t) = std::realloc;
         gFree(r(nullptr, 40));
     }},
    {"posix_memalign",
     [] {
         int (*volatile pm)(void**, std::size_t, std::size_t) = posix_memalign;
         void* p = nullptr;
         if (pm(&p, 64, 40) == 0) gFree(p);
     }},
    {"aligned_alloc",
     [] {
         void* (*volatile a)(std::size_t, std::size_t) = std::aligned_alloc;
         gFree(a(64, 128));
     }},
    {"operator new",
     [] {
         auto* volatile v = new std::vector<int>(100);
         delete v;
     }},
    {"sqlite3_malloc",
     [] {
         // Whatever SQLite's heap is, it is outside memory or this counts nothing for it.
         sqlite3_free(sqlite3_malloc(40));
     }},
    {"another thread", [] { std::thread([] { gFree(gMalloc(40)); }).join(); }},
};

TEST(AllocationCounterTest, SeesEveryWayIntoTheHeap) {
    for (const HeapWay& way : kHeapWays) {
        SCOPED_TRACE(way.name);
        AllocationCounter counter;
        way.allocate();
        if (std::string_view(way.name) == "sqlite3_malloc") {
            // SQLite's memory comes from its own region: no heap allocation at all.
            EXPECT_EQ(counter.Count(), 0u);
        } else {
            EXPECT_GE(counter.Count(), 1u);
        }
    }
}

// The profile store with a tally of the writes that go through it.
class CountingStore final : public engine::KeyValueStore {
public:
    explicit CountingStore(std::unique_ptr<engine::SqliteStore> inner) : inner(std::move(inner)) {}

    std::optional<int> GetInt(std::string_view key) override { return inner->GetInt(key); }
    std::optional<std::string> GetString(std::string_view key) override {
        return inner->GetString(key);
    }
    void SetInt(std::string_view key, int value) override {
        ++sets;
        inner->SetInt(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        ++sets;
        inner->SetString(key, value);
    }
    bool HasKey(std::string_view key) override { return inner->HasKey(key); }
    void DeleteKey(std::string_view key) override { inner->DeleteKey(key); }
    void DeleteAll() override { inner->DeleteAll(); }

    std::unique_ptr<engine::SqliteStore> inner;
    int sets = 0;
};

class SqliteSteadyPlay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto sqlite = engine::SqliteStore::Open(dir.File("profile.sqlite"), &error);
        ASSERT_NE(sqlite, nullptr) << error;
        store = std::make_shared<CountingStore>(std::move(sqlite));
        GameHarness::Options o;
        o.store = store;
        o.seed = 7;
        game = std::make_unique<GameHarness>(o);
        for (int i = 0; i < 600 && Gm()->gameState != GameState::Start; ++i) Frame();
        ASSERT_EQ(Gm()->gameState, GameState::Start);
        Gm()->SetM_GameStageType(GameStageType::normall);
        Gm()->Init();
    }
    void TearDown() override { game.reset(); }

    void Frame() {
        game->input.Clear();
        bot.Fill(game->input);
        engine::Loop::Tick(game->input);
    }
    // Checkpoints the store's log through a connection of its own; the pages left in the log.
    int LogPages(const char* mode) {
        sqlite3* db = nullptr;
        int pages = -1;
        if (sqlite3_open(dir.File("profile.sqlite").c_str(), &db) == SQLITE_OK) {
            const std::string sql = std::string("PRAGMA wal_checkpoint(") + mode + ")";
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                pages = sqlite3_column_int(statement, 1);
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return pages;
    }
    static constexpr int kFillerSets = 990;

    static GameManager* Gm() { return GameManager::Instance(); }
    static PlayerInfo* Info() { return PlayerInfo::Instance(); }

    ballhop_test::TempDir dir;
    std::shared_ptr<CountingStore> store;
    std::unique_ptr<GameHarness> game;
    AutoplayBot bot;
};

TEST_F(SqliteSteadyPlay, LongAutoplayAllocatesNothingWhileEveryGemIsCommitted) {
    // The log keeps its real sink: a line written in steady play would count.
    // Warm up until nothing is left that happens for the first time: every step of the pool
    // has had a combo point taken, the score is past the last step skin and scene won by score
    // (3000).
    std::vector<bool> comboTaken(StepList::Instance()->stepList.size(), false);
    int frames = 0;
    auto warm = [&] {
        if (SphereAnim::Instance()->nowTag == "ComboPoint" && StepList::Instance()->NowStep())
            comboTaken[static_cast<std::size_t>(StepList::Instance()->NowStep()->ID())] = true;
        return Info()->NowScore() > 3000 &&
               std::all_of(comboTaken.begin(), comboTaken.end(), [](bool b) { return b; });
    };
    for (; frames < 60 * 60 * 20 && !warm(); ++frames) Frame();
    ASSERT_TRUE(warm()) << "not warm after " << frames << " frames";
    ASSERT_EQ(Gm()->gameState, GameState::Play);

    // Bring the log close to SQLite's automatic checkpoint (at 1000 pages), so that the stretch
    // goes through a checkpoint and the log's restart too: a checkpoint now empties the log, and
    // each Set of the one-page table adds a page to it.
    ASSERT_EQ(LogPages("TRUNCATE"), 0);
    for (int i = 0; i < kFillerSets; ++i) store->inner->SetInt("SteadyPlayFiller", i);
    const int sets = store->sets;
    const int coin = Info()->Coin();
    constexpr int kFrames = 60 * 60 * 2;  // two minutes of play
    std::size_t allocations = 0;
    {
        AllocationCounter counter;
        for (int f = 0; f < kFrames; ++f) Frame();
        allocations = counter.Count();
    }
    EXPECT_EQ(allocations, 0u) << static_cast<double>(allocations) / kFrames << " per frame, "
                               << store->sets - sets << " sets, warm after " << frames;
    ASSERT_EQ(Gm()->gameState, GameState::Play) << "the run ended: not steady play";
    EXPECT_GT(store->sets - sets, 40) << "the stretch committed values as it went";
    EXPECT_LT(LogPages("PASSIVE"), kFillerSets) << "the log was checkpointed and restarted";
    // What was committed is in the file: a second connection reads the last gem count.
    auto reader = engine::SqliteStore::Open(dir.File("profile.sqlite"), nullptr);
    ASSERT_NE(reader, nullptr);
    EXPECT_GT(Info()->Coin(), coin);
    EXPECT_EQ(reader->GetInt(PlayerInfoKey::CoinKey), Info()->Coin());
}

}  // namespace
