// The JSON reader: which values are taken, which keep the default, and what a broken or hostile
// document does (one log line, the record untouched, no crash).
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonUtility.h"

namespace {

using engine::JsonUtility;
using engine::Log;
using engine::LogLevel;

// Shaped like a row of the stage documents, plus a few types the rows do not use.
struct Row {
    int level = 0;
    float speed = 0;
    // Ten zeros make a kept default recognisable: an array read from a document takes the
    // document's length, so a size of 10 means nothing was stored.
    std::vector<float> step_P = std::vector<float>(10);
    std::string comment0;
    // Starts true so that a refused value differs from one converted to false, as a lenient reader
    // would do with 0.
    bool flag = true;
    double precise = 0.5;
    float fixedRange = -0.6f;  // not listed below: a document can never change it

    // The reader and the writer both go through this list, and the quoted names are the JSON keys.
    // A member left out is neither read nor written, and these names also build the path shown in
    // warnings, such as "single.level".
    template <class V>
    void VisitFields(V& v) {
        v("level", level);
        v("speed", speed);
        v("step_P", step_P);
        v("comment0", comment0);
        v("flag", flag);
        v("precise", precise);
    }
};

// Covers limits that differ from int's, arrays inside arrays, and vector<bool>, whose elements are
// proxies that a bool& cannot bind to, so the reader has to handle it apart from other vectors.
struct Wide {
    std::int64_t big = 0;
    std::uint32_t count = 0;
    std::vector<std::vector<int>> grid;
    std::vector<bool> switches;

    template <class V>
    void VisitFields(V& v) {
        v("big", big);
        v("count", count);
        v("grid", grid);
        v("switches", switches);
    }
};

// The root record for most tests. Its nesting gives warnings their paths: a row in the array is
// "infoList[2]", a field of the plain record is "single.level", and an inner array element is
// "wide.grid[2][0]".
struct Document {
    std::vector<Row> infoList;
    Row single;
    Wide wide;

    template <class V>
    void VisitFields(V& v) {
        v("infoList", infoList);
        v("single", single);
        v("wide", wide);
    }
};

// Owns a copy of the text, because the sink only receives a view that need not outlive the call.
struct Line {
    LogLevel level;
    std::string text;
};

// Diverts the log into `lines` for the length of one test, so that tests can count and inspect the
// complaints. Tests that loop over cases must clear `lines` before each one, or the counts add up
// across cases.
class JsonUtilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldSink = Log::SetSink([this](LogLevel level, std::string_view text) {
            lines.push_back({level, std::string(text)});
        });
    }
    // The installed sink captures this fixture, so it has to be replaced before the fixture is
    // destroyed; a later log call would otherwise write into a dead object.
    void TearDown() override { Log::SetSink(oldSink); }

    std::vector<Line> lines;

private:
    Log::Sink oldSink;
};

TEST_F(JsonUtilityTest, ReadsAStageDocument) {
    // "stepNum" and "comboPoint_DisMin" match no visited field. "fixedRange" does name a member,
    // but one that VisitFields omits, so the 5 is passed over and -0.6 stays.
    const char* text = R"({
        "infoList": [
            {"comment0": "warm-up", "level": 1, "stepNum": 0, "speed": 1.0,
             "step_P": [0.5, 0.3, 0.2], "comboPoint_DisMin": 99, "fixedRange": 5},
            {"level": 2, "speed": 1.5}
        ]
    })";
    Document doc;
    ASSERT_TRUE(JsonUtility::FromJson(text, doc, "Configure/StageConfigure"));
    ASSERT_EQ(doc.infoList.size(), 2u);
    EXPECT_EQ(doc.infoList[0].comment0, "warm-up");
    EXPECT_EQ(doc.infoList[0].level, 1);
    EXPECT_FLOAT_EQ(doc.infoList[0].speed, 1.0f);
    // Three elements, not ten: the array from the document replaces the default instead of
    // overwriting its first entries.
    EXPECT_EQ(doc.infoList[0].step_P, (std::vector<float>{0.5f, 0.3f, 0.2f}));
    EXPECT_FLOAT_EQ(doc.infoList[0].fixedRange, -0.6f);
    // The second row names only two fields: everything else is the construction default.
    EXPECT_EQ(doc.infoList[1].level, 2);
    EXPECT_FLOAT_EQ(doc.infoList[1].speed, 1.5f);
    EXPECT_EQ(doc.infoList[1].step_P, std::vector<float>(10));
    EXPECT_TRUE(doc.infoList[1].flag);
    EXPECT_DOUBLE_EQ(doc.infoList[1].precise, 0.5);
    EXPECT_TRUE(lines.empty());  // unknown keys are not complaints
}

