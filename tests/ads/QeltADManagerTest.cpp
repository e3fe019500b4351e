// ctest-label: thread
// The SDK wrappers against a fake SDK: which Java calls each wrapper makes (with the current
// activity where the SDK wants one), the readiness probe, the ad wrappers' listeners called
// from an SDK thread, and the consent and remote-file calls.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "engine/java/Activity.h"
#include "game/ads/QeltADManager.h"
#include "game/ads/QeltConfig.h"
#include "game/ads/QeltConst.h"
#include "game/ads/QeltEnv.h"
#include "tests/engine/JavaTestDoubles.h"

namespace {
using namespace javatest;
using engine::LogLevel;
using java::Object;
using java::Value;
using Qelt::QeltADManager;
using Qelt::QeltConst;

// A manager class whose getInstance() runs `instance` each time.
void RegisterManager(std::string_view name, std::function<Object()> instance) {
    auto cls = std::make_shared<java::StandInClass>(std::string(name));
    cls->Static("getInstance", [instance = std::move(instance)] { return instance(); });
    // A later registration under the same name has to take the place of the earlier one: the probe
    // and null-manager tests call RegisterSdk() first and then override a single manager through
    // this helper.
    java::ClassRegistry::Register(cls->Name(), cls);
}

// A Java ad object: keeps the listener it is given, answers the state queries, counts shows.
class FakeAd : public java::StandInObject {
public:
    // The handlers capture this, so they are valid only for this very object. The mutex and atomic
    // members rule out copying, which keeps a handler from ever pointing at another instance.
    explicit FakeAd(std::string className) : StandInObject(std::move(className)) {
        Def("setAdEventListener", [this](Object given) {
            std::lock_guard lock(mutex);
            listener = given;
            // A null listener counts as well, so registering and then unregistering makes two
            // sets.
            ++listenerSets;
        });
        Def("show", [this] { shows.fetch_add(1); });
        Def("isReady", [] { return true; });
        Def("isShown", [] { return false; });
        Def("isExpired", [] { return false; });
        Def("destory", [] { return true; });
        // The event type is a Java object and not a string, so the text the wrapper returns has to
        // come from calling toString() on it.
        auto eventType = std::make_shared<java::StandInObject>("org.nimbo.quell.CustomEventType");
        eventType->Def("toString", [] { return std::string("ADMOB_REWARD"); });
        // Capturing the shared_ptr by value keeps the event type alive after the constructor's
        // local is gone.
        Def("getCustomEventType", [eventType] { return Object(eventType); });
    }
    // Returns a copy taken under the lock, so the caller can go on using the listener while the ad
    // is handed another one.
    Object Listener() {
        std::lock_guard lock(mutex);
        return listener;
    }
    int ListenerSets() {
        std::lock_guard lock(mutex);
        return listenerSets;
    }
    // Atomic, so a test can read the count without taking the mutex that guards the listener
    // fields.
    std::atomic<int> shows{0};

private:
    std::mutex mutex;
    Object listener;
    int listenerSets = 0;
};

// Fixture for the wrapper tests. It registers none of the SDK classes by itself: a test calls
// RegisterSdk() when it wants the whole SDK and then removes or replaces single parts, while tests
// that build a wrapper straight from a FakeAd do without it.
class QeltSdkTest : public BridgeFixture {
protected:
    // The whole fake SDK: the activity, three managers and analytics.
    void RegisterSdk() {
        auto game = std::make_shared<java::StandInClass>(std::string(java::kActivityClassName));
        // The field holds the same object as the activity member, so tests can compare a recorded
        // argument with Object(activity).
        game->Field("currentActivity", Value::Kind::Object, Object(activity));
        java::ClassRegistry::Register(game->Name(), game);
        RegisterManager(QeltConst::package_ADRewardManager, [this] {
            // Counts fetches of the instance, not calls on it. A wrapper that kept the manager
            // between calls would leave this number too low.
            ++rewardInstances;
            return Object(rewardManager);
        });
        RegisterManager(QeltConst::package_ADInterstitialManager,
                        [this] { return Object(interstitialManager); });
        RegisterManager(QeltConst::package_BannerManager, [this] { return Object(bannerManager); });
        RegisterBundle();
        // Constructing the recorder is what registers the analytics class, which the probe also
        // looks for.
        analytics = std::make_unique<AnalyticsRecorder>();
    }

