/*
 * Keeps the paused player's current frame as an image and paints it letterboxed on black. Take
 * must succeed before Paint shows anything but black.
 */
#include "player/StandingPicture.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

#include "player/LibVlcUnit.h"

namespace {

// Width over height of "W:H" between 1:10 and 10:1; 0 for anything else.
double AspectOf(const std::string& ratio)
{
  double width = 0;
  double height = 0;
  char tail = 0;
  // A third field means text follows "W:H", so only exactly two numbers pass; a zero height gives
  // an infinite or undefined quotient, which the range check below rejects.
  if (std::sscanf(ratio.c_str(), "%lf:%lf%c", &width, &height, &tail) != 2)
    return 0;
  const double aspect = width / height;
  return aspect >= 0.1 && aspect <= 10 ? aspect : 0;
}

}  // namespace

bool StandingPicture::Take(libvlc_media_player_t* player)
{
  // The library only writes pictures to files: one in a directory of this process's own.
  const QTemporaryDir directory;
  if (!directory.isValid())
    return false;
  const QByteArray path = QDir(directory.path()).filePath("picture.png").toLocal8Bit();
  if (LibVlc.libvlc_video_take_snapshot(player, 0, path.constData(), 0, 0) != 0)
    return false;
  // Read now: the temporary directory and its file are removed when `directory` goes out of scope.
  image_ = QImage(QString::fromLocal8Bit(path)).convertToFormat(QImage::Format_RGB32);
  return !image_.isNull();
}

void StandingPicture::Paint(QPainter& canvas, const QRect& area, const std::string& ratio) const
{
  canvas.fillRect(area, Qt::black);
  if (image_.isNull() || area.isEmpty())
    return;
  double aspect = AspectOf(ratio);
  if (aspect == 0)
    aspect = double(image_.width()) / image_.height();
  // Fit the width first; in 800 x 450, 4:3 gives height 600.5 → 600, too tall, so width becomes
  // 450 × 1.333 + 0.5 → 600.
  QSize size(area.width(), int(area.width() / aspect + 0.5));
  if (size.height() > area.height())
    size = QSize(int(area.height() * aspect + 0.5), area.height());
  QRect target(QPoint(0, 0), size);
  target.moveCenter(area.center());
  canvas.setRenderHint(QPainter::SmoothPixmapTransform);
  canvas.drawImage(target, image_);
}
