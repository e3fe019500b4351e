// AutoplayCalendar: see the header.
#include "apps/common/AutoplayCalendar.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/ball/Camera2Controller.h"
#include "game/ui/DailySignPanel.h"
#include "game/ui/RewardPanel.h"
#include "game/ui/ShowModelPanel.h"

namespace {

// The button called "CloseButton" under `root`, else its first button, else null.
engine::GameObject* CloseButtonUnder(engine::Transform* root) {
    // The walk takes a parent before its children and siblings in order, so the first hit of each
    // kind stays and later ones are passed over. A std::function holds the lambda because it has
    // to call itself by name.
    engine::GameObject* first = nullptr;
    engine::GameObject* named = nullptr;
    std::function<void(engine::Transform*)> visit = [&](engine::Transform* t) {
        engine::GameObject* go = t->gameObject();
        if (go->activeInHierarchy() && go->GetComponent<engine::Button>()) {
            if (!first) first = go;
            if (!named && go->name == "CloseButton") named = go;
        }
        for (engine::Transform* child : t->children()) visit(child);
    };
    visit(root);
    return named ? named : first;
}

// A path that does not exist gives null, which Fill takes as a screen without its button and
// closes by a call.
engine::GameObject* PanelChild(const engine::Component* panel, const char* path) {
    engine::Transform* t = panel->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// Called only when Wanted names a screen but finds no button on it, so the panel behind `want` is
// known to exist. The counters go up here as they do for a tap, which keeps the totals the same
// either way.
void AutoplayCalendar::CloseByCall(Want want) {
    switch (want) {
        case Want::ShowModelClose:
            if (Camera2Controller* cam = Camera2Controller::Instance()) cam->HideCamera();
            ShowModelPanel::Instance()->Hide();
            ++ballsShown;
            break;
        case Want::Double:
        case Want::CardClose:
            RewardPanel::Instance()->OnCloseButtonClick();
            break;
        case Want::CalendarClose:
            DailySignPanel::Instance()->OnCloseButtonClick();
            ++calendarsClosed;
            break;
        case Want::None:
            break;
    }
}

// The tap counters are kept, so they add up over several scenes. A finger still down is forgotten
// without an Up event.
void AutoplayCalendar::Reset() {
    tapDown = false;
    pending = nullptr;
    pressableFrames = 0;
}

// The order of the checks settles which screen is dealt with when several are up: the dialog, then
// the reward card, then the calendar.
engine::GameObject* AutoplayCalendar::Wanted(Want& want) const {
    want = Want::None;
    if (ShowModelPanel* show = ShowModelPanel::Instance(); show && show->IsOnScreen()) {
        want = Want::ShowModelClose;
        return CloseButtonUnder(show->transform());
    }
    if (const RewardPanel* card = RewardPanel::Instance();
        card && card->IsOnScreen() && card->bg1 && card->bg1->activeSelf()) {
        // Once the double button is used up or hidden, the same card falls through to its close
        // button on a later frame.
        const engine::Button* twice = card->doubleButton1;
        if (twice && twice->interactable && twice->gameObject()->activeInHierarchy()) {
            want = Want::Double;
            return twice->gameObject();
        }
        want = Want::CardClose;
        return PanelChild(card, "Bg1/CloseButton");
    }
    if (const DailySignPanel* calendar = DailySignPanel::Instance();
        calendar && calendar->IsOnScreen()) {
        want = Want::CalendarClose;
        return PanelChild(calendar, "Bg/CloseButton");
    }
    return nullptr;
}

bool AutoplayCalendar::Fill(engine::InputFrame& input) {
    // This comes before any look at the screens, so the finger is lifted even if the tapped screen
    // has gone meanwhile.
    if (tapDown) {
        // The tap's second half: the click comes as the finger lifts.
        input.Pointer(engine::PointerEvent::Kind::Up, kFingerId, tapPos);
        tapDown = false;
        return true;
    }
    Want want = Want::None;
    engine::GameObject* button = Wanted(want);
    if (want == Want::None) {
        pending = nullptr;
        pressableFrames = 0;
        return false;
    }
    if (!button) {
        // A screen without its button (a build without that layout): closed by a call, as
        // its button would.
        CloseByCall(want);
        return true;
    }
    // Each button has to earn its own full wait; frames counted for another one do not carry over.
    if (button != pending) {
        pending = button;
        pressableFrames = 0;
    }
    engine::EventSystem* events = engine::EventSystem::current();
    const auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !events) return true;
    const engine::Vector2 at = rect->ScreenCenter();
    // Only what a finger there would press: a button still covered or parked waits.
    if (events->PressTargetAt(at) != button) {
        // The wait is for unbroken frames: one covered frame starts it again from zero.
        pressableFrames = 0;
        return true;
    }
    // With kReadFrames at 75, pressable frames 1 to 74 return here, the 75th puts the finger down
    // and the frame after lifts it.
    if (++pressableFrames < kReadFrames) return true;
    tapPos = at;
    input.Pointer(engine::PointerEvent::Kind::Down, kFingerId, tapPos);
    tapDown = true;
    pressableFrames = 0;
    pending = nullptr;
    // Counted as the finger goes down, one frame before the click. Closing the reward card has no
    // counter.
    switch (want) {
        case Want::ShowModelClose:
            ++ballsShown;
            break;
        case Want::Double:
            ++doublesTapped;
            break;
        case Want::CalendarClose:
            ++calendarsClosed;
            break;
        case Want::CardClose:
        case Want::None:
            break;
    }
    return true;
}
