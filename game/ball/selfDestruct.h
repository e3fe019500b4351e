// selfDestruct: put on short-lived effect objects (the broken ball's pieces and the like).
// When its object starts it waits two seconds, then destroys its own object.
#pragma once

#include "engine/core/Component.h"

class selfDestruct : public engine::Component {
public:
    BALLHOP_COMPONENT(selfDestruct)

    static constexpr float kLifetime = 2.0f;

    void Start() override;

private:
    engine::Routine DestroyLater();
};
