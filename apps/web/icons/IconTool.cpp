// ballhop-icons: paints the page's icons with the game's own art (the smiling ball of the
// start screen on the sky's gradient) and writes them as PNG files, at build time:
//
//   ballhop-icons OUT_DIR
//
// writes icon-192.png and icon-512.png (the manifest's, the first also the page's touch icon)
// and favicon.png (32). The ball sits in the middle 72% of a full-bleed square, inside the safe
// zone of a maskable icon, so a phone's round or squircle mask never cuts its face. A native
// program of its own, built beside the web build from the few art files it needs.
#include <cstdio>
#include <string>
#include <vector>

#include "game/art/ArtPaint.h"
#include "game/art/ArtUi.h"
#include "game/art/Palette.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb/stb_image_write.h"

namespace {

engine::TextureData Icon(int size) {
    namespace Pal = ArtPaint::Palette;
    engine::TextureData icon = ArtUi::Gradient(size, size, Pal::Sky, Pal::SkyDeep);
    const int ball = size * 72 / 100;
    const int at = (size - ball) / 2;
    const engine::TextureData face = ArtUi::FaceBallPixels(ball);
    for (int y = 0; y < ball; ++y)
        for (int x = 0; x < ball; ++x) {
            const engine::Color src = face.GetPixel(x, y);
            const engine::Color dst = icon.GetPixel(at + x, at + y);
            icon.SetPixel(at + x, at + y, ArtPaint::Over(dst, src, 1.0f));
        }
    return icon;
}

bool Write(const std::string& path, const engine::TextureData& picture) {
    // Row 0 of a picture is its bottom row; a PNG starts at the top.
    stbi_flip_vertically_on_write(1);
    if (!stbi_write_png(path.c_str(), picture.width, picture.height, 4, picture.pixels.data(),
                        picture.width * 4)) {
        std::fprintf(stderr, "ballhop-icons: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ballhop-icons OUT_DIR\n");
        return 2;
    }
    const std::string out = argv[1];
    struct Entry {
        const char* name;
        int size;
    };
    static constexpr Entry kIcons[] = {
        {"icon-192.png", 192}, {"icon-512.png", 512}, {"favicon.png", 32}};
    for (const Entry& e : kIcons)
        if (!Write(out + "/" + e.name, Icon(e.size))) return 1;
    return 0;
}
