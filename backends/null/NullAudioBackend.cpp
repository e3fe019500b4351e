/*
 * Stands in for real playback with a list of open voices: Play appends an entry, and the other
 * calls search it by id, so an unknown id changes nothing.
 */
#include "backends/null/NullAudioBackend.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

AudioBackend::Voice NullAudioBackend::Play(const AudioClip& clip, float offset, float volume,
                                           bool loop) {
    ++plays_;
    lastClip_ = clip.name;
    const Voice id = next_++;
    // Steps over kNoVoice, so a started voice is not mistaken for none.
    if (next_ == kNoVoice) next_ = 1;
    active_.push_back(VoiceInfo{id, volume, loop});
    return id;
}

void NullAudioBackend::Stop(Voice voice) {
    const auto before = active_.size();
    std::erase_if(active_, [voice](const VoiceInfo& v) { return v.id == voice; });
    // Stopping the same voice twice counts once, since the second call removes no entry.
    if (active_.size() != before) ++stops_;
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
    for (VoiceInfo& v : active_) {
        if (v.id == voice) v.volume = volume;
    }
}

void NullAudioBackend::SetLoop(Voice voice, bool loop) {
    for (VoiceInfo& v : active_) {
        if (v.id == voice) v.loop = loop;
    }
}

}  // namespace engine
