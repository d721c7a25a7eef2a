// Blending and drawing 32-bit pictures onto targets.
#include "skin/pictures/Bitmap32.h"
#include "skin/pictures/PngGraphic.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

// Every pixel gets the same four bytes, in the order of the bgra array. HasAlpha is set separately
// from the alpha byte itself.
TBitmap32 Filled(int width, int height, std::array<uint8_t, 4> bgra, bool hasAlpha = false)
{
  TBitmap32 picture(width, height);
  picture.HasAlpha = hasAlpha;
  for (size_t i = 0; i < picture.Pixels.size(); i += 4)
    std::copy(bgra.begin(), bgra.end(), picture.Pixels.begin() + long(i));
  return picture;
}

// The same seed always gives the same bytes, which lets a test rebuild a picture it passed on as a
// temporary. Without alpha, MakeOpaque sets every alpha byte to 255 and clears HasAlpha.
TBitmap32 Noise(int width, int height, uint32_t seed, bool hasAlpha)
{
  TBitmap32 picture(width, height);
  picture.HasAlpha = hasAlpha;
  std::mt19937 random(seed);
  for (uint8_t& byte : picture.Pixels)
    byte = uint8_t(random());
  if (!hasAlpha)
    MakeOpaque(picture);
  return picture;
}

std::array<uint8_t, 4> PixelAt(const TBitmap32& picture, int x, int y)
{
  // Row y starts at Scanline(y), and each pixel takes four bytes.
  const uint8_t* p = picture.Scanline(y) + size_t(x) * 4;
  return {p[0], p[1], p[2], p[3]};
}

// Each picture row of a picture, one per row of a rect: which source row a target row shows.
int SourceRowOf(const TBitmap32& target, const TBitmap32& picture, int targetY, int left)
{
  // Returns the first matching row, or -1 when the target row matches none of them.
  for (int y = 0; y < picture.Height; ++y)
    if (std::equal(picture.Scanline(y), picture.Scanline(y) + picture.Width * 4,
                   target.Scanline(targetY) + left * 4))
      return y;
  return -1;
}

}  // namespace

TEST(BitmapBlend, StraightAndPremultipliedAlpha)
{
  uint8_t target[4] = {200, 100, 0, 255};
  const uint8_t half[4] = {0, 200, 100, 128};
  // Straight alpha 128 mixes 128/255 of the source with 127/255 of the target. Blue 200 * 127 /
  // 255 rounds to 100, green (200 * 128 + 100 * 127) / 255 to 150, and red 100 * 128 / 255 to 50.
  // The target's opaque alpha stays 255.
  BlendPixel(target, half, TAlphaFormat::Straight);
  EXPECT_EQ(std::vector<uint8_t>(target, target + 4), (std::vector<uint8_t>{100, 150, 50, 255}));

  uint8_t clearTarget[4] = {200, 100, 0, 0};
  const uint8_t premultiplied[4] = {0, 100, 50, 128};
  // Premultiplied colour is added to the target scaled by 127/255: 0 + 100, 50 + 100 = 150, and 50
  // + 0. The alpha becomes 128 because the target's alpha was 0.
  BlendPixel(clearTarget, premultiplied, TAlphaFormat::Premultiplied);
  EXPECT_EQ(std::vector<uint8_t>(clearTarget, clearTarget + 4), (std::vector<uint8_t>{100, 150, 50, 128}));

  for (const TAlphaFormat format : {TAlphaFormat::Straight, TAlphaFormat::Premultiplied}) {
    uint8_t opaque[4] = {1, 2, 3, 4};
    const uint8_t solid[4] = {9, 8, 7, 255};
    // Alpha 255 replaces the target pixel in either format.
    BlendPixel(opaque, solid, format);
    EXPECT_EQ(std::vector<uint8_t>(opaque, opaque + 4), (std::vector<uint8_t>{9, 8, 7, 255}));
  }
}

TEST(BitmapDraw, FullyTransparentPictureLeavesTargetUnchanged)
{
  TBitmap32 picture = Noise(17, 9, 1, true);
  for (size_t i = 3; i < picture.Pixels.size(); i += 4)
    picture.Pixels[i] = 0;
  TBitmap32 target = Noise(30, 20, 2, false);
  const TBitmap32 before = target;
  TPNGGraphic graphic;
  graphic.Assign(picture);
  // Drawn through TPNGGraphic rather than DrawPicture, so the graphic's own path must also skip
  // pixels with alpha 0.
  graphic.Draw(target, {3, 4, 17, 9});
  EXPECT_EQ(target.Pixels, before.Pixels);
}

TEST(BitmapDraw, OpaquePictureIsCopiedAndClipped)
{
  const TBitmap32 picture = Noise(8, 6, 3, false);
  TBitmap32 target = Filled(10, 10, {0, 0, 0, 0});
  // The rect is left, top, width, height. The picture starts two rows above the target, so target
  // rows 0..3 show picture rows 2..5, and columns 5..9 show picture columns 0..4; the rest of the
  // picture is clipped.
  DrawPicture(target, picture, {5, -2, 8, 6});
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 5 && y < 4;
      const auto want = inside ? PixelAt(picture, x - 5, y + 2) : std::array<uint8_t, 4>{0, 0, 0, 0};
      ASSERT_EQ(PixelAt(target, x, y), want) << x << "," << y;
    }
}

