// dromSceneModelItem: one scene theme in the collection screen's scene tab. It shows a buy
// button and the gem price until the theme is owned. A theme owned at start simply hides
// both (SetGetInfo); a theme bought or won plays its "sold" animation instead: the buy
// button and the price grow to 1.5 times over the given time and then shrink to nothing
// over the same time (GetModelAnimEnd).
//
// At creation the entry finds the buy button ("BuyButton") and the price image
// ("ItemImage/PriceImage"). If it is marked owned before that, the look is applied once the
// objects are found.
//
// Still to come with the UI widgets: the texts and the buy button's click.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class dromSceneModelItem : public engine::Component {
public:
    BALLHOP_COMPONENT(dromSceneModelItem)

    // ---- scene values -----------------------------------------------------------------
    int id = 0;              // the theme's id
    int scoreCondition = 0;  // score shown as the way to win it
    int coinCondition = 0;   // gem price
    int levelCondition = 0;  // challenge levels shown as the way to win it

    // ---- found at creation ------------------------------------------------------------
    engine::GameObject* buyButton = nullptr;      // "BuyButton"
    engine::GameObject* priceImageObj = nullptr;  // "ItemImage/PriceImage"

    // ---- state ------------------------------------------------------------------------
    bool isGet = false;  // owned
    float time = 0;      // duration of the buy-button animation

    void Awake() override;

    // Owned look without animation: buy button and price hidden.
    void SetGetInfo();
    // Owned, with the sold animation: both grow to 1.5 over `value` seconds, then
    // GetModelAnimEnd.
    void PlayGetModelAnim(float value);
    // Second half of the sold animation: both shrink to nothing over `time`.
    void GetModelAnimEnd();

private:
    engine::Routine GrowThenShrink(float value);
    engine::Routine ScaleBoth(engine::Vector3 to, float seconds);
    void ApplyGetLook();
    bool found = false;
};