    // It defines no methods, because the tests only check that this object is passed along.
    std::shared_ptr<java::StandInObject> activity =
        std::make_shared<java::StandInObject>("android.app.Activity");
    // The recording managers note each call with its arguments and return what a test sets through
    // Answer(). A method without an answer gives null, which NullAdObjectFailsOnUse relies on.
    std::shared_ptr<RecordingObject> rewardManager =
        std::make_shared<RecordingObject>("com.tovarin.reward.RewardManager");
    std::shared_ptr<RecordingObject> interstitialManager =
        std::make_shared<RecordingObject>("com.tovarin.interstitial.InterstitialManager");
    std::shared_ptr<RecordingObject> bannerManager =
        std::make_shared<RecordingObject>("com.tovarin.banner.BannerAdManager");
    std::unique_ptr<AnalyticsRecorder> analytics;
    int rewardInstances = 0;
};

TEST_F(QeltSdkTest, ProbeIsTrueOnlyWithEveryPartPresent) {
    RegisterSdk();
    EXPECT_TRUE(Qelt::ProbeSdkEnvironment());
    // A probe that succeeds must also be silent at warning level. The offending line is printed on
    // failure.
    for (const auto& [level, line] : lines) EXPECT_NE(level, LogLevel::Warning) << line;
}

TEST_F(QeltSdkTest, ProbeWithNothingRegisteredIsFalseWithAWarning) {
    EXPECT_FALSE(Qelt::ProbeSdkEnvironment());
    EXPECT_TRUE(LoggedContaining(LogLevel::Warning, "com.tovarin.reward.RewardManager"));
}

// Each case starts from a complete SDK, breaks one part and expects both a false probe and a
// warning that points at that part.
TEST_F(QeltSdkTest, ProbeFailsOnAnyMissingPart) {
    struct Case {
        const char* what;
        // Runs after RegisterSdk(), so it only has to override or unregister what the case is
        // about.
        std::function<void()> breakIt;
        std::string_view warning;
    };
    const std::vector<Case> cases = {
        {"interstitial getInstance throws",
         [] {
             // The return type must be spelled out. The body only throws, so it would otherwise be
             // deduced as void and would not convert to std::function<Object()>.
             RegisterManager(QeltConst::package_ADInterstitialManager, []() -> Object {
                 throw java::JavaException("java.lang.IllegalStateException", "SDK not started");
             });
         },
         "SDK not started"},
        {"banner instance is null",
         [] { RegisterManager(QeltConst::package_BannerManager, [] { return Object(); }); },
         "com.tovarin.banner.BannerAdManager.getInstance() gave null"},
        {"reward getInstance returns a number",
         [] {
             // Built by hand because RegisterManager() only takes functions that return an Object,
             // and this case needs getInstance() to give a plain number.
             auto cls = std::make_shared<java::StandInClass>(
                 std::string(QeltConst::package_ADRewardManager));
             cls->Static("getInstance", [] { return 1; });
             java::ClassRegistry::Register(cls->Name(), cls);
         },
         "com.tovarin.reward.RewardManager.getInstance"},
        {"analytics class absent",
         [] { java::ClassRegistry::Unregister(QeltConst::package_QeltAnalyticsUtil); },
         "com.tovarin.AnalyticsUtil"},
        {"banner class absent",
         [] { java::ClassRegistry::Unregister(QeltConst::package_BannerManager); },
         "com.tovarin.banner.BannerAdManager"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without a full rebuild, the part broken by the previous case would stay broken, and its
        // warnings left in lines could satisfy the check for this one.
        java::ClassRegistry::Clear();
        lines.clear();
        RegisterSdk();
        // Proves the rebuilt SDK is whole, so the false result below can only come from breakIt.
        ASSERT_TRUE(Qelt::ProbeSdkEnvironment());
        c.breakIt();
        EXPECT_FALSE(Qelt::ProbeSdkEnvironment());
        EXPECT_TRUE(LoggedContaining(LogLevel::Warning, c.warning));
    }
}

TEST_F(QeltSdkTest, ManagerCallsPassTheActivityAndFetchTheInstanceEachTime) {
    RegisterSdk();
    rewardManager->Answer("isCachedRewardAd", true);
    interstitialManager->Answer("isCachedInterstitialAd", false);
    bannerManager->Answer("isBannerAdShow", true);

    QeltADManager::requestRewardADAsync(QeltConst::reward_revive_unit_id);
    QeltADManager::requestInterstitialADAsync(QeltConst::interstitial_lose_unit_id);
    EXPECT_TRUE(QeltADManager::isRewardCachedAd(QeltConst::reward_collection_unit_id));
    EXPECT_FALSE(QeltADManager::isInterstitialCacheddAD(QeltConst::interstitial_level_unit_id));
    QeltADManager::LoadBanner();
    QeltADManager::ShowBanner();
    QeltADManager::HideBanner();
    EXPECT_TRUE(QeltADManager::IsBannerShown());

    EXPECT_TRUE(Logged(LogLevel::Info, "Going to request Reward AD"));
    EXPECT_TRUE(Logged(LogLevel::Info, "Going to request interstitial AD"));
    // One fetch for the request and one for the cache query: 1 + 1 = 2. The banner and
    // interstitial calls in between do not touch this counter.
    EXPECT_EQ(rewardInstances, 2);

    const Object theActivity(activity);
    const auto reward = rewardManager->Calls();
    // Fatal on purpose, since the lines below index into the vector.
    ASSERT_EQ(reward.size(), 2u);
    EXPECT_EQ(reward[0].method, "preLoadAd");
    // Preloading takes the activity first and the unit id second, while the cache query further
    // down takes the id alone.
    EXPECT_EQ(reward[0].args,
              (std::vector<Value>{theActivity, Value("M-GameV1-RevivePage-Reward-0002")}));
    EXPECT_EQ(reward[1].method, "isCachedRewardAd");
    EXPECT_EQ(reward[1].args, (std::vector<Value>{Value("M-GameV1-PropCollection-Reward-0003")}));

    const auto interstitial = interstitialManager->Calls();
    ASSERT_EQ(interstitial.size(), 2u);
    EXPECT_EQ(interstitial[0].method, "preLoadAd");
    EXPECT_EQ(interstitial[0].args,
              (std::vector<Value>{theActivity, Value("M-GameV1-GameFail-Inter-0004")}));
    EXPECT_EQ(interstitial[1].method, "isCachedInterstitialAd");
    EXPECT_EQ(interstitial[1].args,
              (std::vector<Value>{Value("M-GameV1-BreakThrough-Inter-0005")}));

    const auto banner = bannerManager->Calls();
    ASSERT_EQ(banner.size(), 4u);
    EXPECT_EQ(banner[0].method, "loadBannerAd");
    // Loading the banner passes nothing at all, not even the activity.
    EXPECT_TRUE(banner[0].args.empty());
    EXPECT_EQ(banner[1].method, "setBannerAdShow");
    // Showing and hiding are one Java method told apart by its argument: ShowBanner() sends true,
    // and HideBanner() sends false in the next call.
    EXPECT_EQ(banner[1].args, (std::vector<Value>{true}));
    EXPECT_EQ(banner[2].args, (std::vector<Value>{false}));
    EXPECT_EQ(banner[3].method, "isBannerAdShow");
}

TEST_F(QeltSdkTest, CloudValuesComeFromTheirManagers) {
    RegisterSdk();
    // The numbers are all different, so a getter wired to the wrong Java method gives a visibly
    // wrong value.
    interstitialManager->Answer("getStartGameCount", 4);
    interstitialManager->Answer("getPlayGameTime", 2);
    interstitialManager->Answer("getFailGameCount", 3);
    interstitialManager->Answer("getBreakThroughSuccessCount", 5);
    interstitialManager->Answer("getBreakThroughFailCount", 6);
    // Both managers have a method of this name. Answering 7 here and 6 on the interstitial manager
    // shows which of them a getter really asked.
    rewardManager->Answer("getBreakThroughFailCount", 7);
    bannerManager->Answer("isGameBannerShow", true);

    using Cloud = QeltADManager::QeltADCloudControl;
    EXPECT_EQ(Cloud::getInterstitialStartGameCount(), 4);
    EXPECT_EQ(Cloud::getInterstitialPlayGameTime(), 2);
    EXPECT_EQ(Cloud::getInterstitialFailGameCount(), 3);
    EXPECT_EQ(Cloud::getInterstitialBreakThroughSucccessCount(), 5);
    EXPECT_EQ(Cloud::getInterstitialBreakThroughFailCount(), 6);
    EXPECT_EQ(Cloud::getRewardBreakThroughFailCount(), 7);
    EXPECT_TRUE(Cloud::getBannerShouldShow());

    // Every remote value is asked with the activity.
    const Object theActivity(activity);
    // The loop would pass without checking anything if a manager had no recorded calls. The values
    // expected above, which come from the answers set on each manager, rule that out.
    for (const auto& manager : {interstitialManager, rewardManager, bannerManager}) {
        for (const RecordedCall& call : manager->Calls()) {
            EXPECT_EQ(call.args, std::vector<Value>{theActivity}) << call.method;
        }
    }
    // Five interstitial getters were called once each, so none of them asks the SDK twice.
    EXPECT_EQ(interstitialManager->Calls().size(), 5u);

    // A remote value of the wrong type is an error, not a made-up number.
    interstitialManager->Answer("getPlayGameTime", "2");
    ExpectJavaException([] { Cloud::getInterstitialPlayGameTime(); },
                        "java.lang.ClassCastException",
                        {"com.tovarin.interstitial.InterstitialManager.getPlayGameTime"});
}

TEST_F(QeltSdkTest, WithoutTheActivityClassTheSdkGetsNull) {
    RegisterSdk();
    // Only the activity class goes away and the managers stay, so the request still reaches the
    // SDK instead of throwing.
    java::ClassRegistry::Unregister(java::kActivityClassName);
    QeltADManager::requestRewardADAsync(QeltConst::reward_revive_unit_id);
    const auto calls = rewardManager->Calls();
    ASSERT_EQ(calls.size(), 1u);
    // at(0) throws if the argument list is empty, so a call made without any activity argument
    // fails the test instead of reading past the end.
    EXPECT_TRUE(calls[0].args.at(0).IsNull());
}

TEST_F(QeltSdkTest, NullManagerSurfacesAsNullPointerException) {
    RegisterSdk();
    RegisterManager(QeltConst::package_ADRewardManager, [] { return Object(); });
    // Fetching a null manager is not an error in itself. The exception comes from the first method
    // called on it, which is why preLoadAd is the name expected in the message.
    EXPECT_TRUE(QeltADManager::RewardADManager().IsNull());
    ExpectJavaException([] { QeltADManager::requestRewardADAsync("x"); },
                        "java.lang.NullPointerException", {"preLoadAd"});
}

TEST_F(QeltSdkTest, RewardedAdRunsItsActionsFromTheSdkThread) {
    RegisterSdk();
    auto ad = std::make_shared<FakeAd>("org.nimbo.quell.reward.RewardAd");
    rewardManager->Answer("getRewardAd", Object(ad));

    Qelt::RewardAD reward = QeltADManager::getRewardAd(QeltConst::reward_revive_unit_id);
    // Fetching the rewarded ad needs the activity in front of the id. The interstitial counterpart
    // is asked with the id only.
    EXPECT_EQ(rewardManager->Calls().back().args,
              (std::vector<Value>{Object(activity), Value("M-GameV1-RevivePage-Reward-0002")}));
    // The wrapper must hold the very object the SDK returned, since the state queries and the
    // listener registration go through it.
    EXPECT_EQ(reward.obj.Impl(), ad);
    EXPECT_TRUE(reward.isReady());
    EXPECT_FALSE(reward.isShown());
    EXPECT_FALSE(reward.isExpired());
    EXPECT_TRUE(reward.destory());
    EXPECT_EQ(reward.getCustomEventType(), "ADMOB_REWARD");

    std::mutex mutex;
    std::vector<std::string> ran;
    // Makes an action that records its label. The label is captured by copy because the parameter
    // is gone once note() returns, while mutex and ran are captured by reference and so have to
    // outlive the last event.
    auto note = [&](std::string what) {
        return [&, what] {
            std::lock_guard lock(mutex);
            ran.push_back(what);
        };
    };
    // The actions are given as click, impression, close, rewarded, but the events are fired as
    // impression, click, rewarded, close. The recorded order therefore shows that each event found
    // its own action and not the one at its position.
    reward.RegisterCallback(note("click"), note("impression"), note("close"), note("rewarded"));
    reward.show();
    EXPECT_EQ(ad->shows.load(), 1);
    const Object listener = ad->Listener();
    ASSERT_FALSE(listener.IsNull());
    // The listener has to present itself as the SDK's callback type, not merely answer to the
    // right method names.
    EXPECT_TRUE(listener.IsInstanceOf(QeltConst::package_ADRewardCallback));

    std::thread sdkThread([&] {
        listener.Call("onRewardAdImpression", Object(ad));
        listener.Call("onRewardAdClicked", Object(ad));
        // The reward event carries one argument, which may be null. The close event below carries
        // none.
        listener.Call("onRewarded", Object());
        listener.Call("onRewardAdClosed");
    });
    // Joining first makes it sound to read ran below without taking the mutex.
    sdkThread.join();
    EXPECT_EQ(ran, (std::vector<std::string>{"impression", "click", "rewarded", "close"}));

    // The number of arguments is part of the method lookup: onRewardAdClosed worked above with
    // none and must be unknown when given one.
    ExpectJavaException([&] { listener.Call("onRewardAdClosed", Object(ad)); },
                        "java.lang.NoSuchMethodError",
                        {"org.nimbo.quell.reward.RewardAd$RewardEventListener.onRewardAdClosed"});
    // An event name of the interstitial listener must not be accepted by the rewarded one.
    ExpectJavaException([&] { listener.Call("onInterstitialAdShow", Object(ad)); },
                        "java.lang.NoSuchMethodError", {"onInterstitialAdShow"});

    // Unregistering clears the actions and hands the ad a null listener; an SDK that still
    // holds the old listener reaches nothing.
    reward.UnregisterCallback();
    EXPECT_TRUE(ad->Listener().IsNull());
    ran.clear();
    listener.Call("onRewarded", Object());
    listener.Call("onRewardAdClosed");
    EXPECT_TRUE(ran.empty());
}

TEST_F(QeltSdkTest, ListenerOutlivesItsWrapperAndEmptyActionsDoNothing) {
    // No manager is involved, so this test does without RegisterSdk() and wraps the ad directly.
    auto ad = std::make_shared<FakeAd>("org.nimbo.quell.reward.RewardAd");
    int closes = 0;
    {
        // The inner scope destroys the wrapper before any event is fired. The ad still holds the
        // listener, so the listener and its actions must not depend on the wrapper's lifetime.
        Qelt::RewardAD reward{Object(ad)};
        reward.RegisterCallback(
            nullptr, nullptr, [&] { ++closes; }, nullptr);
    }
    const Object listener = ad->Listener();
    // The click action was given as nullptr. The event must be accepted and do nothing, leaving
    // only the close to count.
    listener.Call("onRewardAdClicked", Object(ad));
    listener.Call("onRewardAdClosed");
    EXPECT_EQ(closes, 1);
}

TEST_F(QeltSdkTest, ActionsCanBeReplacedWhileTheSdkThreadCallsThem) {
    auto ad = std::make_shared<FakeAd>("org.nimbo.quell.reward.RewardAd");
    Qelt::RewardAD reward{Object(ad)};
    std::atomic<int> rewarded{0};
    std::atomic<int> closed{0};
    reward.RegisterCallback(
        nullptr, nullptr, [&] { closed.fetch_add(1); }, [&] { rewarded.fetch_add(1); });
    // Taken once and used throughout, because SetActions() below changes the actions inside this
    // listener and does not hand the ad a new one.
    const Object listener = ad->Listener();

    constexpr int kEvents = 2000;
    std::thread sdkThread([&] {
        for (int i = 0; i < kEvents; ++i) {
            listener.Call("onRewarded", Object());
            listener.Call("onRewardAdClosed");
        }
    });
    // Meanwhile the main thread plays again and again, registering fresh actions.
    for (int i = 0; i < 200; ++i) {
        // Each fresh set increments the same two counters, so it does not matter which set an
        // event meets. How far the two loops overlap is up to the scheduler, and the totals
        // expected are the same either way.
        reward.listener.SetActions(
            nullptr, nullptr, [&] { closed.fetch_add(1); }, [&] { rewarded.fetch_add(1); });
    }
    sdkThread.join();
    // An event lost during a swap would leave the count below 2000, and one delivered to both the
    // old and the new set would push it above.
    EXPECT_EQ(rewarded.load(), kEvents);
    EXPECT_EQ(closed.load(), kEvents);
}

TEST_F(QeltSdkTest, InterstitialRunsOnlyTheMatchingAction) {
    RegisterSdk();
    auto ad = std::make_shared<FakeAd>("org.nimbo.quell.interstitial.InterstitialAd");
    interstitialManager->Answer("getInterstitialAd", Object(ad));
    Qelt::InterstitialAD interstitial =
        QeltADManager::getInterstitialAd(QeltConst::interstitial_level_unit_id);
    // No activity for this one.
    EXPECT_EQ(interstitialManager->Calls().back().args,
              (std::vector<Value>{Value("M-GameV1-BreakThrough-Inter-0005")}));

    std::vector<std::string> ran;
    // These actions need no lock, unlike those of the rewarded test, because all the events below
    // are fired on the test's own thread.
    interstitial.RegisterCallback([&] { ran.push_back("click"); }, [&] { ran.push_back("show"); },
                                  [&] { ran.push_back("close"); });
    const Object listener = ad->Listener();
    EXPECT_TRUE(listener.IsInstanceOf(QeltConst::package_ADIntersitialCallback));
    listener.Call("onInterstitialAdClicked", Object(ad));
    // Checked right after the first event, so an event that ran more than its own action would be
    // caught here.
    EXPECT_EQ(ran, std::vector<std::string>{"click"});
    listener.Call("onInterstitialAdShow", Object(ad));
    listener.Call("onInterstitialAdClosed");
    EXPECT_EQ(ran, (std::vector<std::string>{"click", "show", "close"}));
    ExpectJavaException([&] { listener.Call("onRewarded", Object()); },
                        "java.lang.NoSuchMethodError", {"onRewarded"});

    interstitial.UnregisterCallback();
    // One set from registering and one from unregistering, the second with null.
    EXPECT_EQ(ad->ListenerSets(), 2);
    EXPECT_TRUE(ad->Listener().IsNull());
}

TEST_F(QeltSdkTest, NullAdObjectFailsOnUse) {
    RegisterSdk();  // getRewardAd answers null: nothing is cached
    // Wrapping a null ad is allowed and throws nothing. Each use below fails at the Java method it
    // tries to call, and the message names that method.
    Qelt::RewardAD reward = QeltADManager::getRewardAd(QeltConst::reward_revive_unit_id);
    EXPECT_TRUE(reward.obj.IsNull());
    ExpectJavaException([&] { reward.show(); }, "java.lang.NullPointerException", {"show"});
    // Empty actions do not spare the call: the listener is still handed to the ad, and that is
    // where the null shows.
    ExpectJavaException([&] { reward.RegisterCallback(nullptr, nullptr, nullptr, nullptr); },
                        "java.lang.NullPointerException", {"setAdEventListener"});
}

// Fixture for the consent and remote-file calls. It registers fakes of the two Java classes whose
// static methods note themselves in calls, and it reads europe and cloudFile at call time, so a
// test can change the answers between two calls.
class QeltConfigTest : public BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        auto config = std::make_shared<java::StandInClass>("com.tovarin.LibConfig");
        // This query leaves no entry in calls, so tests can ask it freely without disturbing the
        // expected list.
        config->Static("isEurope", [this] { return europe; });
        config->Static("onConsentAgree", [this] { calls.push_back("onConsentAgree()"); });
        config->Static("setPersonalizedAdAgree", [this](bool agree) {
            calls.push_back(std::string("setPersonalizedAdAgree(") + (agree ? "true" : "false") +
                            ")");
        });
        java::ClassRegistry::Register(config->Name(), config);
        auto utils = std::make_shared<java::StandInClass>("com.tovarin.Utils");
        // Returns an optional string, where an empty optional stands for Java's null.
        utils->Static("getCloudFileContent", [this](std::string file) {
            calls.push_back("getCloudFileContent(" + file + ")");
            return cloudFile;
        });
        java::ClassRegistry::Register(utils->Name(), utils);
    }
    bool europe = true;
    std::optional<std::string> cloudFile;
    std::vector<std::string> calls;
};

