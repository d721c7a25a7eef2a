/*
 * Parses one mask value from a skin ini into a TacMaskEntry, choosing the format by its first
 * character. '!' is a picture file with '!'-separated fields, and '@', '^' and '~' are
 * fixed-column region records. A value holding '#' is a free-format region, and anything else is a
 * plain ".BMP" name or an empty entry. Region formats fill their margins at once. Picture formats
 * leave margins to FinishPictureEntry, which must run once the picture's size is known. Parsed
 * counts and coordinates are bounded before later frame arithmetic uses them.
 */
#include "skin/core/MaskEntry.h"

#include "skin/files/SkinIni.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double kCentreRuleVersion = 7.4;  // older skins derive the stretch bit from the centre size
// Bounds that keep frame arithmetic far from overflow; values outside fall back.
constexpr int kMaxFrames = 1024, kMaxMaskRows = 64, kMaxCoordinate = 32767;

// Out-of-range values fall back to the default rather than being clamped: a frame count of 5000
// becomes 1.
int InRange(int value, int low, int high, int def)
{
  return value >= low && value <= high ? value : def;
}

std::vector<std::string_view> Split(std::string_view text, std::string_view separators)
{
  std::vector<std::string_view> parts;
  size_t start = 0;
  // The `<=` test yields a final empty part after a trailing separator. "a!!b" splits into "a",
  // "", "b", and empty text gives one empty part.
  while (start <= text.size()) {
    size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos)
      end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::vector<std::string_view> Words(std::string_view text, std::string_view separators)
{
  std::vector<std::string_view> words;
  for (std::string_view part : Split(text, separators))
    if (!part.empty())
      words.push_back(part);
  return words;
}

// A 1-based fixed column of `length` characters; a column beyond the end is empty.
int Column(std::string_view value, size_t position, size_t length)
{
  // Positions are 1-based. Position 0 wraps below zero as size_t and so reads as an empty column.
  const std::string_view column = position - 1 < value.size() ? value.substr(position - 1, length) : std::string_view();
  return StrToIntStrict(TrimBlanks(column));
}

void ReadRect(std::string_view value, TacRect& area)
{
  // The four rectangle values are 4-character fields at columns 2, 7, 12 and 17, each followed by
  // a one-character gap.
  area = {Column(value, 2, 4), Column(value, 7, 4), Column(value, 12, 4), Column(value, 17, 4)};
}

// All four margins 0: DefaultMargin when set, else a third of the frame.
void FillZeroMargins(TsMaskData& mask)
{
  // A single non-zero margin keeps all four margins exactly as read.
  if (mask.MarginLeft || mask.MarginTop || mask.MarginRight || mask.MarginBottom)
    return;
  if (mask.DefaultMargin != 0) {
    mask.MarginLeft = mask.MarginTop = mask.MarginRight = mask.MarginBottom = mask.DefaultMargin;
    return;
  }
  // For example, a 30x24 frame gets left and right margins of 10 and top and bottom margins of 8.
  mask.MarginLeft = mask.MarginRight = mask.FrameWidth() / 3;
  mask.MarginTop = mask.MarginBottom = mask.FrameHeight() / 3;
}

TacMaskEntry PictureFileEntry(std::string_view value)
{
  TacMaskEntry entry;
  // Dropping the leading '!' leaves the file name as fields[0], which always exists because Split
  // returns at least one part.
  const std::vector<std::string_view> fields = Split(value.substr(1), "!");
  const std::string upper = UpperCase(fields[0]);
  // A name without ".BMP" or ".PNG" anywhere in it (ignoring case) returns the default entry
  // unchanged.
  if (upper.find(".BMP") == std::string::npos && upper.find(".PNG") == std::string::npos)
    return entry;
  const auto field = [&](size_t index, int def) { return index < fields.size() ? StrToIntDef(fields[index], def) : def; };
  entry.Format = TacEntryFormat::PictureFile;
  entry.FileName = std::string(fields[0]);
  TsMaskData& mask = entry.Mask;
  // The frame count must lie in 0..1024 or becomes 1. Mask rows must lie in -1..64 or become 0.
  mask.FrameCount = InRange(field(1, 1), 0, kMaxFrames, 1);
  mask.MaskRows = InRange(field(2, 0), -1, kMaxMaskRows, 0);
  // The entry kind is capped at 4 from above only.
  mask.EntryKind = std::min(field(3, 0), 4);
  mask.MarginLeft = field(4, 0);
  mask.MarginTop = field(5, 0);
  mask.MarginRight = field(6, 0);
  mask.MarginBottom = field(7, 0);
  mask.DrawFlags = field(8, 1);
  // Fewer than five fields means no margins were given, so FinishPictureEntry later sets them to
  // thirds of a frame.
  entry.Margins = fields.size() < 5 ? TacMarginRule::Thirds : TacMarginRule::Given;
  return entry;
}

TacMaskEntry PlainRegionEntry(std::string_view value)
{
  TacMaskEntry entry{TacEntryFormat::MasterRegion, {}, TacMarginRule::Given, {}};
  ReadRect(value, entry.Mask.Area);
  // The frame count and mask rows are single characters at columns 22 and 24.
  entry.Mask.FrameCount = Column(value, 22, 1);
  entry.Mask.MaskRows = Column(value, 24, 1);
  entry.Mask.EntryKind = ekPlainRegion;
  return entry;
}

TacMaskEntry MarginRegionEntry(std::string_view value, double version)
{
  TacMaskEntry entry{TacEntryFormat::MasterRegion, {}, TacMarginRule::Given, {}};
  TsMaskData& mask = entry.Mask;
  ReadRect(value, mask.Area);
  mask.MarginLeft = Column(value, 22, 4);
  mask.MarginTop = Column(value, 27, 4);
  mask.MarginRight = Column(value, 32, 4);
  mask.MarginBottom = Column(value, 37, 4);
  mask.FrameCount = Column(value, 42, 1);
  mask.MaskRows = Column(value, 44, 1);
  mask.DrawFlags = Column(value, 46, 1);
  mask.DefaultMargin = Column(value, 48, 1);
  mask.EntryKind = ekRegion;
  // Zero margins are filled before the old-version rule below uses them to measure the centre.
  FillZeroMargins(mask);
  // For skins older than 7.4 that have mask rows, bit 1 of DrawFlags is set only for an exact 1x1
  // centre. For example, a 9x9 frame with margins of 4 gives a 1x1 centre, so the bit is set.
  if (version < kCentreRuleVersion && mask.MaskRows > 0) {
    const bool thinCentre = mask.FrameWidth() - mask.MarginLeft - mask.MarginRight == 1 &&
                            mask.FrameHeight() - mask.MarginTop - mask.MarginBottom == 1;
    mask.DrawFlags = thinCentre ? (mask.DrawFlags | 1) : (mask.DrawFlags & ~1);
  }
  return entry;
}

TacMaskEntry TextureRegionEntry(std::string_view value, double version)
{
  TacMaskEntry entry{TacEntryFormat::MasterRegion, {}, TacMarginRule::Given, {}};
  TsMaskData& mask = entry.Mask;
  ReadRect(value, mask.Area);
  mask.FrameCount = 1;
  mask.DrawFlags = Column(value, 22, 2);
  // Values shorter than 25 characters have no mask-rows column, so MaskRows is 0.
  mask.MaskRows = value.size() >= 25 ? Column(value, 25, 1) : 0;
  mask.EntryKind = ekTexture;
  if (version < kCentreRuleVersion && mask.MaskRows > 0)
    mask.DrawFlags &= ~1;
  return entry;
}

TacMaskEntry FreeRegionEntry(std::string_view value)
{
  TacMaskEntry entry{TacEntryFormat::MasterRegion, {}, TacMarginRule::Given, {}};
  // For example, "#(0,0,30,20)(3,1,5)" gives the words "#", "0,0,30,20" and "3,1,5". Word 1 holds
  // the rectangle and word 2 the parameters.
  const std::vector<std::string_view> words = Words(value, " ()");
  const auto numbers = [&](size_t word) {
    return word < words.size() ? Words(words[word], " ,") : std::vector<std::string_view>();
  };
  const std::vector<std::string_view> rect = numbers(1), params = numbers(2);
  const auto number = [](const std::vector<std::string_view>& list, size_t i, int def) {
    // A number that is present but not numeric reads as 0. Only a missing number takes the
    // default.
    return i < list.size() ? StrToIntDef(list[i], 0) : def;
  };
  const auto coordinate = [&](size_t i) { return std::clamp(number(rect, i, 0), 0, kMaxCoordinate); };
  TsMaskData& mask = entry.Mask;
  mask.Area = {coordinate(0), coordinate(1), coordinate(2), coordinate(3)};
  // The frame count is at least 1, even when written as 0.
  mask.FrameCount = std::clamp(number(params, 0, 1), 1, kMaxFrames);
  mask.MaskRows = std::clamp(number(params, 1, 0), 0, kMaxMaskRows);
  mask.DefaultMargin = std::clamp(number(params, 2, 0), 0, kMaxCoordinate);
  mask.DrawFlags = number(params, 3, 1);
  mask.EntryKind = ekRegion;
  FillZeroMargins(mask);
  return entry;
}

}  // namespace

