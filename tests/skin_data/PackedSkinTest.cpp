// The packed skin container: round trip, stream ends, damaged and hostile input.
#include "skin/files/PackedSkin.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace {

// Copies the text's characters as bytes.
std::vector<uint8_t> Bytes(const std::string& text)
{
  return std::vector<uint8_t>(text.begin(), text.end());
}

// The options file is named in mixed case. The 5000-byte picture holds i*7, which wraps modulo
// 256, so its bytes are not all alike. The last entry is empty.
std::vector<TacPackedEntry> SampleEntries()
{
  std::vector<uint8_t> picture(5000);
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<uint8_t>(i * 7);
  return {{"options.DAT", false, Bytes("[GLOBALINFO]\nVERSION=8\n")}, {"Face.Bmp", false, picture},
          {"glow.png", false, Bytes("png")}, {"empty.png", false, {}}};
}

// Writes value little-endian, four bytes; 2 becomes 02 00 00 00.
void PutInt(std::vector<uint8_t>& out, int32_t value)
{
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(static_cast<uint8_t>(uint32_t(value) >> shift));
}

// Returns the exception text, or an empty string when the bytes parse, so any non-empty result
// means refused.
std::string ErrorOf(const std::vector<uint8_t>& data)
{
  try {
    ReadPackedSkin(data);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

}  // namespace

TEST(PackedSkin, RoundTripFindsEveryStreamEnd)
{
  const std::vector<TacPackedEntry> entries = SampleEntries();
  // The options entry goes to Options, and the three other entries stay in Pictures in their
  // written order.
  const TacPackedSkin skin = ReadPackedSkin(WritePackedSkin(entries));
  EXPECT_EQ(skin.Options, "[GLOBALINFO]\nVERSION=8\n");
  ASSERT_EQ(skin.Pictures.size(), 3u);
  EXPECT_EQ(skin.Pictures[0].Data, entries[1].Data);
  // Face.Bmp comes back as a bitmap even though it was written with false.
  EXPECT_TRUE(skin.Pictures[0].IsBitmap);
  EXPECT_FALSE(skin.Pictures[1].IsBitmap);
  // Find ignores case but needs the whole name, extension included.
  EXPECT_EQ(skin.Find("FACE.BMP"), &skin.Pictures[0]);
  EXPECT_EQ(skin.Find("face.bmp"), &skin.Pictures[0]);
  EXPECT_EQ(skin.Find("face"), nullptr);
  EXPECT_TRUE(skin.Find("empty.png")->Data.empty());
}

// A hand-built file with the magic, the entry count, and then for each entry the name length,
// name, declared size and zlib stream. Both entries declare 4 bytes of a 16-byte stream, so the
// reader must take 4 bytes and still step past the whole stream to reach b.png.
TEST(PackedSkin, TakesExactlyTheDeclaredSizeOfALongerStream)
{
  const std::vector<uint8_t> text = Bytes("0123456789abcdef");
  // compressBound sizes the buffer, and compress shrinks packedSize to the bytes it really wrote.
  uLongf packedSize = compressBound(text.size());
  std::vector<uint8_t> packed(packedSize);
  ASSERT_EQ(compress(packed.data(), &packedSize, text.data(), text.size()), Z_OK);
  std::vector<uint8_t> file = Bytes("ASzf");
  PutInt(file, 2);
  for (const char* name : {"a.png", "b.png"}) {
    PutInt(file, 5);
    file.insert(file.end(), name, name + 5);
    PutInt(file, 4);
    file.insert(file.end(), packed.begin(), packed.begin() + packedSize);
  }
  const TacPackedSkin skin = ReadPackedSkin(file);
  ASSERT_EQ(skin.Pictures.size(), 2u);
  EXPECT_EQ(skin.Pictures[1].Data, Bytes("0123"));
}

TEST(PackedSkin, WrongMagicIsNotAPackedSkin)
{
  EXPECT_EQ(ErrorOf(Bytes("PK\x03\x04 and more")), "Loaded data is not a packed skin file");
  EXPECT_EQ(ErrorOf({}), "Loaded data is not a packed skin file");
}

TEST(PackedSkin, EveryTruncationGivesAnErrorNotACrash)
{
  const std::vector<uint8_t> file = WritePackedSkin(SampleEntries());
  // Every prefix shorter than the full file, including length 0, must be refused.
  for (size_t length = 0; length < file.size(); ++length) {
    const std::vector<uint8_t> cut(file.begin(), file.begin() + length);
    EXPECT_NE(ErrorOf(cut), "") << length;
  }
}

TEST(PackedSkin, HostileCountsAndSizesAreRefusedBeforeAllocation)
{
  const auto header = [](int32_t count) {
    std::vector<uint8_t> file = Bytes("ASzf");
    PutInt(file, count);
    return file;
  };
  // A negative count and a count one above kMaxPackedEntries.
  EXPECT_NE(ErrorOf(header(-1)), "");
  EXPECT_NE(ErrorOf(header(int32_t(kMaxPackedEntries) + 1)), "");
  std::vector<uint8_t> longName = header(1);
  // A name length of 0x7FFFFFFF with no name bytes after it.
  PutInt(longName, 0x7FFFFFFF);
  EXPECT_NE(ErrorOf(longName), "");
  std::vector<uint8_t> bigEntry = header(1);
  PutInt(bigEntry, 1);
  bigEntry.push_back('a');
  PutInt(bigEntry, int32_t(kMaxPackedEntrySize) + 1);
  EXPECT_NE(ErrorOf(bigEntry), "");
  std::vector<uint8_t> lyingEntry = header(1);
  PutInt(lyingEntry, 1);
  lyingEntry.push_back('a');
  PutInt(lyingEntry, 1 << 20);  // a megabyte claimed from a few bytes of input
  lyingEntry.insert(lyingEntry.end(), {0x78, 0x9C, 0x03, 0x00});
  EXPECT_NE(ErrorOf(lyingEntry), "");
}

TEST(PackedSkin, CorruptStreamsAndShortOutputAreErrors)
{
  std::vector<uint8_t> file = WritePackedSkin({{"a.png", false, Bytes("some picture bytes")}});
  std::vector<uint8_t> corrupt = file;
  // Flipping a byte six from the end damages the entry's compressed bytes.
  corrupt[corrupt.size() - 6] ^= 0xFF;
  EXPECT_NE(ErrorOf(corrupt), "");
  // The offset is 4 magic + 4 count + 4 name length + 5 name = 17, the low byte of the declared
  // size. This turns the size of the 18-byte text into 200.
  file[17] = 200;  // declared size larger than the stream gives
  EXPECT_NE(ErrorOf(file), "");
}
