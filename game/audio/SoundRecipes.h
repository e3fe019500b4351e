// SoundRecipes: every sound of the game, synthesised in code from a small recipe per clip.
//
// A recipe is a few lines built from a tiny synthesiser (oscillators, noise, envelopes,
// pitch sweeps, one-pole and resonant band-pass filters). The voice exclamations are a
// buzzing "throat" sent through two resonant filters that stand in for the mouth's formants,
// with a pitch contour and a vowel glide per name; the jingles are bright arpeggios; the
// music is a 16-bar funk loop (bass, drums, lead) written with wrap-around so that its end
// runs straight into its start. Every clip is mono at kRate and normalised below full scale.
//
// Synthesise fills a clip of a known name for the length it already carries, so the game's
// timing (the clip lengths) stays where the scene put it; an unknown name is left as it is.
#pragma once

#include <span>
#include <string_view>

namespace engine {
class AudioClip;
}

namespace SoundRecipes {

inline constexpr int kRate = 22050;
// Peak level every clip is scaled to: a little headroom below full scale.
inline constexpr float kPeak = 0.89f;

// The names there is a recipe for.
std::span<const std::string_view> Names();
bool Has(std::string_view name);

// Fills clip.samples (mono, kRate) from the recipe of clip.name for clip.length seconds.
// False, and the clip untouched, when there is no recipe or the length is not positive.
bool Synthesise(engine::AudioClip& clip);

}  // namespace SoundRecipes
