// The SDK stand-in: one Sdk state behind every registered class, guarded by one lock; the
// card overlay and the listener thread belong to it. Ad objects keep only a weak link to the
// state, so an ad the game still holds after Unregister answers quietly instead of keeping
// the stand-in alive.
#include "platform/sdk/SdkStandIn.h"

#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/java/ClassRegistry.h"
#include "engine/java/JavaException.h"
#include "engine/java/StandIn.h"
#include "engine/render/Overlay.h"
#include "engine/resources/Resources.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/Bundle.h"
#include "platform/sdk/ListenerThread.h"

namespace platform::sdk {

namespace {

namespace java = engine::java;
using java::Object;

constexpr const char* kRewardManager = "com.tovarin.reward.RewardManager";
constexpr const char* kInterstitialManager = "com.tovarin.interstitial.InterstitialManager";
constexpr const char* kBannerManager = "com.tovarin.banner.BannerAdManager";
constexpr const char* kRewardAd = "org.nimbo.quell.reward.RewardAd";
constexpr const char* kInterstitialAd = "org.nimbo.quell.interstitial.InterstitialAd";
// The `$` is how Java's binary names join a nested type to its outer class. setAdEventListener
// checks a listener against these two names.
constexpr const char* kRewardListener = "org.nimbo.quell.reward.RewardAd$RewardEventListener";
constexpr const char* kInterstitialListener =
    "org.nimbo.quell.interstitial.InterstitialAd$InterstitialEventListener";
constexpr const char* kAnalyticsUtil = "com.tovarin.AnalyticsUtil";
constexpr const char* kLibConfig = "com.tovarin.LibConfig";
constexpr const char* kUtils = "com.tovarin.Utils";
constexpr const char* kCloudFolder = "sdk/";
// Mixed into the game's seed so that the fill draws are not the game's own sequence.
constexpr std::uint32_t kFillSalt = 0x5eedf111u;

// One placement's load.
struct Placement {
    // `loading` and `cached` are never both true: Preload starts nothing while either is set, and
    // PlacementOf clears the first before it sets the second. Both are false before the first
    // load, after a load without an ad and after a show.
    bool loading = false;
    double readyAt = 0;   // game time the load ends
    bool filled = false;  // the load brings an ad
    bool cached = false;  // an ad is loaded and not yet shown
};

// One ad object handed out.
struct Ad {
    AdKind kind = AdKind::Rewarded;
    std::string unit;
    // Weak because the Java object's methods hold this record strongly; a strong link back would
    // keep both alive for good.
    std::weak_ptr<java::StandInObject> self;
    Object listener;  // as set by setAdEventListener
    bool shown = false;
    bool destroyed = false;
};

// The whole state of one registration. Live() and the methods of the registered classes share its
// ownership. `config` and `europe` do not change after construction, so they are read without the
// lock.
struct Sdk {
    SdkConfig config;
    bool europe = false;
    AnalyticsLog analytics;
    AdCardOverlay cards;
    std::vector<std::string> registered;  // class names, to take down again

    // Not recursive: Preload, IsCached and ListenerOf take it themselves and must not be called
    // with it held, while PlacementOf expects it held already.
    std::mutex mutex;  // guards what follows
    std::mt19937 fillDraws;
    // Indexed by the enum's value, so the two kinds must be 0 and 1. The transparent comparison
    // lets PlacementOf look up a string_view without building a string.
    std::map<std::string, Placement, std::less<>> placements[2];  // by AdKind
    // The newest ad object of each kind, which FireListener addresses. It keeps the record alive,
    // not the Java object.
    std::shared_ptr<Ad> latest[2];                                // by AdKind
    bool bannerLoaded = false;
    bool bannerShown = false;
    Figures figures;

    // Declared last: destroyed first, making the calls still queued while the rest is there.
    ListenerThread listeners;

    // `europe` reads the member `config`, not the moved-from `c`, and so relies on `config` being
    // declared before it. Either source can switch Europe on; neither can switch it off.
    Sdk(SdkConfig c, bool eu, std::uint32_t seed, const std::string& log)
        : config(std::move(c)),
          europe(eu || config.isEurope),
          analytics(log),
          fillDraws(seed ^ kFillSalt) {}

