// Damaged, unsupported and oversized PNG files: each gives its own message.
#include "PngWriter.h"

#include "platform/Exception.h"
#include "skin/pictures/PngDecoder.h"
#include "skin/pictures/PngGraphic.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

// Runs the decoder and returns the exception's message, or "(loaded)" when DecodePng returns
// normally, so one string compare tells success apart from each error text. Only Exception is
// caught; any other exception type escapes and fails the test.
std::string ErrorOf(const std::vector<uint8_t>& file)
{
  try {
    DecodePng(file.data(), file.size());
  } catch (const Exception& error) {
    return error.what();
  }
  return "(loaded)";
}

// Arguments follow HeaderChunkData's order as used below (width, height, bit depth, colour type),
// so this is a 6x5 picture with 8-bit samples of PNG colour type 6, truecolour with alpha;
// ImageDataProblems relies on it matching HeaderChunkData(6, 5, 8, 6).
TestPng SmallRgba()
{
  TestPng png = NewTestPng(6, 5, 8, 6);
  FillRandomSamples(png, 3);
  return png;
}

// A file from a header and image data given as they are, without checks.
std::vector<uint8_t> FileOf(const std::vector<uint8_t>& header, const std::vector<uint8_t>& compressed,
                            const std::vector<std::pair<std::string, std::vector<uint8_t>>>& before = {})
{
  // Chunks are written as signature, IHDR, the `before` chunks in order, one IDAT, then IEND, so a
  // PLTE given in `before` sits between the header and the image data.
  std::vector<uint8_t> file = PngSignature();
  AppendChunk(file, "IHDR", header);
  for (const auto& [type, data] : before)
    AppendChunk(file, type, data);
  AppendChunk(file, "IDAT", compressed);
  AppendChunk(file, "IEND", {});
  return file;
}

// Starts from the valid 6x5 RGBA header and overwrites one byte. By the PNG layout of IHDR data,
// byte 8 is bit depth, 9 colour type, 10 compression, 11 filter method and 12 interlace method.
std::vector<uint8_t> HeaderWith(size_t byte, uint8_t value)
{
  std::vector<uint8_t> header = HeaderChunkData(6, 5, 8, 6);
  header[byte] = value;
  return header;
}

// 200 deflated zero bytes: a well-formed stream whose length need not match the header, for cases
// where the header must be rejected before the image data matters.
const std::vector<uint8_t> SomeData = Compress(std::vector<uint8_t>(200, 0));

}  // namespace

TEST(PngErrors, HeaderProblems)
{
  const std::string invalid = "Cannot load image. Invalid or unexpected PNG image format.";
  std::vector<uint8_t> file = EncodePng(SmallRgba());
  // Only the second signature byte changes; every chunk stays intact, so the signature check alone
  // must reject the file.
  file[1] = 'Q';
  EXPECT_EQ(ErrorOf(file), invalid) << "signature";

  // The signature is followed directly by IDAT, with no IHDR at all.
  file = PngSignature();
  AppendChunk(file, "IDAT", SomeData);
  EXPECT_EQ(ErrorOf(file), invalid) << "no header chunk first";

  // Twelve bytes where IHDR data needs thirteen.
  EXPECT_EQ(ErrorOf(FileOf(std::vector<uint8_t>(12, 1), SomeData)), invalid) << "short header";
  EXPECT_EQ(ErrorOf(FileOf(HeaderChunkData(0, 5, 8, 6), SomeData)), invalid) << "zero width";
  EXPECT_EQ(ErrorOf(FileOf(HeaderWith(11, 1), SomeData)), invalid) << "filter method";
  EXPECT_EQ(ErrorOf(FileOf(HeaderWith(12, 2), SomeData)), invalid) << "interlace method";
  // Compression method 1 gets its own unsupported-compression message instead of the generic
  // invalid-format one.
  EXPECT_EQ(ErrorOf(FileOf(HeaderWith(10, 1), SomeData)),
            "Cannot load image. The compression scheme is not supported for PNG files.");
}

TEST(PngErrors, ColourFormatProblems)
{
  EXPECT_EQ(ErrorOf(FileOf(HeaderWith(9, 5), SomeData)), "Invalid color format in PNG file.");
  EXPECT_EQ(ErrorOf(FileOf(HeaderWith(8, 3), SomeData)),
            "Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.");
  // Depth 4 with truecolour and depth 16 with palette are pairs PNG does not allow; the decoder
  // reports them as a failed conversion, not as an invalid depth.
  EXPECT_EQ(ErrorOf(FileOf(HeaderChunkData(6, 5, 4, 2), SomeData)),
            "Color conversion failed. Could not find a proper method.");
  EXPECT_EQ(ErrorOf(FileOf(HeaderChunkData(6, 5, 16, 3), SomeData)),
            "Color conversion failed. Could not find a proper method.");
  // Two rows of one filter byte plus two index bytes give the 6 bytes of data. With no PLTE chunk,
  // the paletted file is refused with the indexed-conversion message.
  EXPECT_EQ(ErrorOf(FileOf(HeaderChunkData(2, 2, 8, 3), Compress(std::vector<uint8_t>(6, 0)))),
            "Conversion between indexed and non-indexed pixel formats is not supported.");
}

