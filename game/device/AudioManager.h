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

#include <iterator>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
class AudioSource;
}

class AudioManager : public engine::Component, public engine::SceneSingleton<AudioManager> {
public:
    BALLHOP_COMPONENT(AudioManager)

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
    static constexpr std::string_view kPreloadList[] = {
        "exclamation_Pos_08哇语气音",
        "exclamation_Pos_09唔语气音",
        "exclamation_Pos_10惊讶语气音",
        "exclamation_Pos_11喔哦语气音",
        "great",
        "fantasy",
        "perfect",
        "wonderful",
        "fabulous",
        "exclamation_Pos_24哦呃",
        "exclamation_Pos_25短疑惑",
        "FX_06倒吸冷气",
        "exclamation_Neg_20重哼",
        "exclamation_Neg_17短哼",
        "exclamation_Pos_01开心语气音1",
        "exclamation_Pos_02开心语气音2",
        "exclamation_Pos_03开心语气音3",
        "exclamation_Pos_07开心语气音4",
        "exclamation_Pos_08哇语气音",
        "exclamation_Pos_10惊讶语气音",
        "FX_07嘟嘟嘟轻",
        "FX_08嘟嘟嘟散",
        "FX_09嘟嘟嘟尖",
        "exclamation_Neg_06扭捏2",
        "exclamation_Neg_05嗯~嗯扭捏",
    };
    static constexpr std::size_t kPreloadCount = std::size(kPreloadList);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AudioSource* CreateSource(std::string_view name);
};
