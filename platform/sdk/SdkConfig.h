// SdkConfig: how the SDK stand-in behaves, from one JSON document shipped as
// assets/Resources/sdk/sdk-config.json (or the file given by --sdk-config):
//
//   loadSeconds               game seconds a preLoadAd takes (2)
//   fillRate                  share of loads that bring an ad, 0 to 1 (1); which loads fail
//                             is drawn from the game's seed, so a run repeats exactly
//   rewardedSeconds           length of a rewarded video's countdown (5)
//   interstitialSeconds       length of an interstitial's countdown (3)
//   startGameCount, playGameTime (minutes), failGameCount, breakThroughSuccessCount,
//   breakThroughFailCount     the interstitial manager's remote thresholds (4, 2, 2, 2, 2)
//   rewardBreakThroughFailCount  the reward manager's remote fail count (2)
//   gameBannerShow            the remote switch for the banner on the play screen (false)
//   isEurope                  what LibConfig.isEurope answers (false; --eu makes it true)
//   cloudFiles                the file names Utils.getCloudFileContent serves from
//                             Resources/sdk/ (["plimby.prop"]); plain names only
//
// Bad input never stops the game: a document that is not a JSON object gives every default
// with one log line; a field that is missing or of the wrong kind or range falls back to its
// default with one log line naming the field; an unknown field is named in a log line and
// ignored.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::sdk {

struct SdkConfig {
    double loadSeconds = 2;
    double fillRate = 1;
    double rewardedSeconds = 5;
    double interstitialSeconds = 3;
    int startGameCount = 4;
    int playGameTime = 2;
    int failGameCount = 2;
    int breakThroughSuccessCount = 2;
    int breakThroughFailCount = 2;
    int rewardBreakThroughFailCount = 2;
    bool gameBannerShow = false;
    bool isEurope = false;
    std::vector<std::string> cloudFiles = {"plimby.prop"};

    // The document's values over the defaults; `source` names it in the log lines.
    static SdkConfig Parse(std::string_view text, std::string_view source);
};

// Whether `name` is a plain file name (no folder part, not "." or "..", no control
// characters), the only kind a cloud file may have.
bool IsPlainFileName(std::string_view name);

}  // namespace platform::sdk
