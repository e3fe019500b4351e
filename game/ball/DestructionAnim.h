// DestructionAnim: the break-up of a ball at death. PlayAnim() makes a copy of the `remains`
// template (the broken ball, which removes itself two seconds later) at the component's
// world position and rotation, at the scene root. Without a template it does nothing; the
// ball itself is hidden by the ball's death handling.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class DestructionAnim : public engine::Component {
public:
    BALLHOP_COMPONENT(DestructionAnim)

    std::string remains;  // template path of the broken ball; empty: none

    // The copy made, or null.
    engine::GameObject* PlayAnim();
};
