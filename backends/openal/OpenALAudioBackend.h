// OpenALAudioBackend: plays the game's sounds through OpenAL (OpenAL Soft on the desktop).
//
// One AL buffer per clip, made the first time the clip is played (its float samples turned
// into 16-bit) and kept until the backend goes; one AL source per voice, so every
// AudioSource playing has a source of its own. Voices that ended by themselves are swept
// when the next one starts. With no device (none found, or the named one cannot be opened)
// the backend logs one line and stays silent: Play returns kNoVoice and the game runs on.
// Clips with no samples (headless ones) are silent as well.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/audio/AudioBackend.h"

class OpenALAudioBackend : public engine::AudioBackend {
public:
    // Opens the named device, or the default one when the name is empty.
    explicit OpenALAudioBackend(const std::string& deviceName = {});
    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    // The listener's gain: headroom for several sounds at once.
    static constexpr float kMixGain = 0.55f;

    bool HasDevice() const { return context != nullptr; }

    Voice Play(const engine::AudioClip& clip, float offset, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;

    // For tests and reports: voices started so far, and voices still sounding.
    int VoicesStarted() const { return voicesStarted; }
    int VoicesActive();

private:
    unsigned BufferFor(const engine::AudioClip& clip);
    void SweepEnded();

    void* device = nullptr;   // ALCdevice*
    void* context = nullptr;  // ALCcontext*
    // Buffers by clip name (a clip's sound never changes once synthesised).
    std::map<std::string, unsigned, std::less<>> buffers;
    std::map<Voice, unsigned> sources;
    Voice nextVoice = 1;
    int voicesStarted = 0;
};
