// Decoding of generated PNG files in every colour type and bit depth, compared
// with the samples they were made from and with Qt's decoder.
#include "PngWriter.h"
#include "QtPeer.h"

#include "skin/pictures/PngDecoder.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Widens a sample to 8 bits. 16-bit values round to the nearest, so 0x8000 gives 128; smaller
// depths scale exactly, so a 2-bit value of 1 gives 85.
uint8_t ScaleTo8(uint16_t value, int depth)
{
  if (depth == 16)
    return uint8_t((uint32_t(value) * 255 + 32767) / 65535);
  return uint8_t(value * 255 / ((1 << depth) - 1));
}

uint16_t KeySample(const std::vector<uint8_t>& trns, size_t index)
{
  // tRNS keys are stored as big-endian 16-bit values, one per channel.
  return uint16_t(trns[index * 2] << 8 | trns[index * 2 + 1]);
}

// The BGRA pixel the file should give at (x, y), gamma aside.
std::array<uint8_t, 4> ExpectedPixel(const TestPng& png, uint32_t x, uint32_t y)
{
  const int channels = ChannelsOf(png.ColourType);
  // Samples are stored channel by channel, one uint16 each, whatever the bit depth.
  const uint16_t* s = png.Samples.data() + (size_t(y) * png.Width + x) * channels;
  const int d = png.BitDepth;
  const auto& trns = png.Transparency;
  // Colour types follow the PNG standard: 0 is grey, 2 RGB, 3 palette, 4 grey with alpha, and 6
  // RGBA, which the default branch handles.
  switch (png.ColourType) {
  case 0: {
    const uint8_t g = ScaleTo8(s[0], d);
    // The key is compared with the raw sample before scaling, so a depth-2 key matches exactly the
    // pixels that have that 2-bit value.
    return {g, g, g, uint8_t(trns && KeySample(*trns, 0) == s[0] ? 0 : 255)};
  }
  case 2: {
    // A pixel is transparent only when all three channels equal the key.
    const bool key = trns && KeySample(*trns, 0) == s[0] && KeySample(*trns, 1) == s[1] && KeySample(*trns, 2) == s[2];
    return {ScaleTo8(s[2], d), ScaleTo8(s[1], d), ScaleTo8(s[0], d), uint8_t(key ? 0 : 255)};
  }
  case 3: {
    const uint8_t* rgb = png.Palette.data() + size_t(s[0]) * 3;
    // Palette entries are RGB triples. Indexes past the end of a short tRNS stay opaque.
    return {rgb[2], rgb[1], rgb[0], uint8_t(trns && s[0] < trns->size() ? (*trns)[s[0]] : 255)};
  }
  case 4: {
    const uint8_t g = ScaleTo8(s[0], d);
    return {g, g, g, ScaleTo8(s[1], d)};
  }
  default:
    return {ScaleTo8(s[2], d), ScaleTo8(s[1], d), ScaleTo8(s[0], d), ScaleTo8(s[3], d)};
  }
}

std::vector<uint8_t> RandomPalette(size_t entries, uint32_t seed)
{
  // Reuses the random filler: one 8-bit RGB row of `entries` pixels yields entries * 3 bytes,
  // which fit in uint8 because the depth is 8.
  TestPng helper = NewTestPng(uint32_t(entries), 1, 8, 2);
  FillRandomSamples(helper, seed);
  return std::vector<uint8_t>(helper.Samples.begin(), helper.Samples.end());
}

TestPng MakePng(uint8_t colourType, uint8_t depth, bool interlaced, uint32_t width = 13, uint32_t height = 11)
{
  TestPng png = NewTestPng(width, height, depth, colourType, interlaced);
  // A full palette of 2^depth entries, so every random index has an entry.
  if (colourType == 3)
    png.Palette = RandomPalette(size_t(1) << depth, depth * 7u + width);
  // The seed mixes depth, type, interlacing and width, so each format gets its own reproducible
  // samples.
  FillRandomSamples(png, depth * 31u + colourType * 5u + (interlaced ? 1 : 0) + width);
  png.IdatSize = 37;  // many IDAT chunks: the stream is inflated across them
  return png;
}

