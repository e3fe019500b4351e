// UIManager: the panel router. It holds the panel that has focus (what the Back key acts
// on) and the event that switches screens: raising UIStateEvent with a panel type shows the
// listening panel of that type and hides whichever listening panel was showing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneSingleton.h"
#include "game/flow/GameTypes.h"

class UIManager : public engine::Component, public engine::SceneSingleton<UIManager> {
public:
    BALLHOP_COMPONENT(UIManager)

    engine::Event<UIPanelType> UIStateEvent;

    UIPanelType NowUIPanelType() const { return nowUIPanelType; }
    void SetNowUIPanelType(UIPanelType type) { nowUIPanelType = type; }
    // The last type raised through UIStateEvent (for the simulator's report).
    UIPanelType LastRaised() const { return lastRaised; }

    void Awake() override {
        raisedHandle = UIStateEvent.Add([this](UIPanelType t) { lastRaised = t; });
    }
    void OnDestroy() override {
        UIStateEvent.Remove(raisedHandle);
        ClearInstance();
    }

private:
    UIPanelType nowUIPanelType = UIPanelType::None;
    UIPanelType lastRaised = UIPanelType::None;
    engine::EventHandle raisedHandle = 0;
};
