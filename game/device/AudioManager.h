// AudioManager: the background music and the short sounds of the game.
//
// One audio source per clip name, added to the scene object "AudioManager" the first time the
// name is used (or preloaded at creation) and kept for the rest of the scene's life; its clip
// comes from the resource store at "Sounds/" + name. A name with no clip still gets its
// source, which then plays nothing. Short sounds are silent while the player has switched
// sound off (PlayerInfo.IsSound) and create nothing then; one name never plays twice at
// once: playing it again restarts it. Music is started and stopped by the callers that know
// the setting (the scene start here, the settings screen), whatever the setting.
//
// Lookups take the name as a view, so playing a sound that has its source costs no
// allocation.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

class AudioManager : public engine::Component {
public:
    BALLHOP_COMPONENT(AudioManager)

    static AudioManager* Instance() { return _Instance; }

    static constexpr std::string_view kFolder = "Sounds/";
    static constexpr std::string_view kBackgroundMusic = "1. Funky Road_loop";
    static constexpr std::string_view kButtonSound = "1007_Switch (9)";

    using SourceMap = std::map<std::string, engine::AudioSource*, std::less<>>;

    engine::AudioSource* audioSource = nullptr;  // the source created last
    SourceMap Music;
    SourceMap Sound;

    void PreLoad(std::string_view SoundName);
    void PlaySound(std::string_view SoundName);
    void StopSound(std::string_view SoundName);
    bool IsPlaying(std::string_view SoundName) const;
    void PlayBGMusic(std::string_view MusicName);
    void StopBGMusic();

    // The short-sound source of a name, or null (for tests and reports).
    engine::AudioSource* SoundSource(std::string_view name) const;

    // The clips loaded at creation, in order (a name listed twice is loaded once).
    static const std::string_view kPreloadList[];
    static const std::size_t kPreloadCount;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AudioSource* CreateSource(std::string_view name);

    static inline AudioManager* _Instance = nullptr;
};
