// DailySignPanel: the seven-day sign-in calendar. The profile's sign-in clock sets IsShow at
// launch when a sign-in is due; the first frame in the Start state after that opens the
// calendar (at once at launch, or when the player next comes back to the start screen),
// once per launch. Opening it hands out the day's reward through the day cells on "Bg"
// (AttendanceSheetItemList::Init); the player closes it with its own button.
//
// It listens to the game state, not to UIStateEvent: it is opened and closed by direct calls.
#pragma once

#include "engine/core/Event.h"
#include "game/flow/GameTypes.h"
#include "game/ui/PanelBase.h"

class AttendanceSheetItemList;

class DailySignPanel : public PanelBase<DailySignPanel> {
public:
    BALLHOP_COMPONENT(DailySignPanel)

    AttendanceSheetItemList* attendanceSheetItemList = nullptr;  // on the child "Bg"
    // A sign-in is due and the calendar has not been offered yet.
    bool isShow = false;
    bool IsShow() const { return isShow; }
    void SetIsShow(bool value) { isShow = value; }

    // Gives the calendar the focus and hands out today's reward.
    void Show() override;
    // The focus goes back to the start screen.
    void Hide() override;
    // The close button.
    void OnCloseButtonClick();

    void GameStateEvent(GameState state);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::EventHandle stateHandle = 0;
};
