// Memory::Collect: the clean-up pass the game runs between runs. The engine has no garbage
// collector; what it can give back is memory kept for reuse (the routine frame pool).
#pragma once

#include <cstddef>

namespace engine {

class Memory {
public:
    static void Collect();
    static std::size_t CollectCount() { return collections; }

private:
    static inline std::size_t collections = 0;
};

}  // namespace engine
