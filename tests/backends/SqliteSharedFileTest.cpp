// ctest-label: thread
// The store's file layer shares one profile with other processes: SQLite's own layer (the
// sqlite3 shell, an older build of the game) and another copy of the game, writing at the same
// time through enough commits that the log is checkpointed and started again under both; a lock
// held on either side is seen by the other; and what the layer writes, even when it is killed
// in the middle, is read by SQLite's own.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backends/sqlite/SqliteStore.h"
#include "backends/sqlite/SqliteVfs.h"
#include "tests/engine/StoreTestSupport.h"

namespace {

using ballhop_test::TempDir;
using engine::SqliteStore;

constexpr const char* kSqlitesOwn = "unix";

// A child process, forked before this process opens the file (so that it inherits no open
// connection), that runs `work` and exits with 0 when it went well. The parent and the child
// talk through two pipes, a byte or a number at a time.
class Child {
public:
    explicit Child(const std::function<bool(Child&)>& work) {
        int down[2];
        int up[2];
        if (pipe(down) != 0 || pipe(up) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            toParent = up[1];
            fromParent = down[0];
            _exit(work(*this) ? 0 : 1);
        }
        close(down[0]);
        close(up[1]);
        toChild = down[1];
        fromChild = up[0];
    }
    ~Child() {
        if (pid > 0 && !reaped) {
            kill(pid, SIGKILL);
            Wait();
        }
        for (int fd : {toChild, fromChild}) {
            if (fd >= 0) close(fd);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid > 0; }
    // Parent side.
    bool Tell(char word) { return write(toChild, &word, 1) == 1; }
    char Hear() {
        char word = 0;
        return Read(fromChild, &word, 1, 30000) ? word : 0;
    }
    // A number from the child, waiting up to timeoutMs for it.
    bool Hear(std::int32_t& number, int timeoutMs = 30000) {
        return Read(fromChild, &number, sizeof number, timeoutMs);
    }
    void Kill() {
        kill(pid, SIGKILL);
        Wait();
    }
    // The child's exit status, -1 when it did not exit on its own.
    int Wait() {
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // Child side.
    bool TellParent(char word) { return write(toParent, &word, 1) == 1; }
    bool TellParent(std::int32_t number) {
        return write(toParent, &number, sizeof number) == sizeof number;
    }
    char HearParent() {
        char word = 0;
        return Read(fromParent, &word, 1, 30000) ? word : 0;
    }

private:
    // size bytes from fd; false after timeoutMs of silence or at the end of the pipe.
    static bool Read(int fd, void* out, size_t size, int timeoutMs) {
        pollfd p{fd, POLLIN, 0};
        return poll(&p, 1, timeoutMs) == 1 && read(fd, out, size) == static_cast<ssize_t>(size);
    }

    pid_t pid = -1;
    bool reaped = false;
    int toChild = -1;
    int fromChild = -1;
    int toParent = -1;
    int fromParent = -1;
};

// A plain SQLite connection through the named layer.
struct Connection {
    Connection(const std::string& path, const char* vfs) {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs) !=
            SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
            return;
        }
        sqlite3_busy_timeout(db, 5000);
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    int Exec(const std::string& sql) const {
        return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    std::optional<long long> Int(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        std::optional<long long> out;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            out = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return out;
    }
    std::string Text(const std::string& sql) const {
        sqlite3_stmt* statement = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(statement);
        return out;
    }

    sqlite3* db = nullptr;
};

std::string Key(const char* prefix, int i) {
    std::string key(prefix);
    key += std::to_string(i);
    return key;
}

std::string SetSql(const std::string& key, int value) {
    return "INSERT OR REPLACE INTO prefs(key, kind, int_value) VALUES('" + key + "', 1, " +
           std::to_string(value) + ")";
}

class SqliteSharedFile : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.File("prefs.db");
    ballhop_test::LogCapture log;
};

struct OtherProgram {
    const char* name;
    const char* vfs;
};

void PrintTo(const OtherProgram& other, std::ostream* os) {
    *os << other.name;
}

class SqliteSharedFileWith : public SqliteSharedFile,
                             public ::testing::WithParamInterface<OtherProgram> {};

// Both write at once, each its own keys and the other one shared key; the child also checks
// that it reads the parent's latest commits. Over 2000 frames of the log: checkpoints, and
// restarts of the log from its start, happen while the other side is writing.
TEST_P(SqliteSharedFileWith, BothWriteAtOnceAndLoseNothing) {
    constexpr int kCommits = 700;
    const char* vfs = GetParam().vfs;
    { ASSERT_TRUE(SqliteStore::Open(path, nullptr)); }  // the table
    Child child([&](Child& self) {
        Connection other(path, vfs);
        if (other.db == nullptr || !self.TellParent('r') || self.HearParent() != 'g') return false;
        for (int i = 0; i < kCommits; ++i) {
            if (other.Exec(SetSql(Key("theirs", i), i)) != SQLITE_OK) return false;
            if (other.Exec(SetSql("shared", i)) != SQLITE_OK) return false;
        }
        // The parent is done too: everything it wrote is there.
        if (!self.TellParent('d') || self.HearParent() != 'd') return false;
        return other.Int("SELECT int_value FROM prefs WHERE key = '" + Key("mine", kCommits - 1) +
                         "'") == kCommits - 1;
    });
    ASSERT_TRUE(child.Started());
    ASSERT_EQ(child.Hear(), 'r');
    {
        auto store = SqliteStore::Open(path, nullptr);
        ASSERT_TRUE(store);
        ASSERT_TRUE(child.Tell('g'));
        for (int i = 0; i < kCommits; ++i) {
            store->SetInt(Key("mine", i), i);
            store->RetryHeld();
        }
        // Whatever waited for the other's lock is saved on a free file.
        for (int tries = 0; store->HeldCount() > 0 && tries < 1000; ++tries) {
            usleep(1000);
            store->RetryHeld();
        }
        EXPECT_EQ(store->HeldCount(), 0u);
        ASSERT_EQ(child.Hear(), 'd');
        // The other's last commits are seen without opening the file again.
        EXPECT_EQ(store->GetInt(Key("theirs", kCommits - 1)), kCommits - 1);
        EXPECT_EQ(store->GetInt("shared"), kCommits - 1);
        ASSERT_TRUE(child.Tell('d'));
        EXPECT_EQ(child.Wait(), 0);
    }

    Connection check(path, kSqlitesOwn);
    ASSERT_NE(check.db, nullptr);
    EXPECT_EQ(check.Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(check.Int("SELECT count(*) FROM prefs WHERE key LIKE 'mine%'"), kCommits);
    EXPECT_EQ(check.Int("SELECT count(*) FROM prefs WHERE key LIKE 'theirs%'"), kCommits);
    EXPECT_EQ(check.Int("SELECT sum(int_value) FROM prefs WHERE key LIKE 'mine%'"),
              kCommits * (kCommits - 1) / 2);
    EXPECT_EQ(check.Int("SELECT sum(int_value) FROM prefs WHERE key LIKE 'theirs%'"),
              kCommits * (kCommits - 1) / 2);
}

// A write lock taken on one side keeps the other side's writes out until it is let go.
TEST_P(SqliteSharedFileWith, AWriteLockOnEitherSideIsSeenByTheOther) {
    const char* vfs = GetParam().vfs;
    { ASSERT_TRUE(SqliteStore::Open(path, nullptr)); }
    Child child([&](Child& self) {
        Connection other(path, vfs);
        if (other.db == nullptr) return false;
        sqlite3_busy_timeout(other.db, 0);
        // Its lock first: the parent's write is held in memory meanwhile. The parent may still be
        // opening its store (which writes) when the child gets here, so a busy file is tried
        // again until the open is through.
        int begun = other.Exec("BEGIN IMMEDIATE");
        for (int tries = 0; begun == SQLITE_BUSY && tries < 60000; ++tries) {
            usleep(1000);
            begun = other.Exec("BEGIN IMMEDIATE");
        }
        if (begun != SQLITE_OK || !self.TellParent('l')) return false;
        if (self.HearParent() != 'u' || other.Exec("ROLLBACK") != SQLITE_OK) return false;
        if (!self.TellParent('u')) return false;
        // Then the parent's group: this write is refused until the group is committed.
        if (self.HearParent() != 'g') return false;
        const int whileLocked = other.Exec(SetSql("theirs", 1));
        if (!self.TellParent(whileLocked == SQLITE_BUSY ? 'b' : static_cast<char>(whileLocked)))
            return false;
        if (self.HearParent() != 'c') return false;
        if (other.Exec(SetSql("theirs", 2)) != SQLITE_OK) return false;
        return other.Int("SELECT int_value FROM prefs WHERE key = 'gems'") == 15;
    });
    ASSERT_TRUE(child.Started());
    auto store = SqliteStore::Open(path, nullptr);
    ASSERT_TRUE(store);

    ASSERT_EQ(child.Hear(), 'l');
    store->SetInt("gems", 10);
    EXPECT_EQ(store->HeldCount(), 1u);
    EXPECT_EQ(store->GetInt("gems"), 10);
    ASSERT_TRUE(child.Tell('u'));
    ASSERT_EQ(child.Hear(), 'u');
    store->RetryHeld();
    EXPECT_EQ(store->HeldCount(), 0u);

    store->BeginGroup();
    store->SetInt("gems", 15);
    ASSERT_TRUE(child.Tell('g'));
    EXPECT_EQ(child.Hear(), 'b');
    store->CommitGroup();
    ASSERT_TRUE(child.Tell('c'));
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(store->GetInt("theirs"), 2);
}

INSTANTIATE_TEST_SUITE_P(Programs, SqliteSharedFileWith,
                         ::testing::Values(OtherProgram{"SqlitesOwnLayer", kSqlitesOwn},
                                           OtherProgram{"AnotherCopyOfTheGame",
                                                        engine::SqliteVfs::kName}),
                         [](const auto& info) { return std::string(info.param.name); });

// A copy of the game killed while it writes: SQLite's own layer finds every acknowledged value
// in the log the killed one left (frames written whole by the layer, some of them spilling
// into overflow pages, the log checkpointed and started again on the way), and the file whole.
TEST_F(SqliteSharedFile, WhatAKilledCopyWroteIsReadBySqlitesOwnLayer) {
    const auto text = [](int i) {
        return std::string(200 + i % 900, static_cast<char>('a' + i % 26));
    };
    Child child([&](Child& self) {
        auto store = SqliteStore::Open(path, nullptr);
        if (!store) return false;
        for (std::int32_t i = 0; i < 10000000; ++i) {
            store->SetInt("CoinKey", i);
            store->SetString(Key("text", i % 300), text(i));
            if (!self.TellParent(i)) return false;
        }
        return false;
    });
    ASSERT_TRUE(child.Started());
    std::int32_t last = -1;
    while (last < 3000 && child.Hear(last)) {
    }
    ASSERT_GE(last, 3000);
    child.Kill();
    for (std::int32_t ack = 0; child.Hear(ack, 0);) last = ack;  // those already in the pipe

    Connection check(path, kSqlitesOwn);
    ASSERT_NE(check.db, nullptr);
    EXPECT_EQ(check.Text("PRAGMA integrity_check"), "ok");
    const std::optional<long long> coin =
        check.Int("SELECT int_value FROM prefs WHERE key = 'CoinKey'");
    ASSERT_TRUE(coin.has_value());
    EXPECT_GE(*coin, last);
    EXPECT_LE(*coin, last + 1);
    for (int i = last - 299; i <= last; ++i) {
        const std::string stored =
            check.Text("SELECT text_value FROM prefs WHERE key = '" + Key("text", i % 300) + "'");
        EXPECT_TRUE(stored == text(i) || (i + 300 == last + 1 && stored == text(last + 1))) << i;
    }
}

}  // namespace
