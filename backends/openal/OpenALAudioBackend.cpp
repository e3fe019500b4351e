// OpenALAudioBackend: device and context at construction, buffers per clip, a source per
// voice. Every call works on the backend's own context, made current when it is created.
#include "backends/openal/OpenALAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace {
ALCdevice* Dev(void* p) {
    return static_cast<ALCdevice*>(p);
}
ALCcontext* Ctx(void* p) {
    return static_cast<ALCcontext*>(p);
}

// On a machine without a sound card, ALSA and OpenAL Soft each print their own lines about
// the missing device before the game's one warning says the same. While the device is
// opened, OpenAL Soft's log is off (unless the player asked for it with ALSOFT_LOGLEVEL)
// and ALSA's error lines go nowhere. ALSA is reached through the loaded library, when there
// is one, so the game needs neither its headers nor a link to it. The browser's OpenAL (on Web
// Audio) prints nothing of its own and has no ALSA.
#ifdef __EMSCRIPTEN__
class QuietDeviceOpen {
public:
    QuietDeviceOpen() {}
    ~QuietDeviceOpen() {}
    QuietDeviceOpen(const QuietDeviceOpen&) = delete;
    QuietDeviceOpen& operator=(const QuietDeviceOpen&) = delete;
};
#else
class QuietDeviceOpen {
public:
    QuietDeviceOpen() {
        setenv("ALSOFT_LOGLEVEL", "0", 0);
        alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
        if (alsa)
            setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (setHandler) setHandler(&Silent);
    }
    ~QuietDeviceOpen() {
        if (setHandler) setHandler(nullptr);  // ALSA's own printing again
        if (alsa) dlclose(alsa);
    }
    QuietDeviceOpen(const QuietDeviceOpen&) = delete;
    QuietDeviceOpen& operator=(const QuietDeviceOpen&) = delete;

private:
    using Handler = void (*)(const char* file, int line, const char* function, int err,
                             const char* fmt, ...);
    using SetHandler = int (*)(Handler);
    static void Silent(const char*, int, const char*, int, const char*, ...) {}

    void* alsa = nullptr;
    SetHandler setHandler = nullptr;
};
#endif
}  // namespace

OpenALAudioBackend::OpenALAudioBackend(const std::string& deviceName) {
    ALCdevice* dev = nullptr;
    {
        QuietDeviceOpen quiet;
        dev = alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str());
    }
    if (!dev) {
        engine::Log::Warning(std::string("audio: no sound device") +
                             (deviceName.empty() ? "" : " \"" + deviceName + "\"") +
                             " could be opened; the game plays silent");
        return;
    }
    ALCcontext* ctx = alcCreateContext(dev, nullptr);
    if (!ctx || !alcMakeContextCurrent(ctx)) {
        if (ctx) alcDestroyContext(ctx);
        alcCloseDevice(dev);
        engine::Log::Warning("audio: the sound device gave no context; the game plays silent");
        return;
    }
    device = dev;
    context = ctx;
    // Every clip peaks just below full scale: leave room for the music and a few voices at
    // once before the mix clips.
    alListenerf(AL_GAIN, kMixGain);
}

OpenALAudioBackend::~OpenALAudioBackend() {
    if (!context) return;
    for (const auto& [voice, source] : sources) {
        alSourceStop(source);
        alDeleteSources(1, &source);
    }
    for (const auto& [name, buffer] : buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(context));
    alcCloseDevice(Dev(device));
}

unsigned OpenALAudioBackend::BufferFor(const engine::AudioClip& clip) {
    if (auto it = buffers.find(clip.name); it != buffers.end()) return it->second;
    const int channels = clip.channels == 2 ? 2 : 1;
    const std::size_t frames = clip.samples.size() / static_cast<std::size_t>(channels);
    if (frames == 0 || clip.frequency <= 0) return 0;
    std::vector<ALshort> pcm(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        float v = clip.samples[i];
        if (!std::isfinite(v)) v = 0;
        pcm[i] = static_cast<ALshort>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip.frequency);
    if (alGetError() != AL_NO_ERROR) {
        engine::Log::Warning("audio: clip \"" + clip.name + "\" could not be loaded; it is silent");
        if (buffer) alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    buffers.emplace(clip.name, buffer);
    return buffer;
}

void OpenALAudioBackend::SweepEnded() {
    for (auto it = sources.begin(); it != sources.end();) {
        ALint state = AL_STOPPED;
        alGetSourcei(it->second, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED) {
            alDeleteSources(1, &it->second);
            it = sources.erase(it);
        } else {
            ++it;
        }
    }
}

engine::AudioBackend::Voice OpenALAudioBackend::Play(const engine::AudioClip& clip, float offset,
                                                     float volume, bool loop) {
    if (!context) return kNoVoice;
    SweepEnded();
    const ALuint buffer = BufferFor(clip);
    if (!buffer) return kNoVoice;
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return kNoVoice;  // out of sources: this one is silent
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(source, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // the game's sounds are not placed
    const float length = clip.length > 0 ? clip.length : 0;
    const float start = std::clamp(offset, 0.0f, length);
    if (start > 0) alSourcef(source, AL_SEC_OFFSET, start);
    alSourcePlay(source);
    Voice voice = nextVoice++;
    if (nextVoice == kNoVoice) nextVoice = 1;
    sources.emplace(voice, source);
    ++voicesStarted;
    return voice;
}

void OpenALAudioBackend::Stop(Voice voice) {
    auto it = sources.find(voice);
    if (it == sources.end()) return;
    alSourceStop(it->second);
    alDeleteSources(1, &it->second);
    sources.erase(it);
}

void OpenALAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto it = sources.find(voice); it != sources.end())
        alSourcef(it->second, AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenALAudioBackend::SetLoop(Voice voice, bool loop) {
    if (auto it = sources.find(voice); it != sources.end())
        alSourcei(it->second, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

int OpenALAudioBackend::VoicesActive() {
    if (!context) return 0;
    SweepEnded();
    return static_cast<int>(sources.size());
}
