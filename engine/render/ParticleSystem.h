// ParticleSystem: the model of a particle effect on a scene object: whether it plays, and
// how often it was (re)started. The renderer draws and simulates the particles; headless,
// the model is all there is and the game cannot tell the difference.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class ParticleSystem : public Component {
public:
    BALLHOP_COMPONENT(ParticleSystem)

    void Play() {
        playing = true;
        ++playCount;
        startedAt = Time::time();
    }
    void Stop() { playing = false; }
    bool isPlaying() const { return playing; }
    int PlayCount() const { return playCount; }
    double StartedAt() const { return startedAt; }

private:
    bool playing = false;
    int playCount = 0;
    double startedAt = 0;
};

}  // namespace engine
