/*
 * Turns the frame's touches into down, up, click and drag calls on UI components. Update finds the
 * PointerState of each finger; Down chooses its press and drag handlers once, and Move and Up keep
 * using them until the finger ends. These handlers are raw pointers, so the UIBehaviour destructor
 * calls Forget on the current event system to clear them. Only the system held in current_
 * processes touches.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiWalk.h"

namespace engine {

// The derived parts are already destroyed at this point, so Forget may only compare the address
// and must not call into the handler.
UIBehaviour::~UIBehaviour() {
    if (EventSystem* es = EventSystem::current()) es->Forget(this);
}

namespace {

struct HitSearch {
    Vector2 point;
    Graphic* hit = nullptr;
};

// Later nodes are drawn on top, so the last one that contains the point wins.
void HitVisit(const UiNode& node, void* context) {
    auto* search = static_cast<HitSearch*>(context);
    // Returning skips just this node; the walk goes on, and a later node may still become the hit.
    if (!node.blocksRaycasts) return;
    auto* g = node.object->GetComponent<Graphic>();
    if (!g || !g->enabled || !g->raycastTarget) return;
    if (UiNodeContains(node, search->point)) search->hit = g;
}

template <bool Press>
UIBehaviour* FindHandler(GameObject* hit) {
    // A null hit skips the loop and yields null. Otherwise the nearest object with a fitting
    // component wins, and disabled components are passed over in favour of ones further up.
    for (Transform* t = hit ? hit->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* ui = dynamic_cast<UIBehaviour*>(c.get());
            if (!ui || !ui->enabled) continue;
            if (Press ? ui->HandlesPress() : ui->HandlesDrag()) return ui;
        }
    }
    return nullptr;
}

}  // namespace

EventSystem::~EventSystem() {
    // The check matters when a newer system has taken over: destroying the older one must not
    // clear the newer one's registration.
    if (current_ == this) current_ = nullptr;
}

void EventSystem::Awake() {
    if (current_ && current_ != this)
        Log::Warning("EventSystem: a second event system; the newest one takes the touches");
    current_ = this;
}

void EventSystem::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

Graphic* EventSystem::Raycast(Vector2 screen) {
    HitSearch search{screen, nullptr};
    UiWalk(gameObject()->scene(), Canvas::CurrentScreenSize(), &HitVisit, &search);
    return search.hit;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) {
    // A negative id tests the mouse position whether or not a touch exists, while other ids need a
    // touch in this frame's list.
    if (fingerId < 0) return Raycast({Input::mousePosition().x, Input::mousePosition().y});
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        if (t.fingerId == fingerId) return Raycast(t.position) != nullptr;
    }
    return false;
}

GameObject* EventSystem::PressTargetAt(Vector2 screen) {
    Graphic* g = Raycast(screen);
    UIBehaviour* h = FindPressHandler(g ? g->gameObject() : nullptr);
    return h ? h->gameObject() : nullptr;
}

UIBehaviour* EventSystem::FindPressHandler(GameObject* hit) {
    return FindHandler<true>(hit);
}

UIBehaviour* EventSystem::FindDragHandler(GameObject* hit) {
    return FindHandler<false>(hit);
}

float EventSystem::ThresholdPixels() const {
    // With the default of 10, a 1080x1920 screen (scale 1.5) needs 15 pixels of travel.
    return dragThreshold * Canvas::ScaleFor(Canvas::CurrentScreenSize());
}

// Returns null when the finger is unknown and create is off, or when every slot is taken. A finger
// that got no slot at Began is therefore ignored for its later phases too.
EventSystem::PointerState* EventSystem::StateFor(int fingerId, bool create) {
    for (PointerState& s : pointers_)
        if (s.active && s.data.pointerId == fingerId) return &s;
    if (!create) return nullptr;
    for (PointerState& s : pointers_) {
        if (!s.active) {
            // Resetting the slot keeps handlers and drag flags of an earlier finger from leaking
            // into this one.
            s = PointerState{};
            s.active = true;
            s.data.pointerId = fingerId;
            return &s;
        }
    }
    return nullptr;
}

void EventSystem::Update() {
    if (current_ != this) return;  // a second event system stays idle
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began: {
                // A finger whose end we never saw starts over.
                if (PointerState* old = StateFor(t.fingerId, false)) Up(*old, t, true);
                // Up has just released any old slot of this finger, so this lookup starts from a
                // clean state.
                if (PointerState* s = StateFor(t.fingerId, true)) Down(*s, t);
                break;
            }
            case TouchPhase::Moved:
                if (PointerState* s = StateFor(t.fingerId, false)) Move(*s, t);
                break;
            case TouchPhase::Stationary:
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (PointerState* s = StateFor(t.fingerId, false))
                    Up(*s, t, t.phase == TouchPhase::Canceled);
                break;
        }
    }
}

void EventSystem::Down(PointerState& s, const Touch& t) {
    PointerEventData& d = s.data;
    d.position = t.position;
    d.pressPosition = t.position;
    d.delta = {0, 0};
    d.dragging = false;
    Graphic* g = Raycast(t.position);
    d.hit = g ? g->gameObject() : nullptr;
    s.press = FindPressHandler(d.hit);
    s.drag = FindDragHandler(d.hit);
    d.pointerPress = s.press ? s.press->gameObject() : nullptr;
    d.pointerDrag = s.drag ? s.drag->gameObject() : nullptr;
    d.eligibleForClick = s.press != nullptr;
    if (s.press) s.press->OnPointerDown(d);
    // The hit object is only set around the callbacks. Forget does not clear it, so it must not
    // linger between events.
    d.hit = nullptr;
}

void EventSystem::Move(PointerState& s, const Touch& t) {
    PointerEventData& d = s.data;
    d.delta = t.position - d.position;
    d.position = t.position;
    if (s.drag && !d.dragging &&
        Vector2::Distance(d.position, d.pressPosition) >= ThresholdPixels()) {
        // Set before OnBeginDrag so the handler already sees the drag as running. The distance is
        // measured from the press position, so with a threshold of 15, two moves of 8 pixels in
        // one direction start it on the second.
        d.dragging = true;
        s.drag->OnBeginDrag(d);
        if (s.press && s.press != s.drag) {
            // The finger is dragging the view: the button under it is let go, unclicked.
            s.press->OnPointerUp(d);
            s.press = nullptr;
            d.pointerPress = nullptr;
            d.eligibleForClick = false;
        }
    }
    // The move that starts the drag also delivers OnDrag, with a delta covering that move alone
    // rather than the way since the press.
    if (d.dragging && s.drag) s.drag->OnDrag(d);
    if (auto* sel = dynamic_cast<Selectable*>(s.press)) {
        Graphic* g = Raycast(t.position);
        // Comparing handlers instead of graphics means that sliding from a button's image onto its
        // child label still counts as inside.
        sel->SetPressInside(FindPressHandler(g ? g->gameObject() : nullptr) == s.press);
    }
}

void EventSystem::Up(PointerState& s, const Touch& t, bool canceled) {
    PointerEventData& d = s.data;
    d.delta = t.position - d.position;
    d.position = t.position;
    if (s.press) {
        Graphic* g = Raycast(t.position);
        d.hit = g ? g->gameObject() : nullptr;
        // A local copy is needed because OnPointerUp may lead to Forget, which nulls s.press. The
        // click is likewise decided before that call.
        UIBehaviour* press = s.press;
        const bool click = !canceled && d.eligibleForClick && FindPressHandler(d.hit) == press;
        press->OnPointerUp(d);
        // A listener may destroy things; the handler itself lives at least to the frame's end.
        if (click) press->OnPointerClick(d);
        d.hit = nullptr;
    }
    // A canceled touch gets here too, so a drag that began is closed either way.
    if (s.drag && d.dragging) s.drag->OnEndDrag(d);
    // Clears active as well, which frees the slot for another finger.
    s = PointerState{};
}

// The slot itself stays active: if only the press handler goes away, the finger can go on
// dragging.
void EventSystem::Forget(const UIBehaviour* handler) {
    for (PointerState& s : pointers_) {
        if (!s.active) continue;
        if (s.press == handler) {
            s.press = nullptr;
            s.data.pointerPress = nullptr;
            s.data.eligibleForClick = false;
        }
        if (s.drag == handler) {
            s.drag = nullptr;
            s.data.pointerDrag = nullptr;
        }
    }
}

}  // namespace engine
