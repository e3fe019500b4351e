// StairModelItem: one step skin in the collection screen's step-skin tab. It shows the gem
// price until the skin is owned, then the owned mark; a skin won in play gets its owned mark
// at once and a "grow back" animation the next time the tab opens (see StairModelItemList).
//
// At creation the entry finds its price image ("Bg/PriceImage") and owned mark
// ("Bg/GetImage"). If it is marked owned before that (the step-skin store may mark it during
// creation), the look is applied once the objects are found.
//
// Still to come with the UI widgets: the toggle, the three texts and buying by toggle.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class StairModelItem : public engine::Component {
public:
    BALLHOP_COMPONENT(StairModelItem)

    // ---- scene values -----------------------------------------------------------------
    int id = 0;              // the step skin's id
    int levelCondition = 0;  // challenge levels shown as the way to win it
    int scoreCondition = 0;  // score shown as the way to win it
    int coinCondition = 0;   // gem price

    // ---- found at creation ------------------------------------------------------------
    engine::GameObject* priceImageObj = nullptr;  // "Bg/PriceImage"
    engine::GameObject* getImageObj = nullptr;    // "Bg/GetImage", the owned mark

    // ---- state ------------------------------------------------------------------------
    bool isGet = false;  // owned
    float time = 0;      // duration of the last owned-mark animation

    void Awake() override;

    // Owned look: price hidden, owned mark shown.
    void SetGetInfo();
    // The owned mark grows back from 1.5 times to its own scale over `value` seconds.
    void PlayGetModelAnim(float value);

private:
    void ApplyGetLook();
    bool found = false;
    engine::Vector3 getImageScale = engine::Vector3::one();  // the owned mark's own scale
};
