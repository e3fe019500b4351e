// SoundRecipes: the synthesiser and one recipe per clip name.
//
// Everything renders by adding into the clip's sample buffer: a tone, a drum hit or a voice
// syllable is a few parameters turned into samples at a start time. The music writes with
// wrap-around (a tail that runs past the end lands at the start), and each note keeps its
// own filter state, so the loop has no seam. A fixed noise seed per clip keeps every run's
// sounds identical.
#include "game/audio/SoundRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace SoundRecipes {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;
constexpr float kDt = 1.0f / kRate;

// ---- the synthesiser ---------------------------------------------------------------------

// The buffer being written. With wrap set, samples past the end land at the start.
struct Out {
    std::vector<float>& s;
    bool wrap = false;

    void Add(long i, float v) {
        const long n = static_cast<long>(s.size());
        if (i < 0 || n == 0) return;
        if (i >= n) {
            if (!wrap) return;
            i %= n;
        }
        s[static_cast<std::size_t>(i)] += v;
    }
};

long ToSample(float seconds) {
    return std::lround(seconds * kRate);
}

// White noise in -1..1 from a xorshift generator (the same sequence every run).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t state;
};

// One-pole low-pass; the high-pass is what it takes away.
class OnePole {
public:
    float Low(float x, float cutoff) {
        if (cutoff != lastCutoff) {  // the coefficient is worked out once per cutoff
            lastCutoff = cutoff;
            a = 1.0f - std::exp(-kTwoPi * cutoff * kDt);
        }
        z += a * (x - z);
        return z;
    }
    float High(float x, float cutoff) { return x - Low(x, cutoff); }

private:
    float z = 0, a = 0, lastCutoff = -1;
};

// Resonant band-pass (a state-variable filter); damping 2/Q. Kept below a sixth of the
// rate, where this form stays stable.
class BandPass {
public:
    float Run(float x, float centre, float damping) {
        if (centre != lastCentre) {
            lastCentre = centre;
            f = 2.0f * std::sin(kPi * std::min(centre, kRate / 6.5f) * kDt);
        }
        low += f * band;
        const float high = x - low - damping * band;
        band += f * high;
        return band;
    }

private:
    float low = 0, band = 0, f = 0, lastCentre = -1;
};

enum class Wave { Sine, Triangle, Saw, Square, Bell };

float Osc(Wave w, float phase) {
    switch (w) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Bell:
            // A fundamental with a bright octave and an inharmonic shimmer above it.
            return std::sin(kTwoPi * phase) + 0.35f * std::sin(2 * kTwoPi * phase) +
                   0.15f * std::sin(5.4f * kTwoPi * phase);
    }
    return 0;
}

// Attack-hold-release over `dur`.
float Envelope(float t, float dur, float attack, float release) {
    if (t < 0 || t >= dur) return 0;
    float e = 1;
    if (attack > 0 && t < attack) e = t / attack;
    if (release > 0 && t > dur - release) e = std::min(e, (dur - t) / release);
    return e;
}

// An exponential decay with time constant `tau` (0: none), one sample at a time.
class Decay {
public:
    explicit Decay(float tau) : step(tau > 0 ? std::exp(-kDt / tau) : 1.0f) {}
    float Next() {
        const float v = level;
        level *= step;
        return v;
    }

private:
    float step, level = 1;
};

// A value gliding exponentially from `from` to `to` over `seconds`, then holding.
class Glide {
public:
    Glide(float from, float to, float seconds)
        : value(from),
          target(to),
          step(to != from && seconds > 0 ? std::pow(to / from, kDt / seconds) : 1.0f),
          rising(to > from) {}
    float Next() {
        const float v = value;
        if (step != 1.0f) {
            value *= step;
            if (rising ? value >= target : value <= target) {
                value = target;
                step = 1.0f;
            }
        }
        return v;
    }

private:
    float value, target, step;
    bool rising;
};

