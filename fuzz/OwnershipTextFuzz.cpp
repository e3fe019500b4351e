// The stored owned-flags texts of step skins and scene themes. The first byte picks the
// catalogue's length (0 to 63), the rest is the stored text. Read never fails; the repaired
// list has the catalogue's length and, for a non-empty catalogue, owns something; repairing
// it again changes nothing; and writing any list and reading it back gives the same list.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "game/profile/OwnershipText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t count = data[0] % 64;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    bool malformed = false;
    std::vector<int> flags = OwnershipText::Read(text, &malformed);
    FUZZ_CHECK(text.empty() == flags.empty());
    FUZZ_CHECK(flags.size() ==
                   static_cast<std::size_t>(std::count(text.begin(), text.end(), '/')) + 1 ||
               text.empty());

    // Whatever was read, the list written back reads as itself, cleanly.
    bool rereadMalformed = false;
    FUZZ_CHECK(OwnershipText::Read(OwnershipText::Write(flags), &rereadMalformed) == flags);
    FUZZ_CHECK(!rereadMalformed);
    OwnershipText::Fit(flags, count);
    FUZZ_CHECK(flags.size() == count);
    if (count > 0) FUZZ_CHECK(std::find(flags.begin(), flags.end(), 1) != flags.end());
    // Repaired once is repaired (an empty catalogue's empty list is "fresh" every time).
    if (count > 0) {
        std::vector<int> again = flags;
        bool damaged = false;
        FUZZ_CHECK(!OwnershipText::Fit(again, count, &damaged));
        FUZZ_CHECK(!damaged && again == flags);
    }
    return 0;
}
