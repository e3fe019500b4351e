// ctest-label: thread
// ctest-own-process (the missing sound card is warned of once a process)
// The OpenAL backend on OpenAL Soft's wave writer, which records to a file what a sound card
// would play: the real scene with the ball landing is heard, one-shot voices end by
// themselves while looping ones go on, and with no device the game runs silent after one
// log line.
#include <gtest/gtest.h>

#ifdef BALLHOP_HAVE_OPENAL

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "apps/common/AutoplayBot.h"
#include "backends/openal/OpenALAudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/audio/SoundRecipes.h"
#include "game/ball/SphereAnim.h"
#include "game/device/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/profile/PlayerInfo.h"
#include "tests/support/GameHarness.h"

namespace fs = std::filesystem;

namespace {

// OpenAL Soft reads its configuration once per process, when it is first used: every test
// here points it at the wave writer before opening anything.
const fs::path& WaveFile() {
    static const fs::path file = [] {
        const fs::path dir =
            fs::path(::testing::TempDir()) / ("ballhop-openal-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const fs::path conf = dir / "alsoft.conf";
        const fs::path wav = dir / "heard.wav";
        std::ofstream(conf) << "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                               "frequency=22050\n[wave]\nfile="
                            << wav.string() << "\n";
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        return wav;
    }();
    return file;
}

struct Recording {
    int bits = 0;
    std::vector<float> samples;  // all channels, -1..1
};

template <class T>
T Read(const std::vector<char>& bytes, std::size_t at) {
    T v{};
    if (at + sizeof(T) <= bytes.size()) std::memcpy(&v, bytes.data() + at, sizeof(T));
    return v;
}

// The samples of a RIFF wave file of 16-bit integers or 32-bit floats.
std::optional<Recording> ReadWave(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    Recording r;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.data() + at, 4);
        std::size_t size = Read<std::uint32_t>(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") r.bits = Read<std::uint16_t>(bytes, body + 14);
        if (id == "data") {
            // The writer fills in the size when the device closes; trust the file's end.
            size = std::min(size ? size : bytes.size() - body, bytes.size() - body);
            const std::size_t width = static_cast<std::size_t>(r.bits / 8);
            if (width != 2 && width != 4) return std::nullopt;
            for (std::size_t i = body; i + width <= body + size; i += width)
                r.samples.push_back(width == 2 ? Read<std::int16_t>(bytes, i) / 32768.0f
                                               : Read<float>(bytes, i));
            return r;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::abs(v));
    return p;
}

class OpenALBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::error_code ec;
        fs::remove(WaveFile(), ec);
    }
    void TearDown() override {
        game.reset();
        engine::AudioBackend::SetCurrent(nullptr);
    }

    // The real scene, played by the bot until `landings` steps have been landed on (at most
    // `limit` frames).
    int PlayLandings(int landings, int limit) {
        game = std::make_unique<GameHarness>();
        AutoplayBot bot;
        int frames = 0;
        for (; frames < limit; ++frames) {
            if (PlayerInfo::Instance() && PlayerInfo::Instance()->StepNum() >= landings) break;
            game->input.Clear();
            bot.Fill(game->input);
            engine::Loop::Tick(game->input);
        }
        return PlayerInfo::Instance() ? PlayerInfo::Instance()->StepNum() : 0;
    }

    std::unique_ptr<GameHarness> game;
};

TEST_F(OpenALBackendTest, TheSceneWithTheBallLandingIsHeard) {
    std::optional<OpenALAudioBackend> backend;
    backend.emplace();
    ASSERT_TRUE(backend->HasDevice()) << "the wave writer should open";
    engine::AudioBackend::SetCurrent(&*backend);

    ASSERT_GE(PlayLandings(4, 4000), 4);
    const engine::AudioSource* pop = AudioManager::Instance()->SoundSource(SphereAnim::kPopSound);
    ASSERT_NE(pop, nullptr) << "a plain landing pops";
    // The music and every sound the game started went to the device.
    EXPECT_GE(backend->VoicesStarted(), pop->PlayCount() + 1);
    // The writer mixes in real time: give it a moment of the music and the last sounds.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    game.reset();
    engine::AudioBackend::SetCurrent(nullptr);
    backend.reset();  // closing the device finishes the file

    const std::optional<Recording> heard = ReadWave(WaveFile());
    ASSERT_TRUE(heard.has_value()) << "no wave file at " << WaveFile();
    EXPECT_GT(heard->samples.size(), 22050u / 10);
    EXPECT_GT(Peak(heard->samples), 0.05f) << "the recording is silent";
}

