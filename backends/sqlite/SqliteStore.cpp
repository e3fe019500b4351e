// The SQLite key-value store (see the header for the file format and the durability rules).
// Open runs the checks in an order that never writes to a file it has not verified: integrity
// check first (read only), then the page size of a new file, the journal mode, then the table.
#include "backends/sqlite/SqliteStore.h"

#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <system_error>
#include <utility>

#include "backends/sqlite/SqliteMemory.h"
#include "backends/sqlite/SqliteVfs.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// SQLite's memory is set up while the program starts, before anything can open a database
// (SqliteMemory.h says why it must come first), and then the store's file layer, which every
// connection of the process must share (SqliteVfs.h).
[[maybe_unused]] const bool gSqliteMemory = SqliteMemory::Install();
[[maybe_unused]] const bool gSqliteVfs = SqliteVfs::Install();

constexpr int kKindInt = 1;
constexpr int kKindString = 2;

// A statement that has stepped holds a read snapshot (in WAL mode that blocks checkpoints)
// until it is reset, so every use resets it on the way out, whatever path it takes; and no lock
// release the file layer keeps back outlives the call.
class ResetOnExit {
public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement(statement) {}
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        SqliteVfs::Settle();
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement;
};

// sqlite3_bind_text64 binds SQL NULL for a null pointer, and an empty string_view may carry
// one; an empty key or value must stay an empty text.
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.data() != nullptr ? text.data() : "";
    return sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string Quoted(std::string_view key) {
    std::string out;
    out.reserve(key.size() + 2);
    out += '"';
    out += key;
    out += '"';
    return out;
}

}  // namespace

void SqliteStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(std::string path) : path(std::move(path)) {}

