// CollectPanel: the collection screen, with three tabs: balls (0), step skins (1) and scenes
// (2). It follows UIStateEvent: raising CollectPanel shows the objects of collecModelList
// (the balls' icon grids), waits 0.2 s, then slides the screen in from the right; once it is
// in, the game world behind is no longer drawn (the main camera's mask is 0 until the start
// screen restores it). Any other raise slides it out and reports how long it stayed open.
// IsPlaying reads true while a slide runs (the Back key waits for it).
//
// A tab's button shows its highlight (selectBgObj) and moves its page (scrollList) to x 0;
// the other pages wait at x 2000. Opening the step-skin or scene tab plays that list's
// waiting animations and clears the tab's badge. The video button pays 100 gems.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/GameTimer.h"
#include "game/ui/PanelBase.h"

class CollectPanel : public ListeningPanel<CollectPanel> {
public:
    BALLHOP_COMPONENT(CollectPanel)

    static constexpr float kShowDelay = 0.2f;
    static constexpr float kSlideX = 1280;
    static constexpr float kSlideTime = 0.5f;
    static constexpr float kPageAway = 2000;  // anchored x of a closed tab's page
    static constexpr int kVideoGems = 100;

    // ---- scene values ----------------------------------------------------------------------
    std::vector<engine::RectTransform*> scrollList;    // the tabs' pages
    std::vector<engine::GameObject*> selectBgObj;      // the tabs' highlights
    std::vector<engine::GameObject*> collecModelList;  // shown only while the screen is
    engine::GameObject* obj = nullptr;                 // what the slide moves

    // ---- found when the scene starts -------------------------------------------------------
    engine::GameObject* stairsImageObj = nullptr;
    engine::GameObject* sceneImageObj = nullptr;
    int currentScrollIndex = 0;
    bool isPlaying = false;
    GameTimer m_timer{TimerType::Add};

    bool IsPlaying() const { return isPlaying; }
    bool IsShown() const { return isShow; }

    // ---- button handlers -------------------------------------------------------------------
    void OnADButtonClick();
    void OnCloseButtonClick();
    void OnCharactersButtonClick() { OpenTab(0); }
    void OnStairsButtonClick() { OpenTab(1); }
    void OnScencesButtonClick() { OpenTab(2); }

    void AnimEnd1();
    void AnimEnd2();

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    void OnShowRequested() override;
    void OnHideRequested() override;

private:
    engine::Routine WaiteShow();
    void OpenTab(int index);
    void SetPage(int index, bool open);
    void PlayListAnim(int index);
};
