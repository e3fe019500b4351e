// Counts heap allocations made anywhere in the process (any thread, any library: SQLite,
// libstdc++, libc) while a counter is open. Every way into the heap is counted: malloc,
// calloc, realloc, the aligned forms and operator new (which takes its memory through malloc).
// Natively the test binary defines the C allocation functions itself and hands them on to
// glibc's; under AddressSanitizer or ThreadSanitizer the sanitizer owns the heap, and its
// allocation hook does the counting instead. Set BALLHOP_ALLOC_TRAP to stop in the debugger
// at the first allocation made while a counter is open.
#pragma once

#include <cstddef>

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t Count() const;

private:
    std::size_t start;
};
