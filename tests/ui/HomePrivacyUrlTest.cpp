// The privacy-policy address of the settings and consent screens: built from the game
// settings, its query in the service's key order, every value percent-encoded, and a broken
// scheme or host replaced by the default with a warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/device/PrivacyUrl.h"
#include "game/scene/GameSettings.h"

namespace {

// Collects log lines for as long as it lives. The sink it installs holds this object's address, so
// the capture must stay where it was built, and nested captures must end in reverse order for each
// to put back the right sink.
class PrivacyLogCapture {
public:
    PrivacyLogCapture() {
        old = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            // Errors count as warnings too: whatever is not Info is kept. The text arrives as a
            // view, so it is copied into a string.
            if (level != engine::LogLevel::Info) warnings.emplace_back(text);
        });
    }
    ~PrivacyLogCapture() { engine::Log::SetSink(old); }
    std::vector<std::string> warnings;

private:
    engine::Log::Sink old;
};

TEST(HomePrivacyUrl, DefaultsGiveTheServicePageInKeyOrder) {
    PrivacyLogCapture log;
    const PrivacyAddress address;
    EXPECT_EQ(PrivacyUrl::Build(address, PrivacyUrl::kLeftType),
              "https://privacy.ballhop.app/policy/uri?packageName=com.ballhop.app"
              "&countryCode=ALL&languageCode=en_US&versionCode=1&type=7");
    EXPECT_EQ(PrivacyUrl::Build(address, PrivacyUrl::kRightType),
              "https://privacy.ballhop.app/policy/uri?packageName=com.ballhop.app"
              "&countryCode=ALL&languageCode=en_US&versionCode=1&type=9");
    // One capture spans both builds, so neither page type may warn.
    EXPECT_TRUE(log.warnings.empty());
}

TEST(HomePrivacyUrl, QueryValuesCannotAddKeysOrEndTheAddress) {
    struct Case {
        const char* packageName;
        const char* encoded;
    };
    // Left raw, the "&" and "=" of "a&type=1" would add a second type key; as bytes 0x26 and 0x3D
    // they become %26 and %3D. A space becomes %20, not "+", and "%" itself is encoded, or "100%"
    // would run into the next key as a broken escape.
    const Case cases[] = {
        {"com.maker.game", "com.maker.game"},
        {"a&type=1", "a%26type%3D1"},
        {"a b#frag", "a%20b%23frag"},
        {"x?y/z", "x%3Fy%2Fz"},
        {"100%", "100%25"},
        {"\xC3\xA9t\xC3\xA9", "%C3%A9t%C3%A9"},  // UTF-8, byte by byte
        {"line\r\nX-Header: 1", "line%0D%0AX-Header%3A%201"},
        {"~under_score-dash.", "~under_score-dash."},
    };
    for (const Case& c : cases) {
        PrivacyAddress address;
        address.packageName = c.packageName;
        const std::string url = PrivacyUrl::Build(address, 9);
        // Comparing the whole address also shows that the keys after the package name stay in
        // place.
        EXPECT_EQ(url, std::string("https://privacy.ballhop.app/policy/uri?packageName=") +
                           c.encoded + "&countryCode=ALL&languageCode=en_US&versionCode=1&type=9")
            << c.packageName;
    }
}

TEST(HomePrivacyUrl, BrokenSchemeOrHostFallsBackToTheDefaultWithAWarning) {
    struct Case {
        const char* scheme;
        const char* host;
        const char* start;  // how the address must begin
        bool warns;
    };
    // Scheme and host are judged apart: a refused scheme keeps the given host, and only a refused
    // host brings in the default one. A port of digits passes, one ending in a letter does not.
    const Case cases[] = {
        {"http", "policy.example.com", "http://policy.example.com/policy/uri?", false},
        {"https", "localhost:8080", "https://localhost:8080/policy/uri?", false},
        {"javascript", "policy.example.com", "https://policy.example.com/policy/uri?", true},
        {"file", "policy.example.com", "https://policy.example.com/policy/uri?", true},
        {"", "policy.example.com", "https://policy.example.com/policy/uri?", true},
        {"https", "", "https://privacy.ballhop.app/policy/uri?", true},
        {"https", "evil.com/x?", "https://privacy.ballhop.app/policy/uri?", true},
        {"https", "user@evil.com", "https://privacy.ballhop.app/policy/uri?", true},
        {"https", "a b.com", "https://privacy.ballhop.app/policy/uri?", true},
        {"https", "host:99999x", "https://privacy.ballhop.app/policy/uri?", true},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a warning from one row cannot count for the next.
        PrivacyLogCapture log;
        PrivacyAddress address;
        address.scheme = c.scheme;
        address.host = c.host;
        const std::string url = PrivacyUrl::Build(address, 7);
        // rfind from position 0 can match only at the very start, which makes this a prefix test.
        // The prefix runs through "/policy/uri?", so nothing left of a refused host can stand
        // before the query.
        EXPECT_EQ(url.rfind(c.start, 0), 0u) << url;
        EXPECT_EQ(!log.warnings.empty(), c.warns) << c.scheme << "://" << c.host;
    }
}

TEST(HomePrivacyUrl, SettingsDocumentCarriesTheAddressAndABrokenOneKeepsDefaults) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "ballhop-privacy-settings";
    fs::create_directories(dir / "Configure");
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next Load; opening the file again truncates the earlier document.
    auto write = [&](const std::string& text) {
        std::ofstream(dir / "Configure" / "GameSettings.json") << text;
    };
    // The game's own document names the same page as the built-in defaults.
    engine::Resources::ClearRoots();
    engine::Resources::AddRoot(std::string(BALLHOP_ASSETS_DIR) + "/Resources");
    EXPECT_EQ(PrivacyUrl::Build(GameSettings::Load().privacy, 7),
              PrivacyUrl::Build(PrivacyAddress{}, 7));

    engine::Resources::ClearRoots();
    engine::Resources::AddRoot(dir.string());

    write(R"({"privacyScheme": "http", "privacyHost": "pp.maker.test",
              "packageName": "com.maker.ball"})");
    // The document leaves out country, language and version, and those keep their defaults.
    GameSettings set = GameSettings::Load();
    EXPECT_EQ(PrivacyUrl::Build(set.privacy, 7),
              "http://pp.maker.test/policy/uri?packageName=com.maker.ball"
              "&countryCode=ALL&languageCode=en_US&versionCode=1&type=7");

    {
        PrivacyLogCapture log;
        // Cut off after the last colon, so the text is not valid JSON, besides giving the host as
        // a number.
        write(R"({"privacyHost": 12, "packageName": )");
        set = GameSettings::Load();
        EXPECT_FALSE(log.warnings.empty());
    }
    // Neither the broken text nor the values loaded before it may show through.
    EXPECT_EQ(PrivacyUrl::Build(set.privacy, 7), PrivacyUrl::Build(PrivacyAddress{}, 7));

    // The roots outlive the test body, so the one naming this directory is dropped before the
    // directory is.
    engine::Resources::ClearRoots();
    fs::remove_all(dir);
}

}  // namespace
