// ctest-label: thread
// The SQLite store on real files: what survives a reopen and a killed process, and what a
// damaged or unusable file does (one log line, nullptr, the file left untouched).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/sqlite/SqliteStore.h"
#include "engine/store/PlayerPrefs.h"
#include "tests/engine/StoreTestSupport.h"

namespace {

using StoreLogCapture = ballhop_test::LogCapture;
using ballhop_test::ReadFile;
using ballhop_test::TempDir;
using ballhop_test::WriteFile;
using engine::LogLevel;
using engine::SqliteStore;

class SqliteStoreFile : public ::testing::Test {
protected:
    std::unique_ptr<SqliteStore> OpenOk(const std::string& at) {
        std::string error;
        auto store = SqliteStore::Open(at, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Runs SQL on the file through a connection of its own, as a damaged or foreign writer.
    void RawExec(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
        EXPECT_EQ(rc, SQLITE_OK) << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    // The first column of the first row of a query, through a connection of its own.
    std::string RawValue(const std::string& sql) {
        sqlite3* db = nullptr;
        std::string out;
        if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW) {
                const unsigned char* text = sqlite3_column_text(statement, 0);
                out = text ? reinterpret_cast<const char*>(text) : "";
            }
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return out;
    }

    TempDir dir;
    std::string path = dir.File("prefs.db");
    StoreLogCapture log;
};

TEST_F(SqliteStoreFile, FinalStateSurvivesReopen) {
    {
        auto store = OpenOk(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("CoinKey", 10);
        store->SetInt("CoinKey", 10010);
        store->SetString("AllModelInfoKey", "0*0*1/0*1*0");
        store->SetString("名字", "小球");
        store->SetInt("GameOverNumKey", 3);
        store->DeleteKey("GameOverNumKey");
        store->SetString("kindChanges", "text");
        store->SetInt("kindChanges", 2);
    }
    {
        auto store = OpenOk(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("CoinKey"), 10010);
        EXPECT_EQ(store->GetString("AllModelInfoKey"), "0*0*1/0*1*0");
        EXPECT_EQ(store->GetString("名字"), "小球");
        EXPECT_FALSE(store->HasKey("GameOverNumKey"));
        EXPECT_EQ(store->GetInt("kindChanges"), 2);
        EXPECT_FALSE(store->GetString("kindChanges").has_value());
        store->DeleteAll();
        store->SetInt("LanchGameNumKey", 1);
    }
    auto store = OpenOk(path);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("CoinKey"));
    EXPECT_FALSE(store->HasKey("名字"));
    EXPECT_EQ(store->GetInt("LanchGameNumKey"), 1);
    EXPECT_EQ(log.lines.size(), 0u);
}

TEST_F(SqliteStoreFile, NewFilesTakeSmallPagesAndOlderFilesKeepTheirs) {
    {
        auto store = OpenOk(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("CoinKey", 5);
    }
    EXPECT_EQ(RawValue("PRAGMA page_size"), "1024");
    EXPECT_EQ(RawValue("PRAGMA journal_mode"), "wal");

    // A profile written with 4 KiB pages (by an earlier build) is read and written as it is.
    std::filesystem::remove(path);
    RawExec(
        "PRAGMA page_size=4096; PRAGMA journal_mode=WAL;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
        "int_value INTEGER, text_value TEXT) WITHOUT ROWID;"
        "INSERT INTO prefs VALUES('BestScoreKey', 1, 321, NULL);");
    {
        auto store = OpenOk(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("BestScoreKey"), 321);
        store->SetInt("BestScoreKey", 322);
        store->SetString("AllModelInfoKey", std::string(3000, '1'));
    }
    EXPECT_EQ(RawValue("PRAGMA page_size"), "4096");
    EXPECT_EQ(RawValue("SELECT int_value FROM prefs WHERE key = 'BestScoreKey'"), "322");
    EXPECT_EQ(RawValue("PRAGMA quick_check"), "ok");
    EXPECT_EQ(log.lines.size(), 0u);
}

TEST_F(SqliteStoreFile, MissingFoldersAreCreated) {
    const std::string nested = dir.File("a/b/c/prefs.db");
    {
        auto store = OpenOk(nested);
        ASSERT_NE(store, nullptr);
        store->SetInt("BestScoreKey", 55);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
    auto store = OpenOk(nested);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("BestScoreKey"), 55);
}

TEST_F(SqliteStoreFile, EmptyFileIsANewStore) {
    // What a crash during the very first start can leave behind.
    WriteFile(path, "");
    auto store = OpenOk(path);
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("CoinKey"));
    store->SetInt("CoinKey", 1);
    EXPECT_EQ(store->GetInt("CoinKey"), 1);
}

// A valid store with enough rows to fill several pages, closed cleanly.
std::string MakeStoreBytes(const std::string& at) {
    auto store = SqliteStore::Open(at, nullptr);
    if (!store) return {};
    for (int i = 0; i < 200; ++i) {
        store->SetString("key" + std::to_string(i),
                         std::string(100, static_cast<char>('a' + i % 26)));
    }
    store.reset();
    return ReadFile(at);
}

struct BadFile {
    const char* name;
    std::string (*bytes)(const std::string& path);
};

void PrintTo(const BadFile& file, std::ostream* os) {
    *os << file.name;
}

const BadFile kBadFiles[] = {
    {"Garbage",
     [](const std::string&) {
         std::string bytes;
         uint32_t x = 12345;
         for (int i = 0; i < 8192; ++i) {
             x = x * 1103515245u + 12345u;
             bytes += static_cast<char>(x >> 24);
         }
         return bytes;
     }},
    {"PlainText", [](const std::string&) { return std::string("CoinKey=100\nBestScoreKey=7\n"); }},
    {"Zeros", [](const std::string&) { return std::string(4096, '\0'); }},
    {"DamagedPage",
     [](const std::string& at) {
         std::string bytes = MakeStoreBytes(at);
         // Page 1 (the schema) stays valid; the table's pages are overwritten.
         for (size_t i = 4096; i < bytes.size() && i < 4096 * 3; ++i) bytes[i] = '\xA5';
         return bytes;
     }},
    {"Truncated",
     [](const std::string& at) {
         std::string bytes = MakeStoreBytes(at);
         return bytes.substr(0, bytes.size() / 2 + 100);
     }},
};

class SqliteStoreBadFile : public SqliteStoreFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(SqliteStoreBadFile, OpenFailsCleanlyAndKeepsTheFile) {
    const std::string bytes = GetParam().bytes(path);
    ASSERT_FALSE(bytes.empty());
    std::filesystem::remove(path + "-wal");
    std::filesystem::remove(path + "-shm");
    WriteFile(path, bytes);
    log.lines.clear();

    std::string error;
    auto store = SqliteStore::Open(path, &error);
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_TRUE(log.Has(LogLevel::Error, {path, "cannot be used"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    // The app may want to keep or show the file: it is not rewritten.
    EXPECT_TRUE(ReadFile(path) == bytes);

    // Through the facade the game then plays on with an in-memory store.
    engine::PlayerPrefs::SetBackend(std::move(store));
    engine::PlayerPrefs::SetInt("CoinKey", 4);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CoinKey"), 4);
    engine::PlayerPrefs::SetBackend(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteStoreBadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreFile, UnusablePathsFailCleanly) {
    WriteFile(dir.File("plainfile"), "x");
    std::filesystem::create_directory(dir.File("folder"));
    const std::string cases[] = {
        dir.File("plainfile/prefs.db"),  // parent is a file
        dir.File("folder"),              // the path is a folder
        "",
    };
    for (const std::string& at : cases) {
        SCOPED_TRACE(at);
        log.lines.clear();
        std::string error;
        EXPECT_EQ(SqliteStore::Open(at, &error), nullptr);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(log.Has(LogLevel::Error, {"cannot be used"}));
    }
    EXPECT_EQ(SqliteStore::Open(dir.File("plainfile/x.db"), nullptr), nullptr);  // null error ok
}

TEST_F(SqliteStoreFile, DamagedRowsReadAsAbsentWithAWarning) {
    { OpenOk(path); }
    RawExec(
        "INSERT INTO prefs VALUES('tooBig', 1, 1099511627776, NULL);"
        "INSERT INTO prefs VALUES('textInInt', 1, 'abc', NULL);"
        "INSERT INTO prefs VALUES('nullInt', 1, NULL, NULL);"
        "INSERT INTO prefs VALUES('unknownKind', 7, 5, 'x');"
        "INSERT INTO prefs VALUES('nullText', 2, NULL, NULL);"
        "INSERT INTO prefs VALUES('blobText', 2, NULL, x'00ff');");
    auto store = OpenOk(path);
    ASSERT_NE(store, nullptr);
    engine::PlayerPrefs::SetBackend(std::shared_ptr<engine::KeyValueStore>(std::move(store)));

    for (const char* key : {"tooBig", "textInInt", "nullInt", "unknownKind"}) {
        SCOPED_TRACE(key);
        log.lines.clear();
        EXPECT_EQ(engine::PlayerPrefs::GetInt(key, 1), 1);
        EXPECT_TRUE(log.Has(LogLevel::Warning, {key, "damaged"}));
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(key));
    }
    for (const char* key : {"nullText", "blobText", "unknownKind"}) {
        SCOPED_TRACE(key);
        log.lines.clear();
        EXPECT_EQ(engine::PlayerPrefs::GetString(key, "def"), "def");
        EXPECT_TRUE(log.Has(LogLevel::Warning, {key, "damaged"}));
    }
    // Writing the key again repairs it.
    engine::PlayerPrefs::SetInt("tooBig", 8);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("tooBig"), 8);
    engine::PlayerPrefs::SetBackend(nullptr);
}

// Another program holding the file's write lock (another copy of the game, a tool) used to
// freeze every write for a second and then drop it. Now a write waits a moment, the change
// is held in memory with one warning (reads see it), and everything held is saved, in one
// commit, at the next write or frame once the file is free; a group of changes is held whole.
TEST_F(SqliteStoreFile, ALockedFileHoldsChangesAndSavesThemOnceFree) {
    auto store = OpenOk(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("CoinKey", 1);
    store->SetString("Old", "gone soon");

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    const auto lock = [&] {
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    };
    const auto unlock = [&] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); };
    const auto stored = [&](const char* key) {
        auto reader = SqliteStore::Open(path, nullptr);
        return reader ? reader->GetInt(key) : std::nullopt;
    };

    lock();
    store->SetInt("CoinKey", 2);
    store->SetString("Name", "Pip");
    store->DeleteKey("Old");
    store->SetInt("CoinKey", 3);
    EXPECT_EQ(store->HeldCount(), 3u);
    EXPECT_EQ(store->GetInt("CoinKey"), 3) << "reads see what is held";
    EXPECT_EQ(store->GetString("Name"), "Pip");
    EXPECT_FALSE(store->HasKey("Old"));
    int warnings = 0;
    for (const auto& line : log.lines) warnings += line.level == LogLevel::Warning;
    EXPECT_EQ(warnings, 1) << "one warning for the whole spell";
    EXPECT_FALSE(log.Has(LogLevel::Error, {"failed"}));
    store->RetryHeld();  // still taken: nothing happens, nothing waits
    EXPECT_EQ(store->HeldCount(), 3u);

    unlock();
    store->RetryHeld();  // the next frame
    EXPECT_EQ(store->HeldCount(), 0u);
    EXPECT_EQ(stored("CoinKey"), 3);
    {
        auto reader = SqliteStore::Open(path, nullptr);
        ASSERT_TRUE(reader);
        EXPECT_EQ(reader->GetString("Name"), "Pip");
        EXPECT_FALSE(reader->HasKey("Old"));
    }

    // A group that cannot start is held whole: none of it lands before all of it can.
    store->SetInt("owed", 5);
    lock();
    store->BeginGroup();
    store->SetInt("CoinKey", store->GetInt("CoinKey").value_or(0) + 5);
    store->DeleteKey("owed");
    store->CommitGroup();
    EXPECT_EQ(store->HeldCount(), 2u);
    unlock();
    store->SetInt("Other", 1);  // the next write saves what waits, then itself
    EXPECT_EQ(store->HeldCount(), 0u);
    EXPECT_EQ(stored("CoinKey"), 8);
    EXPECT_EQ(stored("owed"), std::nullopt);
    EXPECT_EQ(stored("Other"), 1);

    // Held at the store's end: saved then, with a longer wait.
    lock();
    store->SetInt("CoinKey", 9);
    unlock();
    store.reset();
    EXPECT_EQ(stored("CoinKey"), 9);
    sqlite3_close(other);
}

// prefix + i + suffix, built by appending: GCC 12 at -O3 reports a false -Wrestrict on
// "literal" + std::to_string(i).
std::string Numbered(std::string_view prefix, int i, std::string_view suffix = "") {
    std::string text(prefix);
    text += std::to_string(i);
    text += suffix;
    return text;
}

// "第<i>关": level i.
std::string LevelText(int i) {
    return Numbered("第", i, "关");
}

// Waits for up to 30 s for data on fd; false on time-out.
bool WaitReadable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 30000) == 1;
}

pid_t KillAndReap(pid_t child) {
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

// A child process opens the store at `at`, does `work` and, when it went well, waits there
// until it is killed with SIGKILL, without closing anything. True when all of that happened.
bool KilledAfter(const std::string& at, const std::function<bool(SqliteStore&)>& work) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        auto store = SqliteStore::Open(at, nullptr);
        if (!store) _exit(2);
        if (!work(*store)) _exit(4);
        if (write(fds[1], "k", 1) != 1) _exit(3);
        for (;;) pause();
    }
    close(fds[1]);
    char byte = 0;
    const bool gotByte = WaitReadable(fds[0]) && read(fds[0], &byte, 1) == 1;
    const int signal = KillAndReap(child);
    close(fds[0]);
    return gotByte && signal == SIGKILL;
}

TEST_F(SqliteStoreFile, EverySetBeforeSigkillSurvives) {
    constexpr int kCount = 300;
    ASSERT_TRUE(KilledAfter(path, [](SqliteStore& store) {
        for (int i = 0; i < kCount; ++i) {
            store.SetInt(Numbered("int", i), i * 7);
            store.SetString(Numbered("str", i), LevelText(i));
        }
        return true;
    }));
    // The store was not closed, so the values are only in the write-ahead log.
    ASSERT_TRUE(std::filesystem::exists(path + "-wal"));

    auto store = OpenOk(path);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store->GetInt(Numbered("int", i)), i * 7);
        EXPECT_EQ(store->GetString(Numbered("str", i)), LevelText(i));
    }
}

