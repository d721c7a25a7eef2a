// BMP, JPEG and stored picture data, and the choice of reader by LoadPicture.
#include "PngWriter.h"
#include "QtPeer.h"

#include "platform/Exception.h"
#include "skin/pictures/BmpReader.h"
#include "skin/pictures/JpegReader.h"
#include "skin/pictures/PictureFormats.h"
#include "skin/pictures/PictureLoader.h"
#include "skin/pictures/PngGraphic.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

struct TestBmp {
  int Width = 0;
  int Height = 0;
  int Bits = 24;
  bool TopDown = false;
  uint32_t Compression = 0;
  std::vector<uint32_t> Values;  // palette index, or the pixel as 0xAARRGGBB
  std::vector<uint32_t> Palette;  // 0x00RRGGBB
};

// Writes the value little-endian, low byte first, as BMP headers store it.
void Put32(std::vector<uint8_t>& out, uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(uint8_t(value >> (8 * i)));
}

std::vector<uint8_t> EncodeBmp(const TestBmp& bmp)
{
  // Each row is padded to a multiple of 4 bytes: 13 pixels at 4 bits is 52 bits, (52 + 31) / 32 =
  // 2 words, so 8 bytes.
  const size_t stride = (size_t(bmp.Width) * bmp.Bits + 31) / 32 * 4;
  // A 14-byte file header and a 40-byte info header come before a palette of 4 bytes per entry.
  const uint32_t offset = uint32_t(54 + bmp.Palette.size() * 4);
  std::vector<uint8_t> out = {'B', 'M'};
  Put32(out, uint32_t(offset + stride * bmp.Height));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, uint32_t(bmp.Width));
  // A negative height marks a BMP whose rows are stored top row first.
  Put32(out, uint32_t(bmp.TopDown ? -bmp.Height : bmp.Height));
  // Planes (1) in the low half and bits per pixel in the high half, written as one little-endian
  // value.
  Put32(out, 1u | uint32_t(bmp.Bits) << 16);
  Put32(out, bmp.Compression);
  // Image size and both resolutions are left 0; the colours-used field gets the palette size, so a
  // short palette can be declared.
  for (const uint32_t value : {0u, 0u, 0u, uint32_t(bmp.Palette.size()), 0u})
    Put32(out, value);
  for (const uint32_t entry : bmp.Palette)
    Put32(out, entry);
  for (int row = 0; row < bmp.Height; ++row) {
    // Bottom-up files store the last picture row first.
    const int y = bmp.TopDown ? row : bmp.Height - 1 - row;
    std::vector<uint8_t> line(stride, 0);
    for (int x = 0; x < bmp.Width; ++x) {
      const uint32_t value = bmp.Values[size_t(y) * bmp.Width + x];
      // Pixels of 8 bits or fewer are packed from the high bits down: at 4 bits, x = 3 goes to
      // byte 1 with shift 8 - 4 - 12 % 8 = 0, the low nibble. Wider pixels are written low byte
      // first, so 0xAARRGGBB becomes B, G, R, A.
      if (bmp.Bits <= 8)
        line[size_t(x) * bmp.Bits / 8] |= uint8_t(value << (8 - bmp.Bits - (x * bmp.Bits) % 8));
      else
        for (int b = 0; b < bmp.Bits / 8; ++b)
          line[size_t(x) * bmp.Bits / 8 + b] = uint8_t(value >> (8 * b));
    }
    out.insert(out.end(), line.begin(), line.end());
  }
  return out;
}

// Always 13x7. Depths up to 8 get a full palette of 2^bits random colours, except 8 bits, which
// gets 200 entries so that a palette shorter than the depth allows is read; indices stay below the
// palette size.
TestBmp RandomBmp(int bits, bool topDown, uint32_t seed)
{
  std::mt19937 random(seed);
  TestBmp bmp;
  bmp.Width = 13;
  bmp.Height = 7;
  bmp.Bits = bits;
  bmp.TopDown = topDown;
  if (bits <= 8)
    for (int i = 0; i < (1 << bits) - (bits == 8 ? 56 : 0); ++i)  // 8 bits: a short palette
      bmp.Palette.push_back(random() & 0xFFFFFF);
  for (int i = 0; i < bmp.Width * bmp.Height; ++i)
    bmp.Values.push_back(bits <= 8 ? uint32_t(random() % bmp.Palette.size()) : uint32_t(random()));
  return bmp;
}

