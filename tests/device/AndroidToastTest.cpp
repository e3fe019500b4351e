// ctest-label: thread
// Toasts through the Java bridge: makeText's arguments and show(), the log line where there is
// no Android, and a failing bridge that is logged rather than thrown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/java/Activity.h"
#include "engine/java/ClassRegistry.h"
#include "engine/java/JavaException.h"
#include "engine/java/StandIn.h"
#include "game/device/AndroidToast.h"
#include "game/device/AndroidUtil.h"

namespace java = engine::java;

namespace {

struct ToastFixture : ::testing::Test {
    struct Made {
        java::Object context;
        std::string text;
        int duration = -1;
    };
    std::vector<Made> made;
    std::vector<std::string> shows;  // text of each toast shown
    std::vector<std::string> lines;
    engine::Log::Sink oldSink;
    java::Object appContext;
    java::Object activity;

    void SetUp() override {
        oldSink = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
        // The shown record is static and outlives a fixture, so it is emptied before and after
        // each test.
        AndroidToast::ClearShown();
        appContext = java::Object(std::make_shared<java::StandInObject>("android.app.Application"));
        auto activityImpl = std::make_shared<java::StandInObject>("com.ballhop.app.GameActivity");
        activityImpl->Def("getApplicationContext", [this]() { return appContext; });
        activity = java::Object(activityImpl);
    }
    void TearDown() override {
        // The registered classes and the log sink hold lambdas that capture this fixture, so they
        // must be gone before it is destroyed.
        java::ClassRegistry::Unregister("android.widget.Toast");
        java::ClassRegistry::Unregister(java::kActivityClassName);
        engine::Log::SetSink(oldSink);
        AndroidToast::ClearShown();
    }

