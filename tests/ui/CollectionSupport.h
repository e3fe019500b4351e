// What the collection's tests share: the real scene headless (EndScreenScene: the SDK double
// when asked for, taps through the event system), the collection opened as the start screen's
// "Balls" button opens it, paging to a group, and the paths of its entries.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/ui/AllModelList.h"
#include "game/ui/CollectPanel.h"
#include "game/ui/ModelItem.h"
#include "game/ui/ModelItemList.h"
#include "tests/ui/EndScreensSupport.h"

namespace collection {

inline constexpr int kSecond = 60;
inline const std::string kPanel = "CollectPanel";
inline const std::string kBallPage = "CollectPanel/Bg/Pages/Characters";

inline std::string Paren(int n) {
    return "(" + std::to_string(n) + ")";
}
// The entry of ball i of group g, under the canvas.
inline std::string EntryPath(int g, int i) {
    return kBallPage + "/AllModelList/GroupPage " + Paren(g) + "/Grid " + Paren(g) + "/Items " +
           Paren(g) + "/Item " + Paren(i);
}

class CollectionScene : public endscreens::EndScreenScene {
protected:
    static AllModelList* Balls() { return AllModelList::Instance(); }
    static ModelItem* Entry(int g, int i) { return Balls()->GetItem(g, i); }
    static CollectPanel* Panel() { return CollectPanel::Instance(); }
    static UIPanelType Focus() { return UIManager::Instance()->NowUIPanelType(); }

    // The start screen's button, then the wait and the slide.
    void Open() {
        game->Frames(kSecond);  // the start screen has come in
        Tap("StartPanel/Buttons/CollectButton");
        game->Frames(kSecond + 10);
        ASSERT_TRUE(Panel()->IsOnScreen());
        ASSERT_FALSE(Panel()->IsPlaying());
    }
    // The arrows until group g is the one shown.
    void Page(int g) {
        for (int k = 0;
             k < 4 && Ui(EntryPath(g, 0))->GetComponent<engine::RectTransform>()->ScreenCenter().x >
                          engine::Screen::width;
             ++k)
            Tap(kBallPage + "/NextButton");
    }
    void TapEntry(int g, int i) {
        Page(g);
        Tap(EntryPath(g, i));
    }
};

}  // namespace collection
