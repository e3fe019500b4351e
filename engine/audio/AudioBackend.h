// AudioBackend: where audio sources send their sounds (a Service Locator). The desktop and
// browser builds install a backend that plays through OpenAL; with none installed (the
// default, headless) sources are silent and keep their timing all the same.
// The backend plays voices: a Play returns a voice id (never 0) that later calls name. A
// non-looping voice ends by itself; calls for a voice that has ended must be ignored.
#pragma once

#include <cstdint>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    using Voice = std::uint32_t;
    static constexpr Voice kNoVoice = 0;

    virtual ~AudioBackend() = default;
    // Starts the clip `offset` seconds in.
    virtual Voice Play(const AudioClip& clip, float offset, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetLoop(Voice voice, bool loop) = 0;

    // The installed backend, or null (silent). The caller keeps ownership.
    static AudioBackend* Current();
    static void SetCurrent(AudioBackend* backend);
};

}  // namespace engine
