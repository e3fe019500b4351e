// ctest-label: thread
// The SDK stand-in through the Java bridge, as the game calls it, on a hand-driven game clock:
// a preload takes the configured game time and brings an ad at the fill rate's odds, drawn
// from the seed; show() uses the placement up and puts the card up; the listener hears the
// impression, the clicks and the close (with the reward first when the video was watched to
// the end) on the stand-in's own thread, all made by the next frame's start; the remote
// values, the EU answer and the cloud files come from the configuration document; the
// analytics log has one line per event in its documented format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/java/Java.h"
#include "engine/render/Overlay.h"
#include "engine/resources/Resources.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/SdkStandIn.h"

namespace {

namespace java = engine::java;
namespace sdk = platform::sdk;
namespace fs = std::filesystem;

constexpr const char* kUnit = "M-GameV1-RevivePage-Reward-0002";
constexpr const char* kInterUnit = "M-GameV1-GameFail-Inter-0004";

// A listener recording each call: the method, whether it came on the main thread, and the
// class of its argument.
struct ListenerHeard {
    std::string method;
    // True when the call came on the thread that built the Recorder.
    bool onMain = false;
    // Left empty when the method was called without arguments.
    std::string arg;
};

// Stands in for the game's Java listener. Its handler runs on whichever thread makes the call
// while the test reads on its own, so the list is touched only under the mutex. The proxy is
// declared before the mutex and the list and so is built before them: it must not be called until
// the constructor is done. The handler points at this object, so a Recorder has to stay in place
// while its proxy can be called.
class Recorder {
public:
    explicit Recorder(const char* interfaceName)
        : proxy(interfaceName, [this](std::string_view method, std::span<const java::Value> args) {
              std::lock_guard lock(mutex);
              calls.push_back({std::string(method), std::this_thread::get_id() == main,
                               args.empty() ? "" : args[0].TypeName()});
              return java::Value();
          }) {}
    // Hands out a copy taken under the lock, so the caller can walk it without holding the mutex
    // while further calls arrive.
    std::vector<ListenerHeard> Calls() {
        std::lock_guard lock(mutex);
        return calls;
    }
    std::vector<std::string> Methods() {
        std::vector<std::string> out;
        for (const ListenerHeard& h : Calls()) out.push_back(h.method);
        return out;
    }
    java::Proxy proxy;

private:
    // Filled in on the constructing thread, which makes that thread the main one for onMain.
    std::thread::id main = std::this_thread::get_id();
    std::mutex mutex;
    std::vector<ListenerHeard> calls;
};

class StandInTest : public ::testing::Test {
protected:
    // The class registry, the clock and the resource roots are shared by the whole process, so
    // each test starts by clearing them. The folder carries the test's name, which keeps the files
    // of different tests apart.
    void SetUp() override {
        java::ClassRegistry::Clear();
        engine::Time::Reset();
        dir = fs::temp_directory_path() /
              ("ballhop-sdk-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir / "Resources" / "sdk");
        engine::Resources::ClearRoots();
        engine::Resources::AddRoot((dir / "Resources").string());
    }
    void TearDown() override {
        sdk::Unregister();
        java::ClassRegistry::Clear();
        engine::Resources::ClearRoots();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Registers the stand-in with this configuration (fields over the defaults).
    void Start(const std::string& config = "{}", sdk::Options options = {}) {
        // Lies beside the Resources root, not in it, and takes the place of any configFile the
        // caller put in the options.
        const fs::path file = dir / "sdk-config.json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Register can read it.
        std::ofstream(file) << config;
        options.configFile = file.string();
        // Most tests give only a few fields, and each missing one is worth a log line. The sink is
        // silenced for the registration alone and then put back.
        engine::Log::Sink old = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        sdk::Register(options);
        engine::Log::SetSink(std::move(old));
    }
    // One frame: the listener calls of the frame before are made, then the clock moves on.
    void Frame(int n = 1) {
        // Sixty of these frames make one second of game time in the tests below. Calls queued
        // during one pass are therefore made at the start of the next, before its clock step.
        for (int i = 0; i < n; ++i) {
            sdk::BeginFrame();
            engine::Time::BeginFrame();
        }
    }
    static java::Object Manager(const char* name) {
        return java::Class::ForName(name).CallStatic<java::Object>("getInstance");
    }
    static java::Object Rewards() { return Manager("com.tovarin.reward.RewardManager"); }
    static java::Object Interstitials() {
        return Manager("com.tovarin.interstitial.InterstitialManager");
    }
    static bool RewardCached(const char* unit = kUnit) {
        return Rewards().Call<bool>("isCachedRewardAd", unit);
    }

    fs::path dir;
};

TEST_F(StandInTest, APreloadTakesTheLoadTimeAndAShowUsesThePlacementUp) {
    Start(R"({"loadSeconds": 1})");
    Rewards().Call("preLoadAd", java::Object(), kUnit);
    // Runs frames 1 to 59, that is 59/60 of a second, so the one-second load must still be open
    // after each; the single frame that follows completes it.
    for (int f = 1; f < 60; ++f) {
        Frame();
        ASSERT_FALSE(RewardCached()) << "frame " << f;
    }
    Frame();
    EXPECT_TRUE(RewardCached()) << "one second of game time";
    EXPECT_FALSE(RewardCached("M-GameV1-PropCollection-Reward-0003")) << "only that placement";

    java::Object ad = Rewards().Call<java::Object>("getRewardAd", java::Object(), kUnit);
    EXPECT_TRUE(ad.Call<bool>("isReady"));
    ad.Call("show");
    EXPECT_FALSE(RewardCached()) << "used up";
    EXPECT_TRUE(ad.Call<bool>("isShown"));
    ASSERT_NE(sdk::Cards(), nullptr);
    EXPECT_TRUE(sdk::Cards()->CardUp());
    // The configuration here does not set rewardedSeconds, so this is the default length,
    // untouched because no frame has passed since show().
    EXPECT_DOUBLE_EQ(sdk::Cards()->SecondsLeft(), 5.0);

    // A second show, or one of an ad of a placement not loaded, puts nothing up.
    sdk::Cards()->Close();
    ad.Call("show");
    java::Object other = Rewards().Call<java::Object>("getRewardAd", java::Object(), kUnit);
    other.Call("show");
    EXPECT_FALSE(sdk::Cards()->CardUp());
    // Of the three shows, one counted. The two failures are the repeated show of the used ad and
    // the show of a fresh ad object whose placement has nothing loaded.
    EXPECT_EQ(sdk::GetFigures().rewardedShown, 1);
    EXPECT_EQ(sdk::GetFigures().failedShows, 2);

    // A preload while one is loading does not start it again; after the show it loads anew.
    Rewards().Call("preLoadAd", java::Object(), kUnit);
    // The two halves add up to the one-second load only if the preload between them is ignored: a
    // restart would leave just half a second done at the end. The count of 2 loads, the first one
    // and this one, shows the same.
    Frame(30);
    Rewards().Call("preLoadAd", java::Object(), kUnit);
    Frame(30);
    EXPECT_TRUE(RewardCached());
    EXPECT_EQ(sdk::GetFigures().loads, 2);
}

// What the listener hears for each way a shown ad ends, in a real SDK's order, and where.
TEST_F(StandInTest, TheListenerHearsTheAdsEventsInOrderOnTheSdksThread) {
    struct Case {
        const char* name;
        bool rewarded;
        int tapsBefore;   // taps on the card's body
        bool watchToEnd;  // close once the countdown has run out, else half-way
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"rewarded, watched to the end",
         true,
         0,
         true,
         {"onRewardAdImpression", "onRewarded", "onRewardAdClosed"}},
        {"rewarded, closed early: no reward",
         true,
         0,
         false,
         {"onRewardAdImpression", "onRewardAdClosed"}},
        {"rewarded, tapped twice",
         true,
         2,
         true,
         {"onRewardAdImpression", "onRewardAdClicked", "onRewardAdClicked", "onRewarded",
          "onRewardAdClosed"}},
        {"interstitial, tapped",
         false,
         1,
         true,
         {"onInterstitialAdShow", "onInterstitialAdClicked", "onInterstitialAdClosed"}},
        {"interstitial, closed before its countdown ends: it closes only after",
         false,
         0,
         false,
         {"onInterstitialAdShow", "onInterstitialAdClosed"}},
    };
    // With a load time of 0 the placement is ready as soon as preLoadAd returns, which is why the
    // loop gets and shows the ad with no frame between.
    Start(R"({"loadSeconds": 0, "rewardedSeconds": 2, "interstitialSeconds": 1})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* unit = c.rewarded ? kUnit : kInterUnit;
        Recorder listener(c.rewarded ? "org.nimbo.quell.reward.RewardAd$RewardEventListener"
                                     : "org.nimbo.quell.interstitial.InterstitialAd$"
                                       "InterstitialEventListener");
        java::Object ad;
        if (c.rewarded) {
            Rewards().Call("preLoadAd", java::Object(), unit);
            ad = Rewards().Call<java::Object>("getRewardAd", java::Object(), unit);
        } else {
            Interstitials().Call("preLoadAd", java::Object(), unit);
            ad = Interstitials().Call<java::Object>("getInterstitialAd", unit);
        }
        ad.Call("setAdEventListener", listener.proxy);
        ad.Call("show");
        ASSERT_TRUE(sdk::Cards()->CardUp());
        Frame();
        // show() only queues the impression; the start of the following frame makes the call.
        // Checking before the taps keeps the count at one.
        EXPECT_EQ(listener.Methods().size(), 1u) << "the impression, by the next frame";
        for (int i = 0; i < c.tapsBefore; ++i) sdk::Cards()->Tap();
        const double length = c.rewarded ? 2 : 1;
        // A rewarded ad of 2 seconds gets 120 frames when watched to the end and 60 when not; an
        // interstitial of 1 second gets 60 or 30. One frame has already passed above, so the full
        // length is exceeded by a frame and SecondsLeft() has reached 0, while the half length
        // still leaves time.
        Frame(static_cast<int>(length * 60 / (c.watchToEnd ? 1 : 2)));
        EXPECT_EQ(sdk::Cards()->SecondsLeft() == 0, c.watchToEnd);
        sdk::Cards()->Close();
        if (!c.rewarded && !c.watchToEnd) {
            // An interstitial's close button comes with the end of its countdown: until then
            // the card stays up and nothing more is heard.
            EXPECT_TRUE(sdk::Cards()->CardUp());
            // Gives a close call the chance to be made, had the refused Close() queued one; the
            // count must still be one.
            Frame();
            EXPECT_EQ(listener.Methods().size(), 1u);
            Frame(static_cast<int>(length * 60));
            sdk::Cards()->Close();
        }
        EXPECT_FALSE(sdk::Cards()->CardUp());
        // The close, and the reward before it, are queued by now and need one more frame to be
        // heard.
        Frame();
        EXPECT_EQ(listener.Methods(), c.heard);
        for (const ListenerHeard& h : listener.Calls()) {
            EXPECT_FALSE(h.onMain) << h.method << " on the main thread";
            // Only the impression, show and click methods are checked for the ad as their
            // argument; the closing methods and onRewarded are left out of that check.
            const bool takesAd =
                h.method.find("Closed") == std::string::npos && h.method != "onRewarded";
            if (takesAd) {
                EXPECT_EQ(h.arg, c.rewarded ? "org.nimbo.quell.reward.RewardAd"
                                            : "org.nimbo.quell.interstitial.InterstitialAd")
                    << h.method;
            }
        }
    }
}

TEST_F(StandInTest, TheCloseButtonIsAPlayersTapThroughTheOverlays) {
    Start(R"({"loadSeconds": 0})");
    Recorder listener("org.nimbo.quell.reward.RewardAd$RewardEventListener");
    Rewards().Call("preLoadAd", java::Object(), kUnit);
    java::Object ad = Rewards().Call<java::Object>("getRewardAd", java::Object(), kUnit);
    ad.Call("setAdEventListener", listener.proxy);
    ad.Call("show");
    // Five seconds at sixty frames each, the default countdown, so that the close also brings the
    // reward.
    Frame(5 * 60);
    const engine::Vector2 screen{720, 1280};
    const engine::Rect close = sdk::Cards()->CloseButton(screen);
    // The middle of the button, worked out from the rectangle so the test holds wherever the
    // layout puts it on this screen size.
    const engine::Vector2 at{close.x + close.width / 2, close.y + close.height / 2};
    engine::InputFrame input;
    input.Pointer(engine::PointerEvent::Kind::Down, 1, at);
    engine::Overlays::FilterInput(input, screen);
    EXPECT_TRUE(input.pointers.empty()) << "the card takes the game's input";
    // The press and the release are sent as two separate inputs with the same pointer number, as a
    // tap spread over two frames would be. The card has gone once the release is filtered.
    input.Clear();
    input.Pointer(engine::PointerEvent::Kind::Up, 1, at);
    engine::Overlays::FilterInput(input, screen);
    EXPECT_FALSE(sdk::Cards()->CardUp());
    Frame();
    EXPECT_EQ(listener.Methods(),
              (std::vector<std::string>{"onRewardAdImpression", "onRewarded", "onRewardAdClosed"}));
}

TEST_F(StandInTest, TheFillRateIsDrawnFromTheSeed) {
    // Twenty loads of one placement, each shown when it fills so the next can load.
    auto fills = [this](double rate, std::uint32_t seed) {
        // std::to_string writes the rate as plain decimals, such as 0.500000, which is valid as a
        // JSON number.
        Start(R"({"loadSeconds": 0, "fillRate": )" + std::to_string(rate) + "}", {.seed = seed});
        std::string got;
        for (int i = 0; i < 20; ++i) {
            Rewards().Call("preLoadAd", java::Object(), kUnit);
            Frame();
            const bool cached = RewardCached();
            got += cached ? '1' : '0';
            // A filled placement has to be emptied by a show, and its card closed, before the next
            // round. One that stayed empty can simply be loaded again.
            if (cached) {
                Rewards().Call<java::Object>("getRewardAd", java::Object(), kUnit).Call("show");
                sdk::Cards()->Close();
            }
        }
        EXPECT_EQ(sdk::GetFigures().noFills,
                  static_cast<int>(std::count(got.begin(), got.end(), '0')));
        // Ends the run so that the next Start begins with new figures and draws from its own seed
        // from the beginning.
        sdk::Unregister();
        return got;
    };
    EXPECT_EQ(fills(1, 7), std::string(20, '1'));
    EXPECT_EQ(fills(0, 7), std::string(20, '0'));
    const std::string half = fills(0.5, 7);
    EXPECT_EQ(fills(0.5, 7), half) << "the same seed, the same fills";
    EXPECT_NE(half.find('0'), std::string::npos);
    EXPECT_NE(half.find('1'), std::string::npos);
    // Two rows of 20 even draws agree by chance about once in a million, so equal rows mean in
    // practice that the seed was not used.
    EXPECT_NE(fills(0.5, 8), half) << "another seed, other fills";
}

TEST_F(StandInTest, RemoteValuesEuAndCloudFilesComeFromTheDocument) {
    // Both files lie in the sdk folder of the resource root. The configuration below names no
    // cloudFiles, so the default list applies, which holds plimby.prop alone: the second file
    // exists but must not be given out.
    std::ofstream(dir / "Resources" / "sdk" / "plimby.prop") << "promo list";
    std::ofstream(dir / "Resources" / "sdk" / "secret.prop") << "not listed";
    Start(R"({"startGameCount": 6, "playGameTime": 3, "failGameCount": 1,
              "breakThroughSuccessCount": 4, "breakThroughFailCount": 5,
              "rewardBreakThroughFailCount": 9, "gameBannerShow": true, "isEurope": false})");
    const java::Object inter = Interstitials();
    EXPECT_EQ(inter.Call<int>("getStartGameCount", java::Object()), 6);
    EXPECT_EQ(inter.Call<int>("getPlayGameTime", java::Object()), 3);
    EXPECT_EQ(inter.Call<int>("getFailGameCount", java::Object()), 1);
    EXPECT_EQ(inter.Call<int>("getBreakThroughSuccessCount", java::Object()), 4);
    EXPECT_EQ(inter.Call<int>("getBreakThroughFailCount", java::Object()), 5);
    // The same method name on the reward manager reads another field, rewardBreakThroughFailCount,
    // hence 9 here against 5 for interstitials.
    EXPECT_EQ(Rewards().Call<int>("getBreakThroughFailCount", java::Object()), 9);
    EXPECT_TRUE(Manager("com.tovarin.banner.BannerAdManager")
                    .Call<bool>("isGameBannerShow", java::Object()));
    const java::Class config = java::Class::ForName("com.tovarin.LibConfig");
    EXPECT_FALSE(config.CallStatic<bool>("isEurope"));