float Midi(float note) {
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

struct Tone {
    float start = 0, dur = 0.2f;
    float f0 = 440, f1 = 0;  // pitch glides exponentially from f0 to f1 (0: holds f0)
    float sweep = 0;         // seconds the glide takes (0: the whole tone)
    Wave wave = Wave::Sine;
    float gain = 1;
    float attack = 0.004f, release = 0.02f, tau = 0;
    float lowpass = 0;  // Hz, 0: none
    float vibrato = 0;  // depth as a fraction of the pitch, at 6 Hz
};

void Render(Out& out, const Tone& t) {
    const long first = ToSample(t.start);
    const long count = ToSample(t.dur);
    Glide pitch(t.f0, t.f1 > 0 ? t.f1 : t.f0, t.sweep > 0 ? t.sweep : t.dur);
    Decay decay(t.tau);
    OnePole lp;
    float phase = 0;
    for (long i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) * kDt;
        float f = pitch.Next();
        if (t.vibrato > 0) f *= 1.0f + t.vibrato * std::sin(kTwoPi * 6.0f * time);
        phase += f * kDt;
        phase -= std::floor(phase);
        float v = Osc(t.wave, phase);
        if (t.lowpass > 0) v = lp.Low(v, t.lowpass);
        out.Add(first + i, v * t.gain * decay.Next() * Envelope(time, t.dur, t.attack, t.release));
    }
}

// Noise shaped by a band-pass whose centre glides from c0 to c1.
struct Hiss {
    float start = 0, dur = 0.1f;
    float c0 = 2000, c1 = 0;  // band centre (0: c0 throughout); c0 <= 0: plain high-passed
    float damping = 1.0f;
    float gain = 1;
    float attack = 0.001f, release = 0.01f, tau = 0;
    std::uint32_t seed = 1;
};

void Render(Out& out, const Hiss& h) {
    const long first = ToSample(h.start);
    const long count = ToSample(h.dur);
    Noise noise(h.seed);
    BandPass bp;
    OnePole hp;
    Glide centre(std::max(h.c0, 1.0f), h.c1 > 0 ? h.c1 : std::max(h.c0, 1.0f), h.dur);
    Decay decay(h.tau);
    for (long i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) * kDt;
        const float x = noise.Next();
        const float c = centre.Next();
        const float v = h.c0 <= 0 ? hp.High(x, 5000) : bp.Run(x, c, h.damping);
        out.Add(first + i, v * h.gain * decay.Next() * Envelope(time, h.dur, h.attack, h.release));
    }
}

// ---- voices ------------------------------------------------------------------------------

// The two lowest resonances of a vowel (raised a little for a small cartoon mouth) and how
// loud the second one is; a closed-mouth hum keeps it low.
struct Vowel {
    float f1, f2, g2;
};
constexpr Vowel kA{950, 1500, 0.7f};
constexpr Vowel kO{600, 1050, 0.5f};
constexpr Vowel kU{420, 950, 0.35f};
constexpr Vowel kE{620, 2100, 0.6f};
constexpr Vowel kI{380, 2600, 0.55f};
constexpr Vowel kM{300, 1200, 0.12f};  // "mm", "nn": the hum of a closed mouth

struct Syllable {
    float start, dur;
    float p0, pMid, p1;  // pitch at the start, the middle and the end (Hz)
    Vowel v0, v1;        // the vowel glides from v0 to v1
    float gain = 1;
    float breath = 0.05f;  // noise mixed into the buzz
    float wobble = 0;      // pitch wobble depth (fraction), at 7 Hz
};

void Render(Out& out, const Syllable& s, std::uint32_t seed) {
    const long first = ToSample(s.start);
    const long count = ToSample(s.dur);
    Noise noise(seed);
    BandPass f1, f2;
    OnePole body;
    float phase = 0;
    for (long i = 0; i < count; ++i) {
        const float time = static_cast<float>(i) * kDt;
        const float k = time / s.dur;
        float pitch =
            k < 0.5f ? s.p0 + (s.pMid - s.p0) * (k * 2) : s.pMid + (s.p1 - s.pMid) * (k * 2 - 1);
        if (s.wobble > 0) pitch *= 1.0f + s.wobble * std::sin(kTwoPi * 7.0f * time);
        phase += pitch * kDt;
        phase -= std::floor(phase);
        // The throat: a buzz rich in harmonics with a little breath in it.
        const float buzz = Osc(Wave::Saw, phase) * 0.8f + Osc(Wave::Sine, phase) * 0.4f;
        const float src = buzz + s.breath * noise.Next();
        const float fa = s.v0.f1 + (s.v1.f1 - s.v0.f1) * k;
        const float fb = s.v0.f2 + (s.v1.f2 - s.v0.f2) * k;
        const float g2 = s.v0.g2 + (s.v1.g2 - s.v0.g2) * k;
        const float v =
            f1.Run(src, fa, 0.25f) + g2 * f2.Run(src, fb, 0.2f) + 0.3f * body.Low(src, 500);
        out.Add(first + i, v * s.gain * Envelope(time, s.dur, 0.025f, 0.07f));
    }
}

