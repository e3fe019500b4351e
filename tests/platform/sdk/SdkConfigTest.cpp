// The SDK configuration document: a good document sets every field; bad input of every kind
// (not JSON, not an object, a field missing, of the wrong kind or out of range, a cloud file
// name that climbs out of its folder) keeps that field's default, with one log line naming
// the field, and leaves the other fields as the document says.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "platform/sdk/SdkConfig.h"

namespace {

using platform::sdk::SdkConfig;

// Takes over the process-wide log sink for as long as it lives and puts the former one back when
// it goes out of scope. The sink holds a pointer to this object, so it has to stay where it was
// built: a copy would go on collecting into the original.
class SdkConfigLogCapture {
public:
    SdkConfigLogCapture() {
        old = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    }
    ~SdkConfigLogCapture() { engine::Log::SetSink(std::move(old)); }
    // Counts the lines that contain the text, not its occurrences: a line with the text twice adds
    // one, since each comparison adds 0 or 1.
    int Naming(const std::string& part) const {
        int n = 0;
        for (const std::string& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    // The sink that was in place before, moved back by the destructor.
    engine::Log::Sink old;
};

// Every field away from its default.
const char* kFull = R"({
  "loadSeconds": 0.5, "fillRate": 0.25, "rewardedSeconds": 7, "interstitialSeconds": 1.5,
  "startGameCount": 9, "playGameTime": 3, "failGameCount": 5, "breakThroughSuccessCount": 6,
  "breakThroughFailCount": 7, "rewardBreakThroughFailCount": 8, "gameBannerShow": true,
  "isEurope": true, "cloudFiles": ["plimby.prop", "other.prop"]
})";

// Exact comparison of the fractions is sound because 0.5, 0.25 and 1.5 have exact binary forms.
TEST(SdkConfig, AFullDocumentSetsEveryFieldWithoutALogLine) {
    SdkConfigLogCapture log;
    const SdkConfig c = SdkConfig::Parse(kFull, "test");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(c.loadSeconds, 0.5);
    EXPECT_EQ(c.fillRate, 0.25);
    EXPECT_EQ(c.rewardedSeconds, 7);
    EXPECT_EQ(c.interstitialSeconds, 1.5);
    EXPECT_EQ(c.startGameCount, 9);
    EXPECT_EQ(c.playGameTime, 3);
    EXPECT_EQ(c.failGameCount, 5);
    EXPECT_EQ(c.breakThroughSuccessCount, 6);
    EXPECT_EQ(c.breakThroughFailCount, 7);
    EXPECT_EQ(c.rewardBreakThroughFailCount, 8);
    EXPECT_TRUE(c.gameBannerShow);
    EXPECT_TRUE(c.isEurope);
    EXPECT_EQ(c.cloudFiles, (std::vector<std::string>{"plimby.prop", "other.prop"}));
}

// One field spoilt in the full document: that field goes back to its default, the others keep
// the document's values.
TEST(SdkConfig, ABadFieldFallsBackAloneWithOneLineNamingIt) {
    struct Case {
        const char* field;
        const char* bad;  // the field's new value; null: the field removed
    };
    // The bad values are of three sorts: out of range (a fill rate of 1.5, a count beyond 32
    // bits), of the wrong kind (a quoted number, 4.5 for a whole count, 1 for a flag, null), or
    // removed. For cloud files a name with a folder part is refused just like one that climbs, and
    // one bad entry brings back the whole default list.
    const Case cases[] = {
        {"loadSeconds", "-1"},
        {"loadSeconds", "\"2\""},
        {"loadSeconds", "1e9"},
        {"fillRate", "1.5"},
        {"fillRate", "-0.1"},
        {"fillRate", "null"},
        {"rewardedSeconds", "0"},
        {"interstitialSeconds", "[]"},
        {"startGameCount", "4.5"},
        {"playGameTime", "\"2\""},
        {"failGameCount", "99999999999"},
        {"gameBannerShow", "1"},
        {"isEurope", "\"yes\""},
        {"cloudFiles", "\"plimby.prop\""},
        {"cloudFiles", "[\"../Configure/GameSettings.json\"]"},
        {"cloudFiles", "[\"sub/plimby.prop\"]"},
        {"cloudFiles", "[\"..\"]"},
        {"cloudFiles", "[1]"},
        {"breakThroughFailCount", nullptr},
        {"rewardBreakThroughFailCount", nullptr},
    };
    const SdkConfig defaults;
    const SdkConfig full = SdkConfig::Parse(kFull, "full");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + (c.bad ? c.bad : "(missing)"));
        std::string doc = kFull;
        // The opening quote belongs to the key, so a field whose name ends another's cannot match
        // inside it. The search also relies on kFull having exactly one space after each colon.
        const std::string key = std::string("\"") + c.field + "\": ";
        const std::size_t at = doc.find(key);
        ASSERT_NE(at, std::string::npos);
        // The value ends at the next comma or brace. For loadSeconds the key is 15 characters
        // long, so the value 0.5 runs from at + 15 to at + 18 and three characters are replaced. A
        // list holds commas of its own, so its end is looked for at the closing bracket instead.
        std::size_t end = doc.find_first_of(",}", at + key.size());
        if (doc[at + key.size()] == '[') end = doc.find(']', at) + 1;
        if (c.bad) {
            doc.replace(at + key.size(), end - at - key.size(), c.bad);
        } else {
            // This works only for a field with a comma after it. Removing the last one,
            // cloudFiles, would leave the comma before it dangling and spoil the whole document
            // rather than one field.
            doc.erase(at, end + 1 - at);  // the field and its comma
        }
        // Started after the full document was parsed and made anew for each case, so only lines
        // from this one parse are counted.
        SdkConfigLogCapture log;
        const SdkConfig got = SdkConfig::Parse(doc, "test");
        EXPECT_EQ(log.lines.size(), 1u) << "one line";
        // The single quotes are part of the text looked for, so a line about a field with a longer
        // name does not count.
        EXPECT_EQ(log.Naming(std::string("'") + c.field + "'"), 1) << "naming the field";

