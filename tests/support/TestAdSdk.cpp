// The ad SDK double: one State behind every registered class, guarded by one lock, and a
// worker thread that makes the listener calls. Ads keep only a weak link to the State, which
// holds them, so nothing keeps itself alive.
#include "tests/support/TestAdSdk.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>

#include "game/ads/QeltConst.h"

namespace testsdk {

using java::Object;
using java::Value;
using Qelt::QeltConst;

namespace {
constexpr std::string_view kRewardAdClass = "org.nimbo.quell.reward.RewardAd";
constexpr std::string_view kInterstitialAdClass = "org.nimbo.quell.interstitial.InterstitialAd";

const std::string_view kRewardUnits[] = {
    QeltConst::reward_dead_unit_id, QeltConst::reward_revive_unit_id,
    QeltConst::reward_collection_unit_id, QeltConst::reward_breakThrFail_unit_id};
const std::string_view kInterstitialUnits[] = {QeltConst::interstitial_lose_unit_id,
                                               QeltConst::interstitial_level_unit_id};

// A parameter bundle keeping its puts in order.
class Bundle : public java::StandInObject {
public:
    Bundle() : StandInObject(std::string(Qelt::AndroidConst::package_bundle)) {
        Def("putString", [this](std::string key, std::optional<std::string> value) {
            entries.emplace_back(std::move(key), Value(std::move(value)));
        });
        Def("putInt", [this](std::string key, std::int32_t value) {
            entries.emplace_back(std::move(key), Value(value));
        });
    }
    std::vector<std::pair<std::string, Value>> entries;  // main thread only
};
}  // namespace

std::string AnalyticsEvent::Name() const {
    for (const auto& [key, value] : params) {
        if (key == QeltConst::QeltEX_CLICK_NAME_STRING && value.Fits<std::string>())
            return value.as<std::string>();
    }
    return {};
}

// One ad handed out by a manager.
struct AdRecord {
    bool reward = true;
    std::string unit;
    Object self;      // the Java ad object
    Object listener;  // as set by setAdEventListener; null until then
    bool shown = false;
    bool destroyed = false;
};

struct TestAdSdk::State {
    mutable std::mutex mutex;  // guards everything below except the call counter and queue
    bool rewardFill = false;
    bool interstitialFill = false;
    std::set<std::string, std::less<>> rewardCached, interstitialCached;
    std::map<std::string, bool, std::less<>> rewardFillOf, interstitialFillOf;  // overrides

    static bool Fill(const std::map<std::string, bool, std::less<>>& of, bool fill,
                     std::string_view unit) {
        auto it = of.find(unit);
        return it == of.end() ? fill : it->second;
    }
    RewardOutcome outcome = RewardOutcome::RewardThenClose;
    bool interstitialManual = false;
    bool click = false;
    RemoteValues remote;
    bool europe = false;
    std::optional<std::string> cloudFile;

    std::vector<AnalyticsEvent> analytics;
    std::vector<std::string> rewardPreloads, interstitialPreloads, rewardShows, interstitialShows;
    int failedShows = 0;
    int listenerErrors = 0;
    int bannerLoads = 0;
    bool bannerShown = false;
    int consentAgree = 0;
    std::optional<bool> personalized;
    std::vector<std::shared_ptr<AdRecord>> rewardAds, interstitialAds;
    // Calls on every class and object, shared with the ad objects the game may outlive us with.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);