void Voice(Out& out, std::initializer_list<Syllable> syllables) {
    std::uint32_t seed = 11;
    for (const Syllable& s : syllables) Render(out, s, seed++);
}

// ---- the recipes -------------------------------------------------------------------------

using Recipe = void (*)(Out&, float length);

void Click(Out& o, float) {
    Render(o, Tone{.dur = 0.05f,
                   .f0 = 2400,
                   .f1 = 1800,
                   .gain = 0.5f,
                   .attack = 0.0005f,
                   .release = 0.005f,
                   .tau = 0.006f});
    Render(o, Tone{.dur = 0.08f,
                   .f0 = 520,
                   .f1 = 300,
                   .gain = 0.8f,
                   .attack = 0.001f,
                   .release = 0.01f,
                   .tau = 0.015f});
    Render(
        o,
        Hiss{.dur = 0.012f, .c0 = 3500, .damping = 0.8f, .gain = 0.6f, .tau = 0.003f, .seed = 3});
}

void Pop(Out& o, float) {
    // A bubble: a quick upward sweep that dies away, and a smaller one after it.
    Render(o, Tone{.dur = 0.16f,
                   .f0 = 260,
                   .f1 = 950,
                   .sweep = 0.05f,
                   .gain = 1.0f,
                   .attack = 0.002f,
                   .release = 0.03f,
                   .tau = 0.045f});
    Render(o, Tone{.start = 0.06f,
                   .dur = 0.12f,
                   .f0 = 520,
                   .f1 = 1500,
                   .sweep = 0.035f,
                   .gain = 0.45f,
                   .attack = 0.002f,
                   .release = 0.03f,
                   .tau = 0.03f});
    Render(o, Hiss{.dur = 0.01f, .c0 = 1500, .damping = 1.2f, .gain = 0.3f, .seed = 5});
}

void Gem(Out& o, float length) {
    constexpr float notes[] = {88, 92, 95, 100};  // E6 G#6 B6 E7
    for (int i = 0; i < 4; ++i) {
        const float start = 0.045f * static_cast<float>(i);
        Render(o, Tone{.start = start,
                       .dur = length - start,
                       .f0 = Midi(notes[i]),
                       .wave = Wave::Bell,
                       .gain = 0.5f,
                       .attack = 0.002f,
                       .release = 0.05f,
                       .tau = 0.09f + 0.03f * static_cast<float>(i)});
    }
    Render(o, Hiss{.start = 0.05f,
                   .dur = length - 0.05f,
                   .c0 = 0,
                   .gain = 0.25f,
                   .attack = 0.01f,
                   .release = 0.05f,
                   .tau = 0.08f,
                   .seed = 7});
}

// A jingle: notes (MIDI, start) in a bright bell voice, the last one held a little longer.
void Jingle(Out& o, float length, std::initializer_list<std::array<float, 2>> notes,
            float shimmer) {
    std::size_t i = 0;
    for (const auto& [note, start] : notes) {
        const bool last = ++i == notes.size();
        const float dur = std::max(0.05f, length - start);
        Render(o, Tone{.start = start,
                       .dur = dur,
                       .f0 = Midi(note),
                       .wave = Wave::Bell,
                       .gain = 0.45f,
                       .attack = 0.003f,
                       .release = 0.06f,
                       .tau = last ? 0.22f : 0.09f,
                       .vibrato = last ? 0.006f : 0});
        Render(o, Tone{.start = start,
                       .dur = std::min(dur, 0.12f),
                       .f0 = Midi(note + 12),
                       .wave = Wave::Square,
                       .gain = 0.08f,
                       .attack = 0.002f,
                       .release = 0.03f,
                       .tau = 0.04f,
                       .lowpass = 5000});
    }
    if (shimmer > 0)
        Render(o, Hiss{.start = 0.1f,
                       .dur = length - 0.1f,
                       .c0 = 0,
                       .gain = shimmer,
                       .attack = 0.05f,
                       .release = 0.1f,
                       .tau = 0.15f,
                       .seed = 9});
}

