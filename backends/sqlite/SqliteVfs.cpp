// The store's file layer (see the header for what it saves and why it is the default).
//
// The wal-index file "<db>-shm" is laid out as SQLite's unix layer lays it out, so that both
// work on one file at the same time: SQLITE_SHM_NLOCK lock bytes from offset 120 (write,
// checkpoint, recover, then the read marks), and the byte after them held shared by every
// process that has the file open. The first process to open it (the only one that can take that
// byte exclusively) empties the file, so that the index is built again from the log; the others
// join it as it is.
#include "backends/sqlite/SqliteVfs.h"

#include <errno.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "backends/sqlite/SqliteMemory.h"

namespace engine {
namespace {

constexpr off_t kLockBase = 120;
constexpr off_t kOpenMarkByte = kLockBase + SQLITE_SHM_NLOCK;
constexpr int kFrameHeaderSize = 24;
constexpr int kLargestPage = 65536;
constexpr off_t kOsPage = 4096;

sqlite3_vfs* gBase = nullptr;  // SQLite's own layer
sqlite3_vfs gVfs;

// ---- The shared wal-index -------------------------------------------------------------------

struct ShmNode;

// One connection's view of a wal-index: the lock bytes it holds.
struct ShmLink {
    ShmNode* node = nullptr;
    ShmLink* next = nullptr;
    std::uint16_t shared = 0;
    std::uint16_t exclusive = 0;
};

// One wal-index file of this process, shared by its connections.
struct ShmNode {
    dev_t device = 0;
    ino_t inode = 0;
    pid_t pid = 0;  // a child after fork() holds none of its parent's locks: it opens its own
    int fd = -1;
    char* path = nullptr;
    int regionSize = 0;
    int regionCount = 0;
    void** regions = nullptr;
    ShmLink* links = nullptr;
    ShmNode* next = nullptr;
    // An exclusive release kept back: its bytes, and the connection that let go of them.
    std::uint16_t keptMask = 0;
    ShmLink* keptBy = nullptr;
};

std::mutex gShmLock;
ShmNode* gNodes = nullptr;
std::atomic<int> gKeptCount{0};

std::uint16_t MaskOf(int offset, int count) {
    return static_cast<std::uint16_t>(((1u << (offset + count)) - 1u) & ~((1u << offset) - 1u));
}

// The contiguous run from the lowest to the highest byte of mask.
std::uint16_t SpanOf(std::uint16_t mask) {
    const int low = std::countr_zero(mask);
    const int high = 15 - std::countl_zero(mask);
    return MaskOf(low, high - low + 1);
}

// One fcntl lock call on a contiguous run of lock bytes.
int SystemLock(int fd, short type, std::uint16_t run) {
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = kLockBase + std::countr_zero(run);
    lock.l_len = std::popcount(run);
    if (fcntl(fd, F_SETLK, &lock) == 0) return SQLITE_OK;
    if (errno == EAGAIN || errno == EACCES) return SQLITE_BUSY;
    return type == F_UNLCK ? SQLITE_IOERR_UNLOCK : SQLITE_IOERR_LOCK;
}

// Releases any set of bytes, one call per contiguous run.
int SystemUnlock(int fd, std::uint16_t mask) {
    int rc = SQLITE_OK;
    while (mask != 0) {
        const int low = std::countr_zero(mask);
        int count = std::countr_one(static_cast<std::uint16_t>(mask >> low));
        const std::uint16_t run = MaskOf(low, count);
        const int runRc = SystemLock(fd, F_UNLCK, run);
        if (rc == SQLITE_OK) rc = runRc;
        mask = static_cast<std::uint16_t>(mask & ~run);
    }
    return rc;
}

void LetGoOfKept(ShmNode* node) {
    if (node->keptMask == 0) return;
    SystemUnlock(node->fd, node->keptMask);
    node->keptMask = 0;
    node->keptBy = nullptr;
    gKeptCount.fetch_sub(1, std::memory_order_relaxed);
}

void Keep(ShmNode* node, ShmLink* by, std::uint16_t mask) {
    node->keptMask = mask;
    node->keptBy = by;
    gKeptCount.fetch_add(1, std::memory_order_relaxed);
}

void ForgetKept(ShmNode* node) {
    node->keptMask = 0;
    node->keptBy = nullptr;
    gKeptCount.fetch_sub(1, std::memory_order_relaxed);
}

// The process-wide lock on the "open" byte: exclusive when this is the first process, which
// then empties the file; shared otherwise. SQLITE_BUSY while another process is doing the same.
int MarkOpen(int fd) {
    struct flock lock = {};
    lock.l_whence = SEEK_SET;
    lock.l_start = kOpenMarkByte;
    lock.l_len = 1;
    lock.l_type = F_WRLCK;
    if (fcntl(fd, F_SETLK, &lock) == 0) {
        if (ftruncate(fd, 3) != 0) return SQLITE_IOERR_SHMOPEN;
    } else if (errno != EAGAIN && errno != EACCES) {
        return SQLITE_IOERR_LOCK;
    }
    lock.l_type = F_RDLCK;
    if (fcntl(fd, F_SETLK, &lock) == 0) return SQLITE_OK;
    return errno == EAGAIN || errno == EACCES ? SQLITE_BUSY : SQLITE_IOERR_LOCK;
}

void FreeNode(ShmNode* node, bool remove) {
    for (int i = 0; i < node->regionCount; ++i) {
        if (node->regions[i] != nullptr) munmap(node->regions[i], node->regionSize);
    }
    sqlite3_free(node->regions);
    if (remove && node->path != nullptr) unlink(node->path);
    if (node->fd >= 0) close(node->fd);
    sqlite3_free(node->path);
    for (ShmNode** at = &gNodes; *at != nullptr; at = &(*at)->next) {
        if (*at == node) {
            *at = node->next;
            break;
        }
    }
    node->~ShmNode();
    sqlite3_free(node);
}

// ---- Files ----------------------------------------------------------------------------------

enum class Kind { MainDb, Wal, Other };

struct File {
    sqlite3_file base;   // our methods
    sqlite3_file* real;  // SQLite's own file, right after this struct
    Kind kind;
    const char* name;  // as SQLite gave it; valid until xClose
    // Main database: its wal-index, or SQLite's own when ours could not be opened.
    ShmLink* shm;
    bool shmIsSqlites;
    // Write-ahead log: a frame header waiting for its page, and the buffer that joins them.
    bool holding;
    sqlite3_int64 heldOffset;
    unsigned char held[kFrameHeaderSize];
    unsigned char* joined;
    int joinedSize;
};

constexpr int kRealOffset = (sizeof(File) + 15) & ~15;

File* Of(sqlite3_file* p) {
    return reinterpret_cast<File*>(p);
}
sqlite3_file* Real(sqlite3_file* p) {
    return Of(p)->real;
}
const sqlite3_io_methods* RealMethods(sqlite3_file* p) {
    return Of(p)->real->pMethods;
}

int SendHeld(File* f) {
    if (!f->holding) return SQLITE_OK;
    f->holding = false;
    return f->real->pMethods->xWrite(f->real, f->held, kFrameHeaderSize, f->heldOffset);
}

// Pass-through methods, shared by every kind of file.
int DoClose(sqlite3_file* p);
int DoRead(sqlite3_file* p, void* buffer, int amount, sqlite3_int64 offset) {
    if (int rc = SendHeld(Of(p)); rc != SQLITE_OK) return rc;
    return RealMethods(p)->xRead(Real(p), buffer, amount, offset);
}
int DoWrite(sqlite3_file* p, const void* buffer, int amount, sqlite3_int64 offset) {
    return RealMethods(p)->xWrite(Real(p), buffer, amount, offset);
}
int DoTruncate(sqlite3_file* p, sqlite3_int64 size) {
    if (int rc = SendHeld(Of(p)); rc != SQLITE_OK) return rc;
    return RealMethods(p)->xTruncate(Real(p), size);
}
int DoSync(sqlite3_file* p, int flags) {
    if (int rc = SendHeld(Of(p)); rc != SQLITE_OK) return rc;
    return RealMethods(p)->xSync(Real(p), flags);
}
int DoFileSize(sqlite3_file* p, sqlite3_int64* size) {
    if (int rc = SendHeld(Of(p)); rc != SQLITE_OK) return rc;
    return RealMethods(p)->xFileSize(Real(p), size);
}
int DoLock(sqlite3_file* p, int level) {
    return RealMethods(p)->xLock(Real(p), level);
}
int DoUnlock(sqlite3_file* p, int level) {
    return RealMethods(p)->xUnlock(Real(p), level);
}
int DoCheckReservedLock(sqlite3_file* p, int* out) {
    return RealMethods(p)->xCheckReservedLock(Real(p), out);
}
int DoFileControl(sqlite3_file* p, int op, void* arg) {
    if (int rc = SendHeld(Of(p)); rc != SQLITE_OK) return rc;
    return RealMethods(p)->xFileControl(Real(p), op, arg);
}
int DoSectorSize(sqlite3_file* p) {
    return RealMethods(p)->xSectorSize(Real(p));
}
int DoDeviceCharacteristics(sqlite3_file* p) {
    return RealMethods(p)->xDeviceCharacteristics(Real(p));
}
int DoFetch(sqlite3_file* p, sqlite3_int64 offset, int amount, void** out) {
    if (RealMethods(p)->iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return RealMethods(p)->xFetch(Real(p), offset, amount, out);
}
int DoUnfetch(sqlite3_file* p, sqlite3_int64 offset, void* page) {
    if (RealMethods(p)->iVersion < 3) return SQLITE_OK;
    return RealMethods(p)->xUnfetch(Real(p), offset, page);
}

// The write-ahead log's write: a 24-byte frame header waits for its page.
int WalWrite(sqlite3_file* p, const void* buffer, int amount, sqlite3_int64 offset) {
    File* f = Of(p);
    if (f->holding) {
        if (offset == f->heldOffset + kFrameHeaderSize && amount > 0 && amount <= kLargestPage) {
            const int total = kFrameHeaderSize + amount;
            if (f->joinedSize < total) {
                void* grown = sqlite3_realloc(f->joined, total);
                if (grown != nullptr) {
                    f->joined = static_cast<unsigned char*>(grown);
                    f->joinedSize = total;
                }
            }
            if (f->joinedSize >= total) {
                std::memcpy(f->joined, f->held, kFrameHeaderSize);
                std::memcpy(f->joined + kFrameHeaderSize, buffer, static_cast<size_t>(amount));
                f->holding = false;
                return f->real->pMethods->xWrite(f->real, f->joined, total, f->heldOffset);
            }
        }
        if (int rc = SendHeld(f); rc != SQLITE_OK) return rc;
    }
    if (amount == kFrameHeaderSize) {
        std::memcpy(f->held, buffer, kFrameHeaderSize);
        f->heldOffset = offset;
        f->holding = true;
        return SQLITE_OK;
    }
    return f->real->pMethods->xWrite(f->real, buffer, amount, offset);
}

// ---- The wal-index methods of a main database ------------------------------------------------

// Opens or joins this process's wal-index of f's database. SQLITE_CANTOPEN: ours cannot be
// opened for writing here, SQLite's own is to be used.
int Attach(File* f) {
    struct stat db = {};
    if (f->name == nullptr || stat(f->name, &db) != 0) return SQLITE_CANTOPEN;
    const pid_t pid = getpid();
    ShmNode* node = gNodes;
    while (node != nullptr &&
           !(node->device == db.st_dev && node->inode == db.st_ino && node->pid == pid)) {
        node = node->next;
    }
    if (node == nullptr) {
        const size_t nameSize = std::strlen(f->name);
        char* path = static_cast<char*>(sqlite3_malloc64(nameSize + 5));
        if (path == nullptr) return SQLITE_NOMEM;
        std::memcpy(path, f->name, nameSize);
        std::memcpy(path + nameSize, "-shm", 5);
        const int fd = open(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, db.st_mode & 0777);
        if (fd < 0) {
            sqlite3_free(path);
            return SQLITE_CANTOPEN;
        }
        // Like the database: its owner when we run as root, its permissions despite the umask.
        struct stat made = {};
        if (fstat(fd, &made) == 0) {
            if (geteuid() == 0 && (made.st_uid != db.st_uid || made.st_gid != db.st_gid)) {
                if (fchown(fd, db.st_uid, db.st_gid) != 0) {
                    // Still usable by this process; another user's program may not open it.
                }
            }
            if ((made.st_mode & 0777) != (db.st_mode & 0777)) fchmod(fd, db.st_mode & 0777);
        }
        if (int rc = MarkOpen(fd); rc != SQLITE_OK) {
            close(fd);
            sqlite3_free(path);
            return rc;
        }
        void* memory = sqlite3_malloc64(sizeof(ShmNode));
        if (memory == nullptr) {
            close(fd);
            sqlite3_free(path);
            return SQLITE_NOMEM;
        }
        node = new (memory) ShmNode;
        node->device = db.st_dev;
        node->inode = db.st_ino;
        node->pid = pid;
        node->fd = fd;
        node->path = path;
        node->next = gNodes;
        gNodes = node;
    }
    void* memory = sqlite3_malloc64(sizeof(ShmLink));
    if (memory == nullptr) {
        if (node->links == nullptr) FreeNode(node, false);
        return SQLITE_NOMEM;
    }
    auto* link = new (memory) ShmLink;
    link->node = node;
    link->next = node->links;
    node->links = link;
    f->shm = link;
    return SQLITE_OK;
}

int ShmMap(sqlite3_file* p, int region, int size, int extend, void volatile** out) {
    File* f = Of(p);
    *out = nullptr;
    if (!f->shmIsSqlites) {
        std::lock_guard<std::mutex> guard(gShmLock);
        int rc = f->shm != nullptr ? SQLITE_OK : Attach(f);
        if (rc == SQLITE_OK) {
            ShmNode* node = f->shm->node;
            if (node->regionSize == 0) node->regionSize = size;
            if (size != node->regionSize || region < 0) return SQLITE_IOERR_SHMMAP;
            if (region < node->regionCount) {
                *out = node->regions[region];
                return SQLITE_OK;
            }
            struct stat now = {};
            if (fstat(node->fd, &now) != 0) return SQLITE_IOERR_SHMSIZE;
            const off_t needed = static_cast<off_t>(region + 1) * size;
            if (now.st_size < needed) {
                if (!extend) return SQLITE_OK;
                // One byte written into every new page of the file, so that its blocks exist
                // before they are mapped: a full disk fails here, not on the first touch.
                for (off_t page = now.st_size / kOsPage; page < needed / kOsPage; ++page) {
                    if (pwrite(node->fd, "", 1, page * kOsPage + kOsPage - 1) != 1)
                        return SQLITE_IOERR_SHMSIZE;
                }
            }
            void* grown = sqlite3_realloc64(node->regions, sizeof(void*) * (region + 1));
            if (grown == nullptr) return SQLITE_NOMEM;
            node->regions = static_cast<void**>(grown);
            while (node->regionCount <= region) {
                void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, node->fd,
                                    static_cast<off_t>(node->regionCount) * size);
                if (mapped == MAP_FAILED) return SQLITE_IOERR_SHMMAP;
                node->regions[node->regionCount++] = mapped;
            }
            *out = node->regions[region];
            return SQLITE_OK;
        }
        if (rc != SQLITE_CANTOPEN) return rc;
        f->shmIsSqlites = true;
    }
    return RealMethods(p)->xShmMap(Real(p), region, size, extend, out);
}

int ShmLock(sqlite3_file* p, int offset, int count, int flags) {
    File* f = Of(p);
    if (f->shmIsSqlites) return RealMethods(p)->xShmLock(Real(p), offset, count, flags);
    if (offset < 0 || count < 1 || offset + count > SQLITE_SHM_NLOCK) return SQLITE_MISUSE;
    std::lock_guard<std::mutex> guard(gShmLock);
    ShmLink* me = f->shm;
    if (me == nullptr) return SQLITE_IOERR_SHMLOCK;
    ShmNode* node = me->node;
    const std::uint16_t mask = MaskOf(offset, count);
    std::uint16_t othersShared = 0;
    std::uint16_t othersExclusive = 0;
    for (const ShmLink* other = node->links; other != nullptr; other = other->next) {
        if (other == me) continue;
        othersShared |= other->shared;
        othersExclusive |= other->exclusive;
    }
    const bool keptByMe = node->keptMask != 0 && node->keptBy == me;

    if (flags & SQLITE_SHM_UNLOCK) {
        const bool exclusive = (flags & SQLITE_SHM_EXCLUSIVE) != 0;
        if (exclusive && (me->exclusive & mask) == mask && node->keptMask == 0) {
            me->exclusive = static_cast<std::uint16_t>(me->exclusive & ~mask);
            Keep(node, me, mask);
            return SQLITE_OK;
        }
        me->shared = static_cast<std::uint16_t>(me->shared & ~mask);
        me->exclusive = static_cast<std::uint16_t>(me->exclusive & ~mask);
        // Bytes another connection here still holds stay locked in the system.
        const auto release = static_cast<std::uint16_t>(mask & ~(othersShared | othersExclusive));
        if (keptByMe && release == mask) {
            const auto both = static_cast<std::uint16_t>(node->keptMask | release);
            const std::uint16_t span = SpanOf(both);
            const auto heldHere = static_cast<std::uint16_t>(othersShared | othersExclusive |
                                                             me->shared | me->exclusive);
            if ((span & ~both & heldHere) == 0) {
                ForgetKept(node);
                return SystemLock(node->fd, F_UNLCK, span);
            }
        }
        LetGoOfKept(node);
        return release != 0 ? SystemUnlock(node->fd, release) : SQLITE_OK;
    }

    if (flags & SQLITE_SHM_SHARED) {
        if (othersExclusive & mask) {
            LetGoOfKept(node);
            return SQLITE_BUSY;
        }
        if (keptByMe && node->keptMask == mask) {
            // Let go of as exclusive a moment ago, now taken as shared: one call turns the
            // lock into a shared one, without a moment of holding nothing.
            ForgetKept(node);
            const int rc = SystemLock(node->fd, F_RDLCK, mask);
            if (rc != SQLITE_OK) {
                SystemUnlock(node->fd, mask);
                return rc;
            }
            me->shared |= mask;
            return SQLITE_OK;
        }
        LetGoOfKept(node);
        if ((othersShared & mask) != mask) {
            if (int rc = SystemLock(node->fd, F_RDLCK, mask); rc != SQLITE_OK) return rc;
        }
        me->shared |= mask;
        return SQLITE_OK;
    }

    if ((othersShared | othersExclusive) & mask) {
        LetGoOfKept(node);
        return SQLITE_BUSY;
    }
    if (keptByMe && node->keptMask == mask) {
        ForgetKept(node);  // still held
        me->exclusive |= mask;
        return SQLITE_OK;
    }
    LetGoOfKept(node);
    if (int rc = SystemLock(node->fd, F_WRLCK, mask); rc != SQLITE_OK) return rc;
    me->exclusive |= mask;
    return SQLITE_OK;
}

void ShmBarrier(sqlite3_file* p) {
    if (Of(p)->shmIsSqlites) return RealMethods(p)->xShmBarrier(Real(p));
    // A full hardware barrier between SQLite's reads and writes of the shared index, seen by
    // every process (the builtin, because ThreadSanitizer refuses a standard fence).
    __sync_synchronize();
}

int ShmUnmap(sqlite3_file* p, int deleteFlag) {
    File* f = Of(p);
    if (f->shmIsSqlites) return RealMethods(p)->xShmUnmap(Real(p), deleteFlag);
    std::lock_guard<std::mutex> guard(gShmLock);
    ShmLink* me = f->shm;
    if (me == nullptr) return SQLITE_OK;
    ShmNode* node = me->node;
    LetGoOfKept(node);
    std::uint16_t othersHeld = 0;
    for (ShmLink** at = &node->links; *at != nullptr;) {
        if (*at == me) {
            *at = me->next;
            continue;
        }
        othersHeld |= (*at)->shared | (*at)->exclusive;
        at = &(*at)->next;
    }
    const auto stillMine = static_cast<std::uint16_t>((me->shared | me->exclusive) & ~othersHeld);
    if (stillMine != 0) SystemUnlock(node->fd, stillMine);
    me->~ShmLink();
    sqlite3_free(me);
    f->shm = nullptr;
    if (node->links == nullptr) FreeNode(node, deleteFlag != 0);
    return SQLITE_OK;
}

int DoShmMap(sqlite3_file* p, int region, int size, int extend, void volatile** out) {
    return RealMethods(p)->xShmMap(Real(p), region, size, extend, out);
}
int DoShmLock(sqlite3_file* p, int offset, int count, int flags) {
    return RealMethods(p)->xShmLock(Real(p), offset, count, flags);
}
void DoShmBarrier(sqlite3_file* p) {
    RealMethods(p)->xShmBarrier(Real(p));
}
int DoShmUnmap(sqlite3_file* p, int deleteFlag) {
    return RealMethods(p)->xShmUnmap(Real(p), deleteFlag);
}

// The methods of one kind of file: SQLite's own but for its writes and, for the main database,
// the shared index.
constexpr sqlite3_io_methods MethodsWith(int (*write)(sqlite3_file*, const void*, int,
                                                      sqlite3_int64),
                                         bool ownIndex) {
    return {
        .iVersion = 3,
        .xClose = DoClose,
        .xRead = DoRead,
        .xWrite = write,
        .xTruncate = DoTruncate,
        .xSync = DoSync,
        .xFileSize = DoFileSize,
        .xLock = DoLock,
        .xUnlock = DoUnlock,
        .xCheckReservedLock = DoCheckReservedLock,
        .xFileControl = DoFileControl,
        .xSectorSize = DoSectorSize,
        .xDeviceCharacteristics = DoDeviceCharacteristics,
        .xShmMap = ownIndex ? ShmMap : DoShmMap,
        .xShmLock = ownIndex ? ShmLock : DoShmLock,
        .xShmBarrier = ownIndex ? ShmBarrier : DoShmBarrier,
        .xShmUnmap = ownIndex ? ShmUnmap : DoShmUnmap,
        .xFetch = DoFetch,
        .xUnfetch = DoUnfetch,
    };
}
constexpr sqlite3_io_methods kMainDbMethods = MethodsWith(DoWrite, true);
constexpr sqlite3_io_methods kWalMethods = MethodsWith(WalWrite, false);
constexpr sqlite3_io_methods kOtherMethods = MethodsWith(DoWrite, false);

int DoClose(sqlite3_file* p) {
    File* f = Of(p);
    int rc = SendHeld(f);
    if (f->kind == Kind::MainDb && f->shm != nullptr) ShmUnmap(p, 0);
    const int closeRc = f->real->pMethods->xClose(f->real);
    sqlite3_free(f->joined);
    f->joined = nullptr;
    return rc != SQLITE_OK ? rc : closeRc;
}

// ---- The layer ------------------------------------------------------------------------------

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* p, int flags, int* outFlags) {
    File* f = Of(p);
    std::memset(f, 0, sizeof(File));
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<unsigned char*>(p) + kRealOffset);
    f->real->pMethods = nullptr;
    const int rc = gBase->xOpen(gBase, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        if (f->real->pMethods != nullptr) f->real->pMethods->xClose(f->real);
        f->base.pMethods = nullptr;
        return rc;
    }
    f->name = name;
    if (flags & SQLITE_OPEN_MAIN_DB) {
        f->kind = Kind::MainDb;
        f->base.pMethods = &kMainDbMethods;
    } else if (flags & SQLITE_OPEN_WAL) {
        f->kind = Kind::Wal;
        f->base.pMethods = &kWalMethods;
    } else {
        f->kind = Kind::Other;
        f->base.pMethods = &kOtherMethods;
    }
    // A file of an older version of the methods has no wal-index or memory-mapped pages.
    if (f->real->pMethods->iVersion < 2 && f->kind == Kind::MainDb) f->shmIsSqlites = true;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return gBase->xDelete(gBase, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gBase->xAccess(gBase, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gBase->xFullPathname(gBase, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return gBase->xDlOpen(gBase, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    gBase->xDlError(gBase, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return gBase->xDlSym(gBase, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    gBase->xDlClose(gBase, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return gBase->xRandomness(gBase, size, out);
}
int Sleep(sqlite3_vfs*, int micros) {
    return gBase->xSleep(gBase, micros);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return gBase->xCurrentTime(gBase, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return gBase->xGetLastError != nullptr ? gBase->xGetLastError(gBase, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gBase->xCurrentTimeInt64(gBase, out);
}
int SetSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call) {
    return gBase->xSetSystemCall(gBase, name, call);
}
sqlite3_syscall_ptr GetSystemCall(sqlite3_vfs*, const char* name) {
    return gBase->xGetSystemCall(gBase, name);
}
const char* NextSystemCall(sqlite3_vfs*, const char* name) {
    return gBase->xNextSystemCall(gBase, name);
}

bool Register() {
    SqliteMemory::Install();
    sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
    if (base == nullptr) return false;
    if (std::strcmp(base->zName, SqliteVfs::kName) == 0) return true;
    // The layer keeps SQLite's own for the files, the names and the clock: it needs all of it.
    if (base->iVersion < 3 || base->xCurrentTimeInt64 == nullptr) return false;
    gBase = base;
    gVfs = sqlite3_vfs{};
    gVfs.iVersion = 3;
    gVfs.szOsFile = kRealOffset + base->szOsFile;
    gVfs.mxPathname = base->mxPathname;
    gVfs.zName = SqliteVfs::kName;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xDlOpen = DlOpen;
    gVfs.xDlError = DlError;
    gVfs.xDlSym = DlSym;
    gVfs.xDlClose = DlClose;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    gVfs.xSetSystemCall = SetSystemCall;
    gVfs.xGetSystemCall = GetSystemCall;
    gVfs.xNextSystemCall = NextSystemCall;
    return sqlite3_vfs_register(&gVfs, 1) == SQLITE_OK;
}

}  // namespace

bool SqliteVfs::Install() {
    static const bool installed = Register();
    return installed;
}

void SqliteVfs::Settle() {
    if (gKeptCount.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard<std::mutex> guard(gShmLock);
    for (ShmNode* node = gNodes; node != nullptr; node = node->next) LetGoOfKept(node);
}

}  // namespace engine
