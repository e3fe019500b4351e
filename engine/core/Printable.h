// Printable: outside text as it may go into a log line, with control characters (a line break
// in an address from outside would forge log lines) shown as '?'.
#pragma once

#include <string>
#include <string_view>

namespace engine {

inline std::string Printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

}  // namespace engine