void Great(Out& o, float l) {
    Jingle(o, l, {{72, 0}, {76, 0.07f}, {79, 0.14f}, {84, 0.21f}}, 0);
}
void Perfect(Out& o, float l) {
    Jingle(o, l, {{79, 0}, {84, 0.06f}, {88, 0.12f}, {91, 0.18f}, {96, 0.26f}}, 0.08f);
}
void Wonderful(Out& o, float l) {
    Jingle(o, l, {{76, 0}, {79, 0.06f}, {83, 0.12f}, {88, 0.18f}, {86, 0.26f}, {88, 0.32f}}, 0.05f);
}
void Fabulous(Out& o, float l) {
    Jingle(o, l, {{72, 0}, {77, 0.05f}, {81, 0.1f}, {84, 0.15f}, {89, 0.2f}, {93, 0.28f}}, 0.1f);
}
void Fantasy(Out& o, float l) {
    Jingle(o, l, {{81, 0}, {85, 0.07f}, {88, 0.14f}, {93, 0.21f}, {97, 0.3f}}, 0.15f);
    // A second, slightly detuned voice makes it dreamy.
    Render(o, Tone{.start = 0.21f,
                   .dur = l - 0.21f,
                   .f0 = Midi(93.1f),
                   .wave = Wave::Triangle,
                   .gain = 0.15f,
                   .attack = 0.05f,
                   .release = 0.1f,
                   .tau = 0.3f,
                   .vibrato = 0.01f});
}

void Inhale(Out& o, float length) {
    // Breath drawn in through the teeth: noise in a band that rises, swelling, then cut.
    const float dur = std::min(length, 0.55f);
    Render(o, Hiss{.dur = dur,
                   .c0 = 700,
                   .c1 = 2600,
                   .damping = 0.7f,
                   .gain = 1.0f,
                   .attack = dur * 0.7f,
                   .release = 0.05f,
                   .seed = 13});
    Render(o, Hiss{.dur = dur,
                   .c0 = 0,
                   .gain = 0.15f,
                   .attack = dur * 0.7f,
                   .release = 0.05f,
                   .seed = 17});
}

void Beeps(Out& o, std::initializer_list<std::array<float, 3>> beeps, Wave wave, float dur) {
    for (const auto& [start, f, gain] : beeps)
        Render(o, Tone{.start = start,
                       .dur = dur,
                       .f0 = f,
                       .wave = wave,
                       .gain = gain,
                       .attack = 0.004f,
                       .release = 0.02f,
                       .lowpass = 4500});
}
void BeepsLight(Out& o, float) {
    Beeps(o, {{0, 988, 0.6f}, {0.15f, 988, 0.6f}, {0.3f, 988, 0.6f}}, Wave::Sine, 0.09f);
}
void BeepsScattered(Out& o, float) {
    Beeps(o, {{0, 880, 0.7f}, {0.13f, 740, 0.6f}, {0.31f, 587, 0.5f}}, Wave::Triangle, 0.1f);
}
void BeepsSharp(Out& o, float) {
    Beeps(o, {{0, 1568, 0.5f}, {0.12f, 1568, 0.5f}, {0.24f, 1568, 0.5f}}, Wave::Square, 0.07f);
}

