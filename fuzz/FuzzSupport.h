// What every fuzz target shares: the logs are silenced (a reader logs every complaint, and
// millions of runs would spend their time writing them), and a failed property ends the run
// with a message, which libFuzzer records as a crash together with the input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

inline void QuietLogs() {
    static const bool once = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
}

[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "fuzz property failed at %s:%d: %s\n", file, line, what);
    std::abort();
}

}  // namespace fuzz

// A property of the result; a failure aborts, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                    \
    do {                                                    \
        if (!(cond)) fuzz::Fail(#cond, __FILE__, __LINE__); \
    } while (0)
