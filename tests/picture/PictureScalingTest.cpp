/*
 * Checks ScalePictureToBox on pictures built pixel by pixel, with alpha in the top byte. The
 * output takes exactly the box's size. Shrinking averages the pixels each target covers, and
 * transparent pixels lend it no colour. Enlarging keeps the end pixels and rises steadily between
 * them. An empty picture, or a box with a zero or negative side, gives an empty picture.
 */
#include <gtest/gtest.h>

#include "platform/picture/PictureScaling.h"

using platform::DecodedPicture;
using platform::ScalePictureToBox;

namespace {

// The pixel count is not checked against width times height.
DecodedPicture MakePicture(int width, int height, std::vector<std::uint32_t> pixels)
{
    DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels = std::move(pixels);
    return picture;
}

}  // namespace

TEST(PictureScaling, StretchesToExactlyTheBox)
{
    DecodedPicture picture = MakePicture(4, 2, std::vector<std::uint32_t>(8, 0xFF204060));
    for (auto [width, height] : {std::pair{1, 1}, {3, 7}, {100, 10}, {4, 2}}) {
        DecodedPicture scaled = ScalePictureToBox(picture, width, height);
        ASSERT_EQ(scaled.width, width);
        ASSERT_EQ(scaled.height, height);
        ASSERT_EQ(scaled.pixels.size(), (std::size_t)width * height);
        for (std::uint32_t pixel : scaled.pixels)
            EXPECT_EQ(pixel, 0xFF204060u);
    }
}

// Each channel of the four pixels is 0, 255, 0, 255, which averages to 127.5; the expected 0x80
// means the half rounds up.
TEST(PictureScaling, ShrinkingAveragesTheCoveredPixels)
{
    // Black and white columns shrink to grey; the top half (red) and bottom half (blue) stay
    // apart.
    DecodedPicture picture = MakePicture(2, 2, {0xFF000000, 0xFFFFFFFF, 0xFF000000, 0xFFFFFFFF});
    DecodedPicture scaled = ScalePictureToBox(picture, 1, 1);
    ASSERT_EQ(scaled.pixels.size(), 1u);
    EXPECT_EQ(scaled.pixels[0], 0xFF808080u);

    DecodedPicture halves = MakePicture(1, 4, {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF});
    DecodedPicture shrunk = ScalePictureToBox(halves, 1, 2);
    EXPECT_EQ(shrunk.pixels, (std::vector<std::uint32_t>{0xFFFF0000, 0xFF0000FF}));
}

// Alpha averages (255 + 0) / 2 to 0x80, while the colour stays pure red rather than a darkened
// 0x80 red, so the transparent pixel's black is weighted out.
TEST(PictureScaling, TransparentPixelsLeaveNoDarkFringe)
{
    DecodedPicture picture = MakePicture(2, 1, {0xFFFF0000, 0x00000000});
    DecodedPicture scaled = ScalePictureToBox(picture, 1, 1);
    ASSERT_EQ(scaled.pixels.size(), 1u);
    EXPECT_EQ(scaled.pixels[0] & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(scaled.pixels[0] >> 24, 0x80u);
}

// The blue byte must never fall from 0 at the left end to 0xC8 at the right.
TEST(PictureScaling, EnlargingKeepsCornersAndBlendsBetween)
{
    DecodedPicture picture = MakePicture(2, 1, {0xFF000000, 0xFFC8C8C8});
    DecodedPicture scaled = ScalePictureToBox(picture, 8, 1);
    EXPECT_EQ(scaled.pixels.front(), 0xFF000000u);
    EXPECT_EQ(scaled.pixels.back(), 0xFFC8C8C8u);
    for (int x = 1; x < 8; ++x)
        EXPECT_GE(scaled.pixels[x] & 0xFF, scaled.pixels[x - 1] & 0xFF);
}

// {} is a default picture with no pixels.
TEST(PictureScaling, EmptyPictureOrBoxGivesEmpty)
{
    DecodedPicture picture = MakePicture(2, 1, {0xFF000000, 0xFFFFFFFF});
    EXPECT_TRUE(ScalePictureToBox({}, 10, 10).IsEmpty());
    EXPECT_TRUE(ScalePictureToBox(picture, 0, 10).IsEmpty());
    EXPECT_TRUE(ScalePictureToBox(picture, 10, -1).IsEmpty());
}