    // The SDK thread's queue.
    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<std::function<void()>> queue;
    bool busy = false;  // a task is running
    bool stopping = false;

    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(queueMutex);
            if (stopping) return;
            queue.push_back(std::move(task));
        }
        queueChanged.notify_all();
    }

    void Work() {
        std::unique_lock lock(queueMutex);
        for (;;) {
            queueChanged.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping, everything run
            std::function<void()> task = std::move(queue.front());
            queue.pop_front();
            busy = true;
            lock.unlock();
            task();
            lock.lock();
            busy = false;
            queueChanged.notify_all();
        }
    }

    // Calls one listener method of `ad` on the current (SDK) thread.
    void CallListener(const std::shared_ptr<AdRecord>& ad, AdEvent event) {
        Object listener, self;
        {
            std::lock_guard lock(mutex);
            listener = ad->listener;
            self = ad->self;
        }
        if (listener.IsNull()) return;
        try {
            if (ad->reward) {
                switch (event) {
                    case AdEvent::Shown:
                        listener.Call("onRewardAdImpression", self);
                        break;
                    case AdEvent::Clicked:
                        listener.Call("onRewardAdClicked", self);
                        break;
                    case AdEvent::Rewarded: {
                        auto term = std::make_shared<java::StandInObject>(
                            "org.nimbo.quell.reward.RewardTerm");
                        term->Def("toString", [] { return std::string("RewardTerm(1)"); });
                        listener.Call("onRewarded", Object(term));
                        break;
                    }
                    case AdEvent::Closed:
                        listener.Call("onRewardAdClosed");
                        break;
                }
            } else {
                switch (event) {
                    case AdEvent::Shown:
                        listener.Call("onInterstitialAdShow", self);
                        break;
                    case AdEvent::Clicked:
                        listener.Call("onInterstitialAdClicked", self);
                        break;
                    case AdEvent::Rewarded:
                        break;  // interstitials pay nothing
                    case AdEvent::Closed:
                        listener.Call("onInterstitialAdClosed");
                        break;
                }
            }
        } catch (const java::JavaException&) {
            std::lock_guard lock(mutex);
            ++listenerErrors;
        }
    }

    // show() on an ad: uses its placement up and queues what the ad then reports.
    void Show(const std::shared_ptr<AdRecord>& ad, const std::shared_ptr<State>& self) {
        std::vector<AdEvent> events;
        {
            std::lock_guard lock(mutex);
            auto& cached = ad->reward ? rewardCached : interstitialCached;
            auto it = cached.find(ad->unit);
            if (it == cached.end() || ad->destroyed) {
                ++failedShows;
                return;
            }
            cached.erase(it);
            ad->shown = true;
            (ad->reward ? rewardShows : interstitialShows).push_back(ad->unit);
            const bool manual = ad->reward ? outcome == RewardOutcome::Manual : interstitialManual;
            if (manual) return;
            events.push_back(AdEvent::Shown);
            if (click) events.push_back(AdEvent::Clicked);
            if (!ad->reward) {
                events.push_back(AdEvent::Closed);
            } else if (outcome == RewardOutcome::RewardThenClose) {
                events.push_back(AdEvent::Rewarded);
                events.push_back(AdEvent::Closed);
            } else if (outcome == RewardOutcome::CloseThenReward) {
                events.push_back(AdEvent::Closed);
                events.push_back(AdEvent::Rewarded);
            } else {
                events.push_back(AdEvent::Closed);
            }
        }
        std::weak_ptr<State> weak = self;
        Post([weak, ad, events] {
            if (auto state = weak.lock())
                for (AdEvent e : events) state->CallListener(ad, e);
        });
    }
};

namespace {
// A class and an object that count every call made on them.
class CountingClass : public java::StandInClass {
public:
    CountingClass(std::string name, std::shared_ptr<std::atomic<int>> calls)
        : StandInClass(std::move(name)), calls(std::move(calls)) {}
    Value InvokeStatic(std::string_view method, std::span<const Value> args) override {
        ++*calls;
        return StandInClass::InvokeStatic(method, args);
    }

private:
    std::shared_ptr<std::atomic<int>> calls;
};

class CountingObject : public java::StandInObject {
public:
    CountingObject(std::string name, std::shared_ptr<std::atomic<int>> calls)
        : StandInObject(std::move(name)), calls(std::move(calls)) {}
    Value Invoke(std::string_view method, std::span<const Value> args) override {
        ++*calls;
        return StandInObject::Invoke(method, args);
    }

private:
    std::shared_ptr<std::atomic<int>> calls;
};
}  // namespace

TestAdSdk::TestAdSdk() : state(std::make_shared<State>()) {
    RegisterClasses();
    worker = std::thread([s = state] { s->Work(); });
}

TestAdSdk::~TestAdSdk() {
    {
        std::lock_guard lock(state->queueMutex);
        state->stopping = true;
    }
    state->queueChanged.notify_all();
    worker.join();
    for (const std::string& name : registered) java::ClassRegistry::Unregister(name);
}