TEST_F(JsonUtilityTest, MalformedTextLeavesTheRecordUntouchedWithOneErrorLine) {
    // The causes differ: blank text, a root that is not an object, broken syntax, numbers outside
    // the range of double, bad text encoding and extreme depth. The last entry closes one bracket
    // fewer than it opens, so it is malformed as well as deep.
    const std::string cases[] = {
        "",
        "   \n\t",
        "not json",
        "[1, 2, 3]",
        "[{\"level\": 3}]",
        "42",
        "\"text\"",
        "null",
        "true",
        "{\"infoList\": [{\"level\": 1}",  // truncated
        "{\"single\": {\"level\": 1}, }",  // trailing comma
        "{} {}",
        "{\"single\": {\"level\": 1}} trailing",
        "{'single': 1}",
        "{\"single\": {\"speed\": 1e400}}",
        "{\"single\": {\"speed\": -1e400}}",
        "{\"single\": {\"speed\": NaN}}",
        "{\"single\": {\"speed\": Infinity}}",
        "{\"single\": {\"level\": 01}}",
        "{\"single\": {\"comment0\": \"\xff\xfe\"}}",  // not UTF-8
        "{\"single\": {\"comment0\": \"\\ud800\"}}",   // lone surrogate
        "{\"single\": {\"comment0\": \"a\nb\"}}",      // raw control character
        "{\"single\": 1} // comment",
        std::string(100000, '['),
        "{\"x\": " + std::string(100000, '[') + std::string(99999, ']') + "}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        lines.clear();
        Document doc;
        // These values differ from both the defaults and the documents, so a partial write would
        // show. The trailing comma case holds a complete "level": 1 before its error; level
        // staying 7 proves that fields are filled only after the whole text has parsed.
        doc.single.level = 7;
        doc.infoList.resize(1);
        EXPECT_FALSE(JsonUtility::FromJson(text, doc, "Configure/StageConfigure"));
        EXPECT_EQ(doc.single.level, 7);
        EXPECT_EQ(doc.infoList.size(), 1u);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_NE(lines[0].text.find("\"Configure/StageConfigure\""), std::string::npos)
            << lines[0].text;
        EXPECT_LT(lines[0].text.size(), 400u);  // a hostile document is not echoed whole
    }
}

TEST_F(JsonUtilityTest, ValueOfTheWrongKindKeepsTheDefaultWithOneWarning) {
    struct Case {
        const char* field;
        const char* value;
    };
    // Each value is valid JSON that its field cannot hold. 2147483648 is one past the largest int,
    // 3.5 has a fraction, and 3.5e38 is a finite double but above the largest float, about
    // 3.4028e38. Numbers and strings are not turned into bools, nor strings into numbers.
    const Case cases[] = {
        {"level", "\"3\""},      {"level", "3.5"},
        {"level", "true"},       {"level", "null"},
        {"level", "2147483648"}, {"level", "-2147483649"},
        {"level", "1e10"},       {"level", "[]"},
        {"level", "{}"},         {"level", "1.8446744073709552e19"},
        {"speed", "\"fast\""},   {"speed", "3.5e38"},
        {"speed", "-1e300"},     {"speed", "false"},
        {"speed", "[1]"},        {"comment0", "12"},
        {"comment0", "null"},    {"comment0", "[\"a\"]"},
        {"flag", "0"},           {"flag", "\"false\""},
        {"precise", "\"0.25\""}, {"step_P", "{}"},
        {"step_P", "0.5"},       {"step_P", "\"0.5,0.5\""},
    };
    for (const Case& c : cases) {
        const std::string text =
            std::string("{\"single\": {\"") + c.field + "\": " + c.value + "}}";
        SCOPED_TRACE(text);
        lines.clear();
        Document doc;
        // A misfit value is not a failure: the call still returns true and reports a warning,
        // while malformed text returns false with an error.
        ASSERT_TRUE(JsonUtility::FromJson(text, doc, "Doc"));
        // All the visited fields are checked in each case, so a bad value for one field is also
        // shown not to disturb its neighbours.
        EXPECT_EQ(doc.single.level, 0);
        EXPECT_EQ(doc.single.speed, 0.0f);
        EXPECT_EQ(doc.single.comment0, "");
        EXPECT_TRUE(doc.single.flag);
        EXPECT_EQ(doc.single.precise, 0.5);
        EXPECT_EQ(doc.single.step_P, std::vector<float>(10));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find("\"Doc\""), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(std::string("\"single.") + c.field + "\""), std::string::npos)
            << lines[0].text;
    }
}

