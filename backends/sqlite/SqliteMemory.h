// SQLite's memory, served from regions set aside when the program starts, so that a store's
// Set, once warm, takes nothing from the process heap (steady play allocates nothing per frame).
//
// Debian's libsqlite3 is built without memsys5 (no SQLITE_CONFIG_HEAP) and without lookaside,
// so the store brings its own allocator through SQLITE_CONFIG_MALLOC, plus fixed page-cache
// slots through SQLITE_CONFIG_PAGECACHE:
//   - general blocks come in power-of-two classes (32 bytes to 1 MiB, a 16-byte header
//     holding the class); a freed block goes on its class's free list and is handed out again,
//     and new blocks are cut from the top of one static region. Steady work frees and takes the
//     same sizes, so the region stops growing once warm;
//   - database pages up to 4 KiB (what the store's files use) live in the page-cache slots;
//   - a request the region cannot serve (too large, or the region used up) goes to the system
//     heap with a header saying so: SQLite never runs out of memory because of this.
// One lock guards the region; SQLite calls it from any thread of any connection.
//
// sqlite3_config works only before SQLite initializes, once per process. Install() does it
// the first time it runs, from any thread; it runs during the start-up of every program that
// links the store (before main, so before anything can open a database) and again from
// SqliteStore::Open, where it does nothing more. If SQLite was somehow initialized first, the
// system heap stays in use and Install() says so once in the log.
#pragma once

#include <cstddef>

namespace engine {

class SqliteMemory {
public:
    // Idempotent and thread-safe. True when SQLite's memory is ours.
    static bool Install();
    static bool Installed();

    // Bytes of the general region cut so far (blocks in use plus those on free lists).
    static std::size_t RegionUsed();
    // Blocks that went to the system heap because the region could not serve them.
    static std::size_t HeapFallbacks();
};

}  // namespace engine
