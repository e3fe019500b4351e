// What the step-skin, scene and shop tests share, beside the screen tests' fixture (SceneTest):
// taps at an object's middle after scrolling it into view, the collection opened from the start
// screen's button, and a page brought into view by a tap on its tab.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/app/Loop.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/UIManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/SceneTest.h"

namespace liststest {

inline constexpr int kSecond = 60;  // frames
inline constexpr const char* kBalls = "CollectPanel/Bg/Pages/Characters";
inline constexpr const char* kStairs = "CollectPanel/Bg/Pages/Stairs";
inline constexpr const char* kScenes = "CollectPanel/Bg/Pages/Scenes";

// An entry's path under the canvas: the card of step skin `id`, the card of scene `id`.
inline std::string StairItem(int id) {
    return std::string(kStairs) + "/View/Content/StairItem (" + std::to_string(id) + ")";
}
inline std::string SceneItem(int id) {
    return std::string(kScenes) + "/View/Content/SceneItem (" + std::to_string(id) + ")";
}

class ListsScene : public scenetest::SceneTest {
protected:
    // The scene on the start screen after its first frames; with `withSdk` the SDK double is
    // registered first and every ad is available.
    void Launch(bool withSdk, GameHarness::Options options = {}) {
        StartGame(withSdk, std::move(options));
        game->Frames(kSecond);
        ASSERT_EQ(GameManager::Instance()->gameState, GameState::Start);
    }
    void Relaunch() {
        game->Relaunch();
        game->Frames(kSecond);
    }

    static PlayerInfo* Info() { return PlayerInfo::Instance(); }

    // A finger down on the middle of the object in one frame and up in the next.
    void Tap(const std::string& path) {
        engine::GameObject* go = Ui(path);
        ASSERT_NE(go, nullptr) << path;
        ScrollIntoView(path);
        TapAt(go->GetComponent<engine::RectTransform>()->ScreenCenter(), 1);
    }

    // The start screen's collection button, and the screen's opening.
    void OpenCollection() {
        Tap("StartPanel/Buttons/CollectButton");
        game->Frames(kSecond);
    }
    void CloseCollection() {
        UIManager::Instance()->UIStateEvent.Invoke(UIPanelType::StartPanel);
        game->Frames(kSecond);
    }
    // Brings one page of the collection into view by a tap on its tab; with the collection
    // closed, opens that tab for the next visit (the collection keeps its tab between visits).
    void ShowPage(const char* page) {
        const std::string p = page;
        const std::string tab = p == kStairs   ? "CollectPanel/Bg/Tabs/StairsTab/Button"
                                : p == kScenes ? "CollectPanel/Bg/Tabs/ScenesTab/Button"
                                               : "CollectPanel/Bg/Tabs/CharactersTab/Button";
        if (PressTarget(tab) == Ui(tab)) {
            Tap(tab);
        } else if (auto* panel = UiComponent<CollectPanel>("CollectPanel")) {
            if (p == kStairs)
                panel->OnStairsButtonClick();
            else if (p == kScenes)
                panel->OnScencesButtonClick();
            else
                panel->OnCharactersButtonClick();
        }
        game->Frames(2);
    }
    // Scrolls the list that holds the object so that the object is in the middle of the list's
    // view, as a finger would before tapping it (the pages hold more cards than they show).
    void ScrollIntoView(const std::string& path) {
        engine::GameObject* go = Ui(path);
        if (!go) return;
        engine::ScrollRect* scroll = nullptr;
        for (engine::Transform* t = go->transform()->parent(); t && !scroll; t = t->parent())
            scroll = t->gameObject()->GetComponent<engine::ScrollRect>();
        if (!scroll || !scroll->content || !scroll->viewport) return;
        scroll->StopMovement();
        for (int pass = 0; pass < 2; ++pass) {  // the second pass takes up any canvas scale
            const float item = go->GetComponent<engine::RectTransform>()->ScreenCenter().y;
            const float view = scroll->viewport->ScreenCenter().y;
            scroll->content->anchoredPosition.y += view - item;
        }
        game->Frames(2);
    }
};

}  // namespace liststest
