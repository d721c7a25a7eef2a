/*
 * Each setter stores its value and repaints. Paint fills the client area and outlines it only for
 * psSolid.
 */
#include "platform/controls/Shape.h"

#include <QPainter>

void TShape::SetBrushColor(TColor color)
{
  brushColor_ = color;
  Invalidate();
}

void TShape::SetPenColor(TColor color)
{
  penColor_ = color;
  Invalidate();
}

void TShape::SetPenStyle(TPenStyle style)
{
  penStyle_ = style;
  Invalidate();
}

void TShape::Paint(QPainter& canvas)
{
  canvas.fillRect(ClientRect(), ToQColor(brushColor_));
  if (penStyle_ == TPenStyle::psSolid) {
    canvas.setPen(ToQColor(penColor_));
    // Shrunk by one so the right and bottom edges stay inside.
    canvas.drawRect(ClientRect().adjusted(0, 0, -1, -1));
  }
}