TEST(BitmapDraw, AlphaPictureIsBlendedOverTarget)
{
  const TBitmap32 picture = Filled(4, 4, {255, 0, 0, 64}, true);
  TBitmap32 target = Filled(6, 6, {0, 0, 255, 255});
  DrawPicture(target, picture, {1, 1, 4, 4});
  // Alpha 64 gives blue 255 * 64 / 255 = 64 and red 255 * 191 / 255 = 191, and the target's opaque
  // alpha is kept.
  EXPECT_EQ(PixelAt(target, 2, 2), (std::array<uint8_t, 4>{64, 0, 191, 255}));
  EXPECT_EQ(PixelAt(target, 0, 0), (std::array<uint8_t, 4>{0, 0, 255, 255}));
}

TEST(BitmapDraw, StretchingRepeatsAndDropsWholePixels)
{
  TBitmap32 picture = Noise(4, 3, 4, true);
  // Doubling in both directions shows each source pixel as a 2 by 2 block.
  const TBitmap32 wide = StretchBitmap(picture, 8, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      ASSERT_EQ(PixelAt(wide, x, y), PixelAt(picture, x / 2, y / 2)) << x << "," << y;
  EXPECT_TRUE(wide.HasAlpha);

  const TBitmap32 narrow = StretchBitmap(Noise(9, 9, 5, false), 3, 3);
  const TBitmap32 source = Noise(9, 9, 5, false);
  // Shrinking 9 to 3 keeps every third pixel, so target (1, 2) is source (3, 6).
  EXPECT_EQ(PixelAt(narrow, 1, 2), PixelAt(source, 3, 6));

  // Drawn into a larger rect, alpha is stretched with the colour: blending an opaque
  // half and a transparent half keeps that split at the new size.
  TBitmap32 halves = Filled(2, 1, {10, 20, 30, 255}, true);
  // Byte 7 is the alpha of the second pixel.
  halves.Pixels[7] = 0;
  TBitmap32 target = Filled(6, 2, {1, 1, 1, 255});
  DrawPicture(target, halves, {0, 0, 6, 2});
  // Each source pixel covers three columns. Columns 0..2 get the opaque pixel and columns 3..5 the
  // transparent one, which leaves the target as it was.
  EXPECT_EQ(PixelAt(target, 2, 1), (std::array<uint8_t, 4>{10, 20, 30, 255}));
  EXPECT_EQ(PixelAt(target, 3, 0), (std::array<uint8_t, 4>{1, 1, 1, 255}));
}

TEST(BitmapDraw, ReflectionMirrorsLowerHalfBelow)
{
  for (const bool alpha : {false, true}) {
    TBitmap32 picture = Noise(5, 7, 6, false);
    picture.HasAlpha = alpha;  // opaque alpha: blending must give the same as copying
    TBitmap32 target = Filled(9, 20, {0, 0, 0, 255});
    TPNGGraphic graphic;
    graphic.Assign(picture);
    graphic.Reflection = TReflection::Mirrored;
    graphic.Draw(target, {2, 1, 5, 7});
    for (int y = 0; y < 7; ++y)
      EXPECT_EQ(SourceRowOf(target, picture, 1 + y, 2), y);
    for (int k = 0; k < 3; ++k)  // half of 7 rows
      EXPECT_EQ(SourceRowOf(target, picture, 8 + k, 2), 6 - k);
    // Row 11 lies past the reflection and stays black.
    EXPECT_EQ(PixelAt(target, 2, 11), (std::array<uint8_t, 4>{0, 0, 0, 255}));
  }
}

TEST(BitmapDraw, TransparentColourIsSkipped)
{
  TBitmap32 source = Filled(3, 2, {0xFF, 0x00, 0xFF, 255});
  source.Pixels[4] = 7;  // pixel (1, 0) is not pink
  TBitmap32 target = Filled(4, 4, {1, 2, 3, 255});
  // The source lands at (2, 3) in a 4 by 4 target, so only source row 0, columns 0 and 1, fall
  // inside. Pixels equal to the source's fill colour are skipped.
  CopyWithTransparentColor(target, 2, 3, source, {0, 0, 3, 2});
  EXPECT_EQ(PixelAt(target, 3, 3), (std::array<uint8_t, 4>{7, 0x00, 0xFF, 255}));
  EXPECT_EQ(PixelAt(target, 2, 3), (std::array<uint8_t, 4>{1, 2, 3, 255}));
  // Target row 2 lies above the copied area.
  EXPECT_EQ(PixelAt(target, 3, 2), (std::array<uint8_t, 4>{1, 2, 3, 255}));
}

TEST(BitmapDraw, MakeOpaque)
{
  TBitmap32 picture = Noise(3, 3, 8, true);
  const std::vector<uint8_t> before = picture.Pixels;
  MakeOpaque(picture);
  EXPECT_FALSE(picture.HasAlpha);
  // Only every fourth byte, the alpha, changes.
  for (size_t i = 0; i < picture.Pixels.size(); ++i)
    EXPECT_EQ(picture.Pixels[i], i % 4 == 3 ? 255 : before[i]);
}
