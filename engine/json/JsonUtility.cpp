// The parts of the JSON reader that do not depend on the record type: parsing with a readable
// error line, the wording of complaints, and the number conversions. See JsonUtility.h.
#include "engine/json/JsonUtility.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine::json_detail {
namespace {

// Longest parser message quoted in the log: the parser's "last read" part can quote a long
// stretch of a hostile document.
constexpr std::size_t kMaxMessage = 200;

std::string Named(std::string_view documentName) {
    if (documentName.empty()) return "JSON document";
    return "JSON document \"" + std::string(documentName) + "\"";
}

// Parses a second time, only after a failure, to learn where and why: the first pass runs
// without exceptions and so reports nothing but "discarded".
class ErrorCatcher final : public Json::json_sax_t {
public:
    std::string message = "unreadable text";

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(Json::number_integer_t) override { return true; }
    bool number_unsigned(Json::number_unsigned_t) override { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) override { return true; }
    bool string(Json::string_t&) override { return true; }
    bool binary(Json::binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(Json::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const Json::exception& ex) override {
        std::string_view what = ex.what();
        // Drop the library's "[json.exception.parse_error.101] " tag.
        if (!what.empty() && what.front() == '[') {
            const auto close = what.find("] ");
            if (close != std::string_view::npos) what.remove_prefix(close + 2);
        }
        message.assign(what.substr(0, kMaxMessage));
        if (what.size() > kMaxMessage) message += "...";
        return false;
    }
};

}  // namespace

bool ParseDocument(std::string_view text, std::string_view documentName, Json& out) {
    Json parsed = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        ErrorCatcher catcher;
        Json::sax_parse(text.begin(), text.end(), &catcher);
        Log::Error(Named(documentName) + " is not valid JSON and was not read (" + catcher.message +
                   ")");
        return false;
    }
    if (!parsed.is_object()) {
        Log::Error(Named(documentName) + " was not read: its top level is " + Describe(parsed) +
                   ", not an object");
        return false;
    }
    out = std::move(parsed);
    return true;
}

Complaints::~Complaints() {
    if (count > kMaxLines) {
        Log::Warning(Named(documentName) + ": " + std::to_string(count - kMaxLines) +
                     " more values did not fit their fields and were skipped");
    }
}

void Complaints::NotFitting(const std::string& path, std::string_view expected,
                            std::string_view found) {
    if (++count > kMaxLines) return;
    Log::Warning(Named(documentName) + ": field \"" + path + "\" needs " + std::string(expected) +
                 " but has " + std::string(found) + "; default kept");
}

std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return Dump(value, false);
        default:
            return "an unusable value";
    }
}

bool IntegralFloat(double value, int digits, bool isSigned, double& out) {
    if (!std::isfinite(value) || std::trunc(value) != value) return false;
    const double limit = std::ldexp(1.0, digits);  // one past the largest value
    const double lowest = isSigned ? -limit : 0.0;
    if (value < lowest || value >= limit) return false;
    out = value;
    return true;
}

double FloatForText(float value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    // Nine significant digits always read back as the same float; try shorter texts first.
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

std::string Dump(const Json& value, bool prettyPrint) {
    return value.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

std::string Dump(const OrderedJson& value, bool prettyPrint) {
    return value.dump(prettyPrint ? 4 : -1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace engine::json_detail
