// The game's sounds in the real scene: one source per clip name, restarted rather than
// layered, silent and sourceless while sound is off, and the background music, which
// ignores the switch and restarts when asked for again.
#include <gtest/gtest.h>

#include <set>

#include "engine/store/MemoryStore.h"
#include "game/profile/PlayerInfoKey.h"
#include "game/ui/StartPanel.h"
#include "tests/ball/BallTestSupport.h"

namespace {

using balltest::BallScene;
using balltest::LogCapture;

// Drives the running game's audio through its public calls and checks the outcome on the sources
// themselves: which object answers to a name, how often it was started, where its clock stands.
// This helper counts the AudioSource components on the manager's object, so short sounds and music
// are counted together and a test can tell a reused source from a new one. Tests compare the count
// with one taken beforehand, since the scene has already preloaded clips and started the music by
// then.
int SourcesOnManager() {
    int n = 0;
    for (const auto& c : AudioManager::Instance()->gameObject()->components())
        n += dynamic_cast<engine::AudioSource*>(c.get()) != nullptr;
    return n;
}

class AudioTest : public BallScene {};

TEST_F(AudioTest, CreationPreloadsEachListedClipOnceAndTheSceneStartsTheMusic) {
    // The set removes repeated names, so its size is the number of sources expected below, while
    // kPreloadCount still counts the repeats.
    std::set<std::string_view> distinct(std::begin(AudioManager::kPreloadList),
                                        std::end(AudioManager::kPreloadList));
    ASSERT_EQ(distinct.size() + 2, AudioManager::kPreloadCount);  // two names are listed twice
    EXPECT_EQ(Audio()->Sound.size(), distinct.size());
    for (std::string_view name : distinct) {
        const engine::AudioSource* s = Audio()->SoundSource(name);
        ASSERT_NE(s, nullptr) << name;
        ASSERT_NE(s->clip(), nullptr) << name;
        EXPECT_EQ(s->clip()->name, name);
        // The start screen greets the player with one of its voices as it opens.
        const StartPanel* home = StartPanel::Instance();
        // That one voice may be playing legitimately, so it is exempt from the silence check; its
        // source and clip were still checked above.
        if (home && name == home->soundName.at(home->soundIndex)) continue;
        EXPECT_FALSE(s->isPlaying()) << "preloading plays nothing: " << name;
    }
    // Sound is on by default: the music plays, looped, on a source of its own.
    ASSERT_EQ(Audio()->Music.size(), 1u);
    const engine::AudioSource* music =
        Audio()->Music.at(std::string(AudioManager::kBackgroundMusic));
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    // One source per distinct name plus one for the music; a repeated name that got a second
    // source would push the count over.
    EXPECT_EQ(SourcesOnManager(), static_cast<int>(distinct.size()) + 1);
}

TEST_F(AudioTest, ASoundPlayedAgainRestartsOnItsOwnSourceWhileOtherNamesOverlap) {
    // The rest depends on this name having no source yet: only then does the first PlaySound have
    // to add exactly one.
    ASSERT_EQ(Audio()->SoundSource(SphereAnim::kPopSound), nullptr) << "not in the preload list";
    const int before = SourcesOnManager();
    Audio()->PlaySound(SphereAnim::kPopSound);
    engine::AudioSource* pop = Audio()->SoundSource(SphereAnim::kPopSound);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(SourcesOnManager(), before + 1);
    game->Frames(6);
    // Kept as the yardstick for the restart: after the second PlaySound the clock has to read less
    // than this, whereas a source that simply played on would not.
    const float playedFor = pop->time();
    EXPECT_GT(playedFor, 0.05f);
    Audio()->PlaySound(SphereAnim::kPopSound);
    // Same pointer, two starts and an unchanged source count together show that the second call
    // reused the source.
    EXPECT_EQ(Audio()->SoundSource(SphereAnim::kPopSound), pop);
    EXPECT_EQ(pop->PlayCount(), 2);
    EXPECT_TRUE(pop->isPlaying());
    EXPECT_LT(pop->time(), playedFor) << "restarted from the beginning, not layered";
    EXPECT_EQ(SourcesOnManager(), before + 1);

    Audio()->PlaySound(AudioManager::kButtonSound);
    EXPECT_TRUE(Audio()->IsPlaying(AudioManager::kButtonSound));
    EXPECT_TRUE(Audio()->IsPlaying(SphereAnim::kPopSound)) << "different names overlap freely";

    // Stopping goes by name, so the button sound started just before has to survive it.
    Audio()->StopSound(SphereAnim::kPopSound);
    EXPECT_FALSE(Audio()->IsPlaying(SphereAnim::kPopSound));
    EXPECT_TRUE(Audio()->IsPlaying(AudioManager::kButtonSound));
}

// A source outlives its playback: the clip ends, the source stays on the object, and the next
// PlaySound of that name starts it again without adding another.
TEST_F(AudioTest, ANewNameGetsOneSourceForGoodAndAShortClipStopsByItself) {
    const int before = SourcesOnManager();
    Audio()->PlaySound(AudioManager::kButtonSound);  // not preloaded
    engine::AudioSource* button = Audio()->SoundSource(AudioManager::kButtonSound);
    ASSERT_NE(button, nullptr);
    // The field follows creation, and the button's source is the newest because its name was first
    // asked for just now.
    EXPECT_EQ(Audio()->audioSource, button) << "the source created last";
    EXPECT_EQ(SourcesOnManager(), before + 1);
    game->Frames(30);  // the click lasts 0.15 s
    EXPECT_FALSE(Audio()->IsPlaying(AudioManager::kButtonSound));
    Audio()->PlaySound(AudioManager::kButtonSound);
    EXPECT_EQ(SourcesOnManager(), before + 1);
    EXPECT_TRUE(Audio()->IsPlaying(AudioManager::kButtonSound));
}

TEST_F(AudioTest, WithSoundOffNothingPlaysOrIsCreatedButTheMusicStillDoes) {
    Info()->SetIsSound(0);
    // The scene started the music while sound was still on. It is stopped here so that the final
    // check can only pass if PlayBGMusic starts it with the switch off.
    Audio()->StopBGMusic();
    const int before = SourcesOnManager();
    // A baseline instead of an assumed zero, so plays from before the switch went off don't
    // matter.
    const int pops = Played(SphereAnim::kPopSound);
    Audio()->PlaySound(SphereAnim::kPopSound);
    // With sound on, even a name without a clip gets a source, so finding none here shows that the
    // switch is checked before a source is created.
    Audio()->PlaySound("a sound nobody played yet");
    EXPECT_EQ(Played(SphereAnim::kPopSound), pops);
    EXPECT_EQ(Audio()->SoundSource("a sound nobody played yet"), nullptr);
    EXPECT_EQ(SourcesOnManager(), before);

    Audio()->PlayBGMusic(AudioManager::kBackgroundMusic);
    EXPECT_TRUE(Audio()->Music.at(std::string(AudioManager::kBackgroundMusic))->isPlaying());
}

TEST_F(AudioTest, ALaunchWithSoundOffStartsNoMusic) {
    auto store = std::make_shared<engine::MemoryStore>();
    // The setting has to be in the store before Launch, because the music is started during the
    // launch; switching sound off afterwards would leave a music source behind.
    store->SetInt(PlayerInfoKey::SoundKey, 0);
    Launch({.store = store, .overlay = {}, .seed = 1});
    // An empty map means more than silence: no music source was created at all.
    EXPECT_TRUE(Audio()->Music.empty());
}

TEST_F(AudioTest, MusicAskedForAgainRestartsAndAnotherPieceStopsTheFirst) {
    engine::AudioSource* music = Audio()->Music.at(std::string(AudioManager::kBackgroundMusic));
    game->Frames(30);
    // Counted relative to the scene's own start of the music, so the check asks for exactly one
    // more start.
    const int starts = music->PlayCount();
    Audio()->PlayBGMusic(AudioManager::kBackgroundMusic);
    EXPECT_EQ(music->PlayCount(), starts + 1);
    EXPECT_FLOAT_EQ(music->time(), 0) << "stopped first, so it starts from the beginning";
    // Asking for the same piece again reuses its entry; only a different name, as below, adds a
    // second one.
    EXPECT_EQ(Audio()->Music.size(), 1u);

    Audio()->PlayBGMusic("exclamation_Pos_09唔语气音");  // any clip can be played as music
    EXPECT_FALSE(music->isPlaying());
    // The first piece is stopped but keeps its entry and its source, hence two entries with one
    // playing.
    ASSERT_EQ(Audio()->Music.size(), 2u);
    EXPECT_TRUE(Audio()->Music.at("exclamation_Pos_09唔语气音")->loop());
    EXPECT_NE(Audio()->Music.at("exclamation_Pos_09唔语气音"),
              Audio()->SoundSource("exclamation_Pos_09唔语气音"))
        << "music and short sounds keep separate sources";

    Audio()->StopBGMusic();
    for (const auto& [name, source] : Audio()->Music) EXPECT_FALSE(source->isPlaying()) << name;
}

TEST_F(AudioTest, ANameWithoutAClipGetsASilentSource) {
    // Capturing has to begin before PlaySound, as the message is logged while the clip is looked
    // up.
    LogCapture log;
    Audio()->PlaySound("no clip of this name");
    const engine::AudioSource* s = Audio()->SoundSource("no clip of this name");
    // The source is created even though no clip was found; it holds a null clip and so never
    // counts as playing.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip(), nullptr);
    EXPECT_FALSE(Audio()->IsPlaying("no clip of this name"));
    EXPECT_EQ(log.Count("Sounds/no clip of this name"), 1);
}

}  // namespace
