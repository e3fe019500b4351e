// AudioManager: sources by name, the sound switch and the music.
#include "game/device/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/profile/PlayerInfo.h"

void AudioManager::Awake() {
    for (std::string_view name : kPreloadList) PreLoad(name);
}

void AudioManager::Start() {
    const PlayerInfo* info = PlayerInfo::Instance();
    // PlayBGMusic does not look at the sound switch itself, so it is checked here; without a
    // PlayerInfo no music starts.
    if (info && info->IsSound() == 1) PlayBGMusic(kBackgroundMusic);
}

void AudioManager::OnDestroy() {
    ClearInstance();
}

engine::AudioSource* AudioManager::CreateSource(std::string_view name) {
    auto* source = gameObject()->AddComponent<engine::AudioSource>();
    std::string path(kFolder);
    path += name;
    source->SetClip(engine::Resources::LoadAudioClip(path));
    // Holds just the latest source created, whether for a sound or for music; the maps keep the
    // lasting name-to-source links.
    audioSource = source;
    return source;
}

void AudioManager::PreLoad(std::string_view SoundName) {
    // A repeated name returns early, which avoids adding a second audio component for it.
    if (Sound.find(SoundName) != Sound.end()) return;
    Sound.emplace(std::string(SoundName), CreateSource(SoundName));
}

void AudioManager::PlaySound(std::string_view SoundName) {
    const PlayerInfo* info = PlayerInfo::Instance();
    // Checked before the lookup, so with sound off a new name neither loads a clip nor adds a
    // source.
    if (!info || info->IsSound() != 1) return;
    if (auto it = Sound.find(SoundName); it != Sound.end()) {
        engine::AudioSource* source = it->second;
        // One source serves each sound name, so replaying it cuts off the running playback instead
        // of overlapping it.
        if (source->isPlaying()) source->Stop();
        source->Play();
        return;
    }
    engine::AudioSource* source = CreateSource(SoundName);
    Sound.emplace(std::string(SoundName), source);
    source->Play();
}

void AudioManager::StopSound(std::string_view SoundName) {
    // Searches Sound only, so music is unaffected, and works whatever the sound switch says.
    if (auto it = Sound.find(SoundName); it != Sound.end() && it->second->isPlaying())
        it->second->Stop();
}

bool AudioManager::IsPlaying(std::string_view SoundName) const {
    auto it = Sound.find(SoundName);
    return it != Sound.end() && it->second->isPlaying();
}

engine::AudioSource* AudioManager::SoundSource(std::string_view name) const {
    auto it = Sound.find(name);
    return it == Sound.end() ? nullptr : it->second;
}

void AudioManager::PlayBGMusic(std::string_view MusicName) {
    // Stopping all music first keeps two tracks from playing together; asking for the current
    // track restarts it.
    StopBGMusic();
    if (auto it = Music.find(MusicName); it != Music.end()) {
        it->second->Play();
        return;
    }
    engine::AudioSource* source = CreateSource(MusicName);
    // Looping is set once, at creation, because later calls reuse the source stored in Music.
    source->SetLoop(true);
    Music.emplace(std::string(MusicName), source);
    source->Play();
}

void AudioManager::StopBGMusic() {
    // Stopped sources stay in the map, ready for PlayBGMusic to start again.
    for (auto& [name, source] : Music) source->Stop();
}
