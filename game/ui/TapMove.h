// TapMove: the small hand hint of the start screen that swings from side to side. When the
// scene starts it remembers its anchored position; setting IsPlay snaps it back there first.
// Each frame while playing it moves speed x frame time to the left or the right, and turns
// once it has passed +distance or -distance (measured before the step), so it swings between
// about -distance and +distance of its anchor, wherever it started. The game's code never
// switches it on; the scene may.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RectTransform;
}

class TapMove : public engine::Component {
public:
    BALLHOP_COMPONENT(TapMove)

    engine::RectTransform* rectTransform = nullptr;
    engine::Vector2 startPos;
    bool isLeft = false;
    float speed = 0;     // scene value: canvas units per second
    float distance = 0;  // scene value: how far it swings each way

    bool IsPlay() const { return isPlay; }
    void SetIsPlay(bool value);

    void Start() override;
    void Update() override;

private:
    bool isPlay = false;
};
