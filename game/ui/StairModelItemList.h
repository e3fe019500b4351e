// StairModelItemList: the entries of the step-skin tab (the shared behaviour is in
// WonItemList.h). The step-skin store marks owned skins here; a skin won in play is marked
// owned at once and then waits for its animation.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "game/ui/StairModelItem.h"
#include "game/ui/WonItemList.h"

class StairModelItemList : public WonItemList<StairModelItemList, StairModelItem> {
public:
    BALLHOP_COMPONENT(StairModelItemList)

    static constexpr const char* kEntryName = "step skin";
    static constexpr bool kMarkWonAtOnce = true;
    static constexpr float kGetAnimTime = 1.2f;

    // ---- scene values -----------------------------------------------------------------
    std::vector<StairModelItem*> stairModelItemList;
    engine::GameObject* stairsImageObj = nullptr;  // collection screen's step-skin tab badge

    const std::vector<StairModelItem*>& Items() const { return stairModelItemList; }
    engine::GameObject* TabBadge() const { return stairsImageObj; }
    static bool OtherTabWaiting();
};
