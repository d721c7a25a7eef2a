#pragma once
// The picture a paused player shows, kept for the panel to paint itself while the
// library's video output is off and nothing else would draw it. User-interface thread only.

#include <QImage>
#include <string>

class QPainter;
class QRect;
struct libvlc_media_player_t;

class StandingPicture {
public:
  // Asks the library for the picture it shows; false when it has none.
  bool Take(libvlc_media_player_t* player);
  void Drop() { image_ = QImage(); }
  bool Empty() const { return image_.isNull(); }
  // Centred in `area` on black, as large as fits at the display aspect `ratio`
  // ("16:9"; anything else: the picture's own).
  void Paint(QPainter& canvas, const QRect& area, const std::string& ratio) const;

private:
  QImage image_;
};
