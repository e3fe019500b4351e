// PrivacyUrl: building the privacy-policy address from the settings (see the header).
#include "game/device/PrivacyUrl.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace PrivacyUrl {
namespace {

// Takes an unsigned char because std::isalnum is undefined for negative values other than EOF. In
// the "C" locale bytes from 0x80 up fail the test, so UTF-8 text is encoded byte by byte.
bool IsUnreserved(unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

// The comparison is case-sensitive: "HTTPS" is refused and Build falls back to the default scheme.
bool ValidScheme(std::string_view scheme) {
    return scheme == "https" || scheme == "http";
}

// A host name with an optional port: letters, digits, "-", "." and one ":" before digits.
bool ValidHost(std::string_view host) {
    if (host.empty()) return false;
    const auto colon = host.find(':');
    // With no colon find returns npos, and substr then takes the whole host as the name.
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || name.front() == '.' || name.front() == '-') return false;
    const bool nameOk = std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '-' || c == '.';
    });
    if (!nameOk) return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = host.substr(colon + 1);
    // The port is all that follows the first colon, so a second colon fails the digit test, and
    // "host:" with nothing after it is refused as well.
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

std::string Encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const char ch : value) {
        // Without the unsigned conversion a byte above 0x7F could be negative, and the shift below
        // would index outside kHex. For "&" (0x26) the two lookups give "2" and "6", so "a&b"
        // becomes "a%26b".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string Build(const PrivacyAddress& address, int type) {
    // The string views below may come to point into this object, so it has to live until the
    // address is assembled.
    const PrivacyAddress defaults;
    std::string_view scheme = address.scheme;
    std::string_view host = address.host;
    if (!ValidScheme(scheme)) {
        engine::Log::Warning("privacy page: scheme \"" + std::string(scheme) +
                             "\" is not http or https; using " + defaults.scheme);
        scheme = defaults.scheme;
    }
    if (!ValidHost(host)) {
        engine::Log::Warning("privacy page: host \"" + std::string(host) +
                             "\" is not a host name; using " + defaults.host);
        host = defaults.host;
    }
    std::string url;
    // Encoding turns one byte into at most three, hence the factor; a long host merely makes the
    // string grow.
    url.reserve(96 + address.packageName.size() * 3);
    // Scheme and host go in unencoded: each has passed its check above or been replaced by its
    // default, independently of the other.
    url.append(scheme).append("://").append(host).append(kPath);
    url.append("?packageName=").append(Encode(address.packageName));
    url.append("&countryCode=").append(Encode(kCountryCode));
    url.append("&languageCode=").append(Encode(kLanguageCode));
    url.append("&versionCode=").append(Encode(std::to_string(kVersionCode)));
    url.append("&type=").append(Encode(std::to_string(type)));
    return url;
}

}  // namespace PrivacyUrl