// Checks every pixel against the samples and against Qt's decoding of the same file.
void ExpectDecodedAsMade(const TestPng& png, bool expectAlpha)
{
  const std::vector<uint8_t> file = EncodePng(png);
  const TPngImage image = DecodePng(file.data(), file.size());
  ASSERT_EQ(image.Bitmap.Width, int(png.Width));
  ASSERT_EQ(image.Bitmap.Height, int(png.Height));
  EXPECT_EQ(image.Bitmap.HasAlpha, expectAlpha);
  for (uint32_t y = 0; y < png.Height; ++y)
    for (uint32_t x = 0; x < png.Width; ++x) {
      const std::array<uint8_t, 4> want = ExpectedPixel(png, x, y);
      const uint8_t* got = image.Bitmap.Scanline(int(y)) + x * 4;
      // Each pixel must equal the made samples exactly; Qt's decoding is then allowed a difference
      // of at most 1 per channel.
      ASSERT_EQ(std::vector<uint8_t>(got, got + 4), std::vector<uint8_t>(want.begin(), want.end()))
          << "pixel " << x << "," << y;
    }
  EXPECT_LE(LargestDifference(image.Bitmap, DecodeWithQt(file, "PNG")), 1);
}

struct Format {
  uint8_t ColourType;
  std::vector<uint8_t> Depths;
};

// Only the bit depths the PNG standard permits for each colour type.
const std::vector<Format> AllFormats = {
    {0, {1, 2, 4, 8, 16}}, {2, {8, 16}}, {3, {1, 2, 4, 8}}, {4, {8, 16}}, {6, {8, 16}}};

}  // namespace

TEST(PngDecoder, DecodesEveryColourTypeAndDepthPlainAndInterlaced)
{
  for (const Format& format : AllFormats)
    for (const uint8_t depth : format.Depths)
      for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(testing::Message() << "type " << int(format.ColourType) << " depth " << int(depth)
                                        << (interlaced ? " interlaced" : ""));
        // Without tRNS, only types 4 and 6 carry alpha, so HasAlpha is expected for those types
        // alone.
        ExpectDecodedAsMade(MakePng(format.ColourType, depth, interlaced), format.ColourType >= 4);
      }
}

TEST(PngDecoder, InterlacedPicturesSmallerThanOnePassBlock)
{
  // Sizes where some of the seven passes are empty and carry no rows at all.
  for (const auto& [width, height] : std::vector<std::pair<uint32_t, uint32_t>>{{1, 1}, {2, 1}, {1, 3}, {5, 2}, {9, 9}})
    for (const uint8_t depth : {uint8_t(1), uint8_t(8), uint8_t(16)}) {
      SCOPED_TRACE(testing::Message() << width << "x" << height << " depth " << int(depth));
      ExpectDecodedAsMade(MakePng(0, depth, true, width, height), false);
    }
}

TEST(PngDecoder, ColourKeyTransparency)
{
  for (const bool interlaced : {false, true}) {
    TestPng grey = MakePng(0, 2, interlaced);
    // The key is pixel 0's own 2-bit value, so at least that pixel turns transparent.
    grey.Transparency = std::vector<uint8_t>{0, uint8_t(grey.Samples[0])};
    ExpectDecodedAsMade(grey, true);

    TestPng grey16 = MakePng(0, 16, interlaced);
    // Planting 0x1234 at sample 5 guarantees that some pixel matches the 16-bit key.
    grey16.Samples[5] = 0x1234;
    grey16.Transparency = std::vector<uint8_t>{0x12, 0x34};
    ExpectDecodedAsMade(grey16, true);

    TestPng rgb = MakePng(2, 8, interlaced);
    rgb.Samples[3] = 10, rgb.Samples[4] = 20, rgb.Samples[5] = 30;  // pixel 1 takes the key colour
    rgb.Samples[6] = 10, rgb.Samples[7] = 20, rgb.Samples[8] = 31;  // pixel 2 misses it by blue only
    rgb.Transparency = std::vector<uint8_t>{0, 10, 0, 20, 0, 30};
    ExpectDecodedAsMade(rgb, true);
  }
}

TEST(PngDecoder, PaletteTransparencyShorterThanPalette)
{
  TestPng png = MakePng(3, 4, false);
  // A depth-4 palette has 16 entries. Only indexes 0..4 get these alphas, and the rest stay
  // opaque.
  png.Transparency = std::vector<uint8_t>{0, 128, 255, 7, 64};
  ExpectDecodedAsMade(png, true);
}

TEST(PngDecoder, TransparencyThatDoesNotFitTheColourTypeIsIgnored)
{
  TestPng png = MakePng(2, 8, false);
  // Two bytes fit a grey key but not the six bytes an RGB key needs, so no alpha results.
  png.Transparency = std::vector<uint8_t>{0, 1};  // a grey key on an RGB picture
  const std::vector<uint8_t> file = EncodePng(png);
  EXPECT_FALSE(DecodePng(file.data(), file.size()).Bitmap.HasAlpha);
}

