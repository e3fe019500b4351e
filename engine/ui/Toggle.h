// Toggle: an on/off switch (settings switches, tab buttons, the ball list's entries). A click
// flips isOn, or, in a ToggleGroup, switches it on and the group's other toggles off (a group
// with allowSwitchOff false keeps one on: clicking the one that is on does nothing).
// onValueChanged(bool) is raised for every change of isOn, by click or by SetIsOn, and not by
// SetIsOnWithoutNotify. `graphic` (the check mark, the highlight) is enabled while it is on.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    BALLHOP_COMPONENT(Toggle)

    Graphic* graphic = nullptr;
    Event<bool> onValueChanged;

    bool isOn() const { return on; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return group_; }
    // Joins a group (null: leaves it). A toggle that is on when it joins turns the group's
    // others off.
    void SetGroup(ToggleGroup* newGroup);

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void UpdateGraphic();
    bool on = true;  // Unity's default: a new toggle is on
    ToggleGroup* group_ = nullptr;
};

class ToggleGroup : public UIBehaviour {
public:
    BALLHOP_COMPONENT(ToggleGroup)

    bool allowSwitchOff = false;

    const std::vector<Toggle*>& toggles() const { return toggles_; }
    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* t, bool notify);
    std::vector<Toggle*> toggles_;
};

}  // namespace engine
