// PrivacyUrl: the address of the maker's privacy-policy page, opened in the browser by the
// settings screen and by the consent screen. The service's scheme and host and the game's
// package name are settings ("Configure/GameSettings"); the page is "/policy/uri" with the
// query keys packageName, countryCode "ALL", languageCode "en_US", versionCode 1 and type, in
// that order, joined with "&". Every query value is percent-encoded, so a package name with
// a space, "&" or "#" cannot add keys or cut the address short.
//
// A scheme other than http or https, or a host that is not a plain host name (empty, or with
// a path, query, user or whitespace in it), is a broken setting: a warning names it and the
// default takes its place, so the buttons always open the maker's own page.
#pragma once

#include <string>
#include <string_view>

struct PrivacyAddress {
    std::string scheme = "https";
    std::string host = "privacy.ballhop.app";
    std::string packageName = "com.ballhop.app";
};

namespace PrivacyUrl {

inline constexpr std::string_view kPath = "/policy/uri";
inline constexpr std::string_view kCountryCode = "ALL";
inline constexpr std::string_view kLanguageCode = "en_US";
inline constexpr int kVersionCode = 1;
// The two documents the settings and consent screens offer (left and right button).
inline constexpr int kLeftType = 7;
inline constexpr int kRightType = 9;

// Percent-encodes everything but the unreserved characters (letters, digits, "-", "_", ".",
// "~"), byte by byte, with upper-case hex digits.
std::string Encode(std::string_view value);

// The full address of document `type`.
std::string Build(const PrivacyAddress& address, int type);

}  // namespace PrivacyUrl