TEST(PngDecoder, UnknownAncillaryChunkIsSkipped)
{
  TestPng png = MakePng(6, 8, false);
  // Under the PNG standard, a lowercase first letter marks a chunk as ancillary, so a decoder may
  // skip it; tEXt is likewise ancillary.
  png.ExtraChunks = {{"zzZz", {1, 2, 3}}, {"tEXt", {'a', 0, 'b'}}};
  ExpectDecodedAsMade(png, true);
}

TEST(PngDecoder, GammaCorrection)
{
  TestPng plain = MakePng(4, 8, false);
  plain.Samples[0] = 128;  // grey 128, alpha from the random samples
  const std::vector<uint8_t> plainFile = EncodePng(plain);
  const TBitmap32 reference = DecodePng(plainFile.data(), plainFile.size()).Bitmap;

  TestPng matching = plain;
  // gAMA stores the gamma times 100000.
  matching.Gamma = 45455;  // 1 / 2.2: what the display expects, nothing to correct
  const std::vector<uint8_t> matchingFile = EncodePng(matching);
  EXPECT_EQ(LargestDifference(DecodePng(matchingFile.data(), matchingFile.size()).Bitmap, reference), 0);

  TestPng linear = plain;
  linear.Gamma = 100000;  // linear samples: mid tones come out brighter
  const std::vector<uint8_t> linearFile = EncodePng(linear);
  const TBitmap32 corrected = DecodePng(linearFile.data(), linearFile.size()).Bitmap;
  // Pixels[0] is the first pixel's blue byte, which holds the grey 128; 255 * (128 / 255)^(1 /
  // 2.2) is about 186.
  EXPECT_NEAR(corrected.Pixels[0], 186, 1);  // 255 * (128 / 255)^(1 / 2.2)
  for (size_t i = 0; i < corrected.Pixels.size(); i += 4) {
    const uint8_t before = reference.Pixels[i], after = corrected.Pixels[i];
    // 0 and 255 are fixed points of the power curve, and every other grey must rise.
    EXPECT_TRUE(before == 0 || before == 255 ? after == before : after > before) << int(before) << " " << int(after);
    EXPECT_EQ(corrected.Pixels[i + 3], reference.Pixels[i + 3]) << "alpha is not gamma corrected";
  }
}

TEST(PngDecoder, BackgroundColour)
{
  TestPng rgb = MakePng(2, 16, false);
  // Three big-endian 16-bit samples: red 0xFFFF, green 0x8000 and blue 0. Scaled to 255, 128 and
  // 0, they come back with red in the low byte as 0x0080FF.
  rgb.Background = std::vector<uint8_t>{0xFF, 0xFF, 0x80, 0x00, 0x00, 0x00};
  std::vector<uint8_t> file = EncodePng(rgb);
  EXPECT_EQ(DecodePng(file.data(), file.size()).BackgroundColor, std::optional<uint32_t>(0x0080FF));

  TestPng grey = MakePng(0, 4, false);
  // A grey of 5 at depth 4 scales to 5 * 255 / 15 = 85, which is 0x55 in each channel.
  grey.Background = std::vector<uint8_t>{0, 5};
  file = EncodePng(grey);
  EXPECT_EQ(DecodePng(file.data(), file.size()).BackgroundColor, std::optional<uint32_t>(0x555555));

  TestPng indexed = MakePng(3, 8, false);
  indexed.Background = std::vector<uint8_t>{2};
  file = EncodePng(indexed);
  // Index 2 starts at byte 6 of the RGB palette.
  const uint8_t* entry = indexed.Palette.data() + 6;
  EXPECT_EQ(DecodePng(file.data(), file.size()).BackgroundColor,
            std::optional<uint32_t>(entry[0] | entry[1] << 8 | entry[2] << 16));

  file = EncodePng(MakePng(6, 8, false));
  // With no bKGD chunk there is no background colour.
  EXPECT_FALSE(DecodePng(file.data(), file.size()).BackgroundColor.has_value());
}

TEST(PngDecoder, EveryByteInItsOwnChunk)
{
  TestPng png = MakePng(6, 16, true);
  // One byte per IDAT chunk means decompression has to resume at every chunk boundary.
  png.IdatSize = 1;
  ExpectDecodedAsMade(png, true);
}
