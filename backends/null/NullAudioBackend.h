// NullAudioBackend: the silent audio backend for headless runs and tests. It plays nothing
// but keeps account of what it was asked: which voices are open (it has no clock, so a
// one-shot voice stays open until its source stops it, at the latest before its next start),
// how many starts and stops, and the name of the last clip started.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public AudioBackend {
public:
    Voice Play(const AudioClip& clip, float offset, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;

    int playCount() const { return plays_; }
    int stopCount() const { return stops_; }
    int activeVoices() const { return static_cast<int>(active_.size()); }
    const std::string& lastClip() const { return lastClip_; }

private:
    struct VoiceInfo {
        Voice id;
        float volume;
        bool loop;
    };
    std::vector<VoiceInfo> active_;
    Voice next_ = 1;
    int plays_ = 0, stops_ = 0;
    std::string lastClip_;
};

}  // namespace engine
