// The analytics events the game sends along its main flows, for the scene tests and for the
// end-to-end check of the SDK stand-in's analytics log.
//
// FirstLaunchEvents() is the scripted first launch of a European player: the consent screen,
// an age of 16 or more on the slider, accept; an endless run (the tutorial comes first, as on
// every first run), a death, the revive offer's video watched to the end, the play screen's
// resume button, a second death, the second offer declined, the game-over screen, again. The
// names are in the order the game sends them; the ones sent before consent go by
// logEventThenFlushBeforeAgree, every other by logEventThenFlush.
//
// What a run lands on adds events of its own between those: "0082 Game Playing Get Coin" for
// each gem, "0084 Player Best Combo" for each new best combo, "0083 Player BestScore" at a
// death that beats the best score, "Get Achievement ..." for an achievement earned. Compare a
// log with WithoutRunEvents(log) == FirstLaunchEvents().
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace analyticsflow {

// The events sent before the player has consented, by logEventThenFlushBeforeAgree.
inline bool SentBeforeConsent(std::string_view name) {
    return name == "0058 Lanch Game" || name == "0059 CancelGDPR" || name == "0060 AgreeGDPR";
}

// The events that depend on what the run lands on.
inline bool DependsOnTheRun(std::string_view name) {
    return name == "0082 Game Playing Get Coin" || name == "0083 Player BestScore" ||
           name == "0084 Player Best Combo" || name.rfind("Get Achievement ", 0) == 0;
}

inline std::vector<std::string> WithoutRunEvents(const std::vector<std::string>& names) {
    std::vector<std::string> kept;
    for (const std::string& n : names)
        if (!DependsOnTheRun(n)) kept.push_back(n);
    return kept;
}

// Launch: the profile is made, the start screen shows beneath the consent screen, which passes
// the stored personalised-ads choice (on by default) to the SDK and waits.
inline std::vector<std::string> LaunchBeforeConsentEvents() {
    return {"0058 Lanch Game", "0004 StartPanel Show",
            "0080 QeltConfig.setPersonalizedAdAgree(true)"};
}

// Accepting with an age of 16 or more: consent, the banner, the preload, the age (its number).
inline std::vector<std::string> AcceptEvents() {
    return {"0060 AgreeGDPR", "Load Banner", "0122 PreloadAD", "0079 Player Age "};
}

inline std::vector<std::string> FirstLaunchEvents() {
    std::vector<std::string> all = LaunchBeforeConsentEvents();
    const std::vector<std::string> rest = AcceptEvents();
    all.insert(all.end(), rest.begin(), rest.end());
    const std::vector<std::string> run = {
        // The endless tab sends nothing; the start button preloads and counts the run, the
        // first of the first launch, and the tutorial takes the start screen's place.
        "0122 PreloadAD",
        "0002 Start Game",
        "0085 Start Game(1)",
        "0075 StartPanel Timer",
        // The tutorial's button: play.
        "0005 PlayPanel Show",
        // First death: the seconds it took, the first offer a second later, its video.
        "0018 Game Over Timer",
        "0019 (1) Revive Show",
        "0020 First ReviveButton Click",
        // Watched to the end: the reward raises the play screen, the close preloads again.
        "0023 (1) Reward AD Rewarded Revive",
        "0005 PlayPanel Show",
        "0122 PreloadAD",
        // The play screen's resume button raises it once more.
        "0005 PlayPanel Show",
        // Second death: the second offer, declined; the game-over screen preloads and, a
        // second later, reports the game over (no interstitial before the 4th run).
        "0025 (2) Revive Show",
        "0027 (2) NoThanksButton Click",
        "0122 PreloadAD",
        "0031 Game Over",
        // Again: the start screen comes back (with the banner, the player being 16 or more),
        // then the game-over screen reports its stay and the run's score as it closes.
        "0032 AgainButton Click",
        "0004 StartPanel Show",
        "Load Banner",
        "0076 GameOverPanel Timer",
        "0088 PlayerCurrentScore",
    };
    all.insert(all.end(), run.begin(), run.end());
    return all;
}

}  // namespace analyticsflow
