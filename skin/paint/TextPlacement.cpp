#include "skin/paint/TextPlacement.h"

#include <QByteArray>
#include <QFontMetrics>
#include <QRawFont>

#include "platform/MadeOnce.h"
#include "skin/paint/SkinText.h"

namespace {

constexpr int kWinAscentAt = 74;  // usWinAscent, then usWinDescent, in the "OS/2" table

int Unsigned16(const QByteArray& table, int at)
{
  return (uint8_t(table[at]) << 8) | uint8_t(table[at + 1]);
}

TacTextCell MeasureTextCell(const QFont& font)
{
  const QFontMetrics metrics(font);
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  const int unitsPerEm = raw.isValid() ? int(raw.unitsPerEm()) : 0;
  if (os2.size() < kWinAscentAt + 4 || unitsPerEm <= 0)
    return {metrics.ascent(), metrics.height()};
  const double scale = raw.pixelSize() / unitsPerEm;
  const int ascent = qRound(Unsigned16(os2, kWinAscentAt) * scale);
  const int descent = qRound(Unsigned16(os2, kWinAscentAt + 2) * scale);
  return {ascent, ascent + descent};
}

}  // namespace

// Labels ask on every paint and every new text (the clock each second); reading
// the face's tables each time is most of that work.
TacTextCell WindowsTextCell(const QFont& font)
{
  thread_local TMadeOnce<QFont, TacTextCell> measured;
  return measured.Get(font, [&] { return MeasureTextCell(font); });
}

int WindowsTextShift(const QFont& font, int format, int boxHeight)
{
  const QFontMetrics metrics(font);
  const TacTextCell cell = WindowsTextCell(font);
  int platformTop = 0, qtTop = 0;  // the line's top in the box
  if (format & TacTextFormat::VCenter) {
    platformTop = (boxHeight - cell.Height) / 2;
    qtTop = (boxHeight - metrics.height()) / 2;
  } else if (format & TacTextFormat::Bottom) {
    platformTop = boxHeight - cell.Height;
    qtTop = boxHeight - metrics.height();
  }
  return platformTop + cell.Ascent - (qtTop + metrics.ascent());
}
