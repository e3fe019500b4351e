// GameReport: a JSON snapshot of the running game (state, mode, speed, stage, score, best,
// gems, counters, the player's place, the panels, the offer counters), as the simulator
// prints it and tests read it. Field names are stable: tools and tests rely on them; new
// fields are only ever added.
//
// "panel" is the panel that has the focus (UIManager.NowUIPanelType, what the Back key acts
// on; "focus" says the same, for older readers) and "lastRaised" the last panel type raised
// through UIStateEvent (what the game last asked to show, which may still be on its way).
// "panelsShowing" lists the class names of the panels on screen now (shown, active, not inside a
// parked panel), in the canvas's drawing order; a panel in its closing animation is still on
// screen. "toasts" are the texts the game passed to its toast call (AndroidToast keeps them, so the
// report needs nothing of the platform's toast overlay), oldest first. The ad figures:
// "currentGameOverNum", "currentLevelGameOverNum" and "currentClearLevelNum" are the interstitial
// policy's counters since launch, "isPlayDiedAD" the long-run flag of the current run, "adsReady"
// whether the SDK is usable; "gameOverInterstitialAsked"/"...Shown",
// "levelInterstitialAsked"/"...Shown" and "rewardedPlayed"/"rewardedPaid"/"rewardedClosed"
// count what was asked of the ads since launch (ADManager::AdCounts). What the SDK itself did
// comes from the program, which knows the SDK (the game reaches it only through the Java
// bridge): "rewardedShown" and "interstitialsShown" count the ads put on screen, "bannerShown"
// says whether the banner is up now, "analyticsEvents" counts the analytics events the SDK was
// sent; all 0 (false) without the SDK. "crossPromoItems" is the number of rows the
// cross-promotion list shows (0 until the player has opened it: it fills on first opening).
// "ownedSkins" and "ownedScenes" are the ownership texts of the step skins and the scenes, one
// owned flag per item joined by "/" ("1/0/0/0/0/0", "1/0/0"), as stored.
#pragma once

#include <optional>
#include <string>

namespace GameReport {

// What the one running the frames counted, beside the game's own state.
struct RunFigures {
    int deaths = 0;             // Stop states entered during the run
    std::optional<double> fps;  // frames per second, measured on a wall clock
    // What the SDK stand-in did (all zero without it).
    struct Sdk {
        int rewardedShown = 0;
        int interstitialsShown = 0;
        bool bannerShown = false;
        int analyticsEvents = 0;
    } sdk;
};

// The rows the cross-promotion list would show now; the list sets it whenever its rows
// change (0 until it has filled).
int CrossPromoItems();

// One JSON object on one line. `frames` is the number of frames run.
std::string Make(long long frames, const RunFigures& figures = {});

}  // namespace GameReport
