// ADManager: the game's one entry point for full-screen ads. Each operation names a
// placement; the bridge (QeltADHelper) decides whether the SDK is there at all. With no SDK
// every operation is a no-op apart from what the game's flow does around it: no event is
// sent, nothing is preloaded or shown, and no callback will ever run.
//
// For now: preloading every placement, and the level interstitial of challenge mode. The
// rewarded videos (gems, revives) and the game-over interstitial come with the ad screens.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"

class ADManager : public engine::Component {
public:
    BALLHOP_COMPONENT(ADManager)

    static ADManager* Instance() { return _instance; }

    int coinNum = 50;         // gems granted by the gem video in progress
    std::string currentADID;  // placement of the rewarded video in progress
    std::string qeltLogStr1;  // prefix of the close event
    std::string qeltLogStr2;  // prefix of the reward event

    // Sends "0122 PreloadAD", then asks for rewarded placements 0003, 0002, 0007 and
    // interstitial placements 0004, 0005, in that order.
    void PreloadAD();
    // The level interstitial (placement 0005): when it is loaded, the event
    // str2 + " Video has been loaded:<placement>" and the ad; when the SDK is there but the
    // ad is still loading, only the event str1 + " Video is loading:<placement>".
    void PlayLevelInterstitial(std::string_view str1, std::string_view str2);

    void Awake() override { _instance = this; }
    void OnDestroy() override {
        if (_instance == this) _instance = nullptr;
    }

private:
    static inline ADManager* _instance = nullptr;
};
