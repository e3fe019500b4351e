// The desktop's persistent key-value store: one SQLite file holding one row per key.
//
// File format (other builds of the game read the same file):
//   table prefs(key TEXT PRIMARY KEY, kind INTEGER, int_value INTEGER, text_value TEXT)
//   kind 1 = int (in int_value), kind 2 = string (in text_value).
//
// Durability: the database runs in write-ahead-log mode with synchronous=NORMAL, and every
// Set or Delete is its own committed transaction. A commit has been written to the log file
// when the call returns, so a process that is killed (even with SIGKILL) right after a Set
// loses nothing; only a crash of the operating system itself can drop the last commits,
// never corrupt the file. The statements are prepared once at Open and reused. A new file gets
// 1 KiB pages, so a commit logs and checksums a quarter of what the default 4 KiB would.
// Other processes (another copy of the game, a tool) may open the file at the same time, so
// the locking stays SQLite's normal, shared one. The files go through the store's own layer
// (SqliteVfs), which is the same on disk and in its locks as SQLite's, with fewer system calls
// per commit.
//
// Bad files: Open checks the file before using it. A file that is not a database, a damaged
// database or a path that cannot be created gives one error line in the log and nullptr, with
// the reason in *error; the file is left as it was so that the app can decide what to do
// (usually: play on with an in-memory store). A value found damaged later (a row of an
// unknown kind, an int out of range) reads as absent, with a warning, so the caller's default
// applies. Keys and values are always bound as parameters, never written into SQL text.
//
// Another program holding the file: a write waits a moment (kWriteWaitMs) for the lock, then
// the change is held in memory, where reads find it, with one warning; held changes are saved
// together, in order, at the next write or frame (RetryHeld) once the file is free, and at the
// store's end with a longer wait. The game never freezes on a locked file and loses nothing.
// A group of changes that cannot start is held whole and saved as one.
//
// Memory: SQLite's own heap is SqliteMemory's static region, so a Set on a warm store takes
// nothing from the process heap.
//
// Threads: none; one store is used from the main thread only.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    // Opens or creates the store at path, creating missing parent folders. ":memory:" gives a
    // private store that lives as long as the object. On failure returns nullptr, logs the
    // reason and, when error is not null, writes it there too.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string* error);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<int> GetInt(std::string_view key) override;
    std::optional<std::string> GetString(std::string_view key) override;
    void SetInt(std::string_view key, int value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void BeginGroup() override;
    void CommitGroup() override;
    void RetryHeld() override;

    // How long a write waits for another program's lock before its change is held.
    static constexpr int kWriteWaitMs = 10;
    // Changes held in memory, waiting for the file.
    std::size_t HeldCount() const { return held.size() + (heldDeleteAll ? 1 : 0); }

    const std::string& Path() const { return path; }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    explicit SqliteStore(std::string path);

    // Steps the lookup statement for key; on a row, leaves it positioned there for the caller
    // (the caller's ResetOnExit guard resets it). Returns false when absent or on error.
    bool FindRow(std::string_view key);
    void Write(std::string_view key, const int* intValue, std::string_view textValue);
    // Steps a write statement: SQLITE_DONE, SQLITE_BUSY (another program has the file) or
    // another error.
    int RunWrite(sqlite3_stmt* statement);
    static bool Busy(int rc);
    // One change kept in memory; the held value of a key, if any.
    struct Held {
        enum class Kind { Int, String, Deleted } kind = Kind::Deleted;
        int intValue = 0;
        std::string text;
    };
    void Hold(std::string_view key, Held change);
    void WarnHolding();
    const Held* HeldFor(std::string_view key) const;
    // Saves every held change in one transaction; false (and all still held) when the file
    // is still taken. Without `wait`, a taken file is given up on at once.
    bool SaveHeld(bool wait);
    void LogFailure(std::string_view what) const;

    std::string path;
    sqlite3* db = nullptr;  // closed in the destructor, after the statements are finalized
    Statement findStatement;
    Statement setStatement;
    Statement updateStatement;
    Statement deleteStatement;
    Statement deleteAllStatement;
    Statement beginStatement;
    Statement commitStatement;
    Statement rollbackStatement;
    bool inGroup = false;
    bool groupHeld = false;  // a group that could not start: its changes are held
    std::map<std::string, Held, std::less<>> held;
    bool heldDeleteAll = false;  // a DeleteAll waits before the held changes
    bool heldWarned = false;     // the warning of this spell of holding is out
};

}  // namespace engine
