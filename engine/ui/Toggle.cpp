/*
 * Keeps a switch, its graphic and its group in step. Clicks and setters end in Set, which may
 * refuse to turn off a group's last toggle, stores the state, has the group turn the others off,
 * then refreshes the graphic and calls listeners. Group and toggles hold plain pointers to each
 * other, so each side clears them in its OnDestroy.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (group_ && !value && on && !group_->allowSwitchOff) {
        // The group keeps one on: this one may go off only while another is on.
        bool otherOn = false;
        for (const Toggle* t : group_->toggles_) otherOn = otherOn || (t != this && t->on);
        if (!otherOn) return;
    }
    if (on == value) return;
    on = value;
    // The state is already stored here, so listeners of the toggles being turned off see this one
    // on; they run before its own.
    if (on && group_) group_->NotifyToggleOn(this, notify);
    UpdateGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (group_ == newGroup) return;
    if (group_) group_->Unregister(this);
    group_ = newGroup;
    if (group_) {
        group_->Register(this);
        if (on) group_->NotifyToggleOn(this, true);
    }
}

void Toggle::UpdateGraphic() {
    if (graphic) graphic->enabled = on;
}

void Toggle::Start() {
    UpdateGraphic();
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (group_ && on && !group_->allowSwitchOff) return;
    Set(!on, true);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Toggle* t) { return t->on; });
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    // Lifted for the loop, or Set would refuse to turn off the last toggle that is on.
    allowSwitchOff = true;
    for (Toggle* t : toggles_) t->Set(false, true);
    allowSwitchOff = keep;
}

void ToggleGroup::Register(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    for (Toggle* other : toggles_) {
        if (other == t || !other->on) continue;
        other->on = false;
        other->UpdateGraphic();
        if (notify) other->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::OnDestroy() {
    // Cleared directly, since SetGroup would call Unregister and erase from the list this loop is
    // walking.
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

}  // namespace engine
