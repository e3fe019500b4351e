// OwnershipText: the stored form of the owned flags of step skins and scene themes, one
// decimal integer per item joined by "/" ("1/0/0"), and the repair of a stored list whose
// length does not fit the items the scene has.
//
// The texts come from the key-value store and may have been damaged or edited by hand, so
// reading never fails: every piece that is not a decimal integer in int range (an empty
// piece, letters, a number too big) reads as 0 and is reported through `malformed`, and the
// caller stores the repaired text again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class OwnershipText {
public:
    // Each flag in decimal followed by "/", with the last "/" dropped; "" for no flags.
    static std::string Write(const std::vector<int>& flags);

    // "" gives an empty list; otherwise one flag per "/"-separated piece. Spaces around a
    // piece and a leading "+" are accepted. `malformed` (when given) is set to true if any
    // piece had to be read as 0, and left alone otherwise.
    static std::vector<int> Read(std::string_view text, bool* malformed = nullptr);

    // Brings `flags` to `count` entries: an empty list becomes the fresh list (item 0 owned,
    // the rest not), surplus flags are dropped from the end, a short list is padded with 0.
    // Item 0 is every player's from the first launch on and is never taken away, so a list
    // that owns nothing at all (only a damaged text can say so) owns item 0 again, and
    // `damaged` (when given) is set to true. Returns true when the list changed.
    static bool Fit(std::vector<int>& flags, std::size_t count, bool* damaged = nullptr);
};