TEST(PngErrors, PaletteLengthMustBeWholeEntries)
{
  const std::string invalid = "Cannot load image. Palette in PNG file is invalid.";
  const std::vector<uint8_t> header = HeaderChunkData(2, 2, 8, 3);
  const std::vector<uint8_t> data = Compress(std::vector<uint8_t>(6, 0));
  // Seven bytes do not make whole 3-byte entries, an empty palette has none, and 257 entries is
  // more than 8-bit indices can use; nine bytes make three entries and load, since every index is
  // 0.
  EXPECT_EQ(ErrorOf(FileOf(header, data, {{"PLTE", std::vector<uint8_t>(7, 1)}})), invalid);
  EXPECT_EQ(ErrorOf(FileOf(header, data, {{"PLTE", {}}})), invalid);
  EXPECT_EQ(ErrorOf(FileOf(header, data, {{"PLTE", std::vector<uint8_t>(257 * 3, 1)}})), invalid);
  EXPECT_EQ(ErrorOf(FileOf(header, data, {{"PLTE", std::vector<uint8_t>(9, 1)}})), "(loaded)");
}

TEST(PngErrors, ChunkProblems)
{
  TestPng png = SmallRgba();
  std::vector<uint8_t> file = EncodePng(png);
  // The last 12 bytes are IEND and the 4 before them are the IDAT's CRC, so offset size-20 is 4
  // bytes before the end of the IDAT data.
  file[file.size() - 20] ^= 0x40;  // inside the last IDAT's data, its CRC no longer fits
  EXPECT_EQ(ErrorOf(file), "Cannot load image. CRC error found in PNG file.");

  file = EncodePng(png);
  // 8 signature bytes, 4 length, 4 type and 13 data bytes put IHDR's CRC at offsets 29-32; this
  // flips a bit of its last byte.
  file[12 + 8 + 13 - 1] ^= 1;  // the header's CRC itself
  EXPECT_EQ(ErrorOf(file), "Cannot load image. CRC error found in PNG file.");

  // An upper-case first letter marks a chunk critical in PNG, so an unknown one must stop the
  // load; a lower-case one is ancillary and is skipped.
  png.ExtraChunks = {{"ABCD", {1, 2}}};
  EXPECT_EQ(ErrorOf(EncodePng(png)), "Cannot load PNG image. Unexpected but critical chunk detected.");
  png.ExtraChunks = {{"aBCD", {1, 2}}};
  EXPECT_EQ(ErrorOf(EncodePng(png)), "(loaded)");
}

TEST(PngErrors, ImageDataProblems)
{
  TestPng png = SmallRgba();
  const std::vector<uint8_t> header = HeaderChunkData(6, 5, 8, 6);
  const std::vector<uint8_t> filtered = FilteredImageData(png);

  png.ExtraImageBytes = 1;
  EXPECT_EQ(ErrorOf(EncodePng(png)), "Cannot load image. Extra compressed data found in PNG file.");

  // One zero byte after the end of an otherwise valid zlib stream.
  std::vector<uint8_t> trailing = Compress(filtered);
  trailing.push_back(0);
  EXPECT_EQ(ErrorOf(FileOf(header, trailing)), "Cannot load image. Extra compressed data found in PNG file.");

  std::vector<uint8_t> extraChunk = EncodePng(SmallRgba());
  // IEND has no data, so it takes exactly 12 bytes.
  extraChunk.resize(extraChunk.size() - 12);  // IEND off, then a second stream after the first
  AppendChunk(extraChunk, "IDAT", Compress({0}));
  AppendChunk(extraChunk, "IEND", {});
  EXPECT_EQ(ErrorOf(extraChunk), "Cannot load image. Extra compressed data found in PNG file.");

  // A valid stream that ends 5 bytes before the rows are full reports a compression error, the
  // same as an empty IDAT.
  const std::vector<uint8_t> shortData(filtered.begin(), filtered.end() - 5);
  EXPECT_EQ(ErrorOf(FileOf(header, Compress(shortData))), "Cannot load image. Compression error found in PNG file.");
  EXPECT_EQ(ErrorOf(FileOf(header, {})), "Cannot load image. Compression error found in PNG file.");

  std::vector<uint8_t> badFilter = filtered;
  // The first byte of filtered data is the first row's filter type; PNG defines 0 to 4.
  badFilter[0] = 5;
  EXPECT_EQ(ErrorOf(FileOf(header, Compress(badFilter))), "Cannot load image. Compression error found in PNG file.");

  // A zlib header followed by bytes that do not form a valid deflate stream; this and a bad
  // checksum get the LZ77 message, not the compression one.
  EXPECT_EQ(ErrorOf(FileOf(header, {0x78, 0x9C, 0xFF, 0xFF, 0xFF, 0xFF})), "LZ77 decompression error.");
  std::vector<uint8_t> badChecksum = Compress(filtered);
  // The last byte of a zlib stream belongs to its Adler-32 checksum.
  badChecksum.back() ^= 1;
  EXPECT_EQ(ErrorOf(FileOf(header, badChecksum)), "LZ77 decompression error.");
}

