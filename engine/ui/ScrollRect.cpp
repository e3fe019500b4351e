/*
 * Scrolls by writing the content's anchoredPosition, from drags, from the normalized setters and
 * from the spring or glide in LateUpdate. Measure brings the viewport and the content into the
 * viewport's own frame, and Offset compares the two boxes there to find the correction that brings
 * the content back to its edges. A drag needs OnBeginDrag to succeed first, since OnDrag works
 * from the start positions it stores. Velocity is gathered while dragging and spent after release.
 * LateUpdate also compares the position with the last frame's, so a move from any source raises
 * onValueChanged.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiLayout.h"

namespace engine {

bool ScrollRect::MeasureNow(const Transform* view, const RectTransform* content, Vector2 screen,
                            Geometry& g) {
    UiMatrix vm, cm;
    Rect cr;
    if (!RectTransform::Layout(view, screen, vm, g.view) || !vm.Inverse(g.viewInverse) ||
        !RectTransform::Layout(content->transform(), screen, cm, cr))
        return false;
    Vector2 c[4];
    // Content frame to screen, then screen to viewport frame, so both boxes can be compared in the
    // viewport's units even when the canvas is scaled.
    UiCorners(g.viewInverse * cm, cr, c);
    g.content = UiBounds(c);
    return true;
}

namespace {

// How far a pull past the edge goes: less and less the further the finger drags.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result nears viewSize but never reaches it: with a view of 1000, a pull of 100 shows
    // about 52 and a pull of 1000 about 355.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

// A critically damped spring towards target, taking about smoothTime.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x), which keeps the spring stable for long frames.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target from the side it started on; it then stops
    // there instead of swinging back.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

// Answers from the stored measure while the recorded layout inputs still match. A failed measure
// is stored as well, so g is only meaningful when the result is true.
bool ScrollRect::Measure(Geometry& g) const {
    const Transform* view = viewport ? viewport->transform() : transform();
    const Vector2 screen = Canvas::CurrentScreenSize();
    // The viewport is usually the content's parent: then the content's chain holds its chain.
    if (!contentInputs.Same(content->transform(), screen) ||
        (!contentInputs.Holds(view) && !viewInputs.Same(view, screen))) {
        // Starts from a blank Geometry so that a failed measure leaves no values from the previous
        // one.
        Geometry fresh;
        measuredOk = MeasureNow(view, content, screen, fresh);
        measured = fresh;
        contentInputs.Record(content->transform(), screen);
        if (contentInputs.Holds(view)) {
            viewInputs.Forget();
        } else {
            viewInputs.Record(view, screen);
        }
    }
    g = measured;
    return measuredOk;
}

RectTransform* ScrollRect::View() const {
    return viewport ? viewport : gameObject()->GetComponent<RectTransform>();
}

// Gives the correction to add after moving the content by delta. With a view from 0 to 100 and a
// content from 20 to 320, the gap at the left gives off.x = -20. An axis that is switched off gets
// no correction.
Vector2 ScrollRect::Offset(Vector2 delta) const {
    Vector2 off{0, 0};
    Geometry g;
    if (movementType == MovementType::Unrestricted || !content || !Measure(g)) return off;
    Rect c = g.content;
    c.x += delta.x;
    c.y += delta.y;
    const Rect& v = g.view;
    if (horizontal) {
        if (c.width <= v.width || c.x > v.x)
            off.x = v.x - c.x;  // too small: rests at the left edge
        else if (c.x + c.width < v.x + v.width)
            off.x = v.x + v.width - (c.x + c.width);
    }
    if (vertical) {
        const float vTop = v.y + v.height, cTop = c.y + c.height;
        if (c.height <= v.height || cTop < vTop)
            off.y = vTop - cTop;  // too small: rests at the top edge
        else if (c.y > v.y)
            off.y = v.y - c.y;
    }
    return off;
}

// Converts the point to the viewport's frame and does not test whether it lies inside; a drag
// therefore goes on when the finger leaves the viewport.
bool ScrollRect::PointerInViewport(Vector2 screen, Vector2& local) const {
    Geometry g;
    if (!content || !Measure(g)) return false;
    local = g.viewInverse.Apply(screen);
    return true;
}

Vector2 ScrollRect::normalizedPosition() const {
    Geometry g;
    if (!content || !Measure(g)) return {0, 0};
    auto axis = [](float viewMin, float viewSize, float contentMin, float contentSize) {
        if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
        // The hidden share before the view's lower edge: view 0 to 100 and content -50 to 250 give
        // 50 / 200 = 0.25. It is not clamped, so a content pulled past an edge gives a value
        // outside 0..1.
        return (viewMin - contentMin) / (contentSize - viewSize);
    };
    return {axis(g.view.x, g.view.width, g.content.x, g.content.width),
            axis(g.view.y, g.view.height, g.content.y, g.content.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Geometry g;
    if (!content || !Measure(g)) return;
    const float newX = g.view.x - p.x * (g.content.width - g.view.width);
    const float newY = g.view.y - p.y * (g.content.height - g.view.height);
    // Moves by the difference from the measured place, so the anchors and pivot of the content
    // need not be known here.
    content->anchoredPosition.x += newX - g.content.x;
    content->anchoredPosition.y += newY - g.content.y;
    velocity = {0, 0};
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({normalizedPosition().x, y});
}

void ScrollRect::Start() {
    GameObject* view = viewport ? viewport->gameObject() : gameObject();
    if (!view->GetComponent<Mask>()) view->AddComponent<Mask>();
    if (content) prevPosition = content->anchoredPosition;
    // With no content yet, LateUpdate takes the first position it sees as the starting one and
    // reports no change for it.
    prevValid = content != nullptr;
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    // From where the finger went down, so the content stays under the finger once the drag
    // threshold is passed.
    if (!content || !PointerInViewport(data.pressPosition, pointerStart)) return;
    contentStart = content->anchoredPosition;
    velocity = {0, 0};
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    Vector2 local;
    if (!dragging || !content || !PointerInViewport(data.position, local)) return;
    // Worked out from the start of the drag and not from the last event, so rounding and edge
    // corrections do not add up.
    Vector2 position = contentStart + (local - pointerStart);
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    const Vector2 offset = Offset(position - content->anchoredPosition);
    if (movementType != MovementType::Unrestricted) {
        // First back to the edge, then out again by the damped share. The offset points against
        // the pull, so subtracting its rubber value moves the content in the direction of the
        // finger.
        position += offset;
        if (movementType == MovementType::Elastic) {
            Geometry g;
            Measure(g);
            if (offset.x != 0) position.x -= RubberDelta(offset.x, g.view.width);
            if (offset.y != 0) position.y -= RubberDelta(offset.y, g.view.height);
        }
    }
    content->anchoredPosition = position;
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    const float dt = Time::deltaTime();
    if (!prevValid) {
        prevPosition = content->anchoredPosition;
        prevValid = true;
    }
    const Vector2 offset = Offset();
    // While a finger holds the content the spring and the glide stay off, or they would pull
    // against it.
    if (!dragging && (offset.x != 0 || offset.y != 0 || velocity.x != 0 || velocity.y != 0)) {
        Vector2 position = content->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& speed = axis == 0 ? velocity.x : velocity.y;
            const float off = axis == 0 ? offset.x : offset.y;
            if (movementType == MovementType::Elastic && off != 0) {
                if (std::fabs(off) < 0.5f) {
                    pos += off;  // under a pixel from the edge: settle on it
                    speed = 0;
                    continue;
                }
                pos = SmoothDamp(pos, pos + off, speed, elasticity, dt);
            } else if (inertia) {
                // The power of dt makes the slowdown independent of the frame rate: at 0.135 and
                // 60 frames a second the speed keeps about 0.967 of itself per frame.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                pos += speed * dt;
            } else {
                speed = 0;
            }
        }
        // A switched-off axis gets its old position back and loses its speed, whatever the loop
        // did to it.
        if (!horizontal) velocity.x = 0, position.x = content->anchoredPosition.x;
        if (!vertical) velocity.y = 0, position.y = content->anchoredPosition.y;
        if (movementType == MovementType::Clamped) {
            position += Offset(position - content->anchoredPosition);
        }
        content->anchoredPosition = position;
    }
    // Needs prevPosition from the last frame, so it must run before the update below. Blending by
    // dt * 10 smooths uneven finger moves; a frame of 0.1 seconds or more takes the new speed
    // whole.
    if (dragging && inertia && dt > 0) {
        const Vector2 now = (content->anchoredPosition - prevPosition) / dt;
        velocity = Vector2::Lerp(velocity, now, std::min(1.0f, dt * 10));
    }
    if (!(content->anchoredPosition == prevPosition)) {
        // Stored before the event, so a listener that moves the content again is noticed in the
        // next frame.
        prevPosition = content->anchoredPosition;
        onValueChanged.Invoke(normalizedPosition());
    }
}

}  // namespace engine