        // The spoilt field has its default, every other the document's value.
        SdkConfig want = full;
        // As a std::string the name is compared by its text; comparing the two char pointers would
        // not do that. A field newly added to the cases needs a line below, or want keeps the full
        // document's value for it.
        const std::string f = c.field;
        if (f == "loadSeconds") want.loadSeconds = defaults.loadSeconds;
        if (f == "fillRate") want.fillRate = defaults.fillRate;
        if (f == "rewardedSeconds") want.rewardedSeconds = defaults.rewardedSeconds;
        if (f == "interstitialSeconds") want.interstitialSeconds = defaults.interstitialSeconds;
        if (f == "startGameCount") want.startGameCount = defaults.startGameCount;
        if (f == "playGameTime") want.playGameTime = defaults.playGameTime;
        if (f == "failGameCount") want.failGameCount = defaults.failGameCount;
        if (f == "breakThroughFailCount")
            want.breakThroughFailCount = defaults.breakThroughFailCount;
        if (f == "rewardBreakThroughFailCount")
            want.rewardBreakThroughFailCount = defaults.rewardBreakThroughFailCount;
        if (f == "gameBannerShow") want.gameBannerShow = defaults.gameBannerShow;
        if (f == "isEurope") want.isEurope = defaults.isEurope;
        if (f == "cloudFiles") want.cloudFiles = defaults.cloudFiles;
        EXPECT_EQ(got.loadSeconds, want.loadSeconds);
        EXPECT_EQ(got.fillRate, want.fillRate);
        EXPECT_EQ(got.rewardedSeconds, want.rewardedSeconds);
        EXPECT_EQ(got.interstitialSeconds, want.interstitialSeconds);
        EXPECT_EQ(got.startGameCount, want.startGameCount);
        EXPECT_EQ(got.playGameTime, want.playGameTime);
        EXPECT_EQ(got.failGameCount, want.failGameCount);
        EXPECT_EQ(got.breakThroughSuccessCount, want.breakThroughSuccessCount);
        EXPECT_EQ(got.breakThroughFailCount, want.breakThroughFailCount);
        EXPECT_EQ(got.rewardBreakThroughFailCount, want.rewardBreakThroughFailCount);
        EXPECT_EQ(got.gameBannerShow, want.gameBannerShow);
        EXPECT_EQ(got.isEurope, want.isEurope);
        EXPECT_EQ(got.cloudFiles, want.cloudFiles);
    }
}

// One fault in the syntax discards everything: the text with the trailing comma sets fillRate to
// 0.5 before the fault, yet the default of 1 is expected. The name passed to Parse is what the log
// line must carry, so a reader can tell which document was broken.
TEST(SdkConfig, ADocumentThatIsNoObjectGivesTheDefaultsWithOneLine) {
    for (const char* text :
         {"", "{", "[1, 2]", "\"loadSeconds\"", "{\"fillRate\": 0.5,}", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        SdkConfigLogCapture log;
        const SdkConfig c = SdkConfig::Parse(text, "broken.json");
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.Naming("broken.json"), 1);
        // Written out as numbers rather than taken from a default SdkConfig, so a change to the
        // defaults themselves shows up here.
        EXPECT_EQ(c.fillRate, 1);
        EXPECT_EQ(c.loadSeconds, 2);
        EXPECT_EQ(c.cloudFiles, std::vector<std::string>{"plimby.prop"});
    }
}

TEST(SdkConfig, AnUnknownFieldIsNamedAndIgnored) {
    std::string doc = kFull;
    // Position 1 is just after the opening brace, so the document now begins with the extra field.
    // It differs from fillRate only in the case of one letter: if names were matched loosely, its
    // 0 could replace the 0.25 checked below.
    doc.insert(1, "\"fillrate\": 0, ");
    SdkConfigLogCapture log;
    const SdkConfig c = SdkConfig::Parse(doc, "test");
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.Naming("\"fillrate\""), 1);
    EXPECT_EQ(c.fillRate, 0.25);
}

TEST(SdkConfig, TheShippedDocumentHoldsTheGamesDefaults) {
    // The shipped document is read as the programs read it: with no line at all.
    std::FILE* f = std::fopen(BALLHOP_ASSETS_DIR "/Resources/sdk/sdk-config.json", "rb");
    ASSERT_NE(f, nullptr);
    std::string text;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    SdkConfigLogCapture log;
    const SdkConfig c = SdkConfig::Parse(text, "shipped");
    EXPECT_TRUE(log.lines.empty());
    const SdkConfig d;
    EXPECT_EQ(c.loadSeconds, d.loadSeconds);
    EXPECT_EQ(c.fillRate, d.fillRate);
    EXPECT_EQ(c.rewardedSeconds, d.rewardedSeconds);
    EXPECT_EQ(c.interstitialSeconds, d.interstitialSeconds);
    // These are pinned as numbers, so altering the document and the defaults together still fails
    // the test.
    EXPECT_EQ(c.startGameCount, 4);
    EXPECT_EQ(c.playGameTime, 2);
    EXPECT_EQ(c.failGameCount, 2);
    EXPECT_EQ(c.breakThroughSuccessCount, 2);
    EXPECT_EQ(c.breakThroughFailCount, 2);
    EXPECT_EQ(c.isEurope, false);
    EXPECT_EQ(c.cloudFiles, d.cloudFiles);
}

}  // namespace