    const java::Class utils = java::Class::ForName("com.tovarin.Utils");
    auto cloud = [&](const char* name) {
        return utils.CallStatic<std::optional<std::string>>("getCloudFileContent", name);
    };
    EXPECT_EQ(cloud("plimby.prop"), std::optional<std::string>("promo list"));
    // An unlisted file, a climbing path, a path with a folder, an empty name and a bare parent
    // folder all give no content rather than an exception, and so does the null name after them.
    for (const char* name : {"secret.prop", "../sdk-config.json", "sdk/plimby.prop", "", ".."})
        EXPECT_EQ(cloud(name), std::nullopt) << name;
    EXPECT_EQ(utils.CallStatic<std::optional<std::string>>("getCloudFileContent", java::Object()),
              std::nullopt);

    sdk::Unregister();
    // The document leaves isEurope at its default, so the yes can only come from the option.
    Start("{}", {.europe = true});
    EXPECT_TRUE(java::Class::ForName("com.tovarin.LibConfig").CallStatic<bool>("isEurope"))
        << "--eu";
}

TEST_F(StandInTest, TheBannerShowsOnceLoaded) {
    Start();
    const java::Object banner = Manager("com.tovarin.banner.BannerAdManager");
    banner.Call("setBannerAdShow", true);
    EXPECT_FALSE(banner.Call<bool>("isBannerAdShow")) << "nothing loaded to show";
    // No second setBannerAdShow(true) follows: after the earlier request the load itself brings
    // the banner up.
    banner.Call("loadBannerAd");
    EXPECT_TRUE(banner.Call<bool>("isBannerAdShow"));
    EXPECT_TRUE(sdk::Cards()->BannerUp());
    banner.Call("setBannerAdShow", false);
    EXPECT_FALSE(banner.Call<bool>("isBannerAdShow"));
    EXPECT_FALSE(sdk::Cards()->BannerUp());
    EXPECT_FALSE(sdk::GetFigures().bannerShown);
    // Hiding does not use the banner up, so it comes back without another load.
    banner.Call("setBannerAdShow", true);
    EXPECT_TRUE(sdk::GetFigures().bannerShown);
}

TEST_F(StandInTest, AnalyticsEventsAreJsonLinesInTheLog) {
    const fs::path log = dir / "analytics.jsonl";
    Start("{}", {.analyticsLog = log.string()});
    // 90 frames at 60 to the second, which gives the 1.500 in each line expected below.
    Frame(90);  // t = 1.5
    const java::Class util = java::Class::ForName("com.tovarin.AnalyticsUtil");
    java::Object bundle = java::Class::ForName("android.os.Bundle").New();
    bundle.Call("putString", "name_s", "0031 Game \"Over\"");
    bundle.Call("putInt", "position_x_l", 7);
    util.CallStatic("logEventThenFlush", 67262581, bundle);
    // Called without a bundle, which is logged as an empty params object.
    util.CallStatic("logEvent", 67240565);
    java::Class::ForName("com.tovarin.LibConfig").CallStatic("onConsentAgree");
    java::Class::ForName("com.tovarin.LibConfig").CallStatic("setPersonalizedAdAgree", false);
    // The argument is a Java object but no Bundle, so the call throws and leaves no line: the list
    // below has four entries for the four calls before it.
    EXPECT_THROW(util.CallStatic("logEventBeforeAgree", 1,
                                 java::Object(std::make_shared<java::StandInObject>("x"))),
                 java::JavaException)
        << "a bundle or nothing";
    sdk::Unregister();  // the file is closed

    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Whole lines are compared, so the spacing, the order of the fields, the three decimals of the
    // time and the escaped quotes are all part of the format. The two consent calls carry no kind.
    EXPECT_EQ(
        lines,
        (std::vector<std::string>{
            R"({"t": 1.500, "method": "logEventThenFlush", "kind": 67262581, "params": {"name_s": "0031 Game \"Over\"", "position_x_l": 7}})",
            R"({"t": 1.500, "method": "logEvent", "kind": 67240565, "params": {}})",
            R"({"t": 1.500, "method": "onConsentAgree", "params": {}})",
            R"({"t": 1.500, "method": "setPersonalizedAdAgree", "params": {"agree_b": false}})",
        }));
}

