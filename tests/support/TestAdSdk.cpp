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

// The whole-kind switch marks just these placements cached. A placement missing here can still
// become cached through preLoadAd or through the per-placement setters.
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

// Takes the first parameter that has the click-name key and holds a string; a match of another
// type is passed over and the search goes on. With none it gives "", which Events() uses to leave
// the event out.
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

// What the SDK keeps for one kind of ad (rewarded videos, or interstitials).
struct AdKind {
    // Decides whether preLoadAd caches a placement that has no entry of its own in `fillOf`.
    bool fill = false;
    std::map<std::string, bool, std::less<>> fillOf;  // per placement, ahead of `fill`
    // Placements with an ad ready. Readiness belongs to the placement, not to one ad object, and a
    // successful show() takes the placement out again.
    std::set<std::string, std::less<>> cached;
    // `preloads` gets every request, filled or not; `shows` gets just the shows that went through,
    // the others being counted in State::failedShows.
    std::vector<std::string> preloads, shows;
    std::vector<std::string> cacheChecks;  // placements asked about by isCached..., in order
    // Grows with each ad handed out and is not trimmed, not even by ClearRecords(), so an ad's
    // index stays valid and the raw record pointers held by the ad objects stay good while the
    // State lives.
    std::vector<std::shared_ptr<AdRecord>> ads;

    // The placement's own entry wins over the general switch: with `fill` true and fillOf {"a":
    // false}, "a" gets no ad and "b" does.
    bool Fills(std::string_view unit) const {
        auto it = fillOf.find(unit);
        return it == fillOf.end() ? fill : it->second;
    }
    // The kind's fill switch; every placement cached (true) or dropped (false).
    template <class Units>
    void SetAvailable(bool available, const Units& units) {
        // Drops the per-placement settings too, so a test that wants one exception must set the
        // whole kind first and the single placement afterwards.
        fill = available;
        fillOf.clear();
        cached.clear();
        if (available)
            for (std::string_view unit : units) cached.emplace(unit);
    }
    // Changes only what is cached now. The fill settings stay, so a later preLoadAd can cache a
    // dropped placement again. Caching one twice changes nothing.
    void SetCached(std::string_view unit, bool isCached) {
        if (isCached)
            cached.emplace(unit);
        else if (auto it = cached.find(unit); it != cached.end())
            cached.erase(it);
    }
    bool IsCached(std::string_view unit) const { return cached.find(unit) != cached.end(); }
    // The ad handed out `i`-th (-1: the latest), or null.
    std::shared_ptr<AdRecord> Ad(int i) const {
        // The signed count keeps the comparisons with negative values right. With three ads, -1
        // becomes 2 and 3 gives null; with no ads, -1 stays -1 and gives null too.
        const int n = static_cast<int>(ads.size());
        if (i < 0) i = n - 1;
        return i >= 0 && i < n ? ads[static_cast<std::size_t>(i)] : nullptr;
    }
};

// The two locks are never held together: show() lets go of `mutex` before it posts, and tasks run
// with `queueMutex` released. Neither lock is recursive, so a method that takes one must not be
// called with that lock held.
struct TestAdSdk::State {
    mutable std::mutex mutex;  // guards everything below except the call counter and queue
    AdKind reward, interstitial;
    AdKind& KindOf(const AdRecord& ad) { return ad.reward ? reward : interstitial; }

    // Read when show() is called, as are `interstitialManual` and `click`; a later change does not
    // alter the events of an ad already shown.
    RewardOutcome outcome = RewardOutcome::RewardThenClose;
    bool interstitialManual = false;
    bool click = false;
    bool handOutAds = true;
    bool bannerManagerNull = false;  // BannerAdManager.getInstance() answers null
    RemoteValues remote;
    bool europe = false;
    std::optional<std::string> cloudFile;

