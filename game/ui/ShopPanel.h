// ShopPanel: the gem shop, opened from the currency bar's add-gems button. Showing it puts it
// at its shown place and bounces its body "Bg" in from nothing. The gem packs, closing and
// the rest of the dialog belong to the collection's dialogs.
#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/PanelBase.h"

class ShopPanel : public PanelBase<ShopPanel> {
public:
    BALLHOP_COMPONENT(ShopPanel)

    static constexpr float kPopTime = 1;

    engine::GameObject* bgObj = nullptr;  // child "Bg", the dialog body

    void Show() override;

    void Start() override;
};
