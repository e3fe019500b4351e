// SQLite's allocator over static regions (see the header for the layout and the start-up rule).
#include "backends/sqlite/SqliteMemory.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

constexpr int kMinShift = 5;   // 32 bytes, the smallest block (header included)
constexpr int kMaxShift = 20;  // 1 MiB, the largest block cut from the region
constexpr int kClasses = kMaxShift - kMinShift + 1;
constexpr std::size_t kHeaderSize = 16;  // keeps the payload 16-byte aligned
constexpr std::size_t kRegionSize = std::size_t{8} << 20;
// Page-cache slots: 4 KiB pages plus SQLite's per-page header (asked for at start).
constexpr int kPageSize = 4096;
constexpr std::size_t kPageCacheSize = std::size_t{1} << 20;
constexpr std::uint32_t kFromRegion = 0x5245'4731;  // "REG1"
constexpr std::uint32_t kFromHeap = 0x4845'4150;    // "HEAP"

struct Header {
    std::uint32_t origin;  // kFromRegion or kFromHeap
    std::uint32_t shift;   // region blocks: the block is 1 << shift bytes, header included
    std::uint64_t size;    // heap blocks: the payload's size
};
static_assert(sizeof(Header) == kHeaderSize);

// A free block keeps the next free block of its class in its payload.
struct FreeBlock {
    FreeBlock* next;
};

struct Region {
    std::mutex lock;
    std::size_t top = 0;  // bytes cut from gRegionBytes so far
    FreeBlock* free[kClasses] = {};
    std::size_t heapFallbacks = 0;
};
constinit Region gRegion;
alignas(16) constinit unsigned char gRegionBytes[kRegionSize] = {};
alignas(16) constinit unsigned char gPageCache[kPageCacheSize] = {};
constinit bool gInstalled = false;

Header* HeaderOf(void* p) {
    return reinterpret_cast<Header*>(static_cast<unsigned char*>(p) - kHeaderSize);
}

// The class of a block holding `payload` bytes, or -1 when it is too big for the region.
int ShiftFor(std::size_t payload) {
    const std::size_t total = payload + kHeaderSize;
    if (total > (std::size_t{1} << kMaxShift)) return -1;
    int shift = kMinShift;
    while ((std::size_t{1} << shift) < total) ++shift;
    return shift;
}

void* HeapBlock(std::size_t payload) {
    void* raw = std::malloc(payload + kHeaderSize);
    if (raw == nullptr) return nullptr;
    auto* header = static_cast<Header*>(raw);
    header->origin = kFromHeap;
    header->shift = 0;
    header->size = payload;
    return static_cast<unsigned char*>(raw) + kHeaderSize;
}

void* Malloc(int bytes) {
    if (bytes <= 0) return nullptr;
    const std::size_t payload = static_cast<std::size_t>(bytes);
    const int shift = ShiftFor(payload);
    if (shift >= 0) {
        std::lock_guard<std::mutex> guard(gRegion.lock);
        unsigned char* block = nullptr;
        FreeBlock*& head = gRegion.free[shift - kMinShift];
        if (head != nullptr) {
            block = reinterpret_cast<unsigned char*>(head) - kHeaderSize;
            head = head->next;
        } else if (gRegion.top + (std::size_t{1} << shift) <= kRegionSize) {
            block = gRegionBytes + gRegion.top;
            gRegion.top += std::size_t{1} << shift;
        }
        if (block != nullptr) {
            auto* header = reinterpret_cast<Header*>(block);
            header->origin = kFromRegion;
            header->shift = static_cast<std::uint32_t>(shift);
            header->size = 0;
            return block + kHeaderSize;
        }
        ++gRegion.heapFallbacks;
    }
    return HeapBlock(payload);
}

void Free(void* p) {
    if (p == nullptr) return;
    Header* header = HeaderOf(p);
    if (header->origin == kFromHeap) {
        std::free(header);
        return;
    }
    std::lock_guard<std::mutex> guard(gRegion.lock);
    auto* block = static_cast<FreeBlock*>(p);
    FreeBlock*& head = gRegion.free[header->shift - kMinShift];
    block->next = head;
    head = block;
}

int Size(void* p) {
    if (p == nullptr) return 0;
    const Header* header = HeaderOf(p);
    if (header->origin == kFromHeap) return static_cast<int>(header->size);
    return static_cast<int>((std::size_t{1} << header->shift) - kHeaderSize);
}

void* Realloc(void* p, int bytes) {
    if (p == nullptr) return Malloc(bytes);
    if (bytes <= Size(p) && HeaderOf(p)->origin == kFromRegion) return p;
    void* moved = Malloc(bytes);
    if (moved == nullptr) return nullptr;
    const int keep = Size(p) < bytes ? Size(p) : bytes;
    std::memcpy(moved, p, static_cast<std::size_t>(keep));
    Free(p);
    return moved;
}

// SQLite asks what a request will really get, and uses all of it.
int Roundup(int bytes) {
    if (bytes <= 0) return 0;
    const int shift = ShiftFor(static_cast<std::size_t>(bytes));
    if (shift < 0) return (bytes + 7) & ~7;
    return static_cast<int>((std::size_t{1} << shift) - kHeaderSize);
}

int Init(void*) {
    return SQLITE_OK;
}
void Shutdown(void*) {}

bool Configure() {
    static const sqlite3_mem_methods methods = {Malloc,  Free, Realloc,  Size,
                                                Roundup, Init, Shutdown, nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) return false;
    // The region keeps its own lock; SQLite's usage statistics would take a second one around
    // every call, and nothing reads them.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    int pageHeader = 0;
    if (sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &pageHeader) == SQLITE_OK) {
        const int slot = (kPageSize + pageHeader + 7) & ~7;
        const int slots = static_cast<int>(kPageCacheSize / static_cast<std::size_t>(slot));
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, gPageCache, slot, slots);
    }
    gInstalled = true;
    return true;
}

}  // namespace

bool SqliteMemory::Install() {
    static const bool installed = Configure();
    return installed;
}

bool SqliteMemory::Installed() {
    return gInstalled;
}

std::size_t SqliteMemory::RegionUsed() {
    std::lock_guard<std::mutex> guard(gRegion.lock);
    return gRegion.top;
}

std::size_t SqliteMemory::HeapFallbacks() {
    std::lock_guard<std::mutex> guard(gRegion.lock);
    return gRegion.heapFallbacks;
}

}  // namespace engine
