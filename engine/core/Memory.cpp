/*
 * Trims the routine pool, then counts the pass whatever was freed.
 */
#include "engine/core/Memory.h"

#include "engine/core/Routine.h"

namespace engine {

void Memory::Collect() {
    Routine::TrimPool();
    ++collections;
}

}  // namespace engine