SqliteStore::~SqliteStore() {
    if (inGroup || groupHeld) CommitGroup();
    if (HeldCount() > 0 && db != nullptr) {
        // The last chance: wait longer for the other program.
        sqlite3_busy_timeout(db, 2000);
        if (!SaveHeld(true))
            Log::Error("key-value store " + Quoted(path) + ": " + std::to_string(HeldCount()) +
                       " changes could not be saved: the file stayed locked by another program");
    }
    beginStatement.reset();
    commitStatement.reset();
    rollbackStatement.reset();
    findStatement.reset();
    setStatement.reset();
    updateStatement.reset();
    deleteStatement.reset();
    deleteAllStatement.reset();
    // The last connection to close checkpoints the log into the main file.
    sqlite3_close_v2(db);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string* error) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    auto fail = [&](std::string reason) -> std::unique_ptr<SqliteStore> {
        std::string message = "key-value store " + Quoted(path) + " cannot be used: " + reason;
        Log::Error(message);
        if (error != nullptr) *error = std::move(message);
        return nullptr;
    };
    auto dbMessage = [&] {
        return std::string(store->db != nullptr ? sqlite3_errmsg(store->db) : "out of memory");
    };

    if (!SqliteMemory::Install()) {
        static bool said = false;
        if (!said) Log::Warning("key-value store: SQLite started before its memory was set up");
        said = true;
    }
    SqliteVfs::Install();
    if (path.empty()) return fail("no path given");
    const bool inMemory = path == ":memory:";
    if (!inMemory) {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) {
            std::error_code ec;
            std::filesystem::create_directories(parent, ec);
            if (ec) {
                return fail("cannot create folder " + Quoted(parent.string()) + ": " +
                            ec.message());
            }
        }
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) return fail("the path is a folder");
    }

    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &store->db, flags, nullptr) != SQLITE_OK) {
        return fail("cannot open: " + dbMessage());
    }
    sqlite3* db = store->db;
    sqlite3_extended_result_codes(db, 1);
    // Until the file has passed its check, closing must not fold the write-ahead log into it
    // (nor drop the log): a damaged profile is kept as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another copy of the game (or a tool) may hold the write lock for a moment; waiting a
    // little is better than dropping the write.
    sqlite3_busy_timeout(db, 1000);

    // The whole store is a few pages, so a full check costs next to nothing. This is also where
    // a file that is not a database at all is found ("file is not a database").
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr) != SQLITE_OK) {
            return fail(dbMessage());
        }
        Statement check(raw);
        const int rc = sqlite3_step(raw);
        if (rc != SQLITE_ROW) return fail(dbMessage());
        const unsigned char* text = sqlite3_column_text(raw, 0);
        const std::string verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        if (verdict != "ok") return fail("the file is damaged: " + verdict);
    }
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // Small pages for a new file: each commit writes its changed page to the log and sums it,
    // and the whole profile fits a few 1 KiB pages. This must come before the log is turned
    // on; a file that already has pages keeps its size (any size reads the same).
    if (sqlite3_exec(db, "PRAGMA page_size=1024", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(dbMessage());
    }
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) != SQLITE_OK) {
            return fail(dbMessage());
        }
        Statement mode(raw);
        if (sqlite3_step(raw) != SQLITE_ROW) return fail(dbMessage());
        const unsigned char* text = sqlite3_column_text(raw, 0);
        const std::string journal = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        if (!inMemory && journal != "wal") {
            // Still durable against a killed process with a rollback journal, only slower.
            Log::Warning("key-value store " + Quoted(path) +
                         ": write-ahead log unavailable, using journal mode " + journal);
        }
    }

    const char* setup =
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs("
        "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, int_value INTEGER, text_value TEXT"
        ") WITHOUT ROWID;";
    char* setupError = nullptr;
    if (sqlite3_exec(db, setup, nullptr, nullptr, &setupError) != SQLITE_OK) {
        std::string reason = setupError != nullptr ? setupError : dbMessage();
        sqlite3_free(setupError);
        return fail(reason);
    }

    auto prepare = [&](const char* sql, Statement& out) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        out.reset(raw);
        return rc == SQLITE_OK;
    };
    if (!prepare("SELECT kind, int_value, text_value FROM prefs WHERE key = ?1",
                 store->findStatement) ||
        !prepare("INSERT OR REPLACE INTO prefs(key, kind, int_value, text_value) "
                 "VALUES(?1, ?2, ?3, ?4)",
                 store->setStatement) ||
        !prepare("UPDATE prefs SET kind = ?2, int_value = ?3, text_value = ?4 WHERE key = ?1",
                 store->updateStatement) ||
        !prepare("DELETE FROM prefs WHERE key = ?1", store->deleteStatement) ||
        !prepare("DELETE FROM prefs", store->deleteAllStatement) ||
        !prepare("BEGIN IMMEDIATE", store->beginStatement) ||
        !prepare("COMMIT", store->commitStatement) ||
        !prepare("ROLLBACK", store->rollbackStatement)) {
        return fail(dbMessage());
    }

    // From now on a write waits only a moment for another program's lock (see the header).
    sqlite3_busy_timeout(db, kWriteWaitMs);
    if (sqlite3_db_readonly(db, "main") == 1) {
        Log::Warning("key-value store " + Quoted(path) +
                     " is read-only: changes will not be saved");
    }
    return store;
}

void SqliteStore::LogFailure(std::string_view what) const {
    Log::Error("key-value store " + Quoted(path) + ": " + std::string(what) +
               " failed: " + sqlite3_errmsg(db));
}

bool SqliteStore::FindRow(std::string_view key) {
    sqlite3_stmt* statement = findStatement.get();
    if (BindText(statement, 1, key) != SQLITE_OK) {
        LogFailure("reading " + Quoted(key));
        return false;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) LogFailure("reading " + Quoted(key));
    return false;
}

