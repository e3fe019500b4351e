/*
 * Turns analytics calls into one-line JSON records and sends each to an optional stream and to a
 * bounded queue in memory. Event and Consent build their text with Line before any lock is taken,
 * then hand it to Write, which updates stream, queue and count together under the mutex. Lines and
 * Events take the same mutex and return copies, so a caller holds nothing that a later write could
 * change.
 */
#include "platform/sdk/AnalyticsLog.h"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace platform::sdk {

namespace {
std::string JsonText(const std::string& text) {
    // Indent -1 keeps the text on one line, and the replace handler swaps invalid UTF-8 for the
    // replacement character, where the default handler would throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ValueText(const engine::java::Value& v) {
    using Kind = engine::java::Value::Kind;
    switch (v.GetKind()) {
        case Kind::Bool:
            return v.as<bool>() ? "true" : "false";
        case Kind::Int:
            return std::to_string(v.as<std::int32_t>());
        case Kind::Long:
            return std::to_string(v.as<std::int64_t>());
        case Kind::String:
            return JsonText(v.as<std::string>());
        case Kind::Float:
        case Kind::Double:
            // JSON has no NaN or infinity; the library writes both as null.
            return nlohmann::json(v.as<double>()).dump();
        default:
            return "null";
    }
}
}  // namespace

AnalyticsLog::AnalyticsLog(const std::string& destination) {
    if (destination.empty()) return;
    if (destination == "-") {
        // ownsFile stays false here, so the destructor does not close standard output.
        file = stdout;
        return;
    }
    file = std::fopen(destination.c_str(), "a");
    if (!file) {
        engine::Log::Warning("analytics log: cannot open '" + destination + "' (" +
                             std::strerror(errno) + "); events are not written");
        return;
    }
    ownsFile = true;
}

AnalyticsLog::~AnalyticsLog() {
    if (ownsFile) std::fclose(file);
}

std::string AnalyticsLog::Line(double t, const std::string& method, bool withKind, int kind,
                               const Params& params) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", t);
    std::string line = std::string("{\"t\": ") + time + ", \"method\": " + JsonText(method);
    if (withKind) line += ", \"kind\": " + std::to_string(kind);
    line += ", \"params\": {";
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (i) line += ", ";
        line += JsonText(params[i].first) + ": " + ValueText(params[i].second);
    }
    line += "}}";
    return line;
}

void AnalyticsLog::Event(double t, const std::string& method, int kind, const Params& params) {
    Write(Line(t, method, true, kind, params), true);
}

void AnalyticsLog::Consent(double t, const std::string& method, const Params& params) {
    Write(Line(t, method, false, 0, params), false);
}

void AnalyticsLog::Write(std::string line, bool event) {
    std::lock_guard lock(mutex);
    // The count rises even when there is no file to write to.
    if (event) ++events;
    if (file) {
        std::fputs(line.c_str(), file);
        std::fputc('\n', file);
        std::fflush(file);
    }
    // Dropping the oldest line before adding the new one holds the queue at kKept lines.
    if (kept.size() == kKept) kept.pop_front();
    kept.push_back(std::move(line));
}

std::vector<std::string> AnalyticsLog::Lines() const {
    std::lock_guard lock(mutex);
    return {kept.begin(), kept.end()};
}

int AnalyticsLog::Events() const {
    std::lock_guard lock(mutex);
    return events;
}

}  // namespace platform::sdk
