#include "browser/BrowserHost.h"

#include <QPainter>
#include <QTimer>

namespace {

// The panel's dark background and a light text on it.
const QColor Background(0, 0, 0);
const QColor Text(200, 200, 200);
constexpr int LineGap = 16;

}  // namespace

BrowserHost::BrowserHost()
{
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BrowserHost::SetOfflineFace(const QImage& artwork, const QString& line)
{
  artwork_ = artwork;
  line_ = line;
  if (offline_)
    update();
}

void BrowserHost::ShowOfflineFace()
{
  offline_ = true;
  update();
}

void BrowserHost::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), Background);
  if (offline_) {
    const int textHeight = fontMetrics().height();
    const int top = (height() - artwork_.height() - LineGap - textHeight) / 2;
    painter.drawImage((width() - artwork_.width()) / 2, top, artwork_);
    painter.setPen(Text);
    painter.drawText(QRect(0, top + artwork_.height() + LineGap, width(), textHeight), Qt::AlignCenter, line_);
  }
  if (painted_)
    return;
  painted_ = true;
  // Not inside the paint: starting the view would hold up this very frame.
  QTimer::singleShot(0, this, [this] {
    if (OnFirstPaint)
      OnFirstPaint();
  });
}

void BrowserHost::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  if (OnResize)
    OnResize(size());
}
