/*
 * Sends a small bitmap through PNG encoding and decoding in memory, then checks that unusable
 * bitmaps, bytes and paths give an empty or false result.
 */
#include "engine/graphics/ImageFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine;

namespace {

TEST(ImageFile, PngRoundTripKeepsEveryPixelAndRowOrder) {
  Bitmap image(3, 2);
  image.Set(0, 0, {255, 0, 0, 255});  // top-left
  image.Set(2, 1, {0, 0, 255, 128});  // bottom-right
  const std::vector<uint8_t> png = EncodePng(image);
  ASSERT_FALSE(png.empty());
  // The PNG signature opens with the non-text byte 0x89, so its first letter sits at index 1.
  EXPECT_EQ(png[1], 'P');
  const std::optional<Bitmap> back = DecodeImage(png);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->rgba, image.rgba);
}

TEST(ImageFile, FailuresAreReportedNotWritten) {
  EXPECT_TRUE(EncodePng(Bitmap{}).empty());
  Bitmap broken(4, 4);
  // Ten elements cannot hold 4 by 4 pixels, though width and height still claim them.
  broken.rgba.resize(10);
  EXPECT_TRUE(EncodePng(broken).empty());
  EXPECT_FALSE(SavePng(Bitmap(2, 2), "/nonexistent-dir/shot.png"));
  EXPECT_FALSE(DecodeImage({1, 2, 3, 4}));
  EXPECT_FALSE(LoadImageFile("/nonexistent-dir/shot.png"));
  EXPECT_THROW(Bitmap(2, 2).At(2, 0), std::out_of_range);
}

}  // namespace