void TestAdSdk::RegisterClasses() {
    const std::shared_ptr<State> s = state;
    const std::shared_ptr<std::atomic<int>> calls = s->calls;
    auto add = [this](std::shared_ptr<java::StandInClass> cls) {
        std::string name = cls->Name();
        registered.push_back(name);
        java::ClassRegistry::Register(std::move(name), std::move(cls));
    };
    auto singleton = [&](std::string_view name, std::shared_ptr<CountingObject> manager) {
        auto cls = std::make_shared<CountingClass>(std::string(name), calls);
        cls->Static("getInstance", [manager] { return Object(manager); });
        add(cls);
    };

    // The activity the SDK calls are given, on a phone that vibrates quietly.
    auto activity = std::make_shared<java::StandInObject>("android.app.Activity");
    auto vibrator = std::make_shared<java::StandInObject>("android.os.Vibrator");
    vibrator->Def("vibrate", [](std::int64_t) {});
    auto application = std::make_shared<java::StandInObject>("android.app.Application");
    application->Def("getSystemService", [vibrator](std::string) { return Object(vibrator); });
    activity->Def("getApplication", [application] { return Object(application); });
    auto activityClass =
        std::make_shared<java::StandInClass>(std::string(java::kActivityClassName));
    activityClass->Field(std::string(java::kActivityField), Value::Kind::Object, Object(activity));
    add(activityClass);

    // A new ad object of one kind, kept in the State's list.
    auto makeAd = [weak = std::weak_ptr<State>(s), calls](bool reward, std::string unit) {
        auto record = std::make_shared<AdRecord>();
        record->reward = reward;
        record->unit = std::move(unit);
        auto obj = std::make_shared<CountingObject>(
            std::string(reward ? kRewardAdClass : kInterstitialAdClass), calls);
        AdRecord* raw = record.get();
        obj->Def("setAdEventListener", [weak, raw](Object listener) {
            if (auto st = weak.lock()) {
                std::lock_guard lock(st->mutex);
                raw->listener = std::move(listener);
            }
        });
        obj->Def("show", [weak, raw] {
            auto st = weak.lock();
            if (!st) return;
            std::shared_ptr<AdRecord> ad;
            {
                std::lock_guard lock(st->mutex);
                for (auto& list : {&st->rewardAds, &st->interstitialAds})
                    for (auto& a : *list)
                        if (a.get() == raw) ad = a;
            }
            if (ad) st->Show(ad, st);
        });
        auto flag = [weak, raw](bool AdRecord::*field) {
            return [weak, raw, field] {
                auto st = weak.lock();
                if (!st) return false;
                std::lock_guard lock(st->mutex);
                return raw->*field;
            };
        };
        obj->Def("isShown", flag(&AdRecord::shown));
        obj->Def("isExpired", [] { return false; });
        obj->Def("isReady", [weak, raw] {
            auto st = weak.lock();
            if (!st) return false;
            std::lock_guard lock(st->mutex);
            const auto& cached = raw->reward ? st->rewardCached : st->interstitialCached;
            return !raw->destroyed && cached.count(raw->unit) > 0;
        });
        obj->Def("destory", [weak, raw] {
            auto st = weak.lock();
            if (!st) return false;
            std::lock_guard lock(st->mutex);
            raw->destroyed = true;
            return true;
        });
        if (reward) {
            auto type = std::make_shared<java::StandInObject>("org.nimbo.quell.CustomEventType");
            type->Def("toString", [] { return std::string("TEST_REWARD"); });
            obj->Def("getCustomEventType", [type] { return Object(type); });
        }
        record->self = Object(obj);
        Object result = record->self;
        if (auto st = weak.lock()) {
            std::lock_guard lock(st->mutex);
            (reward ? st->rewardAds : st->interstitialAds).push_back(std::move(record));
        }
        return result;
    };

    // Rewarded videos.
    auto rewardManager =
        std::make_shared<CountingObject>(std::string(QeltConst::package_ADRewardManager), calls);
    rewardManager->Def("preLoadAd", [s](Object, std::string unit) {
        std::lock_guard lock(s->mutex);
        s->rewardPreloads.push_back(unit);
        if (State::Fill(s->rewardFillOf, s->rewardFill, unit))
            s->rewardCached.insert(std::move(unit));
    });
    rewardManager->Def("isCachedRewardAd", [s](std::string unit) {
        std::lock_guard lock(s->mutex);
        return s->rewardCached.count(unit) > 0;
    });
    rewardManager->Def("getRewardAd", [makeAd](Object, std::string unit) {
        return makeAd(true, std::move(unit));
    });
    rewardManager->Def("getBreakThroughFailCount", [s](Object) {
        std::lock_guard lock(s->mutex);
        return s->remote.rewardBreakThroughFailCount;
    });
    singleton(QeltConst::package_ADRewardManager, rewardManager);

    // Interstitials and the remote thresholds.
    auto interstitialManager = std::make_shared<CountingObject>(
        std::string(QeltConst::package_ADInterstitialManager), calls);
    interstitialManager->Def("preLoadAd", [s](Object, std::string unit) {
        std::lock_guard lock(s->mutex);
        s->interstitialPreloads.push_back(unit);
        if (State::Fill(s->interstitialFillOf, s->interstitialFill, unit))
            s->interstitialCached.insert(std::move(unit));
    });
    interstitialManager->Def("isCachedInterstitialAd", [s](std::string unit) {
        std::lock_guard lock(s->mutex);
        return s->interstitialCached.count(unit) > 0;
    });
    interstitialManager->Def("getInterstitialAd",
                             [makeAd](std::string unit) { return makeAd(false, std::move(unit)); });
    auto remote = [s](int RemoteValues::*field) {
        return [s, field](Object) {
            std::lock_guard lock(s->mutex);
            return s->remote.*field;
        };
    };
    interstitialManager->Def("getStartGameCount", remote(&RemoteValues::startGameCount));
    interstitialManager->Def("getPlayGameTime", remote(&RemoteValues::playGameTime));
    interstitialManager->Def("getFailGameCount", remote(&RemoteValues::failGameCount));
    interstitialManager->Def("getBreakThroughSuccessCount",
                             remote(&RemoteValues::breakThroughSuccessCount));
    interstitialManager->Def("getBreakThroughFailCount",
                             remote(&RemoteValues::breakThroughFailCount));
    singleton(QeltConst::package_ADInterstitialManager, interstitialManager);

    // The banner.
    auto banner =
        std::make_shared<CountingObject>(std::string(QeltConst::package_BannerManager), calls);
    banner->Def("loadBannerAd", [s] {
        std::lock_guard lock(s->mutex);
        ++s->bannerLoads;
        s->bannerShown = true;
    });
    banner->Def("setBannerAdShow", [s](bool show) {
        std::lock_guard lock(s->mutex);
        s->bannerShown = show;
    });
    banner->Def("isBannerAdShow", [s] {
        std::lock_guard lock(s->mutex);
        return s->bannerShown;
    });
    banner->Def("isGameBannerShow", [s](Object) {
        std::lock_guard lock(s->mutex);
        return s->remote.gameBannerShow;
    });
    singleton(QeltConst::package_BannerManager, banner);

    // Analytics, with its bundle.
    auto bundle =
        std::make_shared<java::StandInClass>(std::string(Qelt::AndroidConst::package_bundle));
    bundle->Constructor([] { return Object(std::make_shared<Bundle>()); });
    add(bundle);
    auto analytics =
        std::make_shared<CountingClass>(std::string(QeltConst::package_QeltAnalyticsUtil), calls);
    for (const char* method :
         {"logEvent", "logEventThenFlush", "logEventBeforeAgree", "logEventThenFlushBeforeAgree"}) {
        analytics->Static(method, [s, method](std::int32_t kind) {
            std::lock_guard lock(s->mutex);
            s->analytics.push_back({method, kind, {}});
        });
        analytics->Static(method, [s, method](std::int32_t kind, Object params) {
            AnalyticsEvent event{method, kind, {}};
            if (auto* b = dynamic_cast<Bundle*>(params.Impl().get())) event.params = b->entries;
            std::lock_guard lock(s->mutex);
            s->analytics.push_back(std::move(event));
        });
    }
    add(analytics);

    // Consent and the remote file.
    auto config =
        std::make_shared<CountingClass>(std::string(QeltConst::package_QeltConfig), calls);
    config->Static("isEurope", [s] {
        std::lock_guard lock(s->mutex);
        return s->europe;
    });
    config->Static("onConsentAgree", [s] {
        std::lock_guard lock(s->mutex);
        ++s->consentAgree;
    });
    config->Static("setPersonalizedAdAgree", [s](bool agree) {
        std::lock_guard lock(s->mutex);
        s->personalized = agree;
    });
    add(config);
    auto utils = std::make_shared<CountingClass>(std::string(QeltConst::package_Qelt_JUtil), calls);
    utils->Static("getCloudFileContent", [s](std::string file) -> std::optional<std::string> {
        std::lock_guard lock(s->mutex);
        if (file != "plimby.prop") return std::nullopt;
        return s->cloudFile;
    });
    add(utils);
}

