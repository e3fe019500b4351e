// The synthesised sounds as the real scene registers them: every clip the game plays has
// samples for the length the game gives it, is audible, stays inside full scale, starts and
// ends without a click, and differs from the others; the voices' pitch goes the way their
// names say; the music loops without a seam and has no dead stretch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Templates.h"
#include "game/audio/SoundRecipes.h"
#include "game/ball/SphereAnim.h"
#include "game/device/AudioManager.h"
#include "tests/support/GameHarness.h"

namespace {

std::string PathOf(std::string_view name) {
    return std::string(AudioManager::kFolder) + std::string(name);
}

float Rms(const std::vector<float>& s, std::size_t from, std::size_t count) {
    double sum = 0;
    for (std::size_t i = from; i < from + count && i < s.size(); ++i) sum += s[i] * s[i];
    return static_cast<float>(
        std::sqrt(sum / static_cast<double>(std::max<std::size_t>(count, 1))));
}

// The fundamental of a short window, by autocorrelation (the first lag that comes close to
// the best one, so that a multiple of the period is not taken for it).
float PitchAt(const std::vector<float>& s, float seconds) {
    const int rate = SoundRecipes::kRate;
    const long window = rate / 30;
    const long centre = std::lround(seconds * static_cast<float>(rate));
    const long from = std::max(0L, centre - window / 2);
    const int minLag = rate / 1000, maxLag = rate / 80;
    std::vector<double> corr(static_cast<std::size_t>(maxLag + 1), 0.0);
    double best = 0;
    for (int lag = minLag; lag <= maxLag; ++lag) {
        double c = 0, e = 0;
        for (long i = from; i < from + window && i + lag < static_cast<long>(s.size()); ++i) {
            c += s[static_cast<std::size_t>(i)] * s[static_cast<std::size_t>(i + lag)];
            e += s[static_cast<std::size_t>(i + lag)] * s[static_cast<std::size_t>(i + lag)];
        }
        corr[static_cast<std::size_t>(lag)] = e > 0 ? c / std::sqrt(e) : 0;
        best = std::max(best, corr[static_cast<std::size_t>(lag)]);
    }
    for (int lag = minLag + 1; lag < maxLag; ++lag) {
        const double c = corr[static_cast<std::size_t>(lag)];
        if (c >= 0.9 * best && c >= corr[static_cast<std::size_t>(lag - 1)] &&
            c >= corr[static_cast<std::size_t>(lag + 1)])
            return static_cast<float>(rate) / static_cast<float>(lag);
    }
    return 0;
}

// The span of a clip louder than a tenth of its peak.
std::pair<float, float> Voiced(const std::vector<float>& s) {
    std::size_t first = s.size(), last = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) > 0.1f * SoundRecipes::kPeak) {
            first = std::min(first, i);
            last = i;
        }
    const float rate = static_cast<float>(SoundRecipes::kRate);
    return {static_cast<float>(first) / rate, static_cast<float>(last) / rate};
}

// A backend that only takes note of what it is asked to play.
class ListeningBackend : public engine::AudioBackend {
public:
    Voice Play(const engine::AudioClip& clip, float, float, bool) override {
        heard.push_back(clip.name);
        return static_cast<Voice>(heard.size());
    }
    void Stop(Voice) override {}
    void SetVolume(Voice, float) override {}
    void SetLoop(Voice, bool) override {}
    std::vector<std::string> heard;
};

class SoundRecipesTest : public ::testing::Test {
protected:
    // The scene registers the clips (with samples, as a backend is installed); the registry
    // outlives the scene.
    void SetUp() override {
        engine::AudioBackend::SetCurrent(&backend);
        GameHarness game;
    }
    void TearDown() override { engine::AudioBackend::SetCurrent(nullptr); }

    static engine::AudioClipPtr Clip(std::string_view name) {
        return engine::AudioClipRegistry::Find(PathOf(name));
    }

    ListeningBackend backend;
};

TEST(SoundRecipesHeadless, WithNoBackendClipsKeepTheirLengthsAndNoSamplesUntilOneIsInstalled) {
    engine::AudioClipRegistry::Clear();
    { GameHarness game; }
    const engine::AudioClipPtr pop = engine::AudioClipRegistry::Find(PathOf(SphereAnim::kPopSound));
    ASSERT_NE(pop, nullptr);
    EXPECT_GT(pop->length, 0.0f);
    EXPECT_TRUE(pop->samples.empty()) << "nothing to hear: nothing synthesised";
    // The next load with a backend fills the clips already registered.
    ListeningBackend backend;
    engine::AudioBackend::SetCurrent(&backend);
    {
        GameHarness game;
        game.Frames(3);
        EXPECT_EQ(engine::AudioClipRegistry::Find(PathOf(SphereAnim::kPopSound)), pop);
        EXPECT_FALSE(pop->samples.empty());
        EXPECT_NE(std::find(backend.heard.begin(), backend.heard.end(),
                            std::string(AudioManager::kBackgroundMusic)),
                  backend.heard.end())
            << "the music starts with the scene";
    }
    engine::AudioBackend::SetCurrent(nullptr);
}