    std::vector<AnalyticsEvent> analytics;
    // Counts show() calls on an ad that was destroyed or whose placement was not cached.
    int failedShows = 0;
    int listenerErrors = 0;
    int bannerLoads = 0;
    bool bannerShown = false;
    int consentAgree = 0;
    // Empty until the game calls setPersonalizedAdAgree, so a test can tell "never asked" from
    // "refused".
    std::optional<bool> personalized;
    // Calls on every class and object, shared with the ad objects the game may outlive us with.
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);

    // The SDK thread's queue.
    std::mutex queueMutex;
    // Shared by two kinds of waiter, the worker wanting a task and WaitIdle() wanting none left.
    // This is why every signal is notify_all: notify_one could wake the wrong one and leave the
    // other asleep.
    std::condition_variable queueChanged;
    std::deque<std::function<void()>> queue;
    bool busy = false;  // a task is running
    bool stopping = false;

    // Can be called from any thread, also from inside a running task; that new task then runs
    // after the current one. Once `stopping` is set, new tasks are dropped silently.
    void Post(std::function<void()> task) {
        {
            std::lock_guard lock(queueMutex);
            if (stopping) return;
            queue.push_back(std::move(task));
        }
        queueChanged.notify_all();
    }

    // The worker's loop. Tasks run one at a time in the order posted, and those queued before the
    // stop are still run, because the loop ends only on an empty queue. A task must not let an
    // exception out: leaving the thread function that way ends the process.
    void Work() {
        std::unique_lock lock(queueMutex);
        for (;;) {
            queueChanged.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping, everything run
            std::function<void()> task = std::move(queue.front());
            queue.pop_front();
            // Set before the lock is released; otherwise WaitIdle() would see an empty queue and
            // return while the last task is still running.
            busy = true;
            // The task runs unlocked so that it can post further tasks and other threads can queue
            // theirs meanwhile.
            lock.unlock();
            task();
            lock.lock();
            busy = false;
            // Wakes WaitIdle(), whose condition can become true only here, after `busy` has been
            // cleared.
            queueChanged.notify_all();
        }
    }

    // Calls one listener method of `ad` on the current (SDK) thread.
    void CallListener(const std::shared_ptr<AdRecord>& ad, AdEvent event) {
        // Both are copied under the lock and used after it is released, since a listener may call
        // straight back into the SDK (preLoadAd, isReady), which takes the same lock. The listener
        // is looked up at the time of the event, so one set after show() but before the worker
        // gets here is still called.
        Object listener, self;
        {
            std::lock_guard lock(mutex);
            listener = ad->listener;
            self = ad->self;
        }
        // An ad without a listener loses the event; it is not kept for a listener set later.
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
                        // onRewarded gets a reward term rather than the ad, unlike the shown and
                        // clicked calls; the closed calls take no argument.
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
            // The exception stops here, so the worker goes on and the ad's remaining events are
            // still delivered. Tests read the count through ListenerErrors().
            std::lock_guard lock(mutex);
            ++listenerErrors;
        }
    }

    // show() on an ad: uses its placement up and queues what the ad then reports.
    void Show(const std::shared_ptr<AdRecord>& ad, const std::shared_ptr<State>& self) {
        // Filled under the lock and posted after it. For a rewarded video with `click` on and
        // RewardThenClose the list becomes Shown, Clicked, Rewarded, Closed; with `click` off and
        // CloseThenReward it becomes Shown, Closed, Rewarded.
        std::vector<AdEvent> events;
        {
            std::lock_guard lock(mutex);
            AdKind& kind = KindOf(*ad);
            // A failed show is only counted: no event is queued, and `shown` and `shows` stay as
            // they were.
            if (!kind.IsCached(ad->unit) || ad->destroyed) {
                ++failedShows;
                return;
            }
            // The placement is used up, so a second show() fails until it is cached again, even
            // through another ad object of the same placement.
            kind.SetCached(ad->unit, false);
            ad->shown = true;
            kind.shows.push_back(ad->unit);
            const bool manual = ad->reward ? outcome == RewardOutcome::Manual : interstitialManual;
            // In manual mode the show is already recorded by now, but no event follows by itself;
            // the test sends each one with FireReward() or FireInterstitial().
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
        // The task sits in the State's own queue, so a strong pointer in it would make the State
        // hold itself for as long as the task waits.
        std::weak_ptr<State> weak = self;
        // All events of one show go into a single task, so that no other posted task can run
        // between them.
        Post([weak, ad, events] {
            if (auto state = weak.lock())
                for (AdEvent e : events) state->CallListener(ad, e);
        });
    }

    // Calls the listener of one kind's `i`-th ad (-1: the latest) on the SDK thread.
    static void Fire(const std::shared_ptr<State>& self, AdKind State::*kind, AdEvent event,
                     int i) {
        // Only the index is handed over. The ad is looked up when the task runs, so -1 means the
        // latest ad at that moment, not at the moment of the call. Whether the ad was ever shown
        // is not checked.
        std::weak_ptr<State> weak = self;
        self->Post([weak, kind, event, i] {
            auto s = weak.lock();
            if (!s) return;
            std::shared_ptr<AdRecord> record;
            {
                std::lock_guard lock(s->mutex);
                record = ((*s).*kind).Ad(i);
            }
            if (record) s->CallListener(record, event);
        });
    }
};

