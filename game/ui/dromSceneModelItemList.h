// dromSceneModelItemList: the entries of the scene tab (the shared behaviour is in
// WonItemList.h). The scene manager marks owned themes here when the scene starts; a theme
// won in play waits for its animation, and its buy button stays until that animation marks
// it owned.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/WonItemList.h"
#include "game/ui/dromSceneModelItem.h"

class dromSceneModelItemList : public WonItemList<dromSceneModelItemList, dromSceneModelItem> {
public:
    BALLHOP_COMPONENT(dromSceneModelItemList)

    static constexpr const char* kEntryName = "scene";
    static constexpr bool kMarkWonAtOnce = false;
    static constexpr float kGetAnimTime = 0.4f;

    // ---- scene values -----------------------------------------------------------------
    std::vector<dromSceneModelItem*> sceneModelItemList;
    engine::GameObject* sceneImageObj = nullptr;  // collection screen's scene tab badge

    const std::vector<dromSceneModelItem*>& Items() const { return sceneModelItemList; }
    engine::GameObject* TabBadge() const { return sceneImageObj; }
    static bool OtherTabWaiting();
};
