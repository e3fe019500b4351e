// ctest-label: thread
// One contract for every key-value backend: the in-memory store, SQLite in memory and SQLite
// on a file all run the same cases, mostly through PlayerPrefs as the game uses them.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "StoreTestSupport.h"
#include "backends/sqlite/SqliteStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/PlayerPrefs.h"

namespace {

using engine::KeyValueStore;
using engine::PlayerPrefs;

// Runs one set of cases against several key-value stores. Each Backend pairs a name with a
// factory, and the suite is instantiated once per entry. SetUp builds a store and installs it
// behind PlayerPrefs, so a case can write through PlayerPrefs and also ask the store directly
// whether a value of one kind exists. TearDown detaches the store and fails the case if anything
// was logged as a warning or error. A separate test at the end covers PlayerPrefs with no backend
// given.
struct Backend {
    const char* name;
    std::function<std::shared_ptr<KeyValueStore>(const ballhop_test::TempDir&)> make;
};

// Googletest finds this by argument-dependent lookup, so it must stay in the namespace of Backend.
// Without it, parameters would be printed as raw bytes.
void PrintTo(const Backend& backend, std::ostream* os) {
    *os << backend.name;
}

// To put another store under the contract, add an entry here. The name becomes part of the test
// names, so keep it to letters and digits. The factory runs for each test, so no case sees
// another's keys.
const Backend kBackends[] = {
    {"Memory",
     [](const ballhop_test::TempDir&) { return std::make_shared<engine::MemoryStore>(); }},
    {"SqliteInMemory",
     [](const ballhop_test::TempDir&) {
         // SQLite takes ":memory:" as a request for a private database that lives only as long as
         // its connection.
         return std::shared_ptr<KeyValueStore>(engine::SqliteStore::Open(":memory:", nullptr));
     }},
    {"SqliteFile",
     [](const ballhop_test::TempDir& dir) {
         return std::shared_ptr<KeyValueStore>(
             engine::SqliteStore::Open(dir.File("prefs.db"), nullptr));
     }},
};

class StoreContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        store = GetParam().make(dir);
        // Must come before SetBackend: a null backend makes PlayerPrefs fall back to a memory
        // store, and cases could then pass without touching the store under test.
        ASSERT_NE(store, nullptr);
        PlayerPrefs::SetBackend(store);
    }
    void TearDown() override {
        PlayerPrefs::SetBackend(nullptr);
        // No backend may log while doing what it is asked to do with sound data.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }

    // Members are destroyed in reverse order, so the folder outlives the store whose database file
    // may be inside it, and the log capture is still in place when the store member goes. Keep
    // store last and dir first.
    ballhop_test::TempDir dir;
    ballhop_test::LogCapture log;
    std::shared_ptr<KeyValueStore> store;
};

// The repeated piece is 24 bytes but 17 characters. The loop stops at the first size of at least
// 1,048,576 bytes, which takes 43,691 pieces: 1,048,584 bytes, but only 742,747 characters.
std::string LongText() {
    // Over a megabyte, mixing ASCII and three- and four-byte UTF-8, so a length counted in
    // characters instead of bytes, or a fixed buffer, would show.
    std::string text;
    while (text.size() < (1u << 20)) text += "连击 combo 🎉 0*1*0/";
    return text;
}

