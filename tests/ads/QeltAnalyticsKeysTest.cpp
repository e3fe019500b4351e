// The SDK's event kinds and parameter keys as QeltConst spells them. A key's text must follow
// from its constant's name (QeltEX_<kind>_<field>_<type>: the field in lower case, then the
// type's letter), or the SDK files the value under another key without a word. The constants
// are read from the header as written, so a key added later is checked too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/ads/QeltConst.h"

namespace {

struct Declared {
    std::map<std::string, long> kinds;        // "CLICK" -> 67262581
    std::map<std::string, std::string> keys;  // "QeltEX_CLICK_NAME_STRING" -> "name_s"
};

Declared ReadHeader() {
    std::ifstream in(std::string(BALLHOP_SOURCE_DIR) + "/game/ads/QeltConst.h");
    std::stringstream text;
    text << in.rdbuf();
    const std::string src = text.str();
    Declared d;
    const std::regex kind(R"(static constexpr int QeltEX_([A-Z_]+) = (\d+);)");
    for (auto it = std::sregex_iterator(src.begin(), src.end(), kind); it != std::sregex_iterator();
         ++it)
        d.kinds[(*it)[1]] = std::stol((*it)[2]);
    const std::regex key(
        R"re(static constexpr std::string_view (QeltEX_[A-Z_]+) =\s*"([^"]*)";)re");
    for (auto it = std::sregex_iterator(src.begin(), src.end(), key); it != std::sregex_iterator();
         ++it)
        d.keys[(*it)[1]] = (*it)[2];
    return d;
}

// The kind a key constant belongs to: the longest declared kind its name starts with
// (PROFILER_IMAGE_PROFILE before PROFILER_IMAGE...).
std::string KindOf(const Declared& d, const std::string& constant) {
    std::string best;
    for (const auto& [kind, value] : d.kinds) {
        const std::string prefix = "QeltEX_" + kind + "_";
        if (constant.rfind(prefix, 0) == 0 && kind.size() > best.size()) best = kind;
    }
    return best;
}

}  // namespace

TEST(QeltAnalyticsKeys, EveryKeyTextFollowsFromItsNameAndNoKindRepeatsAKey) {
    const Declared d = ReadHeader();
    ASSERT_FALSE(d.kinds.empty());
    ASSERT_FALSE(d.keys.empty());
    const std::map<std::string, char> letters = {
        {"STRING", 's'}, {"INT", 'l'}, {"BOOL", 'b'}, {"DOUBLE", 'd'}};
    std::map<std::string, std::set<std::string>> textsOfKind;
    for (const auto& [constant, text] : d.keys) {
        SCOPED_TRACE(constant);
        const std::string kind = KindOf(d, constant);
        ASSERT_FALSE(kind.empty()) << "a key of no declared kind";
        const std::string rest = constant.substr(std::string("QeltEX_").size() + kind.size() + 1);
        const auto cut = rest.rfind('_');
        ASSERT_NE(cut, std::string::npos) << "no field or no type";
        const auto letter = letters.find(rest.substr(cut + 1));
        ASSERT_NE(letter, letters.end()) << "the type word is not STRING, INT, BOOL or DOUBLE";
        std::string field = rest.substr(0, cut);
        std::transform(field.begin(), field.end(), field.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        EXPECT_EQ(text, field + "_" + letter->second);
        EXPECT_TRUE(textsOfKind[kind].insert(text).second) << "the kind has this key twice";
    }
    // Every kind has its keys, the event's name among them.
    for (const auto& [kind, value] : d.kinds) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(textsOfKind[kind].count("name_s"));
    }
}

TEST(QeltAnalyticsKeys, KindsAreTheSdksNumbersEachOnce) {
    const Declared d = ReadHeader();
    std::set<long> values;
    for (const auto& [kind, value] : d.kinds)
        EXPECT_TRUE(values.insert(value).second) << kind << " shares its number";
    const std::map<std::string, long> known = {
        {"CLICK", 67262581},
        {"SHOW", 67240565},
        {"SEARCH", 67262837},
        {"SET_STATE", 67248245},
        {"CHECK", 67243125},
        {"LIST_EDIT", 67243381},
        {"SHARE", 67241845},
        {"MOVE", 67241077},
        {"DOWNLOAD", 67240821},
        {"HIDE", 67247733},
        {"SUGGESTION", 67247221},
        {"DEBUG", 67247477},
        {"PROFILER_IMAGE_PREDICTION", 67245941},
        {"PROFILER_IMAGE_PROFILE", 67245173},
        {"URL_REQUEST", 67244149},
        {"OPERATION", 67244405},
        {"SELECT", 67300725},
        {"COUNT", 67297397},
        {"VIP", 67298165},
        {"UPLOAD", 67304821},
    };
    EXPECT_EQ(d.kinds, known);
    // The header read is the header compiled.
    EXPECT_EQ(d.kinds.at("CLICK"), Qelt::QeltConst::QeltEX_CLICK);
    EXPECT_EQ(d.keys.at("QeltEX_CLICK_POSITION_X_INT"),
              Qelt::QeltConst::QeltEX_CLICK_POSITION_X_INT);
    // The texts the SDK is known to expect.
    EXPECT_EQ(Qelt::QeltConst::QeltEX_CLICK_NAME_STRING, "name_s");
    EXPECT_EQ(Qelt::QeltConst::QeltEX_CLICK_POSITION_X_INT, "position_x_l");
    EXPECT_EQ(Qelt::QeltConst::QeltEX_CLICK_FLAG_STRING, "flag_s");
    EXPECT_EQ(Qelt::QeltConst::QeltEX_CHECK_CHECKED_BOOL, "checked_b");
    EXPECT_EQ(Qelt::QeltConst::QeltEX_DOWNLOAD_DOWNLOAD_SPEED_DOUBLE, "download_speed_d");
}
