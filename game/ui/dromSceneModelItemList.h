// dromSceneModelItemList: the entries of the scene tab. The scene manager marks owned
// themes here without animation when the scene starts; a theme won in play waits in
// playAnimList (its buy button stays until the animation) and lights the badges on the
// collection tab and on the start screen's collection button. Opening the tab (PlayAnim)
// plays the waiting animations once; the start screen badge stays while the step-skin
// list still has one waiting.
//
// The badges are set by the scene builder (null allowed); showing one is SetActive(true).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSingleton.h"
#include "game/ui/dromSceneModelItem.h"

class dromSceneModelItemList : public engine::Component,
                               public engine::SceneSingleton<dromSceneModelItemList> {
public:
    BALLHOP_COMPONENT(dromSceneModelItemList)

    // ---- scene values -----------------------------------------------------------------
    std::vector<dromSceneModelItem*> sceneModelItemList;
    int id = 0;
    engine::GameObject* tipImageObj = nullptr;    // start screen's collection badge
    engine::GameObject* sceneImageObj = nullptr;  // collection screen's scene tab badge

    // ---- state ------------------------------------------------------------------------
    bool isPlayAnim = false;                        // a won theme waits for its animation
    std::vector<dromSceneModelItem*> playAnimList;  // those entries

    void Awake() override;
    void OnDestroy() override;

    void SetItemGetById(int id);
    void SetItemAndPlayAnimGetById(int id);
    void PlayAnim();
};
