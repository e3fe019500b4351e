// The minimal card: flat rectangles, a close button in the top-right corner.
#include "platform/sdk/AdCardOverlay.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "engine/render/DrawList2D.h"

namespace platform::sdk {

void AdCardOverlay::ShowCard(Kind k, std::string where, double seconds, Events e) {
    up = true;
    kind = k;
    placement = std::move(where);
    // The end is stored as an absolute game time, so nothing needs counting down each frame: a
    // card shown at 12.0 for 30 seconds ends at 42.0.
    endsAt = engine::Time::time() + seconds;
    events = std::move(e);
}

double AdCardOverlay::SecondsLeft() const {
    return up ? std::max(0.0, endsAt - engine::Time::time()) : 0.0;
}

void AdCardOverlay::Close() {
    if (!up) return;
    // This has to be read before up is cleared: SecondsLeft returns 0 for a card that is down, so
    // any close would then count as watched to the end.
    const bool watched = SecondsLeft() <= 0;
    up = false;
    // The handlers leave the member before the call, so a closed handler that calls ShowCard keeps
    // the events it has just set.
    Events done = std::move(events);
    events = {};
    if (done.closed) done.closed(watched);
}

void AdCardOverlay::Tap() {
    if (up && events.tapped) events.tapped();
}

engine::Rect AdCardOverlay::CloseButton(engine::Vector2 s) const {
    // On a 1080 by 1920 screen the side is 129.6 and the button starts at x 918, leaving a margin
    // of a quarter side.
    const float side = std::min(s.x, s.y) * 0.12f;
    return {s.x - side * 1.25f, s.y - side * 1.25f, side, side};
}

engine::Rect AdCardOverlay::CardBody(engine::Vector2 s) const {
    return {s.x * 0.1f, s.y * 0.2f, s.x * 0.8f, s.y * 0.6f};
}

void AdCardOverlay::OnPointer(const engine::PointerEvent& event, engine::Vector2 screenSize) {
    if (!up || event.kind != engine::PointerEvent::Kind::Up) return;
    if (CloseButton(screenSize).Contains(event.position)) {
        Close();
    } else if (CardBody(screenSize).Contains(event.position)) {
        Tap();
    }
}

void AdCardOverlay::Paint(engine::DrawList2D& list, engine::Vector2 s) {
    if (banner) list.AddRect({0, 0, s.x, s.y * 0.08f}, {0.2f, 0.2f, 0.25f, 1});
    if (!up) return;
    list.AddRect({0, 0, s.x, s.y}, {0.05f, 0.05f, 0.1f, 1});
    list.AddRect(CardBody(s), {0.3f, 0.5f, 0.9f, 1});
    list.AddRect(CloseButton(s), {0.9f, 0.9f, 0.9f, 1});
}

}  // namespace platform::sdk