uint32_t PixelValue(const TBitmap32& picture, int x, int y)
{
  // Builds the value low byte first from the four bytes at (x, y), the order EncodeBmp writes
  // pixel bytes in, so it compares directly with 0xAARRGGBB values.
  const uint8_t* p = picture.Scanline(y) + size_t(x) * 4;
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t ExpectedBmpPixel(const TestBmp& bmp, int x, int y)
{
  const uint32_t value = bmp.Values[size_t(y) * bmp.Width + x];
  // Palette entries and 24-bit pixels carry no alpha and are expected opaque; 32-bit values keep
  // the alpha byte they were written with.
  if (bmp.Bits <= 8)
    return bmp.Palette[value] | 0xFF000000;
  return bmp.Bits == 24 ? (value | 0xFF000000) : value;
}

// Runs any reader callable and returns its Exception message, or "(loaded)" when it returns
// normally.
template <typename Reader>
std::string ErrorOf(Reader read, const std::vector<uint8_t>& data)
{
  try {
    read(data.data(), data.size());
  } catch (const Exception& error) {
    return error.what();
  }
  return "(loaded)";
}

void ExpectEveryTruncationFails(const std::function<TBitmap32(const uint8_t*, size_t)>& read,
                                const std::vector<uint8_t>& file)
{
  // Every prefix shorter than the file must throw; ASSERT stops at the first length that loads.
  for (size_t length = 0; length < file.size(); ++length)
    ASSERT_NE(ErrorOf(read, std::vector<uint8_t>(file.begin(), file.begin() + length)), "(loaded)")
        << "cut at " << length;
}

std::vector<uint8_t> QtJpeg(const QImage& image)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Quality 90 on Qt's 0 to 100 scale.
  image.save(&buffer, "JPEG", 90);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

QImage Gradient(QImage::Format format)
{
  // Drawn in RGB32 and then converted, so the grey case gets Qt's conversion. Channel values stay
  // in range: red up to 234, green up to 230, blue down to 138.
  QImage image(40, 24, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      image.setPixel(x, y, qRgb(x * 6, y * 10, 255 - x * 3));
  return image.convertToFormat(format);
}

}  // namespace

TEST(BmpReader, EveryDepthBothRowOrders)
{
  for (const int bits : {1, 4, 8, 24, 32})
    for (const bool topDown : {false, true}) {
      SCOPED_TRACE(testing::Message() << bits << " bits" << (topDown ? " top-down" : ""));
      // bits * 2 + topDown gives each depth and row order its own seed.
      const TestBmp bmp = RandomBmp(bits, topDown, uint32_t(bits * 2 + topDown));
      const std::vector<uint8_t> file = EncodeBmp(bmp);
      const TBitmap32 picture = ReadBmp(file.data(), file.size());
      ASSERT_EQ(picture.Width, bmp.Width);
      ASSERT_EQ(picture.Height, bmp.Height);
      EXPECT_EQ(picture.HasAlpha, bits == 32);
      for (int y = 0; y < bmp.Height; ++y)
        for (int x = 0; x < bmp.Width; ++x)
          ASSERT_EQ(PixelValue(picture, x, y), ExpectedBmpPixel(bmp, x, y)) << x << "," << y;
      // The comparison with Qt therefore covers only the depths whose files have no alpha byte.
      if (bits != 32) {  // Qt ignores the alpha byte of 32-bit files
        EXPECT_EQ(LargestDifference(picture, DecodeWithQt(file, "BMP")), 0);
      }
    }
}

TEST(BmpReader, ThirtyTwoBitsWithoutAlphaAreOpaque)
{
  TestBmp bmp = RandomBmp(32, false, 9);
  for (uint32_t& value : bmp.Values)
    value &= 0xFFFFFF;
  std::vector<uint8_t> file = EncodeBmp(bmp);
  TBitmap32 picture = ReadBmp(file.data(), file.size());
  EXPECT_FALSE(picture.HasAlpha);
  EXPECT_EQ(PixelValue(picture, 3, 2), ExpectedBmpPixel(bmp, 3, 2) | 0xFF000000);

  // Bit fields with three masks (red in the low byte here) and no alpha mask.
  bmp.Compression = 3;
  file = EncodeBmp(bmp);
  // Three little-endian masks: red 0x000000FF, green 0x0000FF00, blue 0x00FF0000, the reverse of
  // the usual BGR byte order.
  const std::vector<uint8_t> masks = {0xFF, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0xFF, 0};
  // The masks go right after the 40-byte info header, and byte 10, the low byte of the pixel data
  // offset, moves 12 further; 54 + 12 still fits in that byte.
  file.insert(file.begin() + 54, masks.begin(), masks.end());
  file[10] = uint8_t(file[10] + masks.size());
  picture = ReadBmp(file.data(), file.size());
  const uint32_t value = bmp.Values[size_t(2) * bmp.Width + 3];
  // With red taken from the low byte, the written value's red and blue bytes trade places.
  const uint32_t swapped = (value >> 16 & 0xFF) | (value & 0xFF00) | (value & 0xFF) << 16;
  EXPECT_EQ(PixelValue(picture, 3, 2), swapped | 0xFF000000);
  EXPECT_FALSE(picture.HasAlpha);
}

TEST(BmpReader, WrittenFilesReadBack)
{
  for (const bool alpha : {false, true}) {
    TBitmap32 picture(7, 5);
    // Seeds 0 and 1, one per case.
    std::mt19937 random(alpha);
    for (uint8_t& byte : picture.Pixels)
      byte = uint8_t(random());
    picture.HasAlpha = alpha;
    if (!alpha)
      MakeOpaque(picture);
    const std::vector<uint8_t> file = WriteBmp(picture);
    // Byte 28 is the bits-per-pixel field: 14 bytes of file header plus 14 into the info header.
    EXPECT_EQ(file[28], alpha ? 32 : 24);
    const TBitmap32 back = ReadBmp(file.data(), file.size());
    EXPECT_EQ(back.Pixels, picture.Pixels);
    EXPECT_EQ(back.HasAlpha, alpha);
    if (!alpha) {
      EXPECT_EQ(LargestDifference(back, DecodeWithQt(file, "BMP")), 0);
    }
  }
}

TEST(BmpReader, DamagedAndUnsupportedFiles)
{
  const std::vector<uint8_t> file = EncodeBmp(RandomBmp(4, false, 1));
  ExpectEveryTruncationFails(ReadBmp, file);

  std::vector<uint8_t> rle = EncodeBmp(RandomBmp(8, false, 2));
  // Byte 30 is the low byte of the compression field; 1 is BMP's 8-bit run-length compression.
  rle[30] = 1;
  EXPECT_EQ(ErrorOf(ReadBmp, rle), "Cannot load image. The compression scheme is not supported for BMP files.");
  std::vector<uint8_t> sixteen = EncodeBmp(RandomBmp(24, false, 3));
  // Sixteen bits per pixel is a depth this reader refuses.
  sixteen[28] = 16;
  EXPECT_NE(ErrorOf(ReadBmp, sixteen).find("Color depth is invalid"), std::string::npos);
  std::vector<uint8_t> huge = EncodeBmp(RandomBmp(24, false, 4));
  // The width field starts at byte 18, so byte 19 raises the width without touching its low byte.
  huge[19] = 0x50;  // width 0x500000 + 13
  EXPECT_NE(ErrorOf(ReadBmp, huge).find("too large"), std::string::npos);
  std::vector<uint8_t> notBmp = file;
  notBmp[0] = 'X';
  EXPECT_EQ(ErrorOf(ReadBmp, notBmp), "Cannot load image. Invalid or unexpected BMP image format.");
}

TEST(JpegReader, ColourAndGreyMatchQt)
{
  for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
    const std::vector<uint8_t> file = QtJpeg(Gradient(format));
    const TBitmap32 picture = ReadJpeg(file.data(), file.size());
    EXPECT_EQ(picture.Width, 40);
    EXPECT_EQ(picture.Height, 24);
    EXPECT_FALSE(picture.HasAlpha);
    EXPECT_LE(LargestDifference(picture, DecodeWithQt(file, "JPEG")), 2);
    // Close to the gradient it was made from, too: JPEG loses little on smooth pictures.
    const QImage source = Gradient(format).convertToFormat(QImage::Format_ARGB32);
    for (const auto& [x, y] : {std::pair{20, 12}, std::pair{5, 20}})
      EXPECT_NEAR(picture.Scanline(y)[size_t(x) * 4 + 2], qRed(source.pixel(x, y)), 6);
  }
}