    // The placement's state now (lock held): a load whose time has come has ended.
    Placement& PlacementOf(AdKind kind, std::string_view unit) {
        auto& all = placements[static_cast<int>(kind)];
        auto it = all.find(unit);
        if (it == all.end()) it = all.emplace(std::string(unit), Placement{}).first;
        Placement& p = it->second;
        // No timer ends a load; the first question after `readyAt` does. With a load of 2 seconds
        // begun at 10, asking at 11.9 finds it loading and asking at 12 finds it ended. The
        // no-fill count and its log line therefore also wait for that question.
        if (p.loading && engine::Time::time() >= p.readyAt) {
            p.loading = false;
            p.cached = p.filled;
            if (!p.filled) {
                ++figures.noFills;
                engine::Log::Info("sdk: no ad to fill " + std::string(unit));
            }
        }
        return p;
    }

    void Preload(AdKind kind, const std::string& unit) {
        std::lock_guard lock(mutex);
        Placement& p = PlacementOf(kind, unit);
        // A repeated call takes no draw, so it does not shift the results of later loads. After a
        // load that brought nothing both flags are false, and a new one starts.
        if (p.loading || p.cached) return;
        p.loading = true;
        p.readyAt = engine::Time::time() + config.loadSeconds;
        // One draw per load, in the order the game asks: the same run draws the same fills.
        p.filled = static_cast<double>(fillDraws()) / 4294967296.0 < config.fillRate;
        ++figures.loads;
    }

