// AnalyticsLog: where the SDK stand-in writes the game's analytics events, one JSON line per
// event, so a developer can read what a real SDK would have uploaded:
//
//   {"t": 61.017, "method": "logEventThenFlush", "kind": 67262581, "params": {"name_s": "0031 Game
//   Over"}}
//
// "t" is the game time in seconds, "method" the AnalyticsUtil method called, "kind" the event
// kind and "params" the bundle's keys and values in the order they were put ({} without a
// bundle). The consent calls are written the same way without a kind:
// {"t": 0.017, "method": "onConsentAgree", "params": {}} and
// {"t": 0.017, "method": "setPersonalizedAdAgree", "params": {"agree_b": true}}.
//
// The destination is a file (appended to, each line flushed as it is written, so a crash
// loses nothing written), "-" for standard output, or none. A file that cannot be opened is
// one log line, after which the lines are only kept in memory. The latest kKept lines are kept
// in memory for tests and reports. Any thread.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/java/Value.h"

namespace platform::sdk {

class AnalyticsLog {
public:
    static constexpr std::size_t kKept = 4096;
    using Params = std::vector<std::pair<std::string, engine::java::Value>>;

    // `destination`: a file path, "-" for standard output, empty for none.
    explicit AnalyticsLog(const std::string& destination);
    ~AnalyticsLog();
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;

    // An AnalyticsUtil event, with its kind; a consent call, without one.
    void Event(double t, const std::string& method, int kind, const Params& params);
    void Consent(double t, const std::string& method, const Params& params);

    // The line as written, for an event (`withKind`) or a consent call.
    static std::string Line(double t, const std::string& method, bool withKind, int kind,
                            const Params& params);

    std::vector<std::string> Lines() const;
    // AnalyticsUtil events written (consent calls not counted).
    int Events() const;

private:
    void Write(std::string line, bool event);

    mutable std::mutex mutex;
    std::FILE* file = nullptr;
    bool ownsFile = false;
    std::deque<std::string> kept;
    int events = 0;
};

}  // namespace platform::sdk