TacMaskEntry ParseMaskEntry(std::string_view value, double version)
{
  if (value.empty())
    return {};
  switch (value.front()) {
  case '!': return PictureFileEntry(value);
  case '@': return PlainRegionEntry(value);
  case '^': return MarginRegionEntry(value, version);
  case '~': return TextureRegionEntry(value, version);
  default: break;
  }
  // Without '#', only a name containing ".BMP" becomes a BitmapFile entry, with its name stored
  // upper-cased. Any other value keeps the default format, yet still gets FrameCount 3 and
  // MaskRows 1.
  if (value.find('#') == std::string_view::npos) {
    TacMaskEntry entry;
    const std::string upper = UpperCase(value);
    if (upper.find(".BMP") != std::string::npos)
      entry = {TacEntryFormat::BitmapFile, upper, TacMarginRule::BitmapNinths, {}};
    entry.Mask.FrameCount = 3;
    entry.Mask.MaskRows = 1;
    return entry;
  }
  // A lone "#" is an empty entry, not a free region.
  return value == "#" ? TacMaskEntry() : FreeRegionEntry(value);
}

void FinishPictureEntry(TacMaskEntry& entry, int pictureWidth, int pictureHeight)
{
  TsMaskData& mask = entry.Mask;
  // The area always spans the whole picture.
  mask.Area = {0, 0, pictureWidth, pictureHeight};
  if (entry.Margins == TacMarginRule::Thirds) {
    // For example, a 90x60 picture with 3 frames and 1 mask row gets 90/9 = 10 and 60/6 = 10. A
    // FrameCount of 0 or MaskRows of -1 gives 0 instead of dividing by zero.
    mask.MarginLeft = mask.MarginRight = mask.FrameCount > 0 ? pictureWidth / (mask.FrameCount * 3) : 0;
    mask.MarginTop = mask.MarginBottom = mask.MaskRows >= 0 ? pictureHeight / ((mask.MaskRows + 1) * 3) : 0;
  } else if (entry.Margins == TacMarginRule::BitmapNinths) {
    // These divisors match the 3 frames and 2 rows set for plain ".BMP" entries in ParseMaskEntry:
    // a 90x60 bitmap gets margins of 10 and 10.
    mask.MarginLeft = mask.MarginRight = pictureWidth / 9;
    mask.MarginTop = mask.MarginBottom = pictureHeight / 6;
  }
}