TEST_F(OpenALBackendTest, OneShotsEndByThemselvesLoopsPlayOnAndStaleVoicesAreIgnored) {
    OpenALAudioBackend backend;
    ASSERT_TRUE(backend.HasDevice());
    engine::AudioClip pop(std::string(SphereAnim::kPopSound), 0.25f);
    ASSERT_TRUE(SoundRecipes::Synthesise(pop));
    engine::AudioClip headless("headless", 0.25f);

    EXPECT_EQ(backend.Play(headless, 0, 1, false), engine::AudioBackend::kNoVoice)
        << "a clip with no samples is silent";
    const auto once = backend.Play(pop, 0, 1, false);
    const auto looped = backend.Play(pop, 0.1f, 0.5f, true);
    const auto stopped = backend.Play(pop, 0, 1, false);
    EXPECT_NE(once, engine::AudioBackend::kNoVoice);
    EXPECT_NE(looped, engine::AudioBackend::kNoVoice);
    EXPECT_NE(once, looped);
    EXPECT_EQ(backend.VoicesActive(), 3);
    backend.Stop(stopped);
    EXPECT_EQ(backend.VoicesActive(), 2);
    // Well past the clip's length, only the looping voice is left.
    for (int i = 0; i < 40 && backend.VoicesActive() > 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(backend.VoicesActive(), 1);
    // Calls for voices that have ended are ignored.
    backend.Stop(once);
    backend.SetVolume(stopped, 0.3f);
    backend.SetLoop(once, true);
    EXPECT_EQ(backend.VoicesActive(), 1);
    backend.SetLoop(looped, false);
    backend.Stop(looped);
    EXPECT_EQ(backend.VoicesActive(), 0);
}

TEST_F(OpenALBackendTest, WithNoDeviceTheGameRunsSilentAfterOneLogLine) {
    WaveFile();  // the same configuration as the other tests, whichever runs first
    std::vector<std::string> lines;
    auto old = engine::Log::SetSink(
        [&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
    std::optional<OpenALAudioBackend> backend;
    backend.emplace("no such sound device");
    EXPECT_FALSE(backend->HasDevice());
    engine::AudioBackend::SetCurrent(&*backend);
    const int landed = PlayLandings(3, 4000);
    engine::Log::SetSink(std::move(old));

    EXPECT_GE(landed, 3) << "the game plays on";
    int audioLines = 0;
    for (const std::string& l : lines) audioLines += l.rfind("audio:", 0) == 0;
    EXPECT_EQ(audioLines, 1);
    EXPECT_EQ(backend->VoicesStarted(), 0);
    EXPECT_TRUE(AudioManager::Instance()->SoundSource(SphereAnim::kPopSound)->isPlaying() ||
                AudioManager::Instance()->SoundSource(SphereAnim::kPopSound)->PlayCount() > 0)
        << "the game's own sound timing runs as ever";
    game.reset();
    engine::AudioBackend::SetCurrent(nullptr);
}

// Without a sound card, ALSA and OpenAL Soft each used to print lines of their own before the
// game's warning. A child process opens ALSA's card 99 (no machine has it) the way a machine
// without a sound card opens its default, with what it writes to standard error kept.
TEST(OpenALNoSoundCard, OnlyTheGamesOwnWarningIsPrinted) {
    const fs::path dir =
        fs::path(::testing::TempDir()) / ("ballhop-nocard-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path conf = dir / "alsoft.conf";
    const fs::path err = dir / "stderr.txt";
    std::ofstream(conf) << "[general]\ndrivers=alsa\n[alsa]\ndevice=hw:99,0\n";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::FILE* out = std::fopen(err.c_str(), "w");
        if (!out || ::dup2(::fileno(out), 2) < 0) ::_exit(3);
        ::setenv("ALSOFT_CONF", conf.c_str(), 1);
        ::unsetenv("ALSOFT_LOGLEVEL");
        ::unsetenv("ALSOFT_DRIVERS");
        engine::Log::SetSink({});
        { OpenALAudioBackend backend(""); }
        std::fflush(stderr);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::ifstream in(err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    ASSERT_EQ(lines.size(), 1u) << all;
    EXPECT_NE(lines[0].find("audio: no sound device"), std::string::npos) << all;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace

#else

TEST(OpenALBackendTest, NeedsOpenAL) {
    GTEST_SKIP() << "built without OpenAL (install libopenal-dev)";
}

#endif