// The exclamations. Pitches are a cartoon voice's; contours follow what each one says.
void Happy1(Out& o, float) {
    Voice(o, {{0.0f, 0.32f, 330, 420, 560, kE, kI}});
}
void Happy2(Out& o, float) {
    Voice(o, {{0.0f, 0.16f, 350, 380, 430, kA, kA}, {0.17f, 0.24f, 440, 540, 660, kA, kI}});
}
void Happy3(Out& o, float) {
    Voice(o, {{0.0f, 0.22f, 300, 400, 500, kO, kA}, {0.24f, 0.14f, 560, 620, 600, kI, kI}});
}
void Happy4(Out& o, float) {
    // The level is cleared: a big rising "ya-hoo".
    Voice(o, {{0.0f, 0.18f, 340, 420, 480, kI, kA}, {0.2f, 0.34f, 460, 620, 720, kU, kO}});
}
void Wa(Out& o, float) {
    Voice(o, {{0.0f, 0.36f, 320, 470, 360, kU, kA}});
}
void Wu(Out& o, float) {
    Voice(o, {{0.0f, 0.34f, 260, 310, 240, kM, kU}});
}
void Surprised(Out& o, float) {
    Voice(o, {{0.0f, 0.26f, 480, 720, 820, kO, kO, 1.0f, 0.12f}});
}
void WoO(Out& o, float) {
    Voice(o, {{0.0f, 0.18f, 360, 340, 300, kU, kO}, {0.2f, 0.26f, 400, 460, 520, kO, kO}});
}
void Puzzled(Out& o, float) {
    Voice(o, {{0.0f, 0.34f, 290, 260, 460, kO, kO}});
}
void PuzzledLong(Out& o, float) {
    Voice(o, {{0.0f, 0.52f, 290, 250, 480, kO, kO, 1.0f, 0.05f, 0.02f}});
}
void OhEh(Out& o, float) {
    // Let down: each part falls.
    Voice(o, {{0.0f, 0.18f, 380, 350, 300, kO, kO}, {0.2f, 0.26f, 320, 280, 220, kE, kE}});
}
void ShortPuzzled(Out& o, float) {
    Voice(o, {{0.0f, 0.22f, 260, 300, 400, kM, kM}});
}
void HeavyHmph(Out& o, float) {
    // A breath forced through the nose, then a low hum that falls.
    Render(o, Hiss{.dur = 0.09f,
                   .c0 = 1800,
                   .damping = 1.2f,
                   .gain = 1.2f,
                   .attack = 0.005f,
                   .release = 0.03f,
                   .seed = 19});
    Voice(o, {{0.05f, 0.3f, 200, 170, 120, kM, kM, 1.3f, 0.2f}});
}
void ShortHmph(Out& o, float) {
    Render(o, Hiss{.dur = 0.06f,
                   .c0 = 2000,
                   .damping = 1.2f,
                   .gain = 1.0f,
                   .attack = 0.004f,
                   .release = 0.02f,
                   .seed = 23});
    Voice(o, {{0.03f, 0.18f, 240, 210, 170, kM, kM, 1.2f, 0.15f}});
}
void Coy(Out& o, float) {
    Voice(o, {{0.0f, 0.42f, 340, 380, 300, kM, kE, 1.0f, 0.05f, 0.05f}});
}
void CoyHum(Out& o, float) {
    Voice(o, {{0.0f, 0.22f, 300, 330, 260, kM, kM, 1.0f, 0.04f, 0.04f},
              {0.26f, 0.3f, 320, 350, 250, kM, kE, 1.0f, 0.04f, 0.06f}});
}

// ---- the music ---------------------------------------------------------------------------

// Sixteen bars of E-minor funk: syncopated bass, kick and snare with ghost notes and
// sixteenth hats, off-beat chord stabs, and a lead riff answering them every other phrase.
void Music(Out& o, float length) {
    o.wrap = true;
    constexpr int kBars = 16;
    const float step = length / (kBars * 16);  // a sixteenth
    constexpr float kRoots[kBars] = {40, 40, 43, 45, 40, 40, 43, 45,
                                     40, 40, 43, 45, 40, 38, 43, 45};
    // Bass: semitones above the bar's root, -1 rests.
    constexpr int kBass[16] = {0, -1, 12, -1, 0, 0, -1, 10, -1, 7, -1, 0, -1, 12, 10, 7};
    constexpr int kKick[16] = {1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0};
    // 2: backbeat, 1: ghost.
    constexpr int kSnare[16] = {0, 0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 1};
    struct Note {
        int step;
        float note;
        int len;
    };
    // Two bars of lead, played in bars 5-8 and 13-16 (twice each).
    constexpr Note kRiff[] = {{0, 76, 2},  {3, 74, 1},  {4, 76, 2},  {6, 79, 2},  {10, 76, 1},
                              {11, 74, 1}, {12, 71, 4}, {16, 69, 2}, {19, 71, 1}, {20, 74, 2},
                              {22, 76, 3}, {26, 74, 1}, {27, 71, 1}, {28, 67, 2}, {30, 69, 2}};
    std::uint32_t seed = 101;
    for (int bar = 0; bar < kBars; ++bar) {
        const float barStart = static_cast<float>(bar * 16) * step;
        const float root = kRoots[bar];
        const bool fill = bar % 4 == 3;
        for (int s = 0; s < 16; ++s) {
            const float t = barStart + static_cast<float>(s) * step;
            if (kBass[s] >= 0)
                Render(o, Tone{.start = t,
                               .dur = step * 1.6f,
                               .f0 = Midi(root + kBass[s]),
                               .wave = Wave::Saw,
                               .gain = 0.55f,
                               .attack = 0.003f,
                               .release = 0.03f,
                               .lowpass = 700});
            if (kKick[s])
                Render(o, Tone{.start = t,
                               .dur = 0.28f,
                               .f0 = 150,
                               .f1 = 45,
                               .sweep = 0.07f,
                               .gain = 0.9f,
                               .attack = 0.001f,
                               .release = 0.05f,
                               .tau = 0.12f});
            const int snare = fill && s >= 12 ? 2 : kSnare[s];
            if (snare) {
                const float g = snare == 2 ? 0.6f : 0.18f;
                Render(o, Hiss{.start = t,
                               .dur = 0.18f,
                               .c0 = 0,
                               .gain = g * 1.6f,
                               .tau = 0.055f,
                               .seed = seed++});
                Render(o, Tone{.start = t,
                               .dur = 0.1f,
                               .f0 = 200,
                               .f1 = 170,
                               .gain = g * 0.7f,
                               .attack = 0.001f,
                               .tau = 0.04f});
            }
            const bool open = s == 14;
            Render(o, Hiss{.start = t,
                           .dur = open ? 0.14f : 0.04f,
                           .c0 = 0,
                           .gain = s % 2 ? 0.12f : 0.22f,
                           .tau = open ? 0.05f : 0.012f,
                           .seed = seed++});
            // Chord stabs on the off-beats of the plain phrases: minor seventh shapes.
            if ((bar / 4) % 2 == 0 && (s == 2 || s == 6 || s == 11))
                for (float interval : {12.0f, 15.0f, 19.0f, 22.0f})
                    Render(o, Tone{.start = t,
                                   .dur = step * 1.2f,
                                   .f0 = Midi(root + interval),
                                   .wave = Wave::Square,
                                   .gain = 0.07f,
                                   .attack = 0.002f,
                                   .release = 0.03f,
                                   .lowpass = 2200});
        }
        if ((bar / 4) % 2 == 1 && bar % 2 == 0)
            for (const Note& n : kRiff)
                Render(o, Tone{.start = barStart + static_cast<float>(n.step) * step,
                               .dur = static_cast<float>(n.len) * step,
                               .f0 = Midi(n.note),
                               .wave = Wave::Square,
                               .gain = 0.22f,
                               .attack = 0.005f,
                               .release = 0.03f,
                               .lowpass = 3000,
                               .vibrato = 0.004f});
    }
}

