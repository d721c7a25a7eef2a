#pragma once
// The frameless native child the page's window is laid into (by the view process).
// It tells when it was first painted, so that the view can start after the window's
// first paint, and it paints the program's own face for when the page cannot be
// shown: the artwork and a line of text on the dark background.

#include <QImage>
#include <QWidget>
#include <functional>

class BrowserHost : public QWidget {
public:
  BrowserHost();
  bool Painted() const { return painted_; }
  // Called once, from the event loop, after the first paint.
  std::function<void()> OnFirstPaint;
  // Called on every change of size.
  std::function<void(QSize)> OnResize;
  void SetOfflineFace(const QImage& artwork, const QString& line);
  // Shows that face instead of the page's dark area.
  void ShowOfflineFace();

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  bool painted_ = false;
  bool offline_ = false;
  QImage artwork_;
  QString line_;
};
