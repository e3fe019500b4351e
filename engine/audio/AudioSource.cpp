// AudioSource: the source's clock is game time; the backend only hears starts and stops.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

// Neither wrapped nor capped at the clip's length; the callers do that.
double AudioSource::Elapsed() const {
    if (!playing_) return 0;
    if (paused_) return pausedAt_;
    return Time::time() - startedAt_;
}

// Nothing clears playing_ when a one-shot runs out, so its end is found here from the clock: a 2 s
// clip started at game time 10 stops counting as playing at 12.
bool AudioSource::isPlaying() const {
    if (!playing_ || paused_ || !clip_ || clip_->length <= 0) return false;
    return loop_ || Elapsed() < static_cast<double>(clip_->length);
}

float AudioSource::time() const {
    if (!playing_ || !clip_ || clip_->length <= 0) return 0;
    const double e = Elapsed();
    const double length = clip_->length;
    // A 3 s loop running for 7.5 s is 1.5 s into its third pass.
    if (loop_) return static_cast<float>(std::fmod(e, length));
    return e < length ? static_cast<float>(e) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    const float t = std::clamp(seconds, 0.0f, clip_->length);
    if (isPlaying()) {
        StopVoice();
        // Backdates the start so that the clock agrees with the new position: a seek to 3 at game
        // time 20 stores 17.
        startedAt_ = Time::time() - t;
        StartVoice(t);
    } else if (paused_) {
        pausedAt_ = t;
    }
}

void AudioSource::StartVoice(float offset) {
    if (AudioBackend* backend = AudioBackend::Current(); backend && clip_ && !mute_) {
        voice_ = backend->Play(*clip_, offset, volume_, loop_);
    }
}

void AudioSource::StopVoice() {
    if (voice_ == AudioBackend::kNoVoice) return;
    if (AudioBackend* backend = AudioBackend::Current()) backend->Stop(voice_);
    voice_ = AudioBackend::kNoVoice;
}

void AudioSource::Play() {
    // The old voice and state go first, so a source without a usable clip ends up stopped, not
    // still playing.
    StopVoice();
    playing_ = false;
    paused_ = false;
    if (!clip_ || clip_->length <= 0) return;
    playing_ = true;
    startedAt_ = Time::time();
    ++playCount_;
    StartVoice(0);
}

void AudioSource::Stop() {
    StopVoice();
    playing_ = false;
    paused_ = false;
}

void AudioSource::Pause() {
    if (!isPlaying()) return;
    // Read before paused_ is set, because from then on Elapsed returns pausedAt_ itself.
    pausedAt_ = time();
    paused_ = true;
    StopVoice();
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    startedAt_ = Time::time() - pausedAt_;
    StartVoice(pausedAt_);
}

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == clip_) return;
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    if (loop == loop_) return;
    // Switching a looping source to one-shot keeps it playing to the end of the current pass.
    if (!loop && isPlaying() && clip_) startedAt_ = Time::time() - time();
    // Changed only after the start was moved, since time() wraps only while loop_ is set. For 10 s
    // into a 4 s loop the start becomes 2 s ago; otherwise the one-shot would count as finished at
    // once.
    loop_ = loop;
    if (voice_ != AudioBackend::kNoVoice) {
        if (AudioBackend* backend = AudioBackend::Current()) backend->SetLoop(voice_, loop_);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != AudioBackend::kNoVoice) {
        if (AudioBackend* backend = AudioBackend::Current()) backend->SetVolume(voice_, volume_);
    }
}

void AudioSource::SetMute(bool mute) {
    if (mute == mute_) return;
    mute_ = mute;
    if (mute_) {
        // The clock runs on while muted, so unmuting starts a voice at the point the clip has
        // reached by then.
        StopVoice();
    } else if (isPlaying()) {
        StartVoice(time());
    }
}

void AudioSource::OnDestroy() {
    StopVoice();
}

}  // namespace engine