TEST(JpegReader, DamagedFilesFailInsteadOfExiting)
{
  const std::vector<uint8_t> file = QtJpeg(Gradient(QImage::Format_RGB32));
  // The last two bytes, the end-of-image marker, are dropped, so even the longest prefix lacks the
  // end of the file.
  ExpectEveryTruncationFails(ReadJpeg, std::vector<uint8_t>(file.begin(), file.end() - 2));
  // A start-of-image marker followed by a byte that is not a valid marker.
  EXPECT_NE(ErrorOf(ReadJpeg, {0xFF, 0xD8, 0xFF, 0x00, 1, 2, 3}).find("Invalid or unexpected JPEG image format"),
            std::string::npos);

  std::vector<uint8_t> huge = file;
  for (size_t i = 0; i + 8 < huge.size(); ++i)
    if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {  // baseline frame header: height, width follow the precision
      // The height 24 becomes 0x4E18 = 19992 and the width 40 becomes 0x4E28 = 20008, while the
      // rest of the header is kept.
      huge[i + 5] = 0x4E;
      huge[i + 7] = 0x4E;
      break;
    }
  EXPECT_NE(ErrorOf(ReadJpeg, huge).find("too large"), std::string::npos);
}

TEST(StoredPicture, TwentyFourBitPayloadLoadsAndDrawsLikePlainBitmap)
{
  const TestBmp bmp = RandomBmp(24, false, 11);
  const std::vector<uint8_t> plain = EncodeBmp(bmp);
  // A length byte of 11, the 11-character class name, then a 4-byte little-endian payload length
  // and a plain BMP.
  std::vector<uint8_t> stored = {11, 'T', 'P', 'N', 'G', 'G', 'r', 'a', 'p', 'h', 'i', 'c'};
  Put32(stored, uint32_t(plain.size()));
  stored.insert(stored.end(), plain.begin(), plain.end());

  TPNGGraphic graphic;
  graphic.LoadFromStoredData(stored.data(), stored.size());
  const TBitmap32 reference = ReadBmp(plain.data(), plain.size());
  EXPECT_EQ(graphic.Bitmap().Pixels, reference.Pixels);
  EXPECT_FALSE(graphic.Bitmap().HasAlpha);

  TBitmap32 drawn(20, 10), copied(20, 10);
  // Drawing the stored picture must match drawing the bitmap read straight from the BMP into the
  // same rectangle.
  graphic.Draw(drawn, {2, 1, 13, 7});
  DrawPicture(copied, reference, {2, 1, 13, 7});
  EXPECT_EQ(drawn.Pixels, copied.Pixels);

  EXPECT_EQ(LoadPicture(stored, "logo")->Pixels, reference.Pixels);
  ExpectEveryTruncationFails(ReadStoredPicture, stored);
}

