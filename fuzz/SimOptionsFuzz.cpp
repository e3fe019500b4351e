// The simulator's command line. The input is split at NUL bytes into the arguments (after
// the program's name, at most 64). An accepted line has sane values (frames not negative, a
// miss rate of at least 1 with the bot on, a step goal of at least 1); a
// refused line has an error text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "SimOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> words = {"ballhop-sim"};
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty() && words.size() <= 64) {
        const std::size_t end = rest.find('\0');
        words.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    std::string error;
    const auto options = ParseSimOptions(static_cast<int>(words.size()), argv.data(), error);
    if (!options) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(options->frames >= 0);
    FUZZ_CHECK(options->autoplayMiss >= 0);
    if (options->autoplayMiss > 0) FUZZ_CHECK(options->autoplay);
    if (options->untilSteps) FUZZ_CHECK(*options->untilSteps >= 1);
    return 0;
}
