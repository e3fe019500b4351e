// The one copy of the PNG decoder in the test binary, behind testimage::Picture.
#include "tests/support/Picture.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include "stb/stb_image.h"

namespace testimage {

Picture::Picture(const std::string& path) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
    if (!data) return;
    width = w;
    height = h;
    channels = n;
    rgb.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    stbi_image_free(data);
}

}  // namespace testimage
