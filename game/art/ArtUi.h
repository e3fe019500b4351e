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
// Each function gives a Picture (ArtPaint.h): its size, its key and its painter. Made into a
// sprite or a texture it is painted when first drawn and shared, one texture for every sprite
// of the same picture, for the rest of the process; taken as TextureData it is painted at
// once.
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

// ---- pictures ----------------------------------------------------------------------------

// A card with rounded corners: a fill, an optional border inside the edge and a soft darker
// band along the bottom (the "thickness" of a toy card).
ArtPaint::Picture Card(int width, int height, float radius, const Color& fill,
                       const Color& border = Color::clear(), float borderWidth = 0, float lip = 0);
// A candy button: a rounded body in `colour`, lighter at the top, a darker lip along the
// bottom and a gloss across the upper half. A radius of half the height makes a pill.
ArtPaint::Picture CandyButton(int width, int height, float radius, const Color& colour);
// A filled disc with an optional ring inside its edge.
ArtPaint::Picture Disc(int size, const Color& fill, const Color& ring = Color::clear(),
                       float ringWidth = 0);
// A white icon (see Icon) drawn into a size x size square with a little margin.
ArtPaint::Picture IconPixels(Icon icon, int size);
// The gem: a faceted cut stone in cyan.
ArtPaint::Picture GemPixels(int size);
// A gift box with a ribbon and bow.
ArtPaint::Picture GiftPixels(int size);
// A four-pointed sparkle.
ArtPaint::Picture SparklePixels(int size);
// The title's ball: a round, smiling face in the game's orange.
ArtPaint::Picture FaceBallPixels(int size);
// A vertical gradient, bottom colour to top colour (the backdrop of full screens).
ArtPaint::Picture Gradient(int width, int height, const Color& bottom, const Color& top);
// A soft round glow, opaque white in the middle to clear at the edge.
ArtPaint::Picture Glow(int size);

// ---- textures ------------------------------------------------------------------------------

// The toolkit's texture and sprite makers, under the names the screen builders use.
using ArtPaint::MakeSprite;
using ArtPaint::MakeTexture;
engine::TexturePtr IconTexture(Icon icon, int size);
engine::SpritePtr IconSprite(Icon icon, int size);
// The icon's name, for texture names and logs ("Gear", "Podium", ...).
const char* IconName(Icon icon);

}  // namespace ArtUi
