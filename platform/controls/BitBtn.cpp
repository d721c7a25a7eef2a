/*
 * Draws a push button by hand: the style paints only the bevel, then Places lays out one glyph
 * picture and the caption, and both are shifted one pixel while the button is pushed. The glyph is
 * a horizontal strip of NumGlyphs equal pictures, picked by state (0 up, 1 disabled, 2 pushed).
 * Every setter and every mouse or key event calls FaceChanged so the face is drawn again. Space is
 * pressed on key-down and clicks on release, and only when this button saw the press; Return
 * clicks on release alone.
 */
#include "platform/controls/BitBtn.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>

TBitBtn::TBitBtn(TComponent* AOwner) : TWinControl(AOwner)
{
  SetTabStop(true);
  Widget()->setCursor(Qt::PointingHandCursor);
}

void TBitBtn::SetGlyph(const QImage& glyph)
{
  glyph_ = glyph;
  FaceChanged();
}

void TBitBtn::SetNumGlyphs(int value)
{
  // Clamped to 1..4, so GlyphPicture never divides by zero.
  numGlyphs_ = std::clamp(value, 1, 4);
  FaceChanged();
}

void TBitBtn::SetLayout(TButtonLayout value)
{
  layout_ = value;
  FaceChanged();
}

void TBitBtn::SetMargin(int value)
{
  // -1 means centre glyph and caption together; any lower value is raised to -1.
  margin_ = std::max(value, -1);
  FaceChanged();
}

void TBitBtn::SetSpacing(int value)
{
  spacing_ = value;
  FaceChanged();
}

void TBitBtn::SetDefault(bool value)
{
  default_ = value;
  FaceChanged();
}

QImage TBitBtn::GlyphPicture(int index) const
{
  if (glyph_.isNull())
    return glyph_;
  // Integer division: a 50-pixel strip holding 3 pictures gives 16-pixel pictures, and the last 2
  // columns are never shown.
  const int width = glyph_.width() / numGlyphs_;
  // A state the strip has no picture for takes picture 0: with NumGlyphs 1, the pushed index 2
  // draws picture 0.
  const int picture = index < numGlyphs_ ? index : 0;
  return glyph_.copy(picture * width, 0, width, glyph_.height());
}

// Glyph and caption side by side (or stacked), Margin from the glyph's side or
// centred together; the caption takes what the glyph and Spacing leave.
TButtonPlaces TBitBtn::Places(const QRect& rect, QSize glyphSize, QSize captionSize) const
{
  const bool across = layout_ == TButtonLayout::blGlyphLeft || layout_ == TButtonLayout::blGlyphRight;
  const bool glyphFirst = layout_ == TButtonLayout::blGlyphLeft || layout_ == TButtonLayout::blGlyphTop;
  const bool both = !glyphSize.isEmpty() && !captionSize.isEmpty();
  // Spacing counts only when both glyph and caption exist, and a negative value counts as 0.
  const int spacing = both ? std::max(spacing_, 0) : 0;
  const int length = across ? rect.width() : rect.height();
  const int glyphLength = across ? glyphSize.width() : glyphSize.height();
  const int captionLength = across ? captionSize.width() : captionSize.height();
  const int block = glyphLength + spacing + captionLength;
  // Centred: in a 100-pixel width with a 16-pixel glyph, spacing 4 and a 40-pixel caption, the
  // block is 60, so it starts at (100-60)/2 = 20.
  const int start = margin_ >= 0 ? margin_ : std::max((length - block) / 2, 0);
  // For glyph-right or glyph-bottom the start is measured from the far end: with the numbers
  // above, the glyph sits at 100-20-16 = 64.
  const int glyphAt = glyphFirst ? start : length - start - glyphLength;
  TButtonPlaces places;
  if (!glyphSize.isEmpty())
    places.Glyph = across ? QRect(rect.left() + glyphAt, rect.top() + (rect.height() - glyphSize.height()) / 2,
                                  glyphSize.width(), glyphSize.height())
                          : QRect(rect.left() + (rect.width() - glyphSize.width()) / 2, rect.top() + glyphAt,
                                  glyphSize.width(), glyphSize.height());
  // The caption's band: the whole length less twice the margin and the glyph with its spacing.
  const int inset = std::max(margin_, 0);
  // The caption band skips only the margin and the glyph, not the centring start: with the numbers
  // above, glyph-left gives a band from 20 to 100, 80 pixels long.
  const int used = glyphSize.isEmpty() ? 0 : glyphLength + spacing;
  const int captionStart = glyphFirst ? inset + used : inset;
  const int captionLength2 = std::max(length - 2 * inset - used, 0);
  places.Caption = across ? QRect(rect.left() + captionStart, rect.top(), captionLength2, rect.height())
                          : QRect(rect.left(), rect.top() + captionStart, rect.width(), captionLength2);
  return places;
}