TEST_P(StoreContract, AbsentKeyGivesTheCallersDefault) {
    // The store itself reports absence as an empty optional; PlayerPrefs turns that into the
    // caller's default, or into 0 or "" when none is given.
    EXPECT_FALSE(store->GetInt("CoinKey").has_value());
    EXPECT_FALSE(store->GetString("CoinKey").has_value());
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinKey"));
    EXPECT_EQ(PlayerPrefs::GetInt("SoundKey", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinKey"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("NextSignTimeKey"), "");
    EXPECT_EQ(PlayerPrefs::GetString("NextSignTimeKey", "fallback"), "fallback");
}

TEST_P(StoreContract, IntsRoundTripAcrossTheWholeRange) {
    const std::pair<const char*, int> cases[] = {
        {"zero", 0},      {"one", 1},       {"minusOne", -1},
        {"max", INT_MAX}, {"min", INT_MIN}, {"gems", 123456},
    };
    // All keys are written before any is read, so a write that disturbs another key shows up. The
    // default 77 below is none of the values, so a lost key cannot pass.
    for (const auto& [key, value] : cases) PlayerPrefs::SetInt(key, value);
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
        EXPECT_EQ(PlayerPrefs::GetInt(key, 77), value);
    }
    // Overwriting keeps one value per key.
    PlayerPrefs::SetInt("gems", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("gems"), 5);
}

TEST_P(StoreContract, StringsRoundTripByteForByte) {
    // The NUL case gives its length, since a string built from the bare literal would stop at "a".
    // The entries that look like a number or a tag would catch a store that guesses the kind from
    // the text. The empty value must read back as "", not as the default.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"chinese", "签到成功，获得钻石"},
        {"emoji", "🙂😡 face"},
        {"ownership", "0*0*1/0*1*0/1*0*0"},
        {"sqlQuotes", "it's \"quoted\"'); DROP TABLE prefs; --"},
        {"looksLikeInt", "42"},
        {"looksTagged", "i:5"},
        {"controls", "line1\nline2\ttab\r\n"},
        {"embeddedNul", std::string("a\0b", 3)},
        {"long", LongText()},
    };
    for (const auto& [key, value] : cases) PlayerPrefs::SetString(key, value);
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(PlayerPrefs::HasKey(key));
        const std::string read = PlayerPrefs::GetString(key, "default");
        EXPECT_EQ(read.size(), value.size());
        EXPECT_TRUE(read == value);  // not EXPECT_EQ: a failure would print a megabyte
    }
}

TEST_P(StoreContract, OtherKindReadsAsAbsentAndLastSetWins) {
    PlayerPrefs::SetString("AllModelInfoKey", "0*0*1");
    PlayerPrefs::SetString("numeric", "42");
    PlayerPrefs::SetInt("CoinKey", 300);

    // No coercion in either direction: the caller's default applies.
    EXPECT_FALSE(store->GetInt("AllModelInfoKey").has_value());
    EXPECT_EQ(PlayerPrefs::GetInt("AllModelInfoKey", -5), -5);
    EXPECT_EQ(PlayerPrefs::GetInt("numeric", -5), -5);
    EXPECT_FALSE(store->GetString("CoinKey").has_value());
    EXPECT_EQ(PlayerPrefs::GetString("CoinKey", "none"), "none");
    // HasKey does not depend on the kind: both keys exist although reading them as the other kind
    // gives nothing.
    EXPECT_TRUE(PlayerPrefs::HasKey("AllModelInfoKey"));
    EXPECT_TRUE(PlayerPrefs::HasKey("CoinKey"));

    // A key changes kind when written with the other kind.
    PlayerPrefs::SetInt("AllModelInfoKey", 9);
    EXPECT_EQ(PlayerPrefs::GetInt("AllModelInfoKey"), 9);
    EXPECT_FALSE(store->GetString("AllModelInfoKey").has_value());
    PlayerPrefs::SetString("CoinKey", "");
    // An empty string counts as a stored value, so the default "none" must not appear.
    EXPECT_EQ(PlayerPrefs::GetString("CoinKey", "none"), "");
    EXPECT_FALSE(store->GetInt("CoinKey").has_value());
}

