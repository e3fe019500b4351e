// TapMove: the swinging hand hint (see the header).
#include "game/ui/TapMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

void TapMove::Start() {
    rectTransform = gameObject()->GetComponent<engine::RectTransform>();
    if (!rectTransform) {
        engine::Log::Warning("TapMove: " + gameObject()->name + " has no rect; it stands still");
        return;
    }
    startPos = rectTransform->anchoredPosition;
}

void TapMove::SetIsPlay(bool value) {
    // The snap back happens on switching off as well as on; without a rect only the flag changes.
    if (rectTransform) rectTransform->anchoredPosition = startPos;
    isPlay = value;
}

void TapMove::Update() {
    if (!isPlay || !rectTransform) return;
    const float x0 = rectTransform->anchoredPosition.x;
    const float step = speed * engine::Time::deltaTime();
    rectTransform->anchoredPosition.x += isLeft ? -step : step;
    // Since x0 is the position before the step, the turn takes effect a frame late. With distance
    // 10 and steps of 3, the hand goes 9, 12, 15 and then back to 12.
    if (x0 >= distance) isLeft = true;
    if (x0 < -distance) isLeft = false;
}