// ---- configuration ---------------------------------------------------------------------------

void TestAdSdk::SetRewardAvailable(bool available) {
    std::lock_guard lock(state->mutex);
    state->rewardFill = available;
    state->rewardFillOf.clear();
    state->rewardCached.clear();
    if (available)
        for (std::string_view unit : kRewardUnits) state->rewardCached.emplace(unit);
}

void TestAdSdk::SetInterstitialAvailable(bool available) {
    std::lock_guard lock(state->mutex);
    state->interstitialFill = available;
    state->interstitialFillOf.clear();
    state->interstitialCached.clear();
    if (available)
        for (std::string_view unit : kInterstitialUnits) state->interstitialCached.emplace(unit);
}

void TestAdSdk::SetRewardAvailable(std::string_view unit, bool available) {
    {
        std::lock_guard lock(state->mutex);
        state->rewardFillOf[std::string(unit)] = available;
    }
    SetRewardCached(unit, available);
}

void TestAdSdk::SetInterstitialAvailable(std::string_view unit, bool available) {
    {
        std::lock_guard lock(state->mutex);
        state->interstitialFillOf[std::string(unit)] = available;
    }
    SetInterstitialCached(unit, available);
}

void TestAdSdk::SetRewardCached(std::string_view unit, bool cached) {
    std::lock_guard lock(state->mutex);
    if (cached)
        state->rewardCached.emplace(unit);
    else if (auto it = state->rewardCached.find(unit); it != state->rewardCached.end())
        state->rewardCached.erase(it);
}

