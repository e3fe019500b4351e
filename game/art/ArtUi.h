// ArtUi: the shared art of the screens, drawn in code: candy buttons, rounded cards, round
// badges, the icons and a few coloured pictures (gem, gift box, sparkle, the title ball).
//
// Every picture is rasterised from signed distances with a one-pixel soft edge, so shapes come
// out smooth at any size. Row 0 of a texture is its bottom row (v = 0), as the renderer
// uploads them. Shapes that the screens tint (the icons, the plain cards) are white with
// alpha, so an image's colour gives them their hue; the pictures carry their own colours.
//
// Sizes are in texture pixels. The screens are laid out for a 720 x 1280 reference, so a
// texture drawn at the size it is used on the reference canvas stays sharp; the functions
// take the size of the box they are drawn into.
//
// Each function makes a new texture; the scene builders make them once per scene build.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureData.h"

namespace ArtUi {

using engine::Color;

// The game's bright, soft palette.
namespace Palette {
inline constexpr Color Sky{0.36f, 0.72f, 0.98f, 1};
inline constexpr Color SkyDeep{0.20f, 0.50f, 0.90f, 1};
inline constexpr Color Sun{1.00f, 0.80f, 0.20f, 1};
inline constexpr Color Orange{1.00f, 0.58f, 0.22f, 1};
inline constexpr Color Coral{1.00f, 0.42f, 0.45f, 1};
inline constexpr Color Pink{1.00f, 0.55f, 0.75f, 1};
inline constexpr Color Mint{0.30f, 0.85f, 0.62f, 1};
inline constexpr Color Grass{0.38f, 0.78f, 0.30f, 1};
inline constexpr Color Grape{0.62f, 0.45f, 0.95f, 1};
inline constexpr Color Cream{1.00f, 0.97f, 0.90f, 1};
inline constexpr Color Ink{0.22f, 0.20f, 0.36f, 1};        // text on light cards
inline constexpr Color Shade{0.10f, 0.08f, 0.22f, 0.55f};  // the dim behind a dialog
inline constexpr Color Gem{0.25f, 0.85f, 1.00f, 1};
inline constexpr Color Grey{0.70f, 0.70f, 0.76f, 1};
inline constexpr Color White{1, 1, 1, 1};
}  // namespace Palette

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

// ---- distance functions --------------------------------------------------------------------
// Signed distances in pixels, negative inside, for the art files that paint their own shapes.

float Length(engine::Vector2 v);
float CircleSd(engine::Vector2 p, engine::Vector2 c, float r);
// A box centred at c with half sizes `half` and corners of radius r (at most the half sizes).
float RoundRectSd(engine::Vector2 p, engine::Vector2 c, engine::Vector2 half, float r);
// A line from a to b with round ends, `r` thick on each side.
float CapsuleSd(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, float r);
// A polygon, any winding, convex or not.
float PolygonSd(engine::Vector2 p, const std::vector<engine::Vector2>& v);

// ---- sprite cache --------------------------------------------------------------------------

// Sprites made once by key. Each art file keeps its own cache, so its keys need only be
// unique within that file.
class SpriteCache {
public:
    engine::SpritePtr Get(const std::string& key, const std::function<engine::SpritePtr()>& make);

private:
    std::map<std::string, engine::SpritePtr> sprites;
};
// A cache key of a kind of picture, its colour and size: "Pill0.2,0.5,0.9,120x40".
std::string ColourKey(const char* kind, const Color& c, int w = 0, int h = 0);

// ---- textures ------------------------------------------------------------------------------

engine::TexturePtr MakeTexture(std::string name, engine::TextureData data);
engine::TexturePtr IconTexture(Icon icon, int size);
// A sprite covering the whole of new pixels (what the UI's images draw).
engine::SpritePtr MakeSprite(std::string name, engine::TextureData data);
engine::SpritePtr IconSprite(Icon icon, int size);
// The icon's name, for texture names and logs ("Gear", "Podium", ...).
const char* IconName(Icon icon);

}  // namespace ArtUi
