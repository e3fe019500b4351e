#include "AllocationCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

// The counters are process-wide atomics rather than thread-locals: an allocation on another
// thread (a library's worker, the ad SDK's listener thread) counts as well, and the C
// functions below may run before a thread's local storage is set up.

namespace {
std::atomic<std::size_t> gAllocations{0};
std::atomic<int> gOpen{0};

void Count() {
    if (gOpen.load(std::memory_order_relaxed) > 0) {
        gAllocations.fetch_add(1, std::memory_order_relaxed);
        if (std::getenv("BALLHOP_ALLOC_TRAP")) __builtin_trap();
    }
}
}  // namespace

AllocationCounter::AllocationCounter() : start(gAllocations.load()) {
    gOpen.fetch_add(1);
}
AllocationCounter::~AllocationCounter() {
    gOpen.fetch_sub(1);
}
std::size_t AllocationCounter::Count() const {
    return gAllocations.load() - start;
}

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define BALLHOP_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define BALLHOP_SANITIZER_HEAP 1
#endif
#endif

#ifdef BALLHOP_SANITIZER_HEAP

// The sanitizers' runtimes call this hook for every block their allocator hands out, whatever
// the function asked (malloc, calloc, realloc, operator new, the aligned forms). GCC ships no
// <sanitizer/allocator_interface.h>, so the one function is declared here.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*,
                                                                            std::size_t),
                                                         void (*freeHook)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, std::size_t) {
    Count();
}
void OnFree(const volatile void*) {}
[[maybe_unused]] const int gHooks = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace

#if defined(__SANITIZE_THREAD__)
// ThreadSanitizer's runtime runs the hook for malloc, calloc, realloc and operator new but not
// for the aligned forms: those are counted here and handed on to the runtime's own.
#include <dlfcn.h>

namespace {
template <class Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
}  // namespace

extern "C" {
int posix_memalign(void** out, std::size_t align, std::size_t size) noexcept {
    static const auto next = Next<int (*)(void**, std::size_t, std::size_t)>("posix_memalign");
    Count();
    return next(out, align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) noexcept {
    static const auto next = Next<void* (*)(std::size_t, std::size_t)>("aligned_alloc");
    Count();
    return next(align, size);
}
void* memalign(std::size_t align, std::size_t size) noexcept {
    static const auto next = Next<void* (*)(std::size_t, std::size_t)>("memalign");
    Count();
    return next(align, size);
}
}
#endif

#else

// glibc lets a program define the allocation functions itself: every library of the process
// (and libc's own strdup, fopen, ...) then calls these, which count and hand on to glibc's
// allocator under its internal names. free, and malloc_usable_size, stay glibc's own.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t align, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
void __libc_free(void* p);

void* malloc(std::size_t size) noexcept {
    Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    Count();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    Count();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept {
    __libc_free(p);
}
void* memalign(std::size_t align, std::size_t size) noexcept {
    Count();
    return __libc_memalign(align, size);
}
void* aligned_alloc(std::size_t align, std::size_t size) noexcept {
    Count();
    return __libc_memalign(align, size);
}
int posix_memalign(void** out, std::size_t align, std::size_t size) noexcept {
    if (align % sizeof(void*) != 0 || (align & (align - 1)) != 0) return EINVAL;
    Count();
    void* p = __libc_memalign(align, size);
    if (p == nullptr) return ENOMEM;
    *out = p;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    Count();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    Count();
    return __libc_pvalloc(size);
}
}

#endif
