// ArtSprites: the pictures a step shows above itself, painted in code: the score digits 0 to 9
// (chunky, rounded, each in its own bright toy colour, with a dark soft outline, a light
// highlight along the top of every stroke and a soft drop shadow) and the combo words (bold
// letters with a warm gradient, an outline and a shadow, every letter bobbing and tipped a
// little, the whole word tilted upwards).
//
// The letters come from the system's DejaVu Sans Bold, rasterised as signed distances at the
// size they are painted, so the outline, the shadow and the highlight are all read from one
// field. When the face cannot be read, one log line says so and the pictures are drawn
// without it: digits as rounded seven-segment shapes, words as a coloured rounded badge with a
// dot per letter.
//
// Textures hold straight (not premultiplied) alpha, as the renderer blends them, with the see
// through pixels carrying the outline's colour so filtered edges do not darken. Row 0 is the
// bottom row. Words are pivoted at their centre; digits stand on their object (the pivot just
// under the ink), so a score clears the near edge of the step it is shown over.
//
// Sizes: a digit is kDigitWidth x kDigitHeight pixels drawn at kDigitPixelsPerUnit, 0.4 units
// wide, the spacing of the score's digit objects; a word is kWordHeight pixels tall (more when
// a long word's tilt needs it) and as wide as its letters, drawn at kWordPixelsPerUnit, so
// under the effect's 1.5 scale "wonderful" is about as wide as a step's model (3.4 units).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.h"

namespace ArtSprites {

inline constexpr int kDigitWidth = 96;
inline constexpr int kDigitHeight = 128;
inline constexpr float kDigitPixelsPerUnit = 240;
inline constexpr int kWordHeight = 160;
inline constexpr float kWordPixelsPerUnit = 240;

// A set of pictures painted from one face file.
struct Set {
    std::array<engine::SpritePtr, 10> digits;
    std::vector<engine::SpritePtr> words;  // in the order they were asked for
    bool fromFace = false;                 // false: the plain fallback shapes
};

// Paints the ten digits and the given words with the bold face at `fontPath`. A missing or
// unreadable file: one log line, and the fallback shapes.
Set Paint(const std::string& fontPath, const std::vector<std::string>& words);

// The game's pictures, from the system's bold face, painted on first use and shared for the
// rest of the process (building the scene again paints nothing).
engine::SpritePtr Digit(int digit);  // null outside 0..9
engine::SpritePtr Word(std::string_view word);

}  // namespace ArtSprites
