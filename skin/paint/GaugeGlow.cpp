/*
 * Builds the gauge glow picture and lays it over a bar's filled strip. MakeGlowPicture crops the
 * source to the bar's thickness and stretches it to the sweep's band length. LitColumns finds the
 * columns with any alpha, so the sweep can tell when the band changes anything. DrawGlow blends
 * the band at a position, limited to the filled columns and optionally to a mask.
 */
#include "skin/paint/GaugeGlow.h"

#include <algorithm>
#include <cstring>

#include "skin/paint/GlowSweep.h"

TBitmap32 MakeGlowPicture(const TBitmap32& source, int thickness)
{
  if (source.Empty() || thickness <= 0)
    return TBitmap32();
  const TBitmap32* picture = &source;
  TBitmap32 cropped;
  if (source.Height > thickness) {
    // Example: source 20 tall, thickness 8: top = 6 + 1 = 7, so rows 7 to 14 are kept.
    int top = (source.Height - thickness) / 2 + 1;
    if (top + thickness > source.Height)  // nothing left to crop from
      top = 0;
    cropped = TBitmap32(source.Width, thickness);
    cropped.HasAlpha = source.HasAlpha;
    for (int y = 0; y < thickness; ++y)
      std::memcpy(cropped.Scanline(y), source.Scanline(top + y), size_t(source.Width) * 4);
    picture = &cropped;
  }
  TBitmap32 glow = StretchBitmap(*picture, TacGlowSweep::GlowLength, thickness);
  // The stretched picture is marked as carrying alpha so it blends, not overwrites.
  glow.HasAlpha = true;
  return glow;
}

std::pair<int, int> LitColumns(const TBitmap32& glow)
{
  int first = glow.Width;
  int end = 0;
  for (int y = 0; y < glow.Height; ++y) {
    const uint8_t* row = glow.Scanline(y);
    for (int x = 0; x < glow.Width; ++x)
      if (row[x * 4 + 3] != 0) {
        first = std::min(first, x);
        end = std::max(end, x + 1);
      }
  }
  return first < end ? std::pair(first, end) : std::pair(0, 0);
}

void DrawGlow(TBitmap32& strip, int filled, const TBitmap32& glow, int position, const TBitmap32* allowed)
{
  const int first = std::max(0, position);
  // Example: strip 200 wide, filled 120, glow 300 at -250: first 0, last 50, so strip columns 0 to
  // 49 take glow columns 250 to 299.
  const int last = std::min({filled, strip.Width, position + glow.Width});
  const int rows = std::min(strip.Height, glow.Height);
  if (first >= last)
    return;
  // A mask of another size is dropped, and the whole range glows.
  if (allowed && (allowed->Width != strip.Width || allowed->Height != strip.Height))
    allowed = nullptr;
  for (int y = 0; y < rows; ++y) {
    uint8_t* to = strip.Scanline(y) + size_t(first) * 4;
    const uint8_t* from = glow.Scanline(y) + size_t(first - position) * 4;
    const uint8_t* mask = allowed ? allowed->Scanline(y) + size_t(first) * 4 : nullptr;
    for (int x = first; x < last; ++x, to += 4, from += 4) {
      if (mask) {
        const bool open = !IsTransparentColor(mask);
        mask += 4;
        if (!open)
          continue;
      }
      BlendPixel(to, from, TAlphaFormat::Straight);
    }
  }
}
