// AudioSource: plays one clip on its object. The source keeps its own clock in game time
// (Time::time at frame start): after Play a non-looping source is playing until the clip's
// length has passed, then stops by itself; a looping one plays until Stop. Play while
// playing restarts from the start. A source with no clip (or a clip of length 0) plays
// nothing and is never playing. Muted sources keep time but are silent. The installed
// AudioBackend, if any, hears every start and stop; destroying the source stops its voice.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    BALLHOP_COMPONENT(AudioSource)

    const AudioClipPtr& clip() const { return clip_; }
    // A new clip stops the current one.
    void SetClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Seconds into the clip (within the current loop for a looping source); 0 when stopped.
    float time() const;
    // Moves the playhead (clamped into the clip); a playing source continues from there.
    void SetTime(float seconds);

    // How many times Play has started the clip (for tests and reports).
    int PlayCount() const { return playCount_; }

    void OnDestroy() override;

private:
    double Elapsed() const;
    void StartVoice(float offset);
    void StopVoice();

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool playing_ = false;
    bool paused_ = false;
    double startedAt_ = 0;  // game time at which offset 0 of the clip would have played
    float pausedAt_ = 0;
    int playCount_ = 0;
    AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
};

}  // namespace engine
