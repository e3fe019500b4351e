// The store's file layer under SQLite: SQLite's own unix layer for the files themselves, with
// its own wal-index (the "-shm" file) and a write-ahead log that writes each frame in one call.
// It saves system calls on every commit and is the same on disk and on the wire as SQLite's:
// another program (another copy of the game, the sqlite3 shell) reads and writes the same file
// at the same time, with the same locks on the same bytes.
//
// What a commit costs: SQLite's own layer makes 6 lock calls and 2 writes per commit; this one
// makes 4 and 1. It does so by never holding less than SQLite asked for, only a moment more:
//   - a frame's 24-byte header is kept back until its page follows (always the next write), and
//     both go out in one write; anything else on that file sends the header first;
//   - a release of an exclusive lock is kept back until the next lock call: when that takes the
//     same bytes as shared, one call turns the lock into a shared one (SQLite lets go and takes
//     it again); when it lets go of other bytes, one call releases both (the bytes between them
//     are free in this process). Any other call lets go first, and Settle lets go of whatever is
//     still kept back (the store calls it after each statement).
// In this process all connections share one wal-index per file (POSIX locks belong to the
// process), which is why the layer is SQLite's default here: every connection the process opens
// goes through it, and locks between connections of this process are checked in memory. (A
// connection that names SQLite's own layer, "unix", must not be open on the same file at the
// same time in this process: the two would not see each other's locks.)
// A place where the wal-index cannot be opened for writing (a read-only folder) is left to
// SQLite's own layer.
//
// Threads: any; one lock guards the shared wal-index state.
#pragma once

namespace engine {

class SqliteVfs {
public:
    static constexpr const char* kName = "ballhop";

    // Registers the layer as SQLite's default, after SqliteMemory has set up SQLite's memory.
    // Idempotent and thread-safe; false when SQLite's own layer stays in use.
    static bool Install();

    // Lets go of every lock release still kept back. Cheap when there is none.
    static void Settle();
};

}  // namespace engine
