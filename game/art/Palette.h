// Palette: the game's bright, soft colours, one name per colour, shared by every picture,
// screen and effect. Colours are straight alpha; most are opaque. They live with the art
// toolkit, ArtPaint::Palette; files that use them name it Pal.
#pragma once

#include "engine/core/Math.h"

namespace ArtPaint::Palette {

using engine::Color;

// Blues and greens.
inline constexpr Color Sky{0.36f, 0.72f, 0.98f, 1};
inline constexpr Color SkyDeep{0.20f, 0.50f, 0.90f, 1};
inline constexpr Color Azure{0.20f, 0.63f, 1.00f, 1};  // the end screens' "play again"
inline constexpr Color Blue{0.37f, 0.64f, 1.00f, 1};   // the consent card's band, next level
inline constexpr Color Aqua{0.30f, 0.78f, 0.95f, 1};
inline constexpr Color Gem{0.25f, 0.85f, 1.00f, 1};
inline constexpr Color Mint{0.30f, 0.85f, 0.62f, 1};
inline constexpr Color Leaf{0.32f, 0.81f, 0.38f, 1};  // "continue" and "accept"
inline constexpr Color Meadow{0.45f, 0.85f, 0.40f, 1};
inline constexpr Color Grass{0.38f, 0.78f, 0.30f, 1};
// Warm colours.
inline constexpr Color Sun{1.00f, 0.80f, 0.20f, 1};
inline constexpr Color Amber{1.00f, 0.70f, 0.18f, 1};
inline constexpr Color Orange{1.00f, 0.58f, 0.22f, 1};
inline constexpr Color Coral{1.00f, 0.42f, 0.45f, 1};
inline constexpr Color Cherry{1.00f, 0.32f, 0.42f, 1};
inline constexpr Color Red{1.00f, 0.38f, 0.35f, 1};
inline constexpr Color Pink{1.00f, 0.55f, 0.75f, 1};
inline constexpr Color Grape{0.62f, 0.45f, 0.95f, 1};
inline constexpr Color Lilac{0.72f, 0.55f, 1.00f, 1};
inline constexpr Color Rust{0.85f, 0.42f, 0.08f, 1};  // the rim of the new-best star
inline constexpr Color Skin{1.00f, 0.86f, 0.74f, 1};
// Pale colours.
inline constexpr Color Cream{1.00f, 0.97f, 0.90f, 1};
inline constexpr Color Mist{0.86f, 0.88f, 0.95f, 1};  // card edges, the slider's track
inline constexpr Color Grey{0.70f, 0.71f, 0.78f, 1};
inline constexpr Color White{1, 1, 1, 1};
// Inks, outlines and dims.
inline constexpr Color Ink{0.22f, 0.20f, 0.36f, 1};  // text and outlines on light cards
inline constexpr Color SoftInk{0.45f, 0.48f, 0.64f, 1};
inline constexpr Color CherryInk{0.35f, 0.08f, 0.15f, 1};  // the heart's face
inline constexpr Color ScoreOutline{0.16f, 0.18f, 0.36f, 0.85f};
inline constexpr Color HintOutline{0.12f, 0.20f, 0.45f, 0.8f};
inline constexpr Color ComboOutline{0.62f, 0.20f, 0.05f, 0.9f};
inline constexpr Color PopupOutline{0.70f, 0.35f, 0.00f, 0.9f};
inline constexpr Color Shade{0.10f, 0.08f, 0.22f, 0.55f};  // the dim behind a dialog
inline constexpr Color Night{0.08f, 0.10f, 0.26f, 0.62f};  // the dim behind the end screens
inline constexpr Color Frost{1, 1, 1, 0.55f};              // the progress bar's track
inline constexpr Color Veil{0.93f, 0.93f, 0.96f, 0.78f};   // the cover of a locked button

}  // namespace ArtPaint::Palette

// The screens and their tests write it without the toolkit's name: Palette::Ink.
namespace Palette = ArtPaint::Palette;
