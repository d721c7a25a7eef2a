/*
 * Draws skinned text onto a face bitmap with QPainter and measures its height. DrawSkinText has
 * two paths. With no section, or a custom font, it draws the source's own colour, or an embossed
 * pair when disabled. Otherwise the state record of the section supplies the colours; a partly
 * transparent section uses its parent's record instead. That record gives a blurred glow,
 * one-pixel contour copies on each side, and the font colour on top. MeasureSkinText counts the
 * lines Qt wraps the text into and scales them by the platform cell height.
 */
#include "skin/paint/SkinText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/Colors.h"
#include "skin/paint/FaceImage.h"
#include "skin/paint/PaintColors.h"
#include "skin/paint/TextPlacement.h"

namespace {

constexpr int kMaxGlow = 16;

QColor ToColor(int color)
{
  uint8_t p[4];
  ColorToBgra(color, p);
  return QColor(p[2], p[1], p[0]);
}

QRect ToQRect(const TPixelRect& rect)
{
  return QRect(rect.Left, rect.Top, rect.Width, rect.Height);
}

int QtFlags(int format)
{
  // Ellipsis and right-to-left are handled separately (elided beforehand, layout direction); the
  // remaining bits go to drawText unchanged.
  return format & ~(TacTextFormat::EndEllipsis | TacTextFormat::RightToLeft);
}

void Text(QPainter& painter, const QRect& rect, int format, const QString& text, int color, int dx, int dy)
{
  painter.setPen(ToColor(color));
  painter.drawText(rect.translated(dx, dy), QtFlags(format), text);
}

// The text's coverage, blurred by `size` pixels with a box filter run twice each way.
QImage GlowMask(const QRect& rect, int size, const QFont& font, int format, const QString& text)
{
  // The mask is padded by size on every side so the blur can spread past the text box.
  QImage mask(rect.width() + 2 * size, rect.height() + 2 * size, QImage::Format_Alpha8);
  mask.fill(0);
  {
    QPainter painter(&mask);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(size, size, rect.width(), rect.height()), QtFlags(format), text);
  }
  std::vector<int> line;
  // Passes alternate rows and columns, so each direction is blurred twice.
  for (int pass = 0; pass < 4; ++pass) {
    const bool rows = pass % 2 == 0;
    const int lines = rows ? mask.height() : mask.width(), length = rows ? mask.width() : mask.height();
    line.assign(size_t(length), 0);
    for (int l = 0; l < lines; ++l) {
      auto at = [&](int i) -> uchar& { return rows ? mask.scanLine(l)[i] : mask.scanLine(i)[l]; };
      for (int i = 0; i < length; ++i)
        line[size_t(i)] = at(i);
      int sum = 0;
      for (int i = -size; i < length + size; ++i) {
        if (i + size < length)
          sum += line[size_t(i + size)];
        if (i - size - 1 >= 0)
          sum -= line[size_t(i - size - 1)];
        if (i >= 0 && i < length)
          at(i) = uchar(std::min(255, 2 * sum / (2 * size + 1)));
      }
    }
  }
  return mask;
}

void Glow(QPainter& painter, const QRect& rect, const TsGenState& record, const QFont& font, int format,
          const QString& text)
{
  // GlowSize is capped at 16, and 0 or less draws no glow.
  const int size = std::clamp(record.GlowSize, 0, kMaxGlow);
  if (size <= 0)
    return;
  const QImage mask = GlowMask(rect, size, font, format, text);
  QImage glow(mask.size(), QImage::Format_ARGB32_Premultiplied);
  glow.fill(ToColor(record.GlowColor));
  {
    QPainter masking(&glow);
    // DestinationIn keeps the fill colour only where the mask has coverage, weighted by its alpha.
    masking.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    masking.drawImage(0, 0, mask);
  }
  // Shifting by -size lines the padded mask up with the text box.
  painter.drawImage(rect.left() - size, rect.top() - size, glow);
}

}  // namespace

void DrawSkinText(TBitmap32& target, const std::string& text, const TacTextLook& look, const TacFaceSource& source,
                  const QFont& font, int format, const TPixelRect& rect)
{
  if (text.empty() || target.Empty() || rect.Width <= 0 || rect.Height <= 0)
    return;
  // The ARGB32 view lets the painter draw straight onto the face's pixels, which must not be
  // resized while it is in use.
  QImage image = FaceImage(target, QImage::Format_ARGB32);
  QPainter painter(&image);
  QFont shown = font;
  // Web buttons are underlined while hot.
  shown.setUnderline(font.underline() || (look.WebButton && look.Hot));
  painter.setFont(shown);
  painter.setClipRect(ToQRect(rect));
  const QRect box = ToQRect(rect).translated(0, WindowsTextShift(shown, format, rect.Height));
  QString value = QString::fromStdString(text);
  // Only single-line text is elided; word-broken text wraps instead.
  if ((format & TacTextFormat::EndEllipsis) && !(format & TacTextFormat::WordBreak))
    value = QFontMetrics(shown).elidedText(value, Qt::ElideRight, box.width());
  if (format & TacTextFormat::RightToLeft)
    painter.setLayoutDirection(Qt::RightToLeft);

  const TsGeneralData* section = source.SectionData();
  if (!section || source.CustomFont) {
    if (look.Enabled) {
      Text(painter, box, format, value, source.OwnFontColor, 0, 0);
    } else {
      // The highlight copy one pixel down-right, with the shadow over it, gives the disabled
      // engraved look.
      Text(painter, box, format, value, clBtnHighlight, 1, 1);
      Text(painter, box, format, value, clBtnShadow, 0, 0);
    }
    return;
  }
  const TsGeneralData* colours = section;
  const int transparency = section->States[0].Transparency;
  // Only a partly transparent section (1 to 99) with a valid parent takes its parent's colours.
  if (transparency > 0 && transparency < 100 && source.ParentSection >= 0 &&
      size_t(source.ParentSection) < source.Tables->Sections.size())
    colours = &source.Tables->Sections[size_t(source.ParentSection)];
  const TsGenState& record = StateRecord(*colours, look.Hot ? 1 : 0);
  Glow(painter, box, record, shown, format, value);
  if (!look.Enabled) {
    // A disabled skinned text still gets the glow drawn above, but no contours; its colour is 40%
    // font colour and 60% GlobalColor.
    Text(painter, box, format, value, Mix(record.FontColor, source.GlobalColor, 0.4), 0, 0);
    return;
  }
  static constexpr int kShift[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};  // left, top, right, bottom
  // Sides whose contour is -1 are skipped; each copy shifts one pixel toward its side.
  for (int side = 0; side < 4; ++side)
    if (record.TextContour[size_t(side)] != -1)
      Text(painter, box, format, value, record.TextContour[size_t(side)], kShift[side][0], kShift[side][1]);
  // The final text is drawn unclipped, while the glow and contours stay inside rect.
  painter.setClipping(false);
  Text(painter, box, format, value, record.FontColor, 0, 0);
}

int MeasureSkinText(const std::string& text, const QFont& font, int format, int width)
{
  const QFontMetrics metrics(font);
  // The very tall box keeps Qt from cutting lines off; the width is at least 1.
  const QRect bound =
      metrics.boundingRect(QRect(0, 0, std::max(width, 1), 100000), QtFlags(format), QString::fromStdString(text));
  // The lines Qt breaks the text into, each as high as the platform's line.
  const int lines = std::max(1, qRound(double(bound.height()) / std::max(1, metrics.height())));
  return lines * WindowsTextCell(font).Height;
}