// A group of changes (a reward and the removal of the mark that it is owed) lands whole or not
// at all: a process killed inside the group leaves none of it, one killed after it all of it.
TEST_F(SqliteStoreFile, AGroupOfChangesLandsWholeOrNotAtAll) {
    {
        auto store = OpenOk(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("gems", 10);
        store->SetInt("owed", 5);
    }
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "killed after the group" : "killed inside the group");
        ASSERT_TRUE(KilledAfter(path, [commit](SqliteStore& store) {
            store.BeginGroup();
            store.SetInt("gems", store.GetInt("gems").value_or(0) + 5);
            if (store.GetInt("gems") != 15) return false;  // the group reads its own change
            store.DeleteKey("owed");
            if (commit) store.CommitGroup();
            return true;
        }));

        auto store = OpenOk(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("gems"), commit ? 15 : 10);
        EXPECT_EQ(store->HasKey("owed"), !commit);
    }
}

TEST_F(SqliteStoreFile, KillInTheMiddleOfWritingLosesNoAcknowledgedSet) {
    // The child reports each Set as soon as it returns and keeps writing; it is killed at an
    // arbitrary point, so some kills land inside a commit.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto store = SqliteStore::Open(path, nullptr);
        if (!store) _exit(2);
        for (int32_t i = 0; i < 10000000; ++i) {
            store->SetInt("CoinKey", i);
            store->SetString(Numbered("n", i % 500), std::to_string(i));
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
        _exit(4);
    }
    close(fds[1]);
    int32_t last = -1;
    while (last < 2000 && WaitReadable(fds[0])) {
        int32_t ack = 0;
        if (read(fds[0], &ack, sizeof ack) != sizeof ack) break;
        last = ack;
    }
    const int signal = KillAndReap(child);
    // Acknowledgements already in the pipe count too.
    for (int32_t ack = 0; read(fds[0], &ack, sizeof ack) == sizeof ack;) last = ack;
    close(fds[0]);
    ASSERT_EQ(signal, SIGKILL);
    ASSERT_GE(last, 2000);

    auto store = OpenOk(path);
    ASSERT_NE(store, nullptr);
    const std::optional<int> coin = store->GetInt("CoinKey");
    ASSERT_TRUE(coin.has_value());
    // The killed Set after the last acknowledged one may or may not have committed.
    EXPECT_GE(*coin, last);
    EXPECT_LE(*coin, last + 1);
    for (int32_t i = std::max(0, last - 499); i <= last; ++i) {
        const std::optional<std::string> text = store->GetString(Numbered("n", i % 500));
        ASSERT_TRUE(text.has_value()) << i;
        const int stored = std::stoi(*text);
        EXPECT_TRUE(stored == i || (stored == i + 500 && i + 500 == last + 1))
            << i << " holds " << stored;
    }
}

}  // namespace
