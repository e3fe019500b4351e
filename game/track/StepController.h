// StepController: one step of the track's pool of 21. For now a step knows its id and start
// position and goes back to it when it is laid out; what it carries (combo points, colour
// points, gems, traps, the flag), its gliding and its animations come with the track.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class StepController : public engine::Component {
public:
    BALLHOP_COMPONENT(StepController)

    int ID() const { return id; }
    void SetID(int value) { id = value; }
    void SetStartPos(const engine::Vector3& p) { startPos = p; }
    const engine::Vector3& StartPos() const { return startPos; }
    void SetPos(const engine::Vector3& world) { transform()->SetPosition(world); }

    // Back to the start position (isInit) and ready for content beyond the first steps.
    void Init(bool isInit, int /*stepNum*/) {
        if (isInit) transform()->localPosition = startPos;
        isFlag = false;
    }
    void InitEnd(bool isInit) {
        Init(isInit, 0);
        isFlag = true;
    }
    bool IsFlag() const { return isFlag; }

private:
    int id = 0;
    engine::Vector3 startPos;
    bool isFlag = false;
};