namespace {
// A class and an object that count every call made on them.
class CountingClass : public java::StandInClass {
public:
    // The counter is shared rather than borrowed from the State, because the game may keep a class
    // or object longer than the State lives. It is atomic because calls can come from the game's
    // thread and from the worker.
    CountingClass(std::string name, std::shared_ptr<std::atomic<int>> calls)
        : StandInClass(std::move(name)), calls(std::move(calls)) {}
    Value InvokeStatic(std::string_view method, std::span<const Value> args) override {
        // Counted before the call is carried out, so a call that throws is counted as well.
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

// The classes are registered before the worker starts. The worker holds the State itself, not
// `this`.
TestAdSdk::TestAdSdk() : state(std::make_shared<State>()) {
    RegisterClasses();
    worker = std::thread([s = state] { s->Work(); });
}

// The order matters: stop accepting tasks, let the worker finish those already queued, and only
// then unregister the classes, so that the last listener calls still find them. It must not run on
// the SDK thread, since a thread cannot join itself.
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
        // The name is noted for the destructor, which unregisters exactly what was added here.
        registered.push_back(name);
        java::ClassRegistry::Register(std::move(name), std::move(cls));
    };
    // Registers a class whose getInstance gives the same manager object each time. It captures by
    // reference and so is good only within this function; the inner function keeps its own copy of
    // the manager.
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
    // Any service name gets the vibrator.
    application->Def("getSystemService", [vibrator](std::string) { return Object(vibrator); });
    activity->Def("getApplication", [application] { return Object(application); });
    auto activityClass =
        std::make_shared<java::StandInClass>(std::string(java::kActivityClassName));
    activityClass->Field(std::string(java::kActivityField), Value::Kind::Object, Object(activity));
    add(activityClass);

