// PNG row filters and the Adam7 pass layout.
#include "skin/pictures/PngInternal.h"

#include <cstdlib>

namespace png {

// A palette pixel is one index sample, so it counts as one channel like grey.
int Header::Channels() const
{
  switch (ColourType) {
  case Rgb: return 3;
  case GreyAlpha: return 2;
  case Rgba: return 4;
  default: return 1;
  }
}

// Example: a 5 by 1 interlaced picture keeps passes 0, 1, 3 and 5 and drops the three that start
// below row 0.
std::vector<Pass> PassesOf(const Header& header)
{
  if (header.Interlace == 0)
    return {Pass{0, 0, 1, 1, header.Width, header.Height}};
  // Pairs are x then y for each of the seven Adam7 passes.
  static constexpr uint32_t start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
  static constexpr uint32_t step[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
  std::vector<Pass> passes;
  for (int i = 0; i < 7; ++i) {
    const auto [x0, y0] = start[i];
    const auto [dx, dy] = step[i];
    const uint32_t width = header.Width > x0 ? (header.Width - x0 + dx - 1) / dx : 0;
    const uint32_t height = header.Height > y0 ? (header.Height - y0 + dy - 1) / dy : 0;
    if (width > 0 && height > 0)  // an empty pass has no rows, not even filter bytes
      passes.push_back({x0, y0, dx, dy, width, height});
  }
  return passes;
}

// Example: 10 by 2 RGB at depth 8 has 30 bytes a row plus the filter byte, 62 in all.
uint64_t RawSize(const Header& header)
{
  uint64_t total = 0;
  for (const Pass& pass : PassesOf(header))
    total += uint64_t(pass.Height) * (header.RowBytes(pass.Width) + 1);
  return total;
}

namespace {

// The predictor's three distances, written without the estimate itself so that the
// compiler can keep the hot loop free of branches.
inline uint8_t Paeth(int left, int up, int upLeft)
{
  // toLeft is the estimate's distance to left, |(left + up - upLeft) - left|; the other two are
  // the distances to up and to upLeft, reckoned the same way.
  const int toLeft = std::abs(up - upLeft);
  const int toUp = std::abs(left - upLeft);
  const int toUpLeft = std::abs(left + up - 2 * upLeft);
  const int nearer = toUp <= toUpLeft ? up : upLeft;
  // Ties go to left, then up. Example: left 10, up 20, upLeft 15 give distances 5, 5 and 0, so
  // upLeft wins.
  return uint8_t(toLeft <= toUp && toLeft <= toUpLeft ? left : nearer);
}

}  // namespace

void UnfilterRow(uint8_t filter, uint8_t* row, const uint8_t* prior, size_t length, size_t stride)
{
  switch (filter) {
  case 0:
    return;
  case 1:
    // The first stride bytes have no left neighbour and stay unchanged; below 8 bits per pixel the
    // stride is one byte.
    for (size_t i = stride; i < length; ++i)
      row[i] = uint8_t(row[i] + row[i - stride]);
    return;
  case 2:
    for (size_t i = 0; i < length; ++i)
      row[i] = uint8_t(row[i] + prior[i]);
    return;
  case 3:
    for (size_t i = 0; i < length; ++i)
      row[i] = uint8_t(row[i] + ((i >= stride ? row[i - stride] : 0) + prior[i]) / 2);
    return;
  case 4:
    // With no left neighbour, left and upLeft count as 0 and the predictor reduces to up.
    for (size_t i = 0; i < stride && i < length; ++i)
      row[i] = uint8_t(row[i] + prior[i]);
    for (size_t i = stride; i < length; ++i)
      row[i] = uint8_t(row[i] + Paeth(row[i - stride], prior[i], prior[i - stride]));
    return;
  default:
    Fail("Cannot load image. Compression error found in %s file.");
  }
}

}  // namespace png
