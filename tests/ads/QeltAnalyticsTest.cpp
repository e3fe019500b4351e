// ctest-label: thread
// Analytics events as the SDK receives them: the bundle's puts in order, the static method
// named after the type, the event kind, and the log lines the game writes.
#include <gtest/gtest.h>

#include "game/ads/QeltAnalytics.h"
#include "game/ads/QeltConst.h"
#include "tests/engine/JavaTestDoubles.h"

namespace {
using namespace javatest;
using engine::LogLevel;
using Qelt::AnalyticsType;
using Qelt::QeltAnalytics;
using Qelt::QeltConst;

// Fixture that gives each test a Bundle class and a recorder standing in for the analytics class.
// A test sends an event through QeltAnalytics and then reads from the recorder which static method
// was called, with which kind and with what in the bundle.
class QeltAnalyticsTest : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        RegisterBundle();
        recorder = std::make_unique<AnalyticsRecorder>();
    }
    // The one call the event made, with its bundle's entries.
    std::vector<BundleEntry> OnlyBundle(std::string_view method, int kind) {
        EXPECT_EQ(recorder->calls.size(), 1u);
        // The check above does not stop the function, because the fatal ASSERT macros cannot be
        // used in a function that returns a value. This return keeps calls[0] from being read when
        // there is none.
        if (recorder->calls.size() != 1) return {};
        const AnalyticsCall& call = recorder->calls[0];
        EXPECT_EQ(call.method, method);
        EXPECT_EQ(call.kind, kind);
        EXPECT_TRUE(call.bundle.has_value());
        // A missing bundle comes back as an empty list, but the check above has already marked the
        // test as failed, so it cannot pass for a bundle without entries.
        return call.bundle ? EntriesOf(*call.bundle) : std::vector<BundleEntry>{};
    }
    // Held by pointer so that a test can drop the recorder and register a new one halfway through.
    std::unique_ptr<AnalyticsRecorder> recorder;
};

TEST_F(QeltAnalyticsTest, TypeNamesAreTheJavaMethodNames) {
    EXPECT_EQ(static_cast<int>(AnalyticsType::logEvent), 0);
    EXPECT_EQ(static_cast<int>(AnalyticsType::logEventThenFlush), 1);
    EXPECT_EQ(static_cast<int>(AnalyticsType::logEventBeforeAgree), 2);
    EXPECT_EQ(static_cast<int>(AnalyticsType::logEventThenFlushBeforeAgree), 3);
    EXPECT_EQ(Qelt::AnalyticsTypeName(AnalyticsType::logEventThenFlushBeforeAgree),
              "logEventThenFlushBeforeAgree");
    // A value outside the enum has no name and gives its number as text, so 9 becomes "9".
    EXPECT_EQ(Qelt::AnalyticsTypeName(static_cast<AnalyticsType>(9)), "9");
}

TEST_F(QeltAnalyticsTest, ClickByNameSendsTheNameBundleToTheMethodOfTheType) {
    const AnalyticsType types[] = {AnalyticsType::logEvent, AnalyticsType::logEventThenFlush,
                                   AnalyticsType::logEventBeforeAgree,
                                   AnalyticsType::logEventThenFlushBeforeAgree};
    for (AnalyticsType type : types) {
        SCOPED_TRACE(Qelt::AnalyticsTypeName(type));
        // OnlyBundle() accepts exactly one recorded call, so the calls of the previous type have
        // to go first. The log is cleared for the same reason: a line from an earlier round must
        // not satisfy this one.
        recorder->calls.clear();
        lines.clear();
        QeltAnalytics::Click("0031 Game Over", type);
        EXPECT_EQ(OnlyBundle(Qelt::AnalyticsTypeName(type), 67262581),
                  (std::vector<BundleEntry>{{"putString", "name_s", "0031 Game Over"}}));
        EXPECT_TRUE(Logged(LogLevel::Info,
                           "----------Click(string name, AnalyticsType type)name:0031 Game Over "
                           "type:" +
                               Qelt::AnalyticsTypeName(type)));
    }
}

TEST_F(QeltAnalyticsTest, ClickWithPairsPutsEachPairInOrder) {
    // The key name_s is given twice on purpose. Both puts must reach the bundle in the order
    // given, so the pairs are neither merged nor sorted on the way.
    QeltAnalytics::Click(
        {{"name_s", "0200 GameCenter DownLoad Click"}, {"flag_s", "com.x"}, {"name_s", "again"}},
        AnalyticsType::logEventThenFlush);
    EXPECT_EQ(OnlyBundle("logEventThenFlush", QeltConst::QeltEX_CLICK),
              (std::vector<BundleEntry>{{"putString", "name_s", "0200 GameCenter DownLoad Click"},
                                        {"putString", "flag_s", "com.x"},
                                        {"putString", "name_s", "again"}}));
}