TEST(PngErrors, EveryTruncationFails)
{
  TestPng png = SmallRgba();
  png.Interlaced = true;
  png.IdatSize = 20;
  const std::vector<uint8_t> file = EncodePng(png);
  // Each prefix from empty up to one byte short of the whole file must fail; none may load a
  // partial picture.
  for (size_t length = 0; length < file.size(); ++length) {
    const std::vector<uint8_t> cut(file.begin(), file.begin() + length);
    EXPECT_NE(ErrorOf(cut), "(loaded)") << "cut at " << length;
  }
  const std::vector<uint8_t> cutInImage(file.begin(), file.begin() + 80);
  // A cut at 80 bytes falls in the image data and gives the invalid-format message instead of a
  // compression error.
  EXPECT_EQ(ErrorOf(cutInImage), "Cannot load image. Invalid or unexpected PNG image format.");
}

TEST(PngErrors, OversizedPicturesAreRefusedBeforeDecoding)
{
  const std::string tooLarge = "too large";
  // 16385 is one past 16384 on a side, and 16384x16384 and 9000x8000 are large in area. 0x7FFFFFFF
  // is the largest width or height PNG allows, yet is still refused here as too large.
  for (const auto& [width, height, type] : std::vector<std::tuple<uint32_t, uint32_t, uint8_t>>{
           {16385, 1, 6}, {1, 16385, 0}, {16384, 16384, 6}, {9000, 8000, 0}, {0x7FFFFFFF, 0x7FFFFFFF, 6}}) {
    // Data for a whole picture would not fit; the refusal must come from the header.
    const auto start = std::chrono::steady_clock::now();
    const std::string error = ErrorOf(FileOf(HeaderChunkData(width, height, 8, type), SomeData));
    EXPECT_NE(error.find(tooLarge), std::string::npos) << width << "x" << height << ": " << error;
    // The 50 ms bound shows the refusal comes before any buffer for the picture is made or
    // decoded.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  }
  // 0x80000000 is above PNG's 2^31-1 limit, so it is an invalid header, not a picture that is too
  // large.
  EXPECT_EQ(ErrorOf(FileOf(HeaderChunkData(0x80000000u, 1, 8, 6), SomeData)),
            "Cannot load image. Invalid or unexpected PNG image format.");
  // 16384 x 4096 grey: 64 Mi pixels, 256 MiB as a bitmap, within bounds.
  const std::string error = ErrorOf(FileOf(HeaderChunkData(16384, 4096, 8, 0), SomeData));
  EXPECT_EQ(error.find(tooLarge), std::string::npos) << error;
}

TEST(PngErrors, FailedLoadLeavesPictureEmpty)
{
  TestPng png = SmallRgba();
  // Three 16-bit samples, the background size PNG uses for truecolour, with values 1, 2 and 3.
  png.Background = std::vector<uint8_t>{0, 1, 0, 2, 0, 3};
  std::vector<uint8_t> file = EncodePng(png);
  TPNGGraphic graphic;
  graphic.LoadFromPng(file.data(), file.size());
  ASSERT_FALSE(graphic.Empty());
  ASSERT_TRUE(graphic.BackgroundColor().has_value());
  // The same CRC corruption as in ChunkProblems. A failed second load must clear both the picture
  // and the background that the first load set.
  file[file.size() - 20] ^= 0x40;
  EXPECT_THROW(graphic.LoadFromPng(file.data(), file.size()), Exception);
  EXPECT_TRUE(graphic.Empty());
  EXPECT_FALSE(graphic.BackgroundColor().has_value());
}