void TestAdSdk::SetInterstitialCached(std::string_view unit, bool cached) {
    std::lock_guard lock(state->mutex);
    if (cached)
        state->interstitialCached.emplace(unit);
    else if (auto it = state->interstitialCached.find(unit); it != state->interstitialCached.end())
        state->interstitialCached.erase(it);
}

void TestAdSdk::SetRewardOutcome(RewardOutcome outcome) {
    std::lock_guard lock(state->mutex);
    state->outcome = outcome;
}

void TestAdSdk::SetInterstitialManual(bool manual) {
    std::lock_guard lock(state->mutex);
    state->interstitialManual = manual;
}

void TestAdSdk::SetClickOnShow(bool click) {
    std::lock_guard lock(state->mutex);
    state->click = click;
}

void TestAdSdk::SetRemoteValues(const RemoteValues& values) {
    std::lock_guard lock(state->mutex);
    state->remote = values;
}

void TestAdSdk::SetEurope(bool europe) {
    std::lock_guard lock(state->mutex);
    state->europe = europe;
}

void TestAdSdk::SetCloudFile(std::optional<std::string> text) {
    std::lock_guard lock(state->mutex);
    state->cloudFile = std::move(text);
}

// ---- driving ---------------------------------------------------------------------------------

void TestAdSdk::FireReward(AdEvent event, int ad) {
    std::weak_ptr<State> weak = state;
    state->Post([weak, event, ad] {
        auto s = weak.lock();
        if (!s) return;
        std::shared_ptr<AdRecord> record;
        {
            std::lock_guard lock(s->mutex);
            const int n = static_cast<int>(s->rewardAds.size());
            const int i = ad < 0 ? n - 1 : ad;
            if (i >= 0 && i < n) record = s->rewardAds[static_cast<std::size_t>(i)];
        }
        if (record) s->CallListener(record, event);
    });
}

