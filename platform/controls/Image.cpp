#include "platform/controls/Image.h"

#include <QPainter>
#include <QWidget>

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner)
{
  // The widget fills no background of its own, so the parent shows wherever the picture does not
  // paint.
  Widget()->setAttribute(Qt::WA_TranslucentBackground);
}

void TImage::SetPicture(const QImage& picture)
{
  picture_ = picture;
  FitToPicture();
  Invalidate();
}

void TImage::SetCenter(bool value)
{
  center_ = value;
  Invalidate();
}

void TImage::SetTransparent(bool value)
{
  transparent_ = value;
  Invalidate();
}

void TImage::SetAutoSize(bool value)
{
  autoSize_ = value;
  FitToPicture();
}

void TImage::FitToPicture()
{
  // A null picture leaves the bounds alone, and switching AutoSize off keeps the current size.
  if (autoSize_ && !picture_.isNull())
    SetBounds(Left(), Top(), picture_.width(), picture_.height());
}

void TImage::Paint(QPainter& canvas)
{
  if (picture_.isNull())
    return;
  QImage shown = picture_;
  // Dropping alpha paints transparent pixels in their stored colour instead of letting the parent
  // through.
  if (!transparent_ && shown.hasAlphaChannel())
    shown = shown.convertToFormat(QImage::Format_RGB32);
  // For example, a 50-wide picture in an 80-wide control gives x = 15; a larger picture gets a
  // negative offset and is cropped on both sides.
  const int x = center_ ? (Width() - shown.width()) / 2 : 0;
  const int y = center_ ? (Height() - shown.height()) / 2 : 0;
  canvas.drawImage(x, y, shown);
}
