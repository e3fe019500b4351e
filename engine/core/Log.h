// The engine's log. Lines go to standard error (or to a sink a test installs), one line per
// call, with a level prefix. Game code logs the texts the game has always logged; never a
// secret.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Replaces where lines go; an empty sink restores standard error. Returns the old sink.
    static Sink SetSink(Sink sink);
    // Quiet mode drops Info lines written to standard error (the simulator's --report uses it
    // so that its JSON stands alone on standard output). Sinks still see everything.
    static void SetQuiet(bool quiet);
};

}  // namespace engine