TEST(StoredPicture, WriterAndReaderAgree)
{
  TBitmap32 picture(5, 3);
  for (size_t i = 0; i < picture.Pixels.size(); ++i)
    picture.Pixels[i] = uint8_t(i * 7);
  picture.HasAlpha = true;
  const std::vector<uint8_t> stored = WriteStoredPicture(picture);
  EXPECT_EQ(stored[0], 11);
  EXPECT_EQ(std::string(stored.begin() + 1, stored.begin() + 12), "TPNGGraphic");
  // 1 length byte, 11 name bytes and 4 size bytes make the 16 bytes before the payload; only the
  // low two bytes of the size are checked.
  EXPECT_EQ(stored[12] | stored[13] << 8, int(stored.size() - 16));
  // The payload starts with 'B', the first byte of a BMP file.
  EXPECT_EQ(stored[16], 'B');
  const TBitmap32 back = ReadStoredPicture(stored.data(), stored.size());
  EXPECT_EQ(back.Pixels, picture.Pixels);
  EXPECT_TRUE(back.HasAlpha);
}

TEST(LoadPicture, SignatureFirstThenExtension)
{
  TestPng png = NewTestPng(3, 2, 8, 6);
  FillRandomSamples(png, 1);
  const std::vector<uint8_t> pngFile = EncodePng(png);
  // The PNG signature wins over a .bmp name, and the JPEG in the next line is read as JPEG despite
  // its .png name.
  EXPECT_TRUE(LoadPicture(pngFile, "named wrongly.bmp")->HasAlpha);
  EXPECT_EQ(LoadPicture(QtJpeg(Gradient(QImage::Format_RGB32)), "texture.png")->Width, 40);
  EXPECT_EQ(LoadPicture(EncodeBmp(RandomBmp(8, true, 5)), "x")->Height, 7);

  const std::vector<uint8_t> junk = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  // Junk matches no signature, so the reader and message come from the name's extension,
  // upper-cased; "PICTURE.PNG" and "c.Jpeg" show case is ignored.
  const auto errorFor = [&junk](const std::string& name) {
    return ErrorOf([&name](const uint8_t* d, size_t n) { return LoadPicture({d, d + n}, name); }, junk);
  };
  EXPECT_EQ(errorFor("Skins/a.dir/PICTURE.PNG"), "Cannot load image. Invalid or unexpected PNG image format.");
  EXPECT_EQ(errorFor("b.bmp"), "Cannot load image. Invalid or unexpected BMP image format.");
  EXPECT_NE(errorFor("c.Jpeg").find("Invalid or unexpected JPEG image format"), std::string::npos);
  EXPECT_EQ(errorFor("d.txt"), "Cannot load image. Invalid or unexpected TXT image format.");
  // The dot in the folder name is not taken as an extension, so the word "picture" fills the
  // message.
  EXPECT_EQ(errorFor("e.dir/noextension"), "Cannot load image. Invalid or unexpected picture image format.");
}

TEST(PictureFormats, PngClassIsRegisteredAndRegistrationsDecideByExtension)
{
  const auto png = FindFileFormat("PNG");
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->Description, "Portable network graphics (skin engine)");
  EXPECT_TRUE(FindFileFormat("bmp").has_value());
  EXPECT_FALSE(FindFileFormat("gif").has_value());

  // A reader registered for an extension serves data without a known signature.
  static const TPictureReader fake = [](const uint8_t*, size_t) { return TBitmap32(3, 2); };
  const std::vector<uint8_t> unknown = {'G', 'I', 'F', '8'};
  // Four bytes with no known signature and no reader for .gif yet.
  EXPECT_THROW(LoadPicture(unknown, "x.gif"), Exception);
  RegisterFileFormat("GIF", "test", fake);
  EXPECT_EQ(LoadPicture(unknown, "x.gif")->Width, 3);
  UnregisterFileFormat(fake);
  EXPECT_THROW(LoadPicture(unknown, "x.gif"), Exception);
}