std::optional<int> SqliteStore::GetInt(std::string_view key) {
    if (const Held* h = HeldFor(key))
        return h->kind == Held::Kind::Int ? std::optional<int>(h->intValue) : std::nullopt;
    if (heldDeleteAll) return std::nullopt;
    ResetOnExit reset(findStatement.get());
    if (!FindRow(key)) return std::nullopt;
    sqlite3_stmt* row = findStatement.get();
    const int kind = sqlite3_column_int(row, 0);
    if (kind == kKindString) return std::nullopt;
    if (kind == kKindInt && sqlite3_column_type(row, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(row, 1);
        if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    }
    Log::Warning("key-value store " + Quoted(path) + ": stored value of " + Quoted(key) +
                 " is damaged, using the default");
    return std::nullopt;
}

std::optional<std::string> SqliteStore::GetString(std::string_view key) {
    if (const Held* h = HeldFor(key))
        return h->kind == Held::Kind::String ? std::optional<std::string>(h->text) : std::nullopt;
    if (heldDeleteAll) return std::nullopt;
    ResetOnExit reset(findStatement.get());
    if (!FindRow(key)) return std::nullopt;
    sqlite3_stmt* row = findStatement.get();
    const int kind = sqlite3_column_int(row, 0);
    if (kind == kKindInt) return std::nullopt;
    if (kind == kKindString && sqlite3_column_type(row, 2) == SQLITE_TEXT) {
        // column_bytes after column_text, so the length is of the UTF-8 form just read.
        const unsigned char* text = sqlite3_column_text(row, 2);
        const int size = sqlite3_column_bytes(row, 2);
        if (text != nullptr) return std::string(reinterpret_cast<const char*>(text), size);
        // A null pointer here with a TEXT column means out of memory.
    }
    Log::Warning("key-value store " + Quoted(path) + ": stored value of " + Quoted(key) +
                 " is damaged, using the default");
    return std::nullopt;
}

bool SqliteStore::HasKey(std::string_view key) {
    if (const Held* h = HeldFor(key)) return h->kind != Held::Kind::Deleted;
    if (heldDeleteAll) return false;
    ResetOnExit reset(findStatement.get());
    return FindRow(key);
}

int SqliteStore::RunWrite(sqlite3_stmt* statement) {
    // Outside an explicit transaction each statement commits on its own: when step returns
    // SQLITE_DONE the change is in the log file.
    return sqlite3_step(statement);
}

bool SqliteStore::Busy(int rc) {
    return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
}

const SqliteStore::Held* SqliteStore::HeldFor(std::string_view key) const {
    if (held.empty()) return nullptr;
    const auto it = held.find(key);
    return it == held.end() ? nullptr : &it->second;
}

void SqliteStore::WarnHolding() {
    if (heldWarned) return;
    heldWarned = true;
    Log::Warning("key-value store " + Quoted(path) +
                 ": the file is locked by another program; changes are kept in memory "
                 "and saved as soon as it is free");
}

void SqliteStore::Hold(std::string_view key, Held change) {
    WarnHolding();
    const auto it = held.find(key);
    if (it != held.end())
        it->second = std::move(change);
    else
        held.emplace(std::string(key), std::move(change));
}

bool SqliteStore::SaveHeld(bool wait) {
    if (HeldCount() == 0) return true;
    if (inGroup) return false;  // saved with the group's commit
    {
        // A retry does not wait: the file is tried again at the next write or frame.
        if (!wait) sqlite3_busy_timeout(db, 0);
        ResetOnExit reset(beginStatement.get());
        const int rc = RunWrite(beginStatement.get());
        if (!wait) sqlite3_busy_timeout(db, kWriteWaitMs);
        if (rc != SQLITE_DONE) return false;
    }
    bool ok = true;
    if (heldDeleteAll) {
        ResetOnExit reset(deleteAllStatement.get());
        ok = RunWrite(deleteAllStatement.get()) == SQLITE_DONE;
    }
    for (auto it = held.begin(); ok && it != held.end(); ++it) {
        const Held& h = it->second;
        sqlite3_stmt* statement =
            h.kind == Held::Kind::Deleted ? deleteStatement.get() : setStatement.get();
        ResetOnExit reset(statement);
        int rc = BindText(statement, 1, it->first);
        if (h.kind != Held::Kind::Deleted) {
            const bool isInt = h.kind == Held::Kind::Int;
            if (rc == SQLITE_OK)
                rc = sqlite3_bind_int(statement, 2, isInt ? kKindInt : kKindString);
            if (rc == SQLITE_OK)
                rc = isInt ? sqlite3_bind_int(statement, 3, h.intValue)
                           : BindText(statement, 4, h.text);
        }
        ok = rc == SQLITE_OK && RunWrite(statement) == SQLITE_DONE;
    }
    if (ok) {
        ResetOnExit reset(commitStatement.get());
        ok = RunWrite(commitStatement.get()) == SQLITE_DONE;
    }
    if (!ok) {
        ResetOnExit undo(rollbackStatement.get());
        RunWrite(rollbackStatement.get());
        return false;
    }
    Log::Info("key-value store " + Quoted(path) + ": " + std::to_string(HeldCount()) +
              " held changes saved");
    held.clear();
    heldDeleteAll = false;
    heldWarned = false;
    return true;
}

void SqliteStore::RetryHeld() {
    if (HeldCount() > 0 && !groupHeld) SaveHeld(false);
}

void SqliteStore::Write(std::string_view key, const int* intValue, std::string_view textValue) {
    // The change as it is held in memory; made only when it has to wait (a text is copied).
    const auto change = [&] {
        return Held{intValue ? Held::Kind::Int : Held::Kind::String, intValue ? *intValue : 0,
                    intValue ? std::string() : std::string(textValue)};
    };
    // Behind changes already waiting, or inside a group that could not start, this one waits
    // too (the order of changes is kept); then everything is tried at once.
    if (groupHeld || HeldCount() > 0) {
        Hold(key, change());
        if (!groupHeld) SaveHeld(false);
        return;
    }
    // A key that is there already is changed where it lies: a value of the same size is
    // written over the old one, so the commit logs only the page it is on (a replacement would
    // also free and take again the overflow pages of a long text, and the first page with
    // them). A key that is not there yet is inserted.
    const auto run = [&](sqlite3_stmt* statement) {
        ResetOnExit reset(statement);
        int rc = BindText(statement, 1, key);
        if (rc == SQLITE_OK) rc = sqlite3_bind_int(statement, 2, intValue ? kKindInt : kKindString);
        if (rc == SQLITE_OK) {
            rc = intValue ? sqlite3_bind_int(statement, 3, *intValue)
                          : BindText(statement, 4, textValue);
        }
        if (rc != SQLITE_OK) return rc;
        return RunWrite(statement);
    };
    int rc = run(updateStatement.get());
    if (rc == SQLITE_DONE && sqlite3_changes(db) == 0) rc = run(setStatement.get());
    if (Busy(rc))
        Hold(key, change());
    else if (rc != SQLITE_DONE)
        LogFailure("saving " + Quoted(key));
}

void SqliteStore::SetInt(std::string_view key, int value) {
    Write(key, &value, {});
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Write(key, nullptr, value);
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (groupHeld || HeldCount() > 0) {
        Hold(key, Held{});
        if (!groupHeld) SaveHeld(false);
        return;
    }
    sqlite3_stmt* statement = deleteStatement.get();
    ResetOnExit reset(statement);
    if (BindText(statement, 1, key) != SQLITE_OK) {
        LogFailure("deleting " + Quoted(key));
        return;
    }
    const int rc = RunWrite(statement);
    if (Busy(rc))
        Hold(key, Held{});
    else if (rc != SQLITE_DONE)
        LogFailure("deleting " + Quoted(key));
}

void SqliteStore::DeleteAll() {
    // Whatever was held goes too.
    held.clear();
    heldDeleteAll = false;
    if (!groupHeld) {
        sqlite3_stmt* statement = deleteAllStatement.get();
        ResetOnExit reset(statement);
        const int rc = RunWrite(statement);
        if (rc == SQLITE_DONE) return;
        if (!Busy(rc)) {
            LogFailure("deleting all keys");
            return;
        }
    }
    heldDeleteAll = true;
    WarnHolding();
}

void SqliteStore::BeginGroup() {
    if (inGroup || groupHeld) return;
    // Changes already waiting go first, in the group's transaction.
    if (HeldCount() > 0 && !SaveHeld(false)) {
        groupHeld = true;
        return;
    }
    ResetOnExit reset(beginStatement.get());
    const int rc = RunWrite(beginStatement.get());
    if (rc == SQLITE_DONE) {
        inGroup = true;
    } else if (Busy(rc)) {
        groupHeld = true;  // the group's changes wait in memory, and land as one
    } else {
        LogFailure("starting a group of changes");  // each change then commits on its own
    }
}

void SqliteStore::CommitGroup() {
    if (groupHeld) {
        groupHeld = false;
        SaveHeld(false);
        return;
    }
    if (!inGroup) return;
    inGroup = false;
    ResetOnExit reset(commitStatement.get());
    if (RunWrite(commitStatement.get()) == SQLITE_DONE) return;
    LogFailure("committing a group of changes");
    // None of the group's changes is kept rather than some of them.
    ResetOnExit undo(rollbackStatement.get());
    RunWrite(rollbackStatement.get());
}

}  // namespace engine