TEST_F(QeltConfigTest, ConsentCallsReachLibConfig) {
    EXPECT_TRUE(Qelt::QeltConfig::isEurope());
    europe = false;
    EXPECT_FALSE(Qelt::QeltConfig::isEurope());
    Qelt::QeltConfig::onConsentAgree();
    Qelt::QeltConfig::setPersonalizedAdAgree(true);
    Qelt::QeltConfig::setPersonalizedAdAgree(false);
    // Three entries although five calls were made, since the two isEurope() queries are not noted.
    EXPECT_EQ(calls, (std::vector<std::string>{"onConsentAgree()", "setPersonalizedAdAgree(true)",
                                               "setPersonalizedAdAgree(false)"}));
    EXPECT_EQ(Qelt::QeltConfig::getClassDefine().Name(), "com.tovarin.LibConfig");
    EXPECT_EQ(Qelt::QeltConfig::getUtilClassDefine().Name(), "com.tovarin.Utils");
}

TEST_F(QeltConfigTest, GameCenterListReadsTheCloudFileAndNullIsEmpty) {
    cloudFile = R"({"data":[]})";
    EXPECT_EQ(Qelt::QeltConfig::readGameCenterList(), R"({"data":[]})");
    // From here the fake answers null, which the wrapper must turn into an empty string and not
    // into an exception.
    cloudFile.reset();
    EXPECT_EQ(Qelt::QeltConfig::readGameCenterList(), "");
    // Two reads make two requests for the same file, so the first content is not kept and reused.
    EXPECT_EQ(calls, (std::vector<std::string>{"getCloudFileContent(plimby.prop)",
                                               "getCloudFileContent(plimby.prop)"}));
}

TEST_F(QeltConfigTest, EachCallLooksTheClassUpAfresh) {
    java::ClassRegistry::Unregister("com.tovarin.LibConfig");
    ExpectJavaException([] { Qelt::QeltConfig::isEurope(); }, "java.lang.ClassNotFoundException",
                        {"com.tovarin.LibConfig"});
    // The replacement answers false while the fixture's class answers true by default, so the
    // result below proves that the new class was asked.
    auto replacement = std::make_shared<java::StandInClass>("com.tovarin.LibConfig");
    replacement->Static("isEurope", [] { return false; });
    java::ClassRegistry::Register(replacement->Name(), replacement);
    EXPECT_FALSE(Qelt::QeltConfig::isEurope());
}

}  // namespace