TEST_F(JsonUtilityTest, NumbersThatFitAreConverted) {
    struct Case {
        const char* text;
        int level;
        float speed;
        std::int64_t big;
        std::uint32_t count;
    };
    // What counts is the value, not its spelling: 3.0 and 1e3 are whole numbers and fit an int,
    // and 4.0e9 is too large for an int but fits the unsigned field. 1e-50 is too small for a
    // float and becomes 0 without a warning, unlike a number that is too large.
    const Case cases[] = {
        {R"({"single": {"level": 3.0, "speed": 2}})", 3, 2.0f, 0, 0},
        {R"({"single": {"level": -0.0, "speed": -0}})", 0, 0.0f, 0, 0},
        {R"({"single": {"level": 2147483647, "speed": 3.4e38}})", 2147483647, 3.4e38f, 0, 0},
        {R"({"single": {"level": -2147483648.0, "speed": 1e-50}})", -2147483647 - 1, 0.0f, 0, 0},
        {R"({"single": {"level": 1e3}, "wide": {"big": 9223372036854775807, "count": 4294967295}})",
         1000, 0.0f, INT64_MAX, 4294967295u},
        {R"({"wide": {"big": -9223372036854775808, "count": 4.0e9}})", 0, 0.0f, INT64_MIN,
         4000000000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        lines.clear();
        Document doc;
        ASSERT_TRUE(JsonUtility::FromJson(c.text, doc));
        EXPECT_EQ(doc.single.level, c.level);
        EXPECT_FLOAT_EQ(doc.single.speed, c.speed);
        EXPECT_EQ(doc.wide.big, c.big);
        EXPECT_EQ(doc.wide.count, c.count);
        // The streamed lines[0] is evaluated only when the check fails, which means there is at
        // least one line to show.
        EXPECT_TRUE(lines.empty()) << lines[0].text;
    }
}

TEST_F(JsonUtilityTest, IntegersBeyondWideTypesAreRejected) {
    // The float spelling of 2^63 is the subtle case: INT64_MAX converted to double also rounds to
    // 2^63, so a plain "not greater than the maximum" test in double would let it through and the
    // cast would overflow.
    const char* cases[] = {
        R"({"wide": {"big": 9223372036854775808}})",    // one past int64
        R"({"wide": {"big": 9.2233720368547758e18}})",  // 2^63 written as a float
        R"({"wide": {"big": 1e19}})",
        R"({"wide": {"count": -1}})",
        R"({"wide": {"count": 4294967296}})",
        R"({"wide": {"count": -0.5}})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        lines.clear();
        Document doc;
        ASSERT_TRUE(JsonUtility::FromJson(text, doc));
        EXPECT_EQ(doc.wide.big, 0);
        EXPECT_EQ(doc.wide.count, 0u);
        // The defaults are 0, so the value checks alone cannot tell a refused -0.5 from one cut
        // down to 0; the warning does.
        EXPECT_EQ(lines.size(), 1u);
    }
}

TEST_F(JsonUtilityTest, EveryRecordInAnArrayStartsFromItsDefaults) {
    const char* text = R"({"infoList": [
        {"level": 1, "flag": false, "step_P": [1, 2]},
        {"speed": 2.5},
        7,
        {"level": "two", "comment0": "kept"}
    ]})";
    Document doc;
    doc.infoList.resize(6);  // what was there before is replaced, not merged
    // Row 1 of the text has no "level", so a 99 surviving here would mean that old elements are
    // reused rather than rebuilt.
    doc.infoList[1].level = 99;
    ASSERT_TRUE(JsonUtility::FromJson(text, doc, "Rows"));
    ASSERT_EQ(doc.infoList.size(), 4u);
    EXPECT_EQ(doc.infoList[0].level, 1);
    EXPECT_FALSE(doc.infoList[0].flag);
    EXPECT_EQ(doc.infoList[0].step_P, (std::vector<float>{1, 2}));
    EXPECT_EQ(doc.infoList[1].level, 0);
    EXPECT_FLOAT_EQ(doc.infoList[1].speed, 2.5f);
    EXPECT_TRUE(doc.infoList[1].flag);
    EXPECT_EQ(doc.infoList[1].step_P, std::vector<float>(10));
    EXPECT_EQ(doc.infoList[2].level, 0);  // not an object: a default row
    EXPECT_EQ(doc.infoList[2].step_P, std::vector<float>(10));
    EXPECT_EQ(doc.infoList[3].level, 0);
    EXPECT_EQ(doc.infoList[3].comment0, "kept");

    // Only the 7 and the "two" are reported, in document order. A bad field does not cost its row
    // the good ones: "kept" is still read.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("\"infoList[2]\""), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[1].text.find("\"infoList[3].level\""), std::string::npos) << lines[1].text;
}