    // A new ad object of one kind, kept in the State's list.
    auto makeAd = [weak = std::weak_ptr<State>(s), calls](bool reward, std::string unit) {
        if (auto st = weak.lock()) {
            std::lock_guard lock(st->mutex);
            // With handing out switched off the game gets a null ad and no record is made, so the
            // indexes used by FireReward() and FireInterstitial() do not move.
            if (!st->handOutAds) return Object();
        }
        auto record = std::make_shared<AdRecord>();
        record->reward = reward;
        record->unit = std::move(unit);
        auto obj = std::make_shared<CountingObject>(
            std::string(reward ? kRewardAdClass : kInterstitialAdClass), calls);
        // The ad's functions keep a raw pointer because the record owns the ad object through
        // `self`; a shared pointer would close a cycle. They use it only after `weak.lock()`
        // succeeds, as the State's list keeps the record alive.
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
            // Gets the owning pointer back from the list, since Show() needs one that lasts until
            // the queued events have run. The lock is let go before Show(), which takes it again.
            std::shared_ptr<AdRecord> ad;
            {
                std::lock_guard lock(st->mutex);
                for (const auto& a : st->KindOf(*raw).ads)
                    if (a.get() == raw) ad = a;
            }
            if (ad) st->Show(ad, st);
        });
        // Makes a getter for one of the record's flags; it answers false once the State is gone.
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
            // Follows the placement, not the ad's history: an ad handed out before its placement
            // was cached becomes ready with the preload, and a shown one is ready again when the
            // placement is cached anew.
            return !raw->destroyed && st->KindOf(*raw).IsCached(raw->unit);
        });
        obj->Def("destory", [weak, raw] {
            auto st = weak.lock();
            if (!st) return false;
            std::lock_guard lock(st->mutex);
            // The record stays in the list, so later ads keep their indexes. From now on show() on
            // this ad counts as failed and isReady is false.
            raw->destroyed = true;
            return true;
        });
        if (reward) {
            auto type = std::make_shared<java::StandInObject>("org.nimbo.quell.CustomEventType");
            type->Def("toString", [] { return std::string("TEST_REWARD"); });
            obj->Def("getCustomEventType", [type] { return Object(type); });
        }
        record->self = Object(obj);
        // Copied before the record is moved into the list below, after which `record` is empty.
        Object result = record->self;
        if (auto st = weak.lock()) {
            std::lock_guard lock(st->mutex);
            (reward ? st->reward : st->interstitial).ads.push_back(std::move(record));
        }
        return result;
    };

    // What both managers answer for their own kind: preloading a placement (cached at once
    // when there is fill) and whether one is cached.
    auto preload = [s](AdKind State::*kind) {
        // The first argument is ignored. The request is recorded even when there is no fill: with
        // `fill` true but this placement's own entry false, `preloads` grows and `cached` does
        // not.
        return [s, kind](Object, std::string unit) {
            std::lock_guard lock(s->mutex);
            AdKind& k = (*s).*kind;
            k.preloads.push_back(unit);
            if (k.Fills(unit)) k.cached.insert(std::move(unit));
        };
    };
    auto isCached = [s](AdKind State::*kind) {
        return [s, kind](std::string unit) {
            std::lock_guard lock(s->mutex);
            AdKind& k = (*s).*kind;
            // Only the game's own questions are recorded; a test asking through IsRewardCached()
            // or IsInterstitialCached() leaves no trace here.
            k.cacheChecks.push_back(unit);
            return k.IsCached(unit);
        };
    };

    // Rewarded videos.
    auto rewardManager =
        std::make_shared<CountingObject>(std::string(QeltConst::package_ADRewardManager), calls);
    rewardManager->Def("preLoadAd", preload(&State::reward));
    rewardManager->Def("isCachedRewardAd", isCached(&State::reward));
    // An ad is handed out whether or not its placement is cached; a game that skips the check
    // finds out when show() fails.
    rewardManager->Def("getRewardAd", [makeAd](Object, std::string unit) {
        return makeAd(true, std::move(unit));
    });
    // The rewarded manager has a threshold of its own: the interstitial manager's method of the
    // same name reads `breakThroughFailCount` instead.
    rewardManager->Def("getBreakThroughFailCount", [s](Object) {
        std::lock_guard lock(s->mutex);
        return s->remote.rewardBreakThroughFailCount;
    });
    singleton(QeltConst::package_ADRewardManager, rewardManager);

    // Interstitials and the remote thresholds.
    auto interstitialManager = std::make_shared<CountingObject>(
        std::string(QeltConst::package_ADInterstitialManager), calls);
    interstitialManager->Def("preLoadAd", preload(&State::interstitial));
    interstitialManager->Def("isCachedInterstitialAd", isCached(&State::interstitial));
    interstitialManager->Def("getInterstitialAd",
                             [makeAd](std::string unit) { return makeAd(false, std::move(unit)); });
    // Makes a getter that reads the value at each call, so SetRemoteValues() also takes effect in
    // a game already running.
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
        // Loading also puts the banner on show, without a separate setBannerAdShow(true).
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
    // Answers from the remote values and has nothing to do with whether the banner is on show now.
    banner->Def("isGameBannerShow", [s](Object) {
        std::lock_guard lock(s->mutex);
        return s->remote.gameBannerShow;
    });
    {
        auto cls =
            std::make_shared<CountingClass>(std::string(QeltConst::package_BannerManager), calls);
        // Written out instead of using `singleton`, because the answer depends on
        // `bannerManagerNull` at each call; a test can make the manager vanish in mid-game.
        cls->Static("getInstance", [s, banner] {
            std::lock_guard lock(s->mutex);
            return s->bannerManagerNull ? Object() : Object(banner);
        });
        add(cls);
    }

    // Analytics, with its bundle.
    auto bundle =
        std::make_shared<java::StandInClass>(std::string(Qelt::AndroidConst::package_bundle));
    bundle->Constructor([] { return Object(std::make_shared<Bundle>()); });
    add(bundle);
    auto analytics =
        std::make_shared<CountingClass>(std::string(QeltConst::package_QeltAnalyticsUtil), calls);
    for (const char* method :
         {"logEvent", "logEventThenFlush", "logEventBeforeAgree", "logEventThenFlushBeforeAgree"}) {
        // Each method exists in two forms, told apart by whether a bundle is passed. `method`
        // points to a string literal, so keeping the bare pointer is fine.
        analytics->Static(method, [s, method](std::int32_t kind) {
            std::lock_guard lock(s->mutex);
            s->analytics.push_back({method, kind, {}});
        });
        analytics->Static(method, [s, method](std::int32_t kind, Object params) {
            AnalyticsEvent event{method, kind, {}};
            // The entries are copied, so later puts into the bundle do not change the recorded
            // event. An object that is not a Bundle still gives an event, with no parameters.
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
    // The return type is spelled out because the two returns have different types, which a lambda
    // cannot deduce. Another file name gets the same empty answer as an unset cloud file.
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
    state->reward.SetAvailable(available, kRewardUnits);
}

void TestAdSdk::SetInterstitialAvailable(bool available) {
    std::lock_guard lock(state->mutex);
    state->interstitial.SetAvailable(available, kInterstitialUnits);
}

void TestAdSdk::SetRewardAvailable(std::string_view unit, bool available) {
    std::lock_guard lock(state->mutex);
    // Sets both the future and the present: the entry decides later preloads of this placement,
    // and the next line makes its cached state agree at once.
    state->reward.fillOf[std::string(unit)] = available;
    state->reward.SetCached(unit, available);
}

void TestAdSdk::SetInterstitialAvailable(std::string_view unit, bool available) {
    std::lock_guard lock(state->mutex);
    state->interstitial.fillOf[std::string(unit)] = available;
    state->interstitial.SetCached(unit, available);
}

void TestAdSdk::SetRewardCached(std::string_view unit, bool cached) {
    std::lock_guard lock(state->mutex);
    state->reward.SetCached(unit, cached);
}

void TestAdSdk::SetInterstitialCached(std::string_view unit, bool cached) {
    std::lock_guard lock(state->mutex);
    state->interstitial.SetCached(unit, cached);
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

void TestAdSdk::SetHandOutAds(bool handOut) {
    std::lock_guard lock(state->mutex);
    // Concerns only ads asked for from now on; those already handed out keep working.
    state->handOutAds = handOut;
}

void TestAdSdk::SetBannerManagerNull(bool null) {
    std::lock_guard lock(state->mutex);
    state->bannerManagerNull = null;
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
    // Returns before the listener has been called; a test that checks the effect calls WaitIdle()
    // first.
    State::Fire(state, &State::reward, event, ad);
}

void TestAdSdk::FireInterstitial(AdEvent event, int ad) {
    State::Fire(state, &State::interstitial, event, ad);
}

void TestAdSdk::Post(std::function<void()> task) {
    state->Post(std::move(task));
}

void TestAdSdk::WaitIdle() {
    std::unique_lock lock(state->queueMutex);
    // Needs both conditions, as a running task has already left the queue. Calling this from
    // inside a task would wait forever, because `busy` stays true until that task returns.
    state->queueChanged.wait(lock, [this] { return state->queue.empty() && !state->busy; });
}

// ---- records ---------------------------------------------------------------------------------

std::vector<AnalyticsEvent> TestAdSdk::Analytics() const {
    std::lock_guard lock(state->mutex);
    return state->analytics;
}

std::vector<std::string> TestAdSdk::Events() const {
    std::vector<std::string> names;
    // Works on the copy Analytics() returns and takes no lock itself, since Analytics() already
    // takes it.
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
    // Clears what was recorded, not what was set up: the handed-out ads, the cached placements,
    // the fill settings, the banner's visibility, the personalized-ads answer and the call counter
    // all stay.
    for (AdKind* kind : {&state->reward, &state->interstitial}) {
        kind->preloads.clear();
        kind->shows.clear();
        kind->cacheChecks.clear();
    }
    state->failedShows = 0;
    state->listenerErrors = 0;
    state->bannerLoads = 0;
    state->consentAgree = 0;
}

// Like the other record getters, it gives a copy made under the lock, so the test can go through
// it while the game and the worker add more.
std::vector<std::string> TestAdSdk::RewardPreloads() const {
    std::lock_guard lock(state->mutex);
    return state->reward.preloads;
}
std::vector<std::string> TestAdSdk::InterstitialPreloads() const {
    std::lock_guard lock(state->mutex);
    return state->interstitial.preloads;
}
std::vector<std::string> TestAdSdk::RewardShows() const {
    std::lock_guard lock(state->mutex);
    return state->reward.shows;
}
std::vector<std::string> TestAdSdk::InterstitialShows() const {
    std::lock_guard lock(state->mutex);
    return state->interstitial.shows;
}
std::vector<std::string> TestAdSdk::RewardCacheChecks() const {
    std::lock_guard lock(state->mutex);
    return state->reward.cacheChecks;
}
std::vector<std::string> TestAdSdk::InterstitialCacheChecks() const {
    std::lock_guard lock(state->mutex);
    return state->interstitial.cacheChecks;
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
    return state->reward.IsCached(unit);
}
bool TestAdSdk::IsInterstitialCached(std::string_view unit) const {
    std::lock_guard lock(state->mutex);
    return state->interstitial.IsCached(unit);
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