TEST_P(StoreContract, KeysMatchExactlyEvenWithMetacharacters) {
    const std::vector<std::string> keys = {
        "Coin",
        "coin",
        "COIN",
        "Coin ",
        "CoinKey",
        "Coi",
        "%",
        "_",
        "C%",
        "C_in",
        "'",
        "\"",
        "'; DROP TABLE prefs; --",
        "key\nnewline",
        "钻石",
        "",
        std::string("a\0b", 3),
        std::string("a\0c", 3),
    };
    // Each key stores its own index, so keys that are mixed up show by number. If case were
    // ignored, "Coin" would read 2, the index of "COIN"; if keys were cut at a NUL, both "a" keys
    // would read 17.
    for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(i));
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i], -1), static_cast<int>(i));
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("coIN"));
    EXPECT_FALSE(PlayerPrefs::HasKey("Coins"));

    // Deleting one key leaves its look-alikes.
    PlayerPrefs::DeleteKey("Coin");
    // Taken as a pattern, "%" would match every key; here it may remove only itself.
    PlayerPrefs::DeleteKey("%");
    PlayerPrefs::DeleteKey("");
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(i);
        const bool deleted = keys[i] == "Coin" || keys[i] == "%" || keys[i].empty();
        EXPECT_EQ(PlayerPrefs::HasKey(keys[i]), !deleted);
    }
    // An empty string_view with no data behind it is the same empty key.
    store->SetString(std::string_view(), "empty key");
    // The write used a view with a null data pointer, while this literal has a real one; both must
    // name the same key.
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
}

TEST_P(StoreContract, DeleteKeyRemovesOnlyThatKey) {
    PlayerPrefs::SetInt("BestScoreKey", 88);
    PlayerPrefs::SetString("NextSignTimeKey", "3/14/2024 00:00:00");
    PlayerPrefs::DeleteKey("BestScoreKey");
    // Deleting a key that was never set does nothing, and TearDown also requires that it logs no
    // warning.
    PlayerPrefs::DeleteKey("NeverSetKey");
    EXPECT_FALSE(PlayerPrefs::HasKey("BestScoreKey"));
    EXPECT_EQ(PlayerPrefs::GetInt("BestScoreKey", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetString("NextSignTimeKey"), "3/14/2024 00:00:00");
}

TEST_P(StoreContract, DeleteAllClearsEveryKeyAndTheStoreStaysUsable) {
    for (int i = 0; i < 21; ++i) {
        PlayerPrefs::SetInt("int" + std::to_string(i), i);
        PlayerPrefs::SetString("str" + std::to_string(i), "值" + std::to_string(i));
    }
    PlayerPrefs::DeleteAll();
    for (int i = 0; i < 21; ++i) {
        EXPECT_FALSE(PlayerPrefs::HasKey("int" + std::to_string(i)));
        EXPECT_FALSE(PlayerPrefs::HasKey("str" + std::to_string(i)));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("LanchGameNumKey"), 0);
    PlayerPrefs::SetInt("LanchGameNumKey", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LanchGameNumKey"), 1);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::DeleteAll();  // on an empty store too
    EXPECT_FALSE(PlayerPrefs::HasKey("LanchGameNumKey"));
}

// The generator ends each test name with the backend's name, as in
// Backends/StoreContract.DeleteKeyRemovesOnlyThatKey/Memory, so a failure or a filter points at
// one store.
INSTANTIATE_TEST_SUITE_P(Backends, StoreContract, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerPrefsBackend, WithoutABackendAFreshMemoryStoreIsUsed) {
    PlayerPrefs::SetBackend(nullptr);
    ASSERT_NE(PlayerPrefs::Backend(), nullptr);
    PlayerPrefs::SetInt("CoinKey", 10);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinKey"), 10);

    auto mine = std::make_shared<engine::MemoryStore>();
    PlayerPrefs::SetBackend(mine);
    EXPECT_EQ(PlayerPrefs::Backend(), mine.get());
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinKey"));
    PlayerPrefs::SetInt("CoinKey", 20);
    EXPECT_EQ(mine->GetInt("CoinKey"), 20);

    // Going back to no backend does not bring the earlier in-memory values back.
    PlayerPrefs::SetBackend(nullptr);
    EXPECT_NE(PlayerPrefs::Backend(), mine.get());
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinKey"));
    // The detached store keeps its value, while PlayerPrefs shows neither the 10 nor the 20
    // written earlier.
    EXPECT_EQ(mine->GetInt("CoinKey"), 20);
}

}  // namespace