TEST_F(JsonUtilityTest, ArrayElementThatDoesNotFitIsLeftAtItsDefault) {
    const char* text = R"({"single": {"step_P": [0.1, "x", null, 0.4, 1e39]},
                          "wide": {"grid": [[1, 2], 3, [4.5, 6]], "switches": [true, 1, false]}})";
    Document doc;
    ASSERT_TRUE(JsonUtility::FromJson(text, doc, "Doc"));
    // Misfits leave a default in their place instead of being dropped, so later elements keep
    // their index: 0.4 remains at position 3. In the grid, the 3 becomes an empty row, and 4.5
    // becomes 0 while the 6 beside it is kept.
    EXPECT_EQ(doc.single.step_P, (std::vector<float>{0.1f, 0, 0, 0.4f, 0}));
    EXPECT_EQ(doc.wide.grid, (std::vector<std::vector<int>>{{1, 2}, {}, {0, 6}}));
    EXPECT_EQ(doc.wide.switches, (std::vector<bool>{true, false, false}));
    // Three misfits in step_P, two in grid and one in switches. The exact count also keeps the
    // loop below within the six expected paths.
    ASSERT_EQ(lines.size(), 6u);
    const char* expected[] = {"single.step_P[1]", "single.step_P[2]", "single.step_P[4]",
                              "wide.grid[1]",     "wide.grid[2][0]",  "wide.switches[1]"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NE(lines[i].text.find(std::string("\"") + expected[i] + "\""), std::string::npos)
            << lines[i].text;
    }
}

TEST_F(JsonUtilityTest, UnicodeTextIsKeptAsUtf8) {
    Document doc;
    ASSERT_TRUE(JsonUtility::FromJson(
        R"({"single": {"comment0": "(已有)玩家当前关卡: \u00e9\u4e2d\ud83d\ude00 \"q\" \\ \/"}})",
        doc));
    EXPECT_EQ(doc.single.comment0,
              "(已有)玩家当前关卡: \xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80 \"q\" \\ /");
    EXPECT_TRUE(lines.empty());
}

TEST_F(JsonUtilityTest, ManyBadValuesAreSummedUpInsteadOfFloodingTheLog) {
    std::string text = R"({"single": {"step_P": [)";
    for (int i = 0; i < 1000; ++i) text += i ? ",\"x\"" : "\"x\"";
    text += "]}}";
    Document doc;
    ASSERT_TRUE(JsonUtility::FromJson(text, doc, "Flood"));
    EXPECT_EQ(doc.single.step_P, std::vector<float>(1000));
    // Twenty warnings and one closing summary: 1000 bad values less the 20 already reported leaves
    // the "980 more".
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_NE(lines.back().text.find("980 more"), std::string::npos) << lines.back().text;
}

TEST_F(JsonUtilityTest, DeepNestingUnderAnUnknownKeyIsIgnored) {
    // The brackets balance here, so the text is valid and must be accepted. A parser or a cleanup
    // that recursed once per level could exhaust the stack at this depth, even though nothing in
    // "x" is stored.
    const std::string text = R"({"single": {"level": 4}, "x": )" + std::string(100000, '[') +
                             std::string(100000, ']') + "}";
    Document doc;
    ASSERT_TRUE(JsonUtility::FromJson(text, doc));
    EXPECT_EQ(doc.single.level, 4);
}

