/*
 * Maps each layout picture to a path among the program's compiled-in resources and decodes it, or
 * every file under the icon directory, with the skin engine's picture loader. A resource that
 * cannot be opened or decoded gives a null QImage, and a decoding exception is also shown to the
 * user. Icons that fail to decode are left out of the window icon.
 */
#include "app/Artwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>

#include "platform/Application.h"
#include "skin/BitmapImage.h"
#include "skin/pictures/PictureLoader.h"

namespace {

const char* ResourceName(TArtwork artwork)
{
  switch (artwork) {
  case TArtwork::Background: return ":/layout/background.png";
  case TArtwork::Logo: return ":/layout/logo.png";
  case TArtwork::FullScreenGlyph: return ":/layout/fullscreen.png";
  case TArtwork::MuteGlyph: return ":/layout/mute.png";
  }
  // Reached only for a value outside the four enumerators.
  return "";
}

// A picture of the program's resources, through the skin's own decoders: Qt's
// would load its image plugins and libpng into the process for good.
QImage DecodeResource(const QString& name)
{
  QFile file(name);
  if (!file.open(QIODevice::ReadOnly))
    return QImage();
  const QByteArray bytes = file.readAll();
  // The picture loader takes a byte vector, so the Qt buffer is copied into one.
  const std::vector<uint8_t> data(bytes.begin(), bytes.end());
  try {
    return ToQImage(*LoadPicture(data, name.toStdString()));
  } catch (const std::exception& error) {
    TApplication::ShowException(error);
    return QImage();
  }
}

}  // namespace

QImage LoadArtwork(TArtwork artwork)
{
  return DecodeResource(ResourceName(artwork));
}

void SetProgramIcon()
{
  QIcon icon;
  // Each entry is tried in turn; a size that does not decode adds no empty pixmap.
  for (const QString& size : QDir(":/icons").entryList())
    if (const QImage image = DecodeResource(":/icons/" + size); !image.isNull())
      icon.addPixmap(QPixmap::fromImage(image));
  QGuiApplication::setWindowIcon(icon);
}
