// Printable: outside text as it may go into a log line. Control characters (a line break in
// an address from outside would forge log lines; an escape sequence in a stored text would
// reach the terminal raw) and bytes that are not UTF-8 are shown as '?', and a text longer
// than `maxBytes` is cut at a character boundary and says how long it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Bytes a piece of outside text may take in a log line, and a whole line.
inline constexpr std::size_t kPrintableBytes = 200;
inline constexpr std::size_t kLogLineBytes = 4000;

namespace printable_detail {
// The length of the well-formed, printable UTF-8 character at the start of `s`, or 0.
inline std::size_t CharLength(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c >= 0x20 && c < 0x7f) return 1;
    if (c < 0xc2 || c > 0xf4) return 0;  // control, DEL, continuation or overlong lead
    const std::size_t n = c < 0xe0 ? 2 : (c < 0xf0 ? 3 : 4);
    if (s.size() < n) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((b(i) & 0xc0) != 0x80) return 0;
    if (n == 2 && c == 0xc2 && b(1) < 0xa0) return 0;   // C1 controls
    if (n == 3 && c == 0xe0 && b(1) < 0xa0) return 0;   // overlong
    if (n == 3 && c == 0xed && b(1) >= 0xa0) return 0;  // surrogates
    if (n == 4 && c == 0xf0 && b(1) < 0x90) return 0;   // overlong
    if (n == 4 && c == 0xf4 && b(1) >= 0x90) return 0;  // past U+10FFFF
    return n;
}
}  // namespace printable_detail

// True when `text` would go into a log line unchanged.
inline bool IsPrintable(std::string_view text, std::size_t maxBytes = kPrintableBytes) {
    if (text.size() > maxBytes) return false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = printable_detail::CharLength(text.substr(i));
        if (n == 0) return false;
        i += n;
    }
    return true;
}

inline std::string Printable(std::string_view text, std::size_t maxBytes = kPrintableBytes) {
    std::string out;
    out.reserve(text.size() < maxBytes ? text.size() : maxBytes);
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = printable_detail::CharLength(text.substr(i));
        const std::size_t take = n == 0 ? 1 : n;
        if (out.size() + take > maxBytes) break;
        if (n == 0)
            out += '?';
        else
            out.append(text.substr(i, n));
        i += take;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes in all)";
    return out;
}

}  // namespace engine
