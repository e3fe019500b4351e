// ADManager: the game's one entry point for full-screen ads: one operation per placement,
// which plays the ad through the bridge, sends the events its caller names and, once the video
// is over, grants what it earned or undoes the screen flow when it was closed early.
//
// Each Play operation names a placement and plays it through the bridge (QeltADHelper);
// whatever the video earns is granted on the main thread, in the frame after the SDK reports
// it (the bridge's hand-over). A rewarded video carries a small state, the placement in
// progress (`currentADID`), the event prefixes its caller gave and the gems it pays: the
// first of its two outcomes to arrive, reward or close, acts and clears `currentADID`, so the
// other one is ignored. The bridge delivers a reward before the close of the same frame, so a
// video that pays and closes at once pays and sends no close event.
//
//   placement  reward (after "<str2> Reward AD Rewarded ...")   close without reward
//   0003 gems  coinNum gems, the bar's gem flash, the game-over  "<str1> Reward AD Closed Coin"
//              screen's video button off
//   0002       PlayPanel raised, state Revive                    AdvertisementPanel::BackAgainPanel
//   0007       PlayPanel raised, state Revive AdvertisementPanel::LevelBackStartPanel
//
// The rewarded operations do not ask whether a video is loaded; callers ask first
// (QeltADHelper::IsRewardCached) and toast "Video is loading…. " when none is. Every close
// preloads all placements again.
//
// When an interstitial is due is decided by the screens that end a run, from the profile's
// counters and the remote thresholds (the game-over screen, the revive offer of a level, the
// level-cleared screen); they call PlayAndDeid or PlayLevelInterstitial when it is.
//
// Without the SDK every operation is a no-op: no event is sent, nothing is preloaded or shown
// and no callback ever runs (a rewarded play still records its placement in `currentADID`,
// which the next play overwrites). A Java failure on the way (the SDK breaking while the game
// runs) is one error in the log and leaves the flow as it is. All events go out as
// logEventThenFlush. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

class ADManager : public engine::Component, public engine::SceneSingleton<ADManager> {
public:
    BALLHOP_COMPONENT(ADManager)

    int coinNum = 50;         // gems granted by the gem video in progress
    std::string currentADID;  // placement of the rewarded video in progress, "" when none
    std::string qeltLogStr1;  // prefix of the close event
    std::string qeltLogStr2;  // prefix of the reward event

    // Sends "0122 PreloadAD", then asks for rewarded placements 0003, 0002, 0007 and
    // interstitial placements 0004, 0005, in that order.
    void PreloadAD();

    // ---- rewarded videos (the caller has checked that one is loaded) ------------------------
    // Gems: placement 0003; `coin` gems on reward.
    void PlayForGetCoin(int coin, std::string_view str1, std::string_view str2);
    // Revive in endless mode: placement 0002.
    void PlayAndRevive(std::string_view str1, std::string_view str2);
    // Revive in a challenge level: placement 0007.
    void PlayForLevelRevive(std::string_view str1, std::string_view str2);

    // ---- interstitials -----------------------------------------------------------------------
    // When the placement is loaded: the event "<str2> Video has been loaded:<placement>" and
    // the ad (its close preloads again). When the SDK is there but nothing is loaded: only
    // "<str1> Video is loading:<placement>". Without the SDK: nothing.
    // Game over in endless mode: placement 0004.
    void PlayAndDeid(std::string_view str1, std::string_view str2);
    // End of a challenge level, failed or cleared: placement 0005.
    void PlayLevelInterstitial(std::string_view str1, std::string_view str2);

    // What was asked of the ads since launch, for the simulator's report.
    struct AdCounts {
        int gameOverInterstitialAsked = 0;  // PlayAndDeid calls
        int gameOverInterstitialShown = 0;  // ... that found the ad loaded and showed it
        int levelInterstitialAsked = 0;     // PlayLevelInterstitial calls
        int levelInterstitialShown = 0;
        int rewardedPlayed = 0;  // rewarded videos started (SDK ready)
        int rewardedPaid = 0;    // reward handlers that acted
        int rewardedClosed = 0;  // close handlers that acted (closed without reward)
    };
    const AdCounts& Counts() const { return counts; }

    void OnDestroy() override { ClearInstance(); }

private:
    enum class RewardKind { Coin, Revive, LevelRevive };

    void PlayRewarded(RewardKind kind, std::string_view placement, std::string_view str1,
                      std::string_view str2);
    void OnRewardClosed(RewardKind kind, const std::string& placement);
    void OnRewarded(RewardKind kind, const std::string& placement);
    // Returns whether the ad was handed to the SDK.
    bool PlayInterstitial(std::string_view placement, std::string_view str1, std::string_view str2);

    AdCounts counts;
};
