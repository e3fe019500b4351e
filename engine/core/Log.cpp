#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "engine/core/Printable.h"

namespace engine {
namespace {
// The log is written from the main thread and, rarely, from backend worker threads.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& Quiet() {
    static bool quiet = false;
    return quiet;
}
const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
    }
    return "";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    // Lines often carry outside text (stored values, documents, replies): whatever a caller
    // forgot to make printable, a line never breaks the terminal or floods the log.
    std::string kept;
    if (!IsPrintable(text, kLogLineBytes)) {
        kept = Printable(text, kLogLineBytes);
        text = kept;
    }
    std::lock_guard lock(LogMutex());
    if (CurrentSink()) {
        CurrentSink()(level, text);
        return;
    }
    if (Quiet() && level == LogLevel::Info) return;
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(LogMutex());
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(LogMutex());
    Quiet() = quiet;
}

}  // namespace engine