    bool IsCached(AdKind kind, const std::string& unit) {
        std::lock_guard lock(mutex);
        return PlacementOf(kind, unit).cached;
    }
};

std::shared_ptr<Sdk>& Live() {
    static std::shared_ptr<Sdk> live;
    return live;
}
std::mutex& LiveMutex() {  // guards Live() for the callers of any thread
    static std::mutex m;
    return m;
}
// Returns a shared copy, so the state outlasts an Unregister on another thread for as long as the
// caller works with it.
std::shared_ptr<Sdk> Current() {
    std::lock_guard lock(LiveMutex());
    return Live();
}

// When a listener call is made: at the next frame's start (what the frame did: show(), a tap
// or a close on the card), or at once (an event the network sends, from any thread).
enum class When { NextFrame, AtOnce };

// Calls one listener method on the listener thread: `withAd` passes the ad, a reward passes
// a reward term, a close passes nothing.
void PostCall(Sdk& sdk, Object listener, Object ad, std::string method,
              When when = When::NextFrame) {
    // No listener was set, or the ad was destroyed, which clears it: the event is dropped.
    if (listener.IsNull()) return;
    // The closure owns its listener and ad, so a queued call still has both if the game lets go of
    // them or sets another listener meanwhile.
    auto call = [listener = std::move(listener), ad = std::move(ad), method = std::move(method)] {
        if (method == "onRewardAdClosed" || method == "onInterstitialAdClosed") {
            listener.Call(method);
        } else if (method == "onRewarded") {
            auto term = std::make_shared<java::StandInObject>("org.nimbo.quell.reward.RewardTerm");
            term->Def("toString", [] { return std::string("RewardTerm(coins, 1)"); });
            listener.Call(method, Object(term));
        } else {
            // Any other name, including whatever FireListener passes in, is called with the ad as
            // its one argument.
            listener.Call(method, ad);
        }
    };
    if (when == When::AtOnce)
        sdk.listeners.Post(std::move(call));
    else
        sdk.listeners.PostForNextFrame(std::move(call));
}

// The listener the ad has now, and the ad as a Java object (main thread).
std::pair<Object, Object> ListenerOf(Sdk& sdk, const Ad& ad) {
    // Read when the event happens, not when the card opens, so a listener replaced while the card
    // is up gets the later events. Copies are returned so that nothing is posted under the lock.
    // The ad pointer is null once the game has dropped its object.
    std::lock_guard lock(sdk.mutex);
    return {ad.listener, Object(ad.self.lock())};
}

// Checks and marks the ad under the lock, then opens the card and posts the "shown" event without
// it. Tap and close arrive later through the two callbacks. A refused show is counted and logged,
// but calls no listener.
void Show(const std::weak_ptr<Sdk>& weak, const std::shared_ptr<Ad>& ad) {
    auto sdk = weak.lock();
    if (!sdk) return;
    const bool rewarded = ad->kind == AdKind::Rewarded;
    {
        std::lock_guard lock(sdk->mutex);
        Placement& p = sdk->PlacementOf(ad->kind, ad->unit);
        // The first reason that applies is the one logged, so a destroyed ad is reported as
        // destroyed even if it was shown before.
        const char* why = ad->destroyed         ? "the ad was destroyed"
                          : ad->shown           ? "the ad was shown already"
                          : !p.cached           ? "no ad is loaded"
                          : sdk->cards.CardUp() ? "another ad is on screen"
                                                : nullptr;
        if (why) {
            ++sdk->figures.failedShows;
            engine::Log::Warning("sdk: show() of " + ad->unit + " shows nothing: " + why);
            return;
        }
        p.cached = false;  // the placement is used up until the next preLoadAd
        // An ad object shows once. After another preLoadAd the game needs a new object from the
        // manager, even though the placement is cached again.
        ad->shown = true;
        ++(rewarded ? sdk->figures.rewardedShown : sdk->figures.interstitialsShown);
    }
    // The callbacks are handed to the overlay, which is a member of the state, so they hold the
    // state weakly; a strong link would make it own itself. They hold the ad record strongly,
    // which keeps it there even when the game has dropped the Java object.
    AdCardOverlay::Events events;
    events.tapped = [weak, ad, rewarded] {
        if (auto s = weak.lock()) {
            auto [listener, self] = ListenerOf(*s, *ad);
            PostCall(*s, listener, self,
                     rewarded ? "onRewardAdClicked" : "onInterstitialAdClicked");
        }
    };
    events.closed = [weak, ad, rewarded](bool watchedToEnd) {
        if (auto s = weak.lock()) {
            auto [listener, self] = ListenerOf(*s, *ad);
            // The reward is posted ahead of the close. A rewarded card closed early posts only the
            // close, and an interstitial never posts a reward.
            if (rewarded && watchedToEnd) PostCall(*s, listener, self, "onRewarded");
            PostCall(*s, listener, self, rewarded ? "onRewardAdClosed" : "onInterstitialAdClosed");
        }
    };
    sdk->cards.ShowCard(
        rewarded ? AdCardOverlay::Kind::Rewarded : AdCardOverlay::Kind::Interstitial, ad->unit,
        rewarded ? sdk->config.rewardedSeconds : sdk->config.interstitialSeconds,
        std::move(events));
    // The block above must have released the mutex by now, because ListenerOf locks it again.
    auto [listener, self] = ListenerOf(*sdk, *ad);
    PostCall(*sdk, listener, self, rewarded ? "onRewardAdImpression" : "onInterstitialAdShow");
}

// A new ad object of the placement.
Object MakeAd(const std::shared_ptr<Sdk>& sdk, AdKind kind, std::string unit) {
    const bool rewarded = kind == AdKind::Rewarded;
    // An ad is two objects: this record, shared by the methods below, and the Java object that
    // carries those methods. It can be made with nothing loaded; show() and isReady() look at the
    // placement when they are called.
    auto ad = std::make_shared<Ad>();
    ad->kind = kind;
    ad->unit = std::move(unit);
    auto obj = std::make_shared<java::StandInObject>(rewarded ? kRewardAd : kInterstitialAd);
    ad->self = obj;
    std::weak_ptr<Sdk> weak = sdk;
    const char* listenerInterface = rewarded ? kRewardListener : kInterstitialListener;
    // The type check comes before the state is looked up, so a wrong listener throws ClassCast
    // even after Unregister. Null is accepted and removes the listener.
    obj->Def("setAdEventListener", [weak, ad, listenerInterface](Object listener) {
        if (!listener.IsNull() && !listener.IsInstanceOf(listenerInterface))
            throw java::JavaException::ClassCast(listener.ClassName() + " is not a " +
                                                 listenerInterface);
        if (auto s = weak.lock()) {
            std::lock_guard lock(s->mutex);
            ad->listener = std::move(listener);
        }
    });
    obj->Def("show", [weak, ad] { Show(weak, ad); });
    // Readiness belongs to the placement, not to the object. Two ads of one unit are both ready
    // after a load, and showing one makes the other unready until the next load ends.
    obj->Def("isReady", [weak, ad] {
        auto s = weak.lock();
        if (!s) return false;
        std::lock_guard lock(s->mutex);
        return !ad->shown && !ad->destroyed && s->PlacementOf(ad->kind, ad->unit).cached;
    });
    obj->Def("isShown", [weak, ad] {
        auto s = weak.lock();
        if (!s) return false;
        std::lock_guard lock(s->mutex);
        return ad->shown;
    });
    // With the state gone an ad counts as expired, while isReady and isShown answer false.
    obj->Def("isExpired", [weak, ad] {
        auto s = weak.lock();
        if (!s) return true;
        std::lock_guard lock(s->mutex);
        return ad->destroyed;
    });
    // True only for the first call. It drops the listener, so later events go nowhere, but calls
    // already queued carry their own copy and still run. The placement keeps its loaded ad for
    // another object.
    obj->Def("destory", [weak, ad] {
        auto s = weak.lock();
        if (!s) return false;
        std::lock_guard lock(s->mutex);
        const bool was = ad->destroyed;
        ad->destroyed = true;
        ad->listener = Object();
        return !was;
    });
    if (rewarded) {
        auto type = std::make_shared<java::StandInObject>("org.nimbo.quell.CustomEventType");
        type->Def("toString", [] { return std::string("STAND_IN"); });
        obj->Def("getCustomEventType", [type] { return Object(type); });
    }
    {
        // Replaces the ad made before it, so FireListener reaches only the newest one of each
        // kind.
        std::lock_guard lock(sdk->mutex);
        sdk->latest[static_cast<int>(kind)] = ad;
    }
    return Object(obj);
}

// A manager class: getInstance() gives its one manager object.
void AddManager(Sdk& sdk, const char* name, std::shared_ptr<java::StandInObject> manager) {
    auto cls = std::make_shared<java::StandInClass>(name);
    // Made once and captured, so getInstance() returns the same manager on each call, as a Java
    // singleton does.
    Object instance(std::move(manager));
    cls->Static("getInstance", [instance] { return instance; });
    java::ClassRegistry::Register(name, cls);
    // Unregister works from this list; a class left off it would stay in the registry and keep the
    // state alive.
    sdk.registered.emplace_back(name);
}

// A closure that captures `s` copies the shared pointer, although `s` is a reference here, so each
// manager owns the state while it exists. Taking the classes out of the registry is thus part of
// letting the state go. The methods that make ads capture it weakly and return a null object once
// it is gone.
void RegisterAds(const std::shared_ptr<Sdk>& sdk) {
    std::weak_ptr<Sdk> weak = sdk;
    const std::shared_ptr<Sdk>& s = sdk;

    auto reward = std::make_shared<java::StandInObject>(kRewardManager);
    reward->Def("preLoadAd", [s](Object, std::string unit) { s->Preload(AdKind::Rewarded, unit); });
    reward->Def("isCachedRewardAd",
                [s](std::string unit) { return s->IsCached(AdKind::Rewarded, unit); });
    reward->Def("getRewardAd", [weak](Object, std::string unit) {
        auto live = weak.lock();
        return live ? MakeAd(live, AdKind::Rewarded, std::move(unit)) : Object();
    });
    // Threshold getters ignore their argument and take no lock, since the configuration is fixed
    // after Register.
    reward->Def("getBreakThroughFailCount",
                [s](Object) { return s->config.rewardBreakThroughFailCount; });
    AddManager(*s, kRewardManager, reward);

    auto inter = std::make_shared<java::StandInObject>(kInterstitialManager);
    inter->Def("preLoadAd",
               [s](Object, std::string unit) { s->Preload(AdKind::Interstitial, unit); });
    inter->Def("isCachedInterstitialAd",
               [s](std::string unit) { return s->IsCached(AdKind::Interstitial, unit); });
    inter->Def("getInterstitialAd", [weak](std::string unit) {
        auto live = weak.lock();
        return live ? MakeAd(live, AdKind::Interstitial, std::move(unit)) : Object();
    });
    inter->Def("getStartGameCount", [s](Object) { return s->config.startGameCount; });
    inter->Def("getPlayGameTime", [s](Object) { return s->config.playGameTime; });
    inter->Def("getFailGameCount", [s](Object) { return s->config.failGameCount; });
    inter->Def("getBreakThroughSuccessCount",
               [s](Object) { return s->config.breakThroughSuccessCount; });
    inter->Def("getBreakThroughFailCount", [s](Object) { return s->config.breakThroughFailCount; });
    AddManager(*s, kInterstitialManager, inter);

    auto banner = std::make_shared<java::StandInObject>(kBannerManager);
    banner->Def("loadBannerAd", [s] {
        std::lock_guard lock(s->mutex);
        ++s->figures.bannerLoads;
        // A banner has no load time or fill draw: loading it also shows it at once.
        s->bannerLoaded = s->bannerShown = true;
        s->cards.SetBanner(true);
    });
    banner->Def("setBannerAdShow", [s](bool show) {
        std::lock_guard lock(s->mutex);
        // Showing before any loadBannerAd leaves the banner hidden, and that request is not
        // remembered. The overlay is updated under the same lock, so it and the flag change
        // together.
        s->bannerShown = show && s->bannerLoaded;
        s->cards.SetBanner(s->bannerShown);
    });
    banner->Def("isBannerAdShow", [s] {
        std::lock_guard lock(s->mutex);
        return s->bannerShown;
    });
    // The configured switch for the play screen, independent of whether a banner is up now.
    banner->Def("isGameBannerShow", [s](Object) { return s->config.gameBannerShow; });
    AddManager(*s, kBannerManager, banner);
}

void RegisterAnalyticsAndConfig(const std::shared_ptr<Sdk>& sdk) {
    const std::shared_ptr<Sdk>& s = sdk;
    auto analytics = std::make_shared<java::StandInClass>(kAnalyticsUtil);
    // Each name gets two overloads, one with the kind alone and one with parameters. The closures
    // may keep `method` as a bare pointer because it points to a string literal.
    for (const char* method :
         {"logEvent", "logEventThenFlush", "logEventBeforeAgree", "logEventThenFlushBeforeAgree"}) {
        analytics->Static(method, [s, method](std::int32_t kind) {
            s->analytics.Event(engine::Time::time(), method, kind, {});
        });
        analytics->Static(method, [s, method](std::int32_t kind, Object params) {
            // A null argument is logged as an event without parameters; an object that is not a
            // bundle throws ClassCast before anything is logged.
            const BundleObject* bundle = BundleObject::Of(params);
            if (!params.IsNull() && !bundle)
                throw java::JavaException::ClassCast(params.ClassName() + " is not a " +
                                                     kBundleClass);
            s->analytics.Event(engine::Time::time(), method, kind,
                               bundle ? bundle->Entries() : AnalyticsLog::Params{});
        });
    }
    java::ClassRegistry::Register(kAnalyticsUtil, analytics);
    s->registered.emplace_back(kAnalyticsUtil);

    auto config = std::make_shared<java::StandInClass>(kLibConfig);
    // Answers from the combined flag, not from `config.isEurope`, so the start option counts too.
    config->Static("isEurope", [s] { return s->europe; });
    config->Static("onConsentAgree",
                   [s] { s->analytics.Consent(engine::Time::time(), "onConsentAgree", {}); });
    config->Static("setPersonalizedAdAgree", [s](bool agree) {
        s->analytics.Consent(engine::Time::time(), "setPersonalizedAdAgree",
                             {{"agree_b", java::Value(agree)}});
    });
    java::ClassRegistry::Register(kLibConfig, config);
    s->registered.emplace_back(kLibConfig);

    auto utils = std::make_shared<java::StandInClass>(kUtils);
    utils->Static(
        "getCloudFileContent", [s](std::optional<std::string> file) -> std::optional<std::string> {
            const std::string name = file.value_or("");
            bool listed = false;
            // The match is exact and the configured list decides: "plimby.prop" is read from
            // "sdk/plimby.prop", while an unlisted name gives the game null and a log line with at
            // most 64 bytes of it.
            for (const std::string& f : s->config.cloudFiles) listed = listed || f == name;
            if (!listed || !IsPlainFileName(name)) {
                engine::Log::Warning("sdk: no cloud file named \"" + name.substr(0, 64) + "\"");
                return std::nullopt;
            }
            return engine::Resources::LoadText(kCloudFolder + name);
        });
    java::ClassRegistry::Register(kUtils, utils);
    s->registered.emplace_back(kUtils);

    // The bundle class goes on the list only when the call returns true.
    if (RegisterBundleClass()) s->registered.emplace_back(kBundleClass);
}

// The configuration document's text and its name for the log, or nothing.
std::optional<std::string> ConfigText(const Options& o, std::string& source) {
    // A file named in the options is the only source then: if it cannot be opened, the shipped
    // document is not tried and the defaults apply. `source` is set before the read so that
    // Register can name it in the warning.
    if (o.configFile) {
        source = "'" + *o.configFile + "'";
        std::ifstream in(*o.configFile, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    source = "Resources/sdk/sdk-config.json";
    return engine::Resources::LoadText("sdk/sdk-config");
}

}  // namespace

void Register(Options options) {
    // The old registration goes first. Both use the same class names, so taking it down later
    // would remove the new classes.
    Unregister();
    std::string source;
    const std::optional<std::string> text = ConfigText(options, source);
    SdkConfig config;
    if (text) {
        config = SdkConfig::Parse(*text, source);
    } else {
        engine::Log::Warning("sdk config " + source +
                             " cannot be read; every field keeps its default");
    }
    auto sdk = std::make_shared<Sdk>(std::move(config), options.europe, options.seed,
                                     options.analyticsLog);
    RegisterAds(sdk);
    RegisterAnalyticsAndConfig(sdk);
    // The overlay list gets a plain pointer into the state, so Unregister has to remove it before
    // the state can go.
    engine::Overlays::Add(&sdk->cards);
    std::lock_guard lock(LiveMutex());
    // Published last: until this line Current() is null, and the functions below answer as if
    // nothing were registered.
    Live() = std::move(sdk);
}

void Unregister() {
    std::shared_ptr<Sdk> sdk;
    {
        // The pointer is moved out under the lock and the rest runs without it. Destroying the
        // state makes the queued listener calls, and one that came back into Current() would
        // otherwise wait for this lock.
        std::lock_guard lock(LiveMutex());
        sdk = std::move(Live());
    }
    if (!sdk) return;
    // The local pointer keeps the state, and with it the overlay, alive until both the classes and
    // the overlay are taken out.
    for (const std::string& name : sdk->registered) java::ClassRegistry::Unregister(name);
    engine::Overlays::Remove(&sdk->cards);
    // The listener thread makes its last calls and stops when the state goes; an ad the game
    // still holds keeps only a weak link.
}

bool IsRegistered() {
    return Current() != nullptr;
}

void BeginFrame() {
    // Marks the start of a frame for the listener thread; calls posted with When::NextFrame wait
    // for it.
    if (auto sdk = Current()) sdk->listeners.Sync();
}

AdCardOverlay* Cards() {
    auto sdk = Current();
    // The pointer leads into the live state and outlives the local copy only because Live() still
    // holds it. Fetch it anew after Register or Unregister.
    return sdk ? &sdk->cards : nullptr;
}

SdkConfig Config() {
    auto sdk = Current();
    return sdk ? sdk->config : SdkConfig{};
}

Figures GetFigures() {
    auto sdk = Current();
    if (!sdk) return {};
    std::lock_guard lock(sdk->mutex);
    // The last three figures have their source elsewhere and are filled into the copy, so the
    // stored struct does not carry them up to date.
    Figures f = sdk->figures;
    f.bannerShown = sdk->bannerShown;
    f.analyticsEvents = sdk->analytics.Events();
    f.listenerErrors = sdk->listeners.Errors();
    return f;
}

std::vector<std::string> AnalyticsLines() {
    auto sdk = Current();
    return sdk ? sdk->analytics.Lines() : std::vector<std::string>{};
}

// Sends an event to the newest ad of the kind, shown or not. False means there is no registration,
// no ad or no listener; true means only that the call was posted, not that it has run.
bool FireListener(AdKind kind, std::string_view method) {
    auto sdk = Current();
    if (!sdk) return false;
    Object listener, self;
    {
        std::lock_guard lock(sdk->mutex);
        const std::shared_ptr<Ad>& ad = sdk->latest[static_cast<int>(kind)];
        if (!ad || ad->listener.IsNull()) return false;
        listener = ad->listener;
        self = Object(ad->self.lock());
    }
    // Posted after the lock is released, from copies, so the listener can call back into the ad or
    // its manager.
    PostCall(*sdk, listener, self, std::string(method), When::AtOnce);
    return true;
}

}  // namespace platform::sdk
