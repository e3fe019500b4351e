// StairModelItemList: the entries of the step-skin tab. The step-skin store marks owned
// skins here without animation; a skin won in play is marked at once, waits in
// playAnimList for its animation and lights the badges on the collection tab and on the
// start screen's collection button. Opening the tab (PlayAnim) plays the waiting
// animations once; the start screen badge stays while the scene list still has one waiting.
//
// The badges are set by the scene builder (null allowed); showing one is SetActive(true).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSingleton.h"
#include "game/ui/StairModelItem.h"

class StairModelItemList : public engine::Component,
                           public engine::SceneSingleton<StairModelItemList> {
public:
    BALLHOP_COMPONENT(StairModelItemList)

    // ---- scene values -----------------------------------------------------------------
    std::vector<StairModelItem*> stairModelItemList;
    int id = 0;
    engine::GameObject* tipImageObj = nullptr;     // start screen's collection badge
    engine::GameObject* stairsImageObj = nullptr;  // collection screen's step-skin tab badge

    // ---- state ------------------------------------------------------------------------
    bool isPlayAnim = false;                    // a won skin waits for its animation
    std::vector<StairModelItem*> playAnimList;  // those entries

    void Awake() override;
    void OnDestroy() override;

    void SetItemGetById(int id);
    void SetItemAndPlayAnimGetById(int id);
    void PlayAnim();
};
