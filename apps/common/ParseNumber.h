// ParseNumber: a whole decimal number of a command line or a page address, all of the text and
// within [min, max]; anything else (empty, signs of junk, overflow) is refused.
#pragma once

#include <cerrno>
#include <cstdlib>

namespace apps {

inline bool ParseNumber(const char* text, long long min, long long max, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (errno || *end || v < min || v > max) return false;
    out = v;
    return true;
}

}  // namespace apps
