// Audio sources: game-time playback (one-shots stop after the clip's length, loops run on),
// restarts, pause, clips missing or empty, and what the installed backend hears.
#include <gtest/gtest.h>

#include <memory>

#include "EngineTestScene.h"
#include "backends/null/NullAudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Templates.h"

using namespace engine;

namespace {

// Plays clips on a single source while a null backend counts the voices started, stopped and still
// active. The scene advances game time by a sixtieth of a second per frame, so the tests place
// their checks by frame count: a clip of half a second ends on frame 30. The source's own clock is
// compared with what the backend heard, since the two part ways when a source is muted or no
// backend is installed.
struct AudioSourceTest : ::testing::Test {
    EngineTestScene s;
    NullAudioBackend backend;
    AudioSource* source = nullptr;
    void SetUp() override {
        AudioBackend::SetCurrent(&backend);
        source = s.Make("AudioManager")->AddComponent<AudioSource>();
        s.Frames(1);
    }
    // The current backend is a plain pointer to a member. Members are destroyed in reverse order,
    // so the backend goes before the scene and its sources; clearing the pointer first keeps them
    // from reaching a destroyed backend.
    void TearDown() override { AudioBackend::SetCurrent(nullptr); }
};

}  // namespace

TEST_F(AudioSourceTest, AOneShotStopsByItselfAfterTheClipLength) {
    source->SetClip(std::make_shared<AudioClip>("Pop (6)", 0.5f));
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend.playCount(), 1);
    EXPECT_EQ(backend.lastClip(), "Pop (6)");
    s.Frames(15);
    EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
    // 15 + 14 = 29 frames is about 0.483 s, just short of the clip's 0.5 s; the next frame reaches
    // the end, which stops the source and puts its clock back to 0.
    s.Frames(14);
    EXPECT_TRUE(source->isPlaying());
    s.Frames(1);  // half a second of game time since Play
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, ALoopPlaysOnUntilStopped) {
    source->SetClip(std::make_shared<AudioClip>("1. Funky Road_loop", 2.0f));
    source->SetLoop(true);
    source->Play();
    // 300 frames are 5 s, and 5 s into a 2 s loop leaves 1 s after two full rounds.
    s.Frames(60 * 5);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.0f, 1e-3f);  // five seconds into a two-second loop
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.activeVoices(), 0);
    // Only the explicit Stop is counted: going round the loop does not end the voice.
    EXPECT_EQ(backend.stopCount(), 1);
}

TEST_F(AudioSourceTest, PlayWhilePlayingRestartsFromTheStart) {
    source->SetClip(std::make_shared<AudioClip>("great", 1.0f));
    source->Play();
    s.Frames(40);
    source->Play();
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(source->PlayCount(), 2);
    EXPECT_EQ(backend.activeVoices(), 1);  // the first voice was stopped, not layered
    EXPECT_EQ(backend.stopCount(), 1);
    // The full 60 frames run again from the second Play. Had the first 40 still counted, the clip
    // would have ended after 20 more.
    s.Frames(59);
    EXPECT_TRUE(source->isPlaying());
    s.Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndUnPauseGoesOn) {
    source->SetClip(std::make_shared<AudioClip>("fantasy", 1.0f));
    source->Play();
    s.Frames(30);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.activeVoices(), 0);
    // Two seconds of pause, longer than the whole clip, must not move the clock: it resumes at 0.5
    // s and needs exactly 30 more frames.
    s.Frames(120);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    s.Frames(29);
    EXPECT_TRUE(source->isPlaying());
    s.Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MissingOrEmptyClipsAreSilentAndNeverPlaying) {
    source->Play();  // no clip at all
    EXPECT_FALSE(source->isPlaying());
    source->SetClip(std::make_shared<AudioClip>("empty", 0.0f));
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    // Both Play calls were turned down, and a refused start is not counted by the source or passed
    // to the backend.
    EXPECT_EQ(source->PlayCount(), 0);
    EXPECT_EQ(backend.playCount(), 0);

    // Muted: the clock runs, the backend hears nothing until unmuted.
    source->SetClip(std::make_shared<AudioClip>("perfect", 1.0f));
    source->SetMute(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend.playCount(), 0);
    s.Frames(30);
    // Unmuting comes halfway through the one-second clip, while the source is still playing, so
    // the backend gets its voice only now.
    source->SetMute(false);
    EXPECT_EQ(backend.playCount(), 1);
    // Volume is capped at 1, so 3 is stored as 1.
    source->SetVolume(3);
    EXPECT_EQ(source->volume(), 1);
}

TEST_F(AudioSourceTest, WithoutABackendSourcesKeepTime) {
    // Playback time comes from the game's frames, not from the backend: 0.25 s is still 15 frames,
    // playing at 14 and over at 15.
    AudioBackend::SetCurrent(nullptr);
    source->SetClip(std::make_shared<AudioClip>("wonderful", 0.25f));
    source->Play();
    s.Frames(14);
    EXPECT_TRUE(source->isPlaying());
    s.Frames(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ChangingTheClipOrDestroyingTheSourceStopsItsVoice) {
    source->SetClip(std::make_shared<AudioClip>("a", 1.0f));
    // A looping source never ends by itself, so the voices that vanish below were stopped by the
    // clip change and by the destruction.
    source->SetLoop(true);
    source->Play();
    source->SetClip(std::make_shared<AudioClip>("b", 1.0f));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.activeVoices(), 0);
    source->Play();
    EXPECT_EQ(backend.activeVoices(), 1);
    GameObject::Destroy(source->gameObject());
    // From here on only the backend is asked, because source points to a component that has been
    // destroyed.
    s.Frames(1);
    EXPECT_EQ(backend.activeVoices(), 0);
}

TEST(AudioClipRegistryTest, ClipsAreFoundByPathAndMissingOnesWarn) {
    LogCapture log;
    AudioClipRegistry::Register("Sounds/Pop (6)", std::make_shared<AudioClip>("Pop (6)", 0.3f));
    const AudioClipPtr clip = Resources::LoadAudioClip("Sounds/Pop (6)");
    // An assertion instead of an expectation, since the next line dereferences the clip.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->length, 0.3f);
    EXPECT_EQ(Resources::LoadAudioClip("Sounds/none"), nullptr);
    EXPECT_EQ(log.Count("no audio clip at 'Sounds/none'"), 1);
    // The registry is shared by the whole process, so the entry is removed, which also lets the
    // last check confirm that Clear empties it.
    AudioClipRegistry::Clear();
    EXPECT_EQ(AudioClipRegistry::Find("Sounds/Pop (6)"), nullptr);
}