void TestAdSdk::FireInterstitial(AdEvent event, int ad) {
    std::weak_ptr<State> weak = state;
    state->Post([weak, event, ad] {
        auto s = weak.lock();
        if (!s) return;
        std::shared_ptr<AdRecord> record;
        {
            std::lock_guard lock(s->mutex);
            const int n = static_cast<int>(s->interstitialAds.size());
            const int i = ad < 0 ? n - 1 : ad;
            if (i >= 0 && i < n) record = s->interstitialAds[static_cast<std::size_t>(i)];
        }
        if (record) s->CallListener(record, event);
    });
}

void TestAdSdk::Post(std::function<void()> task) {
    state->Post(std::move(task));
}

void TestAdSdk::WaitIdle() {
    std::unique_lock lock(state->queueMutex);
    state->queueChanged.wait(lock, [this] { return state->queue.empty() && !state->busy; });
}

// ---- records ---------------------------------------------------------------------------------

std::vector<AnalyticsEvent> TestAdSdk::Analytics() const {
    std::lock_guard lock(state->mutex);
    return state->analytics;
}

std::vector<std::string> TestAdSdk::Events() const {
    std::vector<std::string> names;
    for (const AnalyticsEvent& e : Analytics()) {
        std::string name = e.Name();
        if (!name.empty()) names.push_back(std::move(name));
    }
    return names;
}

bool TestAdSdk::Sent(std::string_view name) const {
    return Count(name) > 0;
}

int TestAdSdk::Count(std::string_view name) const {
    const std::vector<std::string> names = Events();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

void TestAdSdk::ClearRecords() {
    std::lock_guard lock(state->mutex);
    state->analytics.clear();
    state->rewardPreloads.clear();
    state->interstitialPreloads.clear();
    state->rewardShows.clear();
    state->interstitialShows.clear();
    state->failedShows = 0;
    state->listenerErrors = 0;
    state->bannerLoads = 0;
    state->consentAgree = 0;
}

std::vector<std::string> TestAdSdk::RewardPreloads() const {
    std::lock_guard lock(state->mutex);
    return state->rewardPreloads;
}
std::vector<std::string> TestAdSdk::InterstitialPreloads() const {
    std::lock_guard lock(state->mutex);
    return state->interstitialPreloads;
}
std::vector<std::string> TestAdSdk::RewardShows() const {
    std::lock_guard lock(state->mutex);
    return state->rewardShows;
}
std::vector<std::string> TestAdSdk::InterstitialShows() const {
    std::lock_guard lock(state->mutex);
    return state->interstitialShows;
}
int TestAdSdk::FailedShows() const {
    std::lock_guard lock(state->mutex);
    return state->failedShows;
}
int TestAdSdk::ListenerErrors() const {
    std::lock_guard lock(state->mutex);
    return state->listenerErrors;
}
bool TestAdSdk::IsRewardCached(std::string_view unit) const {
    std::lock_guard lock(state->mutex);
    return state->rewardCached.find(unit) != state->rewardCached.end();
}
bool TestAdSdk::IsInterstitialCached(std::string_view unit) const {
    std::lock_guard lock(state->mutex);
    return state->interstitialCached.find(unit) != state->interstitialCached.end();
}
int TestAdSdk::BannerLoads() const {
    std::lock_guard lock(state->mutex);
    return state->bannerLoads;
}
bool TestAdSdk::BannerShown() const {
    std::lock_guard lock(state->mutex);
    return state->bannerShown;
}
int TestAdSdk::ConsentAgreeCalls() const {
    std::lock_guard lock(state->mutex);
    return state->consentAgree;
}
std::optional<bool> TestAdSdk::PersonalizedAdAgree() const {
    std::lock_guard lock(state->mutex);
    return state->personalized;
}
int TestAdSdk::CallCount() const {
    return state->calls->load();
}

}  // namespace testsdk
