// The profile's counters (launches, runs started, games over, levels, gems, best score) only
// ever count up from zero. A stored value is outside input, though: a counter at the int limit
// stays there instead of wrapping to a negative count, and a negative value, which no game
// writes, is read as the counter's default with one warning.
#pragma once

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/PlayerPrefs.h"

namespace Counters {

// n + 1, held at the int limit.
constexpr int Next(int n) {
    return n < std::numeric_limits<int>::max() ? n + 1 : n;
}

// a + b for a score's points (b >= 0), held at the int limit.
constexpr int Add(int a, int b) {
    return a > std::numeric_limits<int>::max() - b ? std::numeric_limits<int>::max() : a + b;
}

// The stored counter under `key`, or `fallback` when there is none or it is negative.
inline int Read(const char* key, int fallback) {
    const int value = engine::PlayerPrefs::GetInt(key, fallback);
    if (value >= 0) return value;
    engine::Log::Warning(std::string("stored ") + key + " is negative (" + std::to_string(value) +
                         "), read as " + std::to_string(fallback));
    return fallback;
}

}  // namespace Counters
