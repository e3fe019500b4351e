// Picture: a PNG read back for the tests that look at what was drawn (the GL renderer's
// captures, the screenshot tests, the desktop app's --screenshot). The file is read as RGB;
// At() takes canvas coordinates (x right, y up from the bottom-left, as the layout and the
// cameras' screen points), AtTop() the file's own rows (y down from the top).
//
//   testimage::Picture picture(path);
//   ASSERT_TRUE(picture.ok());
//   testimage::Pixel p = picture.At(10, 10);
//
// The PNG decoder is compiled once, in Picture.cpp.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace testimage {

struct Pixel {
    int r = 0, g = 0, b = 0;
};

class Picture {
public:
    Picture() = default;
    // Reads the file; ok() is false when it is missing or not a picture.
    explicit Picture(const std::string& path);

    bool ok() const { return !rgb.empty(); }
    // A pixel by canvas position (origin bottom-left).
    Pixel At(int x, int y) const { return AtTop(x, height - 1 - y); }
    // Layout positions in screen pixels, cut down to the pixel they fall in.
    Pixel At(float x, float y) const { return At(static_cast<int>(x), static_cast<int>(y)); }
    // A pixel by the file's row order (origin top-left).
    Pixel AtTop(int x, int row) const {
        const unsigned char* p =
            rgb.data() + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                             3;
        return {p[0], p[1], p[2]};
    }

    int width = 0, height = 0;
    int channels = 0;  // the file's own channel count (the pixels are always RGB)

private:
    std::vector<unsigned char> rgb;  // rows from the top, three bytes a pixel
};

}  // namespace testimage
