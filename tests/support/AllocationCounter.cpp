#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local std::size_t gAllocations = 0;
thread_local int gOpen = 0;
}  // namespace

AllocationCounter::AllocationCounter() : start(gAllocations) { ++gOpen; }
AllocationCounter::~AllocationCounter() { --gOpen; }
std::size_t AllocationCounter::Count() const { return gAllocations - start; }

void* operator new(std::size_t size) {
    if (gOpen > 0) {
        ++gAllocations;
        if (std::getenv("BALLHOP_ALLOC_TRAP")) __builtin_trap();
    }
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
