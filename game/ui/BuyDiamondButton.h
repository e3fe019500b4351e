// BuyDiamondButton: one gem pack of the shop, on the object of its button. A pack either
// grants its `CoinNum` gems at once (with the currency bar's gem effect) or, when
// `isWatchAdvertise` is set, is paid by a rewarded video on the gems placement: if a video is
// loaded it plays through ADManager and its reward adds 50 gems; if none is, the short toast
// "Video is loading…. " says so and nothing is granted. Every tap clicks; the events
// ("Video has been loaded", "Video is loading….") go out only while the SDK is ready.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
}

class BuyDiamondButton : public engine::Component {
public:
    BALLHOP_COMPONENT(BuyDiamondButton)

    static constexpr int kVideoCoins = 50;  // what the video of a video pack pays

    // ---- scene values -----------------------------------------------------------------
    int CoinNum = 0;                // gems of the pack
    bool isWatchAdvertise = false;  // paid with a rewarded video

    // ---- found when the scene starts ----------------------------------------------------
    engine::Button* buyDiamondButton = nullptr;

    void Start() override;
    void OnDestroy() override;

    void BuyDiamondClick();

private:
    engine::EventHandle clickHandle = 0;
};
