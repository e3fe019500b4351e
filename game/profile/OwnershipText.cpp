/*
 * Converts owned flags to and from slash-joined text and repairs lists that don't match the item
 * count. Read turns bad pieces into 0 instead of dropping them, so later flags keep their item
 * positions, and Fit then corrects length and ownership.
 */
#include "game/profile/OwnershipText.h"

#include <algorithm>
#include <charconv>

namespace {

// One piece of the text as an integer; false when it is not one.
bool ParsePiece(std::string_view piece, int& value) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!piece.empty() && isSpace(piece.front())) piece.remove_prefix(1);
    while (!piece.empty() && isSpace(piece.back())) piece.remove_suffix(1);
    // std::from_chars takes a minus sign but no leading plus or spaces, hence the trimming.
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) return false;
    const char* end = piece.data() + piece.size();
    const auto [ptr, ec] = std::from_chars(piece.data(), end, value);
    // Requiring the whole piece to be consumed rejects "1x", where parsing stops after the 1.
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string OwnershipText::Write(const std::vector<int>& flags) {
    std::string text;
    for (int flag : flags) {
        text += std::to_string(flag);
        text += '/';
    }
    if (!text.empty()) text.pop_back();
    return text;
}

std::vector<int> OwnershipText::Read(std::string_view text, bool* malformed) {
    std::vector<int> flags;
    if (text.empty()) return flags;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t slash = text.find('/', begin);
        const std::string_view piece = text.substr(
            begin, slash == std::string_view::npos ? std::string_view::npos : slash - begin);
        int value = 0;
        if (!ParsePiece(piece, value)) {
            // A piece such as "1x" has already stored 1 here, so the value must be cleared.
            value = 0;
            if (malformed) *malformed = true;
        }
        flags.push_back(value);
        // Testing after the push keeps a trailing empty piece: "1/" gives 1, 0 and counts as
        // malformed.
        if (slash == std::string_view::npos) break;
        begin = slash + 1;
    }
    return flags;
}

bool OwnershipText::Fit(std::vector<int>& flags, std::size_t count, bool* damaged) {
    if (flags.empty()) {
        flags.assign(count, 0);
        if (count > 0) flags[0] = 1;
        return true;
    }
    bool changed = false;
    if (flags.size() != count) {
        flags.resize(count, 0);
        changed = true;
    }
    // Runs after the resize, which may cut off the only owned item: 0, 0, 1 fitted to two becomes
    // 0, 0, then 1, 0.
    if (count > 0 && std::none_of(flags.begin(), flags.end(), [](int f) { return f == 1; })) {
        flags[0] = 1;
        changed = true;
        if (damaged) *damaged = true;
    }
    return changed;
}
