// Counts heap allocations made by this thread while a counter is open. The test binary
// replaces the global operator new for this; nothing else changes.
#pragma once

#include <cstddef>

class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    std::size_t Count() const;

private:
    std::size_t start;
};