struct Entry {
    std::string_view name;
    Recipe recipe;
};

constexpr Entry kRecipes[] = {
    {"1. Funky Road_loop", Music},
    {"1007_Switch (9)", Click},
    {"Pop (6)", Pop},
    {"拾取宝石2", Gem},
    {"great", Great},
    {"perfect", Perfect},
    {"wonderful", Wonderful},
    {"fabulous", Fabulous},
    {"fantasy", Fantasy},
    {"FX_06倒吸冷气", Inhale},
    {"FX_07嘟嘟嘟轻", BeepsLight},
    {"FX_08嘟嘟嘟散", BeepsScattered},
    {"FX_09嘟嘟嘟尖", BeepsSharp},
    {"exclamation_Pos_01开心语气音1", Happy1},
    {"exclamation_Pos_02开心语气音2", Happy2},
    {"exclamation_Pos_03开心语气音3", Happy3},
    {"exclamation_Pos_07开心语气音4", Happy4},
    {"exclamation_Pos_08哇语气音", Wa},
    {"exclamation_Pos_09唔语气音", Wu},
    {"exclamation_Pos_10惊讶语气音", Surprised},
    {"exclamation_Pos_11喔哦语气音", WoO},
    {"exclamation_Pos_21疑惑疑问哦？", Puzzled},
    {"exclamation_Pos_22疑惑疑问加长哦？", PuzzledLong},
    {"exclamation_Pos_24哦呃", OhEh},
    {"exclamation_Pos_25短疑惑", ShortPuzzled},
    {"exclamation_Neg_20重哼", HeavyHmph},
    {"exclamation_Neg_17短哼", ShortHmph},
    {"exclamation_Neg_06扭捏2", Coy},
    {"exclamation_Neg_05嗯~嗯扭捏", CoyHum},
};

constexpr auto kNames = [] {
    std::array<std::string_view, std::size(kRecipes)> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kRecipes[i].name;
    return names;
}();

const Entry* Find(std::string_view name) {
    for (const Entry& e : kRecipes)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

std::span<const std::string_view> Names() {
    return kNames;
}

bool Has(std::string_view name) {
    return Find(name) != nullptr;
}

bool Synthesise(engine::AudioClip& clip) {
    const Entry* e = Find(clip.name);
    if (!e || !(clip.length > 0)) return false;
    std::vector<float> samples(static_cast<std::size_t>(ToSample(clip.length)), 0.0f);
    Out out{samples};
    e->recipe(out, clip.length);
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    if (peak > 0 && std::isfinite(peak))
        for (float& v : samples) v *= kPeak / peak;
    clip.channels = 1;
    clip.frequency = kRate;
    clip.samples = std::move(samples);
    return true;
}

}  // namespace SoundRecipes
