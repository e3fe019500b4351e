// A fake of the maker's SDK for the ball tests: the activity, the three ad managers (which
// answer from a table; whether a rewarded video is loaded is the test's to say), the
// analytics class that records every event, the parameter bundle and the consent class. It
// must be registered before the scene is launched, since the ad bridge decides at creation
// whether the SDK is there.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/java/Activity.h"
#include "engine/java/ClassRegistry.h"
#include "engine/java/StandIn.h"
#include "game/ads/QeltConst.h"
#include "tests/engine/JavaTestDoubles.h"

namespace balltest {

namespace java = engine::java;

class FakeSdk {
public:
    // The managers and the activity are built by their member initialisers before this body runs,
    // so it can already capture and register them, although they are declared at the end of the
    // class.
    FakeSdk() {
        // A phone that vibrates quietly.
        auto vibrator = std::make_shared<java::StandInObject>("android.os.Vibrator");
        vibrator->Def("vibrate", [](std::int64_t) {});
        auto application = std::make_shared<java::StandInObject>("android.app.Application");
        // The service name is ignored: whatever is asked for, the vibrator comes back.
        application->Def("getSystemService",
                         [vibrator](std::string) { return java::Object(vibrator); });
        activity->Def("getApplication", [application] { return java::Object(application); });
        auto activityClass =
            std::make_shared<java::StandInClass>(std::string(java::kActivityClassName));
        activityClass->Field(std::string(java::kActivityField), java::Value::Kind::Object,
                             java::Object(activity));
        java::ClassRegistry::Register(activityClass->Name(), activityClass);
        Manager(Qelt::QeltConst::package_ADRewardManager, rewardManager);
        Manager(Qelt::QeltConst::package_ADInterstitialManager, interstitialManager);
        Manager(Qelt::QeltConst::package_BannerManager, bannerManager);
        javatest::RegisterBundle();
        analytics = std::make_unique<javatest::AnalyticsRecorder>();
        auto config =
            std::make_shared<java::StandInClass>(std::string(Qelt::QeltConst::package_QeltConfig));
        config->Static("isEurope", [] { return false; });
        config->Static("onConsentAgree", [] {});
        config->Static("setPersonalizedAdAgree", [](bool) {});
        java::ClassRegistry::Register(config->Name(), config);

        // Order matters here: getStartGameCount gets 2 in this loop and 4 right after it. With
        // that later line moved above the loop, it would end at 2.
        for (const char* count : {"getStartGameCount", "getFailGameCount",
                                  "getBreakThroughSuccessCount", "getBreakThroughFailCount"})
            interstitialManager->Answer(count, java::Value(2));
        interstitialManager->Answer("getStartGameCount", java::Value(4));
        interstitialManager->Answer("getPlayGameTime", java::Value(2));
        interstitialManager->Answer("isCachedInterstitialAd", java::Value(false));
        rewardManager->Answer("getBreakThroughFailCount", java::Value(2));
        bannerManager->Answer("isGameBannerShow", java::Value(false));
        bannerManager->Answer("isBannerAdShow", java::Value(false));
        SetRewardCached(false);
    }
    // Clears the whole registry, including classes registered by others, so two fakes should not
    // overlap in time. The members are still alive at this point, since they are destroyed after
    // this body.
    ~FakeSdk() { java::ClassRegistry::Clear(); }
    FakeSdk(const FakeSdk&) = delete;
    FakeSdk& operator=(const FakeSdk&) = delete;

    void SetRewardCached(bool cached) {
        rewardManager->Answer("isCachedRewardAd", java::Value(cached));
    }

    // The names of the click events sent, in order.
    std::vector<std::string> Events() const {
        std::vector<std::string> names;
        for (const javatest::AnalyticsCall& call : analytics->calls) {
            // An event sent without parameters carries no name and is left out, so the result can
            // be shorter than the list of recorded calls.
            if (!call.bundle) continue;
            for (const javatest::BundleEntry& e : javatest::EntriesOf(*call.bundle)) {
                if (e.key == "name_s" && e.value.GetKind() == java::Value::Kind::String)
                    names.push_back(e.value.as<std::string>());
            }
        }
        return names;
    }
    bool Sent(const std::string& name) const {
        // Compares whole names, case included; a prefix does not count. The list is rebuilt at
        // each call, so events sent since the last check are seen.
        for (const std::string& e : Events())
            if (e == name) return true;
        return false;
    }
    // The placements asked for, by the method that asked.
    std::vector<std::string> Asked(javatest::RecordingObject& manager,
                                   const std::string& method) const {
        std::vector<std::string> units;
        for (const javatest::RecordedCall& c : manager.Calls()) {
            if (c.method != method || c.args.empty()) continue;
            // The placement is taken to be the last argument: a call with (activity, "unit1")
            // yields "unit1". A call whose last argument is not a string is skipped.
            const java::Value& unit = c.args.back();
            if (unit.GetKind() == java::Value::Kind::String)
                units.push_back(unit.as<std::string>());
        }
        return units;
    }

    std::shared_ptr<java::StandInObject> activity =
        std::make_shared<java::StandInObject>("android.app.Activity");
    std::shared_ptr<javatest::RecordingObject> rewardManager =
        std::make_shared<javatest::RecordingObject>("com.tovarin.reward.RewardManager");
    std::shared_ptr<javatest::RecordingObject> interstitialManager =
        std::make_shared<javatest::RecordingObject>("com.tovarin.interstitial.InterstitialManager");
    std::shared_ptr<javatest::RecordingObject> bannerManager =
        std::make_shared<javatest::RecordingObject>("com.tovarin.banner.BannerAdManager");
    std::unique_ptr<javatest::AnalyticsRecorder> analytics;

private:
    static void Manager(std::string_view name, std::shared_ptr<javatest::RecordingObject> object) {
        auto cls = std::make_shared<java::StandInClass>(std::string(name));
        // The lambda shares ownership, so each getInstance call returns the very object the test
        // holds, and its recorded calls are visible to Asked.
        cls->Static("getInstance", [object] { return java::Object(object); });
        java::ClassRegistry::Register(cls->Name(), cls);
    }
};

}  // namespace balltest
