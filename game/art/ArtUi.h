// ArtUi: the shared art of the screens, drawn in code: candy buttons, rounded cards, round
// badges, the icons and a few coloured pictures (gem, gift box, sparkle, the title ball).
//
// Every picture is painted with ArtPaint's shapes and analytic edges, so shapes come out
// smooth at any size. Row 0 of a texture is its bottom row (v = 0), as the renderer
// uploads them. Shapes that the screens tint (the icons, the plain cards) are white with
// alpha, so an image's colour gives them their hue; the pictures carry their own colours.
//
// Sizes are in texture pixels. The screens are laid out for a 720 x 1280 reference, so a
// texture drawn at the size it is used on the reference canvas stays sharp; the functions
// take the size of the box they are drawn into.
//
// Each function makes a new texture; the scene builders make them once per scene build.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureData.h"
#include "game/art/ArtPaint.h"
#include "game/art/Palette.h"

namespace ArtUi {

using engine::Color;

// The icons, white on transparent, drawn into a square.
enum class Icon {
    Gear,    // settings
    Podium,  // leaderboard
    Trophy,  // achievements
    Balls,   // the collection: a ball with a face
    Share,
    Plus,
    Close,
    Back,      // an arrow to the left
    SoundOn,   // a speaker with waves
    SoundOff,  // a speaker with a cross
    Vibrate,   // a phone between shake marks
    Person,    // personalised ads
    Check,
    Star,
    Info,   // the credits
    Trash,  // delete all data
    Lock,
    Grid,      // the cross-promotion list: four tiles
    Infinity,  // the endless mode
    Flag,      // the challenge levels
    Door,      // quit
    Play,      // a triangle
};

// ---- pixels ------------------------------------------------------------------------------

// A card with rounded corners: a fill, an optional border inside the edge and a soft darker
// band along the bottom (the "thickness" of a toy card).
engine::TextureData Card(int width, int height, float radius, const Color& fill,
                         const Color& border = Color::clear(), float borderWidth = 0,
                         float lip = 0);
// A candy button: a rounded body in `colour`, lighter at the top, a darker lip along the
// bottom and a gloss across the upper half. A radius of half the height makes a pill.
engine::TextureData CandyButton(int width, int height, float radius, const Color& colour);
// A filled disc with an optional ring inside its edge.
engine::TextureData Disc(int size, const Color& fill, const Color& ring = Color::clear(),
                         float ringWidth = 0);
// A white icon (see Icon) drawn into a size x size square with a little margin.
engine::TextureData IconPixels(Icon icon, int size);
// The gem: a faceted cut stone in cyan.
engine::TextureData GemPixels(int size);
// A gift box with a ribbon and bow.
engine::TextureData GiftPixels(int size);
// A four-pointed sparkle.
engine::TextureData SparklePixels(int size);
// The title's ball: a round, smiling face in the game's orange.
engine::TextureData FaceBallPixels(int size);
// A vertical gradient, bottom colour to top colour (the backdrop of full screens).
engine::TextureData Gradient(int width, int height, const Color& bottom, const Color& top);
// A soft round glow, opaque white in the middle to clear at the edge.
engine::TextureData Glow(int size);

// ---- textures ------------------------------------------------------------------------------

// The toolkit's texture and sprite makers, under the names the screen builders use.
using ArtPaint::MakeSprite;
using ArtPaint::MakeTexture;
engine::TexturePtr IconTexture(Icon icon, int size);
engine::SpritePtr IconSprite(Icon icon, int size);
// The icon's name, for texture names and logs ("Gear", "Podium", ...).
const char* IconName(Icon icon);

}  // namespace ArtUi