TEST_F(QeltAnalyticsTest, RecordIntCarriesExactlyNameThenNumber) {
    // A negative value checks that the sign survives both in the bundle and in the log line. The
    // number goes in through putInt under position_x_l, after the name and with nothing else
    // beside them.
    QeltAnalytics::ClickRecordInt("0018 Game Over Timer", -42, AnalyticsType::logEventThenFlush);
    EXPECT_EQ(OnlyBundle("logEventThenFlush", 67262581),
              (std::vector<BundleEntry>{{"putString", "name_s", "0018 Game Over Timer"},
                                        {"putInt", "position_x_l", -42}}));
    EXPECT_TRUE(Logged(LogLevel::Info,
                       "----------ClickRecordInt(string name, int value, AnalyticsType "
                       "type)name:0018 Game Over Timer value:-42 type:logEventThenFlush"));
}

TEST_F(QeltAnalyticsTest, RecordStringSendsTheFlagEvenWhenEmpty) {
    QeltAnalytics::ClickRecordString("0200 GameCenter DownLoad Click", "",
                                     AnalyticsType::logEventThenFlush);
    // An empty flag is still a flag: the entry must be there with an empty text and not be left
    // out.
    EXPECT_EQ(OnlyBundle("logEventThenFlush", 67262581),
              (std::vector<BundleEntry>{{"putString", "name_s", "0200 GameCenter DownLoad Click"},
                                        {"putString", "flag_s", ""}}));
}

TEST_F(QeltAnalyticsTest, KindOnlyEventsCarryNoBundle) {
    QeltAnalytics::Click(AnalyticsType::logEventBeforeAgree);
    QeltAnalytics::Show(AnalyticsType::logEvent);
    // Two events are sent here, so the calls are read directly instead of through OnlyBundle(),
    // which insists on a single one.
    ASSERT_EQ(recorder->calls.size(), 2u);
    EXPECT_EQ(recorder->calls[0].method, "logEventBeforeAgree");
    EXPECT_EQ(recorder->calls[0].kind, QeltConst::QeltEX_CLICK);
    // The event must go out with no bundle at all, which is not the same as an empty one.
    EXPECT_FALSE(recorder->calls[0].bundle.has_value());
    EXPECT_EQ(recorder->calls[1].method, "logEvent");
    EXPECT_EQ(recorder->calls[1].kind, 67240565);
    EXPECT_FALSE(recorder->calls[1].bundle.has_value());
    // This form writes the type straight after the signature, without the "type:" label that the
    // forms with a name use.
    EXPECT_TRUE(Logged(LogLevel::Info, "----------Click(AnalyticsType type)logEventBeforeAgree"));
}

TEST_F(QeltAnalyticsTest, ShowWithPairsUsesTheShowKind) {
    QeltAnalytics::Show({{"name_s", "panel"}}, AnalyticsType::logEventThenFlush);
    // The pairs take the same path as for a click, and only the event kind tells the two apart.
    EXPECT_EQ(OnlyBundle("logEventThenFlush", QeltConst::QeltEX_SHOW),
              (std::vector<BundleEntry>{{"putString", "name_s", "panel"}}));
}

TEST_F(QeltAnalyticsTest, MissingAnalyticsClassFailsLoudlyAndIsFoundOnceRegistered) {
    ASSERT_TRUE(QeltAnalytics::Instance());  // kept, but it does not hide a class gone missing
    java::ClassRegistry::Unregister("com.tovarin.AnalyticsUtil");
    ExpectJavaException(
        [] { QeltAnalytics::Click("0001 GiftButton Click", AnalyticsType::logEventThenFlush); },
        "java.lang.ClassNotFoundException", {"com.tovarin.AnalyticsUtil"});
    // The exception must come before anything is recorded, so no event is half sent.
    EXPECT_TRUE(recorder->calls.empty());

    // A fresh recorder registers the class again; the kept handle reaches it.
    recorder = std::make_unique<AnalyticsRecorder>();
    // Works without any reset of QeltAnalytics, so a failed call must not leave it in a state that
    // blocks later ones.
    QeltAnalytics::Click("0001 GiftButton Click", AnalyticsType::logEventThenFlush);
    EXPECT_EQ(recorder->calls.size(), 1u);
    EXPECT_TRUE(QeltAnalytics::Instance());
}

TEST_F(QeltAnalyticsTest, NoBundleClassMeansNoEventSent) {
    // The analytics class stays registered here, so an event sent without its bundle would show up
    // in the recorder.
    java::ClassRegistry::Unregister("android.os.Bundle");
    ExpectJavaException(
        [] {
            QeltAnalytics::ClickRecordInt("0083 Player BestScore", 12,
                                          AnalyticsType::logEventThenFlush);
        },
        "java.lang.ClassNotFoundException", {"android.os.Bundle"});
    // The bundle has to be created before the analytics method is called. When that fails, the
    // event is dropped as a whole and does not arrive without its name and number.
    EXPECT_TRUE(recorder->calls.empty());
}

}  // namespace
