// AudioClip: a sound, known by name, with its length in seconds. The sound code synthesises
// the samples (mono or interleaved stereo floats at `frequency`); headless clips may carry a
// length and no samples, which is all the game's timing needs.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name_, float length_) : name(std::move(name_)), length(length_) {}

    std::string name;
    float length = 0;  // seconds
    int channels = 1;
    int frequency = 44100;
    std::vector<float> samples;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