TEST_F(JsonUtilityTest, UnnamedDocumentIsStillNamedInTheLog) {
    Document doc;
    EXPECT_FALSE(JsonUtility::FromJson("{", doc));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("JSON document"), std::string::npos) << lines[0].text;
}

TEST_F(JsonUtilityTest, WrittenRecordReadsBackTheSame) {
    Document doc;
    doc.infoList.resize(2);
    // Members not named in the braces keep their defaults, so flag stays true in this row.
    doc.infoList[0] = {.level = 3, .speed = 0.1f, .step_P = {0.25f, 1e-7f}, .comment0 = "é中"};
    doc.infoList[1].flag = false;
    doc.single.precise = 1.0 / 3.0;
    doc.wide = {.big = INT64_MIN, .count = 7, .grid = {{1}, {}}, .switches = {true, false}};

    const std::string text = JsonUtility::ToJson(doc);
    // The comma in the pattern matters: without it, 0.10000000149 would match too. That longer
    // text is what 0.1f gives when it is widened to double before printing.
    EXPECT_NE(text.find("\"speed\":0.1,"), std::string::npos) << text;  // not 0.10000000149
    EXPECT_EQ(text.find("fixedRange"), std::string::npos);

    Document back;
    ASSERT_TRUE(JsonUtility::FromJson(text, back));
    // Comparing the two texts covers all visited fields at once, but would miss a loss that
    // happens in both writes; the direct checks after it compare some values with the originals.
    EXPECT_EQ(JsonUtility::ToJson(back), text);
    EXPECT_EQ(back.infoList[0].speed, 0.1f);
    EXPECT_EQ(back.infoList[0].step_P, doc.infoList[0].step_P);
    EXPECT_EQ(back.single.precise, 1.0 / 3.0);
    EXPECT_EQ(back.wide.big, INT64_MIN);
    EXPECT_EQ(back.infoList[0].comment0, "é中");
    EXPECT_TRUE(lines.empty());

    // The second argument asks for indented output, with four spaces per level.
    EXPECT_NE(JsonUtility::ToJson(doc, true).find("\n    \"infoList\""), std::string::npos);
}

// The largest float is written as its shortest text, 3.4028235e38, a little above it as a
// double; that text must read back as the largest float, not be refused as out of range.
TEST_F(JsonUtilityTest, LargestFloatReadsBackAndBeyondIsRefused) {
    Document doc;
    doc.infoList.resize(2);
    doc.infoList[0].speed = std::numeric_limits<float>::max();
    // The negative limit is tested too, since a range check can be right on one side only.
    doc.infoList[1].speed = -std::numeric_limits<float>::max();
    Document back;
    ASSERT_TRUE(JsonUtility::FromJson(JsonUtility::ToJson(doc), back));
    ASSERT_EQ(back.infoList.size(), 2u);
    EXPECT_EQ(back.infoList[0].speed, std::numeric_limits<float>::max());
    EXPECT_EQ(back.infoList[1].speed, -std::numeric_limits<float>::max());
    EXPECT_TRUE(lines.empty());

    // Half a step above the largest float rounds to infinity: still refused.
    for (const char* text : {R"({"single": {"speed": 3.40282366920938463463e38}})",
                             R"({"single": {"speed": 3.5e38}})"}) {
        SCOPED_TRACE(text);
        lines.clear();
        Document d;
        ASSERT_TRUE(JsonUtility::FromJson(text, d));
        EXPECT_EQ(d.single.speed, Document().single.speed);
        EXPECT_EQ(lines.size(), 1u);
    }
}

TEST_F(JsonUtilityTest, WritingNeverThrowsOnBadTextOrOddNumbers) {
    // A Row serves as the root here: any record with VisitFields can be written or read directly,
    // not just Document.
    Row row;
    row.comment0 = "bad \xff byte";
    // JSON has no spelling for infinity, so the writer puts null in its place.
    row.speed = std::numeric_limits<float>::infinity();
    std::string text;
    EXPECT_NO_THROW(text = JsonUtility::ToJson(row));
    EXPECT_NE(text.find("\"speed\":null"), std::string::npos) << text;
    Row back;
    // Text that is not UTF-8 would be refused, so success here also shows that the writer did not
    // pass the \xff byte through. The infinity is lost on the way: null leaves speed at its
    // default.
    ASSERT_TRUE(JsonUtility::FromJson(text, back));
    EXPECT_EQ(back.speed, 0.0f);  // null does not fit a float
}

}  // namespace
