// DiamondEffect2: the gem flash of the shared top bar. Other code asks for it by setting
// isPlayAnim (the bar finds the scene object "DiamondEffect2" for that). Each frame a request
// is taken: if no flash is playing, the effect object "UI_Effect_Diamond" is shown for one
// second; a request made while it plays is dropped.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class DiamondEffect2 : public engine::Component {
public:
    BALLHOP_COMPONENT(DiamondEffect2)

    static constexpr float kShowTime = 1.0f;

    engine::GameObject* obj = nullptr;  // child "UI_Effect_Diamond"
    bool isPlayAnim = false;            // a request to flash
    bool isPlaying = false;

    void Start() override;
    void Update() override;

private:
    engine::Routine WaiteHide();
};
