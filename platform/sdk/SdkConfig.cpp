// Reading the SDK configuration document, field by field.
#include "platform/sdk/SdkConfig.h"

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace platform::sdk {

namespace {

using Json = nlohmann::json;

// One field of the document: how to read it into the config; false when the value does not fit.
struct Field {
    const char* name;
    std::function<bool(const Json&, SdkConfig&)> read;
};

// Takes a JSON number from 0 to 3600, both ends included. Zero is taken only with `zeroAllowed`: a
// load may end at once, but a countdown needs some length. `out` is written last, so a refused
// value leaves the default that Parse put there.
bool ReadSeconds(const Json& v, double& out, bool zeroAllowed) {
    if (!v.is_number()) return false;
    const double d = v.get<double>();
    // NaN fails no ordinary comparison, so the finite test has to stand beside the range tests.
    if (!std::isfinite(d) || d < 0 || (!zeroAllowed && d == 0) || d > 3600) return false;
    out = d;
    return true;
}

// Whole numbers only: the parser makes 4 an integer but 4.0 a float, so 4.0 is refused. Negative
// counts pass. `out` keeps its default on refusal.
bool ReadInt(const Json& v, int& out) {
    if (!v.is_number_integer()) return false;
    const auto n = v.get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(n);
    return true;
}

bool ReadBool(const Json& v, bool& out) {
    if (!v.is_boolean()) return false;
    out = v.get<bool>();
    return true;
}

// The table that drives Parse, built once on first use; its order is the order of the log lines. A
// new setting needs a member in SdkConfig, a row here and an entry in DefaultText, under the same
// name in the last two.
const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        {"loadSeconds",
         [](const Json& v, SdkConfig& c) { return ReadSeconds(v, c.loadSeconds, true); }},
        {"fillRate",
         [](const Json& v, SdkConfig& c) {
             if (!v.is_number()) return false;
             const double d = v.get<double>();
             // Written as a negated "inside the range" so that NaN is refused too; 0 and 1 both
             // pass.
             if (!(d >= 0 && d <= 1)) return false;
             c.fillRate = d;
             return true;
         }},
        {"rewardedSeconds",
         [](const Json& v, SdkConfig& c) { return ReadSeconds(v, c.rewardedSeconds, false); }},
        {"interstitialSeconds",
         [](const Json& v, SdkConfig& c) { return ReadSeconds(v, c.interstitialSeconds, false); }},
        {"startGameCount",
         [](const Json& v, SdkConfig& c) { return ReadInt(v, c.startGameCount); }},
        {"playGameTime", [](const Json& v, SdkConfig& c) { return ReadInt(v, c.playGameTime); }},
        {"failGameCount", [](const Json& v, SdkConfig& c) { return ReadInt(v, c.failGameCount); }},
        {"breakThroughSuccessCount",
         [](const Json& v, SdkConfig& c) { return ReadInt(v, c.breakThroughSuccessCount); }},
        {"breakThroughFailCount",
         [](const Json& v, SdkConfig& c) { return ReadInt(v, c.breakThroughFailCount); }},
        {"rewardBreakThroughFailCount",
         [](const Json& v, SdkConfig& c) { return ReadInt(v, c.rewardBreakThroughFailCount); }},
        {"gameBannerShow",
         [](const Json& v, SdkConfig& c) { return ReadBool(v, c.gameBannerShow); }},
        {"isEurope", [](const Json& v, SdkConfig& c) { return ReadBool(v, c.isEurope); }},
        {"cloudFiles",
         [](const Json& v, SdkConfig& c) {
             if (!v.is_array()) return false;
             // Names are gathered in a local list and moved over only when all have passed, so one
             // bad entry refuses the whole list and the default list stays. An empty array passes
             // and leaves no file to serve.
             std::vector<std::string> names;
             for (const Json& e : v) {
                 if (!e.is_string() || !IsPlainFileName(e.get<std::string>())) return false;
                 names.push_back(e.get<std::string>());
             }
             c.cloudFiles = std::move(names);
             return true;
         }},
    };
    return fields;
}

// The default of one field, as the log line shows it.
std::string DefaultText(const char* name) {
    // A fresh SdkConfig supplies the values, so the log text follows the member initialisers by
    // itself. `at` throws for a name absent from this object, which is why each row of Fields()
    // needs its entry here.
    const SdkConfig d;
    const Json all = {{"loadSeconds", d.loadSeconds},
                      {"fillRate", d.fillRate},
                      {"rewardedSeconds", d.rewardedSeconds},
                      {"interstitialSeconds", d.interstitialSeconds},
                      {"startGameCount", d.startGameCount},
                      {"playGameTime", d.playGameTime},
                      {"failGameCount", d.failGameCount},
                      {"breakThroughSuccessCount", d.breakThroughSuccessCount},
                      {"breakThroughFailCount", d.breakThroughFailCount},
                      {"rewardBreakThroughFailCount", d.rewardBreakThroughFailCount},
                      {"gameBannerShow", d.gameBannerShow},
                      {"isEurope", d.isEurope},
                      {"cloudFiles", d.cloudFiles}};
    return all.at(name).dump();
}

}  // namespace

bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (const char ch : name) {
        // Where char is signed, the bytes of a non-ASCII UTF-8 name are negative and would count
        // as control characters; as unsigned they are 0x80 and up and pass.
        const auto c = static_cast<unsigned char>(ch);
        // Both slashes are refused on every platform, and so is the colon, which marks a drive on
        // Windows.
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    }
    return true;
}

SdkConfig SdkConfig::Parse(std::string_view text, std::string_view source) {
    SdkConfig config;
    const std::string where(source);
    // With exceptions turned off, broken JSON comes back as a discarded value instead of a throw.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Log::Warning("sdk config " + where +
                             ": not a JSON object; every field keeps its default");
        return config;
    }
    // Each field stands alone. For {"fillRate": 1.5} the reader refuses 1.5, the config keeps 1,
    // and the other twelve fields each log that they are missing.
    for (const Field& field : Fields()) {
        const auto it = doc.find(field.name);
        if (it == doc.end()) {
            engine::Log::Warning("sdk config " + where + ": field '" + field.name +
                                 "' is missing; using " + DefaultText(field.name));
        } else if (!field.read(*it, config)) {
            // The dump escapes everything outside ASCII, so cutting it at 80 bytes cannot split a
            // character.
            engine::Log::Warning(
                "sdk config " + where + ": field '" + field.name + "' has " +
                it->dump(-1, ' ', true, Json::error_handler_t::replace).substr(0, 80) +
                ", which does not fit; using " + DefaultText(field.name));
        }
    }
    // The second pass runs the other way, from document to table, to find misspelt names that the
    // first pass can only report as missing.
    for (const auto& [key, value] : doc.items()) {
        bool known = false;
        for (const Field& field : Fields()) known = known || key == field.name;
        if (!known)
            engine::Log::Warning("sdk config " + where + ": unknown field " +
                                 Json(key).dump(-1, ' ', true, Json::error_handler_t::replace) +
                                 " ignored");
    }
    return config;
}

}  // namespace platform::sdk