    void RegisterActivity() {
        auto cls = std::make_shared<java::StandInClass>(std::string(java::kActivityClassName));
        // The activity is handed over here, so a test that wants its own assigns the member before
        // calling this.
        cls->Field(std::string(java::kActivityField), java::Value::Kind::Object, activity);
        java::ClassRegistry::Register(std::string(java::kActivityClassName), cls);
    }
    void RegisterToast() {
        auto cls = std::make_shared<java::StandInClass>("android.widget.Toast");
        // Making and showing are recorded apart: makeText fills made, and only a later show() on
        // the returned object fills shows.
        cls->Static("makeText", [this](java::Object context, std::string text, int duration) {
            made.push_back({context, text, duration});
            auto toast = std::make_shared<java::StandInObject>("android.widget.Toast");
            toast->Def("show", [this, text]() { shows.push_back(text); });
            return java::Object(toast);
        });
        java::ClassRegistry::Register("android.widget.Toast", cls);
    }
    int LinesWith(std::string_view part) const {
        int n = 0;
        // Each matching line adds 1 however often the part occurs in it, so this counts lines, not
        // occurrences.
        for (const std::string& line : lines) n += line.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(ToastFixture, MakeTextGetsTheApplicationContextTheTextAndTheDurationThenShows) {
    RegisterActivity();
    RegisterToast();
    AndroidToast::Toast("connection failure", AndroidToast::eToastType::eShort);
    AndroidToast::Toast("Video is loading…. ", AndroidToast::eToastType::eLong);
    ASSERT_EQ(made.size(), 2u);
    // The activity is a different object, so equality here shows that getApplicationContext was
    // called and its result passed on.
    EXPECT_EQ(made[0].context, appContext);
    EXPECT_EQ(made[0].text, "connection failure");
    // 0 and 1 are Android's LENGTH_SHORT and LENGTH_LONG.
    EXPECT_EQ(made[0].duration, 0);
    EXPECT_EQ(made[1].text, "Video is loading…. ");
    EXPECT_EQ(made[1].duration, 1);
    EXPECT_EQ(shows, (std::vector<std::string>{"connection failure", "Video is loading…. "}));
    EXPECT_EQ(AndroidToast::Shown(), shows);
    // This prefix marks the log fallback, which must stay unused while the bridge works.
    EXPECT_EQ(LinesWith("toast: "), 0);
}

TEST_F(ToastFixture, WithoutTheToastClassTheTextGoesToTheLog) {
    AndroidToast::Toast("Reconnecting", AndroidToast::eToastType::eShort);
    EXPECT_EQ(LinesWith("toast: Reconnecting"), 1);
    // A toast that only reached the log still counts as shown.
    EXPECT_EQ(AndroidToast::Shown(), (std::vector<std::string>{"Reconnecting"}));
}

// A toast class with no activity behind it, or one whose makeText fails: a warning with the
// text, nothing thrown, nothing recorded as shown.
TEST_F(ToastFixture, AFailingBridgeIsAWarningAndNeverThrows) {
    RegisterToast();  // no activity class: the context cannot be had
    EXPECT_NO_THROW(AndroidToast::Toast("connection failure", AndroidToast::eToastType::eShort));
    EXPECT_TRUE(made.empty());
    EXPECT_EQ(LinesWith("toast not shown"), 1);
    // Together with the check above: one warning, and the text appears in one line only.
    EXPECT_EQ(LinesWith("connection failure"), 1);

    // With the activity in place the context can be had, so the next failure comes from makeText
    // itself.
    RegisterActivity();
    auto broken = std::make_shared<java::StandInClass>("android.widget.Toast");
    broken->Static("makeText", [](java::Object, std::string, int) -> java::Object {
        throw java::JavaException("java.lang.RuntimeException", "no looper");
    });
    // Takes the place of the working class registered under the same name at the start of the
    // test.
    java::ClassRegistry::Register("android.widget.Toast", broken);
    EXPECT_NO_THROW(AndroidToast::Toast("Reconnecting", AndroidToast::eToastType::eShort));
    EXPECT_EQ(LinesWith("no looper"), 1);
    // Covers both failures, since nothing clears the record between them.
    EXPECT_TRUE(AndroidToast::Shown().empty());
}

TEST_F(ToastFixture, TheRecordKeepsTheLatestTextsAndCountsAll) {
    // Five more than the record holds: t0 to t4 drop out, so t5 is the oldest left. No class is
    // registered, so these toasts go through the log fallback.
    const std::size_t total = AndroidToast::kShownKept + 5;
    for (std::size_t i = 0; i < total; ++i) {
        AndroidToast::Toast("t" + std::to_string(i), AndroidToast::eToastType::eShort);
    }
    const std::vector<std::string> shown = AndroidToast::Shown();
    ASSERT_EQ(shown.size(), AndroidToast::kShownKept);
    EXPECT_EQ(shown.front(), "t5");
    EXPECT_EQ(shown.back(), "t" + std::to_string(total - 1));
    EXPECT_EQ(AndroidToast::ShownCount(), total);
}

TEST_F(ToastFixture, RunOnUIThreadHandsARunnableToTheActivity) {
    java::Object runnable;
    auto activityImpl = std::make_shared<java::StandInObject>("com.ballhop.app.GameActivity");
    activityImpl->Def("runOnUiThread", [&runnable](java::Object r) { runnable = r; });
    // Replaces the activity from SetUp, which has no runOnUiThread, and must come before
    // RegisterActivity.
    activity = java::Object(activityImpl);
    RegisterActivity();

    int runs = 0;
    AndroidUtil::runOnUIThread([&runs] { ++runs; });
    ASSERT_FALSE(runnable.IsNull());
    EXPECT_TRUE(runnable.IsInstanceOf("java.lang.Runnable"));
    EXPECT_EQ(runs, 0) << "it runs when Android runs it, not before";
    // The test plays Android's part here; the call runs the function before it returns, so the
    // count can be checked at once.
    runnable.Call("run");
    EXPECT_EQ(runs, 1);
    // The runnable answers to run, and an unknown method name is a Java exception rather than a
    // silent no-op.
    EXPECT_THROW(runnable.Call("start"), java::JavaException);
}

TEST_F(ToastFixture, CurrentActivityIsTheActivityClassesField) {
    // With no activity class registered the result is a null object, not an exception.
    EXPECT_TRUE(AndroidUtil::currentActivity().IsNull());
    RegisterActivity();
    EXPECT_EQ(AndroidUtil::currentActivity(), activity);
}

}  // namespace
