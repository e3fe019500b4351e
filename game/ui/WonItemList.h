// WonItemList<Self, Item>: what the step-skin tab (StairModelItemList) and the scene tab
// (dromSceneModelItemList) of the collection screen share. The owner's store marks owned
// entries here without animation; an entry won in play waits in playAnimList for its
// animation and lights the badges on its tab and on the start screen's collection button.
// Opening the tab (PlayAnim) plays the waiting animations once; the start screen badge stays
// while the other tab still has one waiting.
//
// The list also sees for itself when it is looked at, so a won entry's badges never outlive
// the player's look at it: while the collection screen is up (from UIStateEvent CollectPanel
// to the next screen), each frame it checks whether its page lies on screen with the screen
// at rest (not sliding in or out), and if so plays the waiting animations and hides its tab's
// badge, as opening the tab does. In the same frames it paints its entries' pictures, one a
// frame, the first time the collection opens.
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
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/UIManager.h"

template <class Self, class Item>
class WonItemList : public engine::Component, public engine::SceneSingleton<Self> {
public:
    // ---- scene values -----------------------------------------------------------------
    int id = 0;
    engine::GameObject* tipImageObj = nullptr;  // start screen's collection badge

    // ---- state ------------------------------------------------------------------------
    bool isPlayAnim = false;          // a won entry waits for its animation
    std::vector<Item*> playAnimList;  // those entries

    void Start() override {
        if (UIManager* ui = UIManager::Instance()) {
            uiHandle = ui->UIStateEvent.Add(
                [this](UIPanelType type) { watching = type == UIPanelType::CollectPanel; });
        }
    }
    void OnDestroy() override {
        if (UIManager* ui = UIManager::Instance()) ui->UIStateEvent.Remove(uiHandle);
        this->ClearInstance();
    }
    void Update() override {
        if (!watching) return;
        for (Item* item : self().Items()) {
            if (item && item->PaintPicture()) break;
        }
        engine::GameObject* tab = self().TabBadge();
        if ((isPlayAnim || (tab && tab->activeSelf())) && PageSeen()) {
            PlayAnim();
            if (tab) tab->SetActive(false);
        }
    }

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

    // Whether the page is in view: the collection up and at rest, the page's middle on screen.
    bool PageSeen() const {
        const CollectPanel* panel = CollectPanel::Instance();
        if (!panel || !panel->IsOnScreen() || panel->IsPlaying()) return false;
        if (!this->gameObject()->activeInHierarchy()) return false;
        const engine::Vector2 screen = engine::Canvas::CurrentScreenSize();
        engine::UiMatrix toScreen;
        engine::Rect rect;
        if (!engine::RectTransform::Layout(this->transform(), screen, toScreen, rect)) return false;
        const engine::Vector2 mid =
            toScreen.Apply({rect.x + rect.width / 2, rect.y + rect.height / 2});
        return mid.x >= 0 && mid.y >= 0 && mid.x <= screen.x && mid.y <= screen.y;
    }

private:
    Self& self() { return static_cast<Self&>(*this); }
    bool watching = false;  // the collection screen is up
    engine::EventHandle uiHandle = 0;
};