void TBitBtn::SetWindowRegion(const QRegion& region)
{
  // An empty region clears the mask, so the whole widget is shown and takes the mouse again.
  if (region.isEmpty())
    Widget()->clearMask();
  else
    Widget()->setMask(region);
}

void TBitBtn::Paint(QPainter& canvas)
{
  QStyleOptionButton option;
  option.initFrom(Widget());
  option.rect = ClientRect();
  option.text = QString::fromStdString(Caption());
  if (Pushed())
    option.state |= QStyle::State_Sunken;
  if (default_)
    option.features |= QStyleOptionButton::DefaultButton;
  QStyle* style = Widget()->style();
  style->drawControl(QStyle::CE_PushButtonBevel, &option, &canvas, Widget());
  // Disabled picks picture 1, enabled and pushed picture 2, otherwise picture 0.
  const QImage glyph = GlyphPicture(Enabled() ? (Pushed() ? 2 : 0) : 1);
  const QSize text = canvas.fontMetrics().size(0, option.text);
  const int shift = Pushed() ? 1 : 0;
  // Inset 2 pixels to stay inside the bevel; an empty caption passes an empty size, so the glyph
  // is centred alone and spacing drops out.
  const TButtonPlaces places = Places(ClientRect().adjusted(2, 2, -2, -2), glyph.size(), option.text.isEmpty() ? QSize() : text);
  if (!glyph.isNull())
    canvas.drawImage(places.Glyph.topLeft() + QPoint(shift, shift), glyph);
  if (!option.text.isEmpty()) {
    canvas.setPen(option.palette.color(Enabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The caption is centred in its band and wraps at word breaks when the band is narrower than
    // the text.
    canvas.drawText(places.Caption.translated(shift, shift), Qt::AlignCenter | Qt::TextWordWrap, option.text);
  }
  if (Focused()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(Widget());
    // The focus frame runs 3 pixels inside the edge, one pixel further in than the glyph and
    // caption area.
    focus.rect = ClientRect().adjusted(3, 3, -3, -3);
    style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &canvas, Widget());
  }
}

void TBitBtn::KeyDown(uint16_t& key, TShiftState)
{
  if (key == VK_SPACE) {
    spaceHeld_ = true;
    FaceChanged();
  }
}

void TBitBtn::KeyUp(uint16_t& key, TShiftState)
{
  // A space released without a press this button saw, such as one held down while focus moved
  // here, does not click.
  const bool wasHeld = spaceHeld_;
  spaceHeld_ = false;
  if (key == VK_RETURN || (key == VK_SPACE && wasHeld)) {
    FaceChanged();
    Click();
  }
}

void TBitBtn::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
  // The pushed and hover look depend on the mouse, so the face is redrawn on each press, release,
  // enter and leave before the base handling runs.
  FaceChanged();
  TWinControl::MouseDown(button, shift, x, y);
}

void TBitBtn::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
  FaceChanged();
  TWinControl::MouseUp(button, shift, x, y);
}

void TBitBtn::MouseEnter()
{
  FaceChanged();
  TWinControl::MouseEnter();
}

void TBitBtn::MouseLeave()
{
  FaceChanged();
  TWinControl::MouseLeave();
}
