// A texture made with a painter: nothing is painted until its pixels are read, the painter runs
// once whichever way they are read, the size is known before, and letting the pixels go after
// the upload works on it as on a painted one (and not at all before it was painted).
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Texture.h"
#include "engine/render/TextureData.h"

namespace {

using engine::Texture;
using engine::TextureData;
using engine::TexturePixels;

// A 3 x 2 picture whose every byte is `value`, counting how often it was painted.
TexturePixels Counted(int& paints, std::uint8_t value = 7) {
    return TexturePixels(3, 2, [&paints, value] {
        ++paints;
        TextureData d(3, 2);
        for (auto& b : d.pixels) b = value;
        return d;
    });
}

TEST(TexturePixels, APendingPictureIsPaintedOnceWhenFirstRead) {
    int paints = 0;
    Texture texture("Card", Counted(paints));
    EXPECT_TRUE(texture.data.Pending());
    EXPECT_TRUE(static_cast<bool>(texture.data));
    EXPECT_FALSE(texture.data == nullptr);
    EXPECT_EQ(texture.data.Width(), 3);
    EXPECT_EQ(texture.data.Height(), 2);
    EXPECT_EQ(paints, 0);

    // Every way of reading it gives the same pixels, painted once.
    const std::shared_ptr<const TextureData> held = texture.data;
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(texture.data.Pending());
    EXPECT_EQ(texture.data.get(), held.get());
    EXPECT_TRUE(texture.data == held);
    EXPECT_EQ(&*texture.data, held.get());
    EXPECT_TRUE(texture.data->IsValid());
    EXPECT_EQ(texture.data->pixels[5], 7);
    EXPECT_EQ(paints, 1);
}

TEST(TexturePixels, ComparingWithOtherPixelsPaintsAndTellsThemApart) {
    int paints = 0;
    const TexturePixels pending = Counted(paints);
    const std::shared_ptr<const TextureData> other = std::make_shared<TextureData>(3, 2);
    EXPECT_FALSE(pending == other);  // a renderer's "same pixels as uploaded?" check
    EXPECT_EQ(paints, 1);
    EXPECT_FALSE(pending == nullptr);

    const TexturePixels none;
    EXPECT_TRUE(none == nullptr);
    EXPECT_EQ(none.get(), nullptr);
    EXPECT_EQ(none.Width(), 0);
}

TEST(TexturePixels, ReleasingKeepsTheSizeAndLeavesAPendingPictureToBePainted) {
    int paints = 0;
    Texture texture("Card", Counted(paints));
    texture.ReleasePixels();  // nothing painted, nothing to let go
    EXPECT_TRUE(texture.data.Pending());
    EXPECT_EQ(paints, 0);

    EXPECT_TRUE(texture.data->IsValid());
    texture.ReleasePixels();
    EXPECT_TRUE(texture.data->IsReleased());
    EXPECT_EQ(texture.data->width, 3);
    EXPECT_EQ(texture.data->height, 2);
    EXPECT_EQ(paints, 1);  // the released picture is not painted again
}

}  // namespace
