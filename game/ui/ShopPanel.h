// ShopPanel: the gem shop, opened from the currency bar's add-gems button. Showing it puts it
// at its shown place and bounces its body "Bg" in from nothing (one second); hiding it shrinks
// the body away (0.4 s) and parks the panel when that ends (AnimEnd). It never takes the focus
// (the screen beneath keeps the Back key). Its gem packs are BuyDiamondButtons; the close
// button closes it and the "no ads" offer only clicks.
#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/PanelBase.h"

class ShopPanel : public PanelBase<ShopPanel> {
public:
    BALLHOP_COMPONENT(ShopPanel)

    static constexpr float kPopTime = 1;
    static constexpr float kCloseTime = 0.4f;

    engine::GameObject* bgObj = nullptr;  // child "Bg", the dialog body

    void Show() override;
    void Hide() override;
    // The end of the closing shrink: the panel is parked.
    void AnimEnd();
    void OnCloseButtonClick();
    void OnNoAdvertisingClick();

    void Start() override;
};