TEST_F(SoundRecipesTest, EveryClipTheGamePlaysIsSynthesisedForTheLengthTheGameGivesIt) {
    std::vector<std::string_view> played(std::begin(AudioManager::kPreloadList),
                                         std::end(AudioManager::kPreloadList));
    played.insert(played.end(), {AudioManager::kBackgroundMusic, AudioManager::kButtonSound,
                                 SphereAnim::kPopSound, SphereAnim::kJewelSound});
    for (std::string_view name : played) {
        SCOPED_TRACE(std::string(name));
        EXPECT_TRUE(SoundRecipes::Has(name));
        const engine::AudioClipPtr clip = Clip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_EQ(clip->frequency, SoundRecipes::kRate);
        EXPECT_GT(clip->length, 0.1f);
        EXPECT_EQ(clip->samples.size(),
                  static_cast<std::size_t>(std::lround(clip->length * SoundRecipes::kRate)));
    }
    EXPECT_FLOAT_EQ(Clip(AudioManager::kBackgroundMusic)->length, 32.0f);
}

TEST_F(SoundRecipesTest, EachRecipeIsAudibleBoundedClickFreeAndItsOwn) {
    std::vector<engine::AudioClipPtr> clips;
    for (std::string_view name : SoundRecipes::Names()) {
        SCOPED_TRACE(std::string(name));
        engine::AudioClipPtr clip = Clip(name);
        if (!clip) {  // a recipe the scene does not register: the usual voice length
            clip = std::make_shared<engine::AudioClip>(std::string(name), 0.6f);
            ASSERT_TRUE(SoundRecipes::Synthesise(*clip));
        }
        const std::vector<float>& s = clip->samples;
        ASSERT_FALSE(s.empty());
        float peak = 0;
        bool finite = true;
        for (float v : s) {
            finite = finite && std::isfinite(v);
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_TRUE(finite);
        EXPECT_LE(peak, 1.0f);
        EXPECT_NEAR(peak, SoundRecipes::kPeak, 1e-4f) << "normalised to the same peak";
        EXPECT_GT(Rms(s, 0, s.size()), 0.02f) << "audible, not a lone spike";
        if (name != AudioManager::kBackgroundMusic) {
            EXPECT_LT(std::abs(s.front()), 0.05f) << "starts without a click";
            EXPECT_LT(Rms(s, s.size() - 32, 32), 0.01f) << "has died away by the clip's end";
        }
        for (const engine::AudioClipPtr& other : clips)
            if (other->samples.size() == s.size()) {
                EXPECT_NE(other->samples, s) << "same sound as " << other->name;
            }
        clips.push_back(clip);
    }
}

TEST_F(SoundRecipesTest, VoicesRiseOrFallAsTheirNamesSay) {
    struct Case {
        std::string_view name;
        bool rises;
    };
    const Case cases[] = {
        {"exclamation_Pos_01开心语气音1", true}, {"exclamation_Pos_07开心语气音4", true},
        {"exclamation_Pos_25短疑惑", true},      {"exclamation_Pos_24哦呃", false},
        {"exclamation_Neg_20重哼", false},       {"exclamation_Neg_17短哼", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        const engine::AudioClipPtr clip = Clip(c.name);
        ASSERT_NE(clip, nullptr);
        const auto [from, to] = Voiced(clip->samples);
        ASSERT_LT(from, to);
        const float early = PitchAt(clip->samples, from + 0.3f * (to - from));
        const float late = PitchAt(clip->samples, from + 0.85f * (to - from));
        ASSERT_GT(early, 80.0f);
        ASSERT_GT(late, 80.0f);
        if (c.rises)
            EXPECT_GT(late, early * 1.1f) << early << " Hz to " << late << " Hz";
        else
            EXPECT_LT(late, early * 0.9f) << early << " Hz to " << late << " Hz";
    }
}

TEST_F(SoundRecipesTest, TheMusicLoopsWithoutASeamOrADeadStretch) {
    const engine::AudioClipPtr music = Clip(AudioManager::kBackgroundMusic);
    ASSERT_NE(music, nullptr);
    const std::vector<float>& s = music->samples;
    ASSERT_GT(s.size(), 1000u);
    // The step from the last sample back to the first is no bigger than the steps the
    // music takes anywhere else, nearly always.
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const float usual = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(s.front() - s.back()), usual);
    // Neither faded out at the end nor faded in at the start: the loop plays straight on.
    const std::size_t edge = SoundRecipes::kRate / 20;
    const float tail = Rms(s, s.size() - edge, edge), head = Rms(s, 0, edge);
    EXPECT_GT(tail, 0.03f);
    EXPECT_GT(head, 0.03f);
    // Something plays in every half second.
    const std::size_t half = SoundRecipes::kRate / 2;
    for (std::size_t at = 0; at + half <= s.size(); at += half)
        EXPECT_GT(Rms(s, at, half), 0.05f) << "quiet at " << at / SoundRecipes::kRate << " s";
}

TEST(SoundRecipes, UnknownNamesAndEmptyLengthsLeaveTheClipAlone) {
    engine::AudioClip unknown("no such sound", 0.5f);
    EXPECT_FALSE(SoundRecipes::Has(unknown.name));
    EXPECT_FALSE(SoundRecipes::Synthesise(unknown));
    EXPECT_TRUE(unknown.samples.empty());
    engine::AudioClip empty(std::string(SphereAnim::kPopSound), 0.0f);
    EXPECT_FALSE(SoundRecipes::Synthesise(empty));
    EXPECT_TRUE(empty.samples.empty());
}

}  // namespace