TEST_F(StandInTest, AnAnalyticsLogThatCannotBeOpenedIsOneLineAndTheGameGoesOn) {
    std::vector<std::string> warnings;
    engine::Log::Sink old = engine::Log::SetSink([&](engine::LogLevel level, std::string_view t) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(t);
    });
    // Registers directly because Start() silences the log during registration, and the warning
    // would be lost. The path lies in folders that do not exist, so opening it fails.
    sdk::Register(
        {.configFile = std::nullopt, .analyticsLog = (dir / "no" / "such" / "x").string()});
    engine::Log::SetSink(std::move(old));
    java::Class::ForName("com.tovarin.AnalyticsUtil").CallStatic("logEvent", 1);
    // The event is counted even though there is no file to write it to.
    EXPECT_EQ(sdk::GetFigures().analyticsEvents, 1);
    int about = 0;
    // Other warnings may turn up as well, so only the lines that mention the analytics log are
    // counted.
    for (const std::string& w : warnings) about += w.find("analytics log") != std::string::npos;
    EXPECT_EQ(about, 1);
}

TEST_F(StandInTest, AnAdHeldAfterUnregisterAnswersQuietly) {
    Start(R"({"loadSeconds": 0})");
    Recorder listener("org.nimbo.quell.reward.RewardAd$RewardEventListener");
    Rewards().Call("preLoadAd", java::Object(), kUnit);
    java::Object ad = Rewards().Call<java::Object>("getRewardAd", java::Object(), kUnit);
    ad.Call("setAdEventListener", listener.proxy);
    ad.Call("show");
    // No frame has run since show(), so the impression can only have been made by the stop itself.
    // The card was still up, yet no close is heard.
    sdk::Unregister();  // the impression still queued is made before the thread stops
    EXPECT_EQ(listener.Methods(), std::vector<std::string>{"onRewardAdImpression"});
    EXPECT_NO_THROW(ad.Call("show"));
    EXPECT_FALSE(ad.Call<bool>("isReady"));
    EXPECT_FALSE(java::Class::Find("com.tovarin.reward.RewardManager"));
}

}  // namespace
