// WonItemList<Self, Item>: what the step-skin tab (StairModelItemList) and the scene tab
// (dromSceneModelItemList) of the collection screen share. The owner's store marks owned
// entries here without animation; an entry won in play waits in playAnimList for its
// animation and lights the badges on its tab and on the start screen's collection button.
// Opening the tab (PlayAnim) plays the waiting animations once; the start screen badge stays
// while the other tab still has one waiting.
//
// Self supplies, besides its entries and its tab badge (Items(), TabBadge(); the badges are
// set by the scene builder, null allowed):
//   kEntryName        what an entry is, for the log
//   kMarkWonAtOnce    whether a won entry is marked owned at once or only by its animation
//   kGetAnimTime      the length of the won animation, in seconds
//   OtherTabWaiting() whether the other tab still has a won entry waiting
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneSingleton.h"

template <class Self, class Item>
class WonItemList : public engine::Component, public engine::SceneSingleton<Self> {
public:
    // ---- scene values -----------------------------------------------------------------
    int id = 0;
    engine::GameObject* tipImageObj = nullptr;  // start screen's collection badge

    // ---- state ------------------------------------------------------------------------
    bool isPlayAnim = false;          // a won entry waits for its animation
    std::vector<Item*> playAnimList;  // those entries

    void OnDestroy() override { this->ClearInstance(); }

    void SetItemGetById(int itemId) {
        for (Item* item : self().Items()) {
            if (item && item->id == itemId) item->SetGetInfo();
        }
    }

    void SetItemAndPlayAnimGetById(int itemId) {
        for (Item* item : self().Items()) {
            if (!item || item->id != itemId) continue;
            if constexpr (Self::kMarkWonAtOnce) item->SetGetInfo();
            playAnimList.push_back(item);
            isPlayAnim = true;
            if (engine::GameObject* tab = self().TabBadge()) tab->SetActive(true);
            if (tipImageObj) tipImageObj->SetActive(true);
            return;
        }
        engine::Log::Warning(std::string(this->TypeName()) + ": no entry for " + Self::kEntryName +
                             " " + std::to_string(itemId));
    }

    void PlayAnim() {
        if (!isPlayAnim) return;
        isPlayAnim = false;
        for (Item* item : playAnimList) item->PlayGetModelAnim(Self::kGetAnimTime);
        playAnimList.clear();
        if (tipImageObj && !Self::OtherTabWaiting()) tipImageObj->SetActive(false);
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
};
